// The gemmi structure of a molecule for the mmCIF writer: header metadata from the molecule's
// stored PDB records, one model of chains and residues from its residue records, gemmi's entities
// and sequence positions, and a chemical-component description for each residue name.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFSTRUCTURE_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFSTRUCTURE_H

#include <set>     // for std::set
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/model.hpp>  // for gemmi::Structure

#include "chem/formats/cif/qzchemcompdescriptions.h"  // for QZChem::QZChemCompDescriptions
#include "chem/formats/cif/qzmmcifmodres.h"           // for QZChem::QZModifiedResidue
#include "chem/formats/cif/qzmmcifresidueatoms.h"     // for QZChem::QZAtomsByResidue

namespace QZChem {

class QZMolBase;

// The structure of a molecule and what gemmi 0.5's structure has no place for.
struct QZMMCIFStructure {
  gemmi::Structure structure;
  // Stored descriptions are taken in before the structure is made from the molecule.
  QZChemCompDescriptions components;
  // The names of the entities whose sequence is taken to list every monomer of each position
  // (L-peptides, and sequences read from "_entity_poly_seq."), so that a position of one monomer
  // has none other.
  std::set<std::string> microheterogeneousEntities;
  // From the MODRES records of the molecule's PDB data.
  std::vector<QZModifiedResidue> modifiedResidues;
};

// The name of the structure's chain that holds the residue of record: its chain id (bytes that a
// bare CIF value cannot hold replaced, QZMMCIFBareText), or "?" when the id is empty or begins
// with white space. Connections name their partners' chains by it too.
std::string QZMMCIFChainName(const QZResidue& record);

// Fills out's structure (empty) and modified residues from mol, and its descriptions: those it holds for residue names
// mol no longer has go, and each other residue name gets one. Throws what gemmi throws on header
// records it refuses.
void QZMolToMMCIFStructure(QZMMCIFStructure& out, const QZMolBase& mol,
                           const QZAtomsByResidue& residues);
// Drops the descriptions of ids that are not the name of one of the residues. Names are compared
// trimmed: the residue records keep the PDB columns' padding (" CL", " DA"), ids have none.
void QZPruneChemCompDescriptions(QZMMCIFStructure& out, const QZAtomsByResidue& residues);
// One description for each residue name that has none yet, made from its first residue.
void QZAddChemCompDescriptions(QZMMCIFStructure& out, const QZMolBase& mol,
                               const QZAtomsByResidue& residues);
// "C3H7NO2" -> "C3 H7 N O2": a blank before every capital after the first character, the text cut
// at a charge sign.
std::string QZSpacedFormula(const std::string& formula);
// Gives each residue whose entity id is empty or a single blank the name of its subchain's entity.
void QZAddMissingEntityIds(gemmi::Structure& structure);
// gemmi's ensure_entities (an entity for each subchain no entity lists: its chain's polymer, its
// ligand or the waters; a polymer type for each polymer entity without one), in time linear in
// the subchains. Throws what gemmi throws for a subchain id that varies inside a residue span.
void QZEnsureEntities(gemmi::Structure& structure);

}  // namespace QZChem

#endif
