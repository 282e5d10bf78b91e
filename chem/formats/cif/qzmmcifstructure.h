// The gemmi structure of a molecule for the mmCIF writer: header metadata from the molecule's
// stored PDB records, one model of chains and residues from its residue records, gemmi's entities
// and sequence positions, and one chemical-component description per residue name.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFSTRUCTURE_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFSTRUCTURE_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/model.hpp>  // for gemmi::Structure

#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZAtomsByResidue

namespace QZChem {

class QZMolBase;

// One row of "_chem_comp.".
struct QZChemCompDescription {
  std::string id;           // the trimmed residue name
  std::string type;         // "L-peptide linking", "RNA linking", "DNA linking" or "non-polymer"
  std::string monomerFlag;  // "y" for amino acids, else empty
  std::string name;
  std::string synonyms;
  std::string formula;  // "C3 H7 N O2"
  double weight = 0.0;
};

// gemmi 0.5 keeps no component descriptions in its structure, so they travel beside it.
struct QZMMCIFStructure {
  gemmi::Structure structure;
  std::vector<QZChemCompDescription> components;
};

// Fills out (empty) from mol. Throws what gemmi throws on header records it refuses.
void QZMolToMMCIFStructure(QZMMCIFStructure& out, const QZMolBase& mol,
                           const QZAtomsByResidue& residues);
// One description for each residue name that has none yet, made from its first residue.
void QZAddChemCompDescriptions(QZMMCIFStructure& out, const QZMolBase& mol,
                               const QZAtomsByResidue& residues);
// "C3H7NO2" -> "C3 H7 N O2": a blank before every capital after the first character, the text cut
// at a charge sign.
std::string QZSpacedFormula(const std::string& formula);

}  // namespace QZChem

#endif
