// The steps of secondary-structure assignment over a protein's residues (positions in C-alpha
// order): helices from runs of n-turns, isolated turns, beta bridges, strand segments and sheets.
#ifndef QZ_CHEM_PERCEPTION_QZSECONDARYSTRUCTUREASSIGN_H
#define QZ_CHEM_PERCEPTION_QZSECONDARYSTRUCTUREASSIGN_H

#include <cstdint>  // for uint32_t, uint8_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Type-code bits of a residue's secondary structure.
namespace QZSecondaryStructureType {
constexpr uint32_t ThreeTurn = 1;
constexpr uint32_t FourTurn = 2;
constexpr uint32_t FiveTurn = 4;
constexpr uint32_t Helix = 8;
constexpr uint32_t Turn = 16;
constexpr uint32_t Strand = 32;
constexpr uint32_t Antiparallel = 64;  // runs opposite to a strand of the same sheet
constexpr uint32_t LeftHanded = 128;
}  // namespace QZSecondaryStructureType

namespace QZBridgeType {
constexpr uint8_t None = 0;
constexpr uint8_t Parallel = 1;
constexpr uint8_t Antiparallel = 2;
}  // namespace QZBridgeType

// What one residue was given; serial is the helix or turn number, or the sheet number of a
// strand; strand is the strand's number within its sheet.
struct QZResidueStructure {
  uint32_t type = 0;
  uint32_t serial = 0;
  uint32_t strand = 0;
};

struct QZSecondaryStructureWork {
  // hb[i]: the residues whose N-H bonds to the C=O of i, increasing.
  std::vector<std::vector<uint32_t>> hb;
  // turns[n - 3]: the residues i whose C=O bonds to the N-H of i + n, increasing.
  std::vector<uint32_t> turns[3];
  std::vector<uint8_t> bridges;  // QZBridgeType per residue
  std::vector<std::vector<uint32_t>> segments;
  std::vector<QZResidueStructure> result;
};

// Fills the turn lists from hb.
void QZFindTurns(QZSecondaryStructureWork& work);
// Helices from runs of n-turns; the C-alpha torsion over the first four residues of a run tells a
// left-handed helix. calphas are the residues' C-alpha atoms in mol.
void QZAssignHelices(QZSecondaryStructureWork& work, const QZMolBase& mol,
                     const std::vector<QZAtomBase*>& calphas);
// Turns that touch no helix residue.
void QZAssignTurns(QZSecondaryStructureWork& work);
void QZFindBridges(QZSecondaryStructureWork& work);
void QZFindStrandSegments(QZSecondaryStructureWork& work);
// Strands grouped into sheets by the hydrogen bonds between their segments.
void QZAssignSheets(QZSecondaryStructureWork& work);

}  // namespace QZChem

#endif
