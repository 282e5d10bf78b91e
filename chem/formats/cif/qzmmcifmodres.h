// The modified residues of the mmCIF writer: the MODRES records of a molecule's stored PDB data,
// written as "_pdbx_struct_mod_residue.", which gemmi 0.5 neither reads nor writes.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFMODRES_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFMODRES_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block
#include <gemmi/model.hpp>   // for gemmi::Structure, gemmi::SeqId

namespace QZChem {

class QZMolBase;

// One MODRES record: the residue (chain, number and insertion code, name), the standard residue it
// was made from and what was done to it.
struct QZModifiedResidue {
  std::string chain;
  gemmi::SeqId seqid;
  std::string name;
  std::string parent;
  std::string details;
};

// The MODRES records among mol's PDB data, in stored order; a record without residue number is
// left out.
std::vector<QZModifiedResidue> QZModifiedResiduesFromPDBData(const QZMolBase& mol);
// Replaces the block's "_pdbx_struct_mod_residue." table by one row per residue; the label
// columns come from the structure's residue of that chain and number ("?" when there is none).
void QZWriteModifiedResidues(gemmi::cif::Block& block, const gemmi::Structure& structure,
                             const std::vector<QZModifiedResidue>& residues);

}  // namespace QZChem

#endif
