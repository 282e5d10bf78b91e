// The nucleic-acid role table: initial roles by element and heavy degree, and the neighbour
// requirements each role needs.
#include "chem/perception/residue/qzresidueperceptionnucleic.h"

#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/perception/residue/qzresidueperceptionroles.h"  // for QZChem::QZAssignRoles
#include "chem/perception/residue/qzresiduework.h"             // for QZChem::QZHeavyDegree

namespace QZChem {

namespace {

using namespace QZNucleicRole;

// Gives every role that the element and heavy degree allow. Refinement only takes roles away, so
// one left out here can never be gained later.
uint32_t InitialNucleicRoles(const QZAtomBase& atom) {
  const uint32_t degree = QZHeavyDegree(atom);
  switch (atom.GetAtomicNum()) {
    case 6:
      if (degree == 1) return O2MethylC;
      if (degree == 2) return C5 | DeoxyriboseC2;
      // A branched carbon starts as C4', C3', ribose C2' and C1' at once; its neighbours decide
      // which of them survive.
      if (degree == 3) return C4 | C3 | RiboseC2 | C1OnNitrogen | C1OnCarbon;
      return 0;
    case 8:
      if (degree == 1) return PhosphateO | TerminalO5 | TerminalO3 | O2;
      if (degree == 2) return O5 | O4 | O3 | MethylatedO2;
      return 0;
    case 15:
      if (degree == 3) return ThreeOxygenP;
      if (degree == 4) return ChainP | FourOxygenP;
      return 0;
    default:
      return 0;
  }
}

// A non-zero element makes SpecMatches ignore the role mask, so base atoms, which carry no
// backbone role, can still fill a place.
constexpr QZRoleSpec Element(uint8_t atomicNum) { return {0, atomicNum}; }

constexpr uint32_t AnyP = ChainP | ThreeOxygenP | FourOxygenP;

// Each heavy neighbour must fill a different entry of the row, and each entry count equals the
// degree at which InitialNucleicRoles grants that role. O3 accepts only a ChainP, so it survives
// only where the phosphate also leads on to an O5. DeoxyriboseC2 asks for C1OnNitrogen, so a C1'
// bonded to a base carbon needs a RiboseC2 beside it.
const QZRoleConstraint NucleicRows[] = {
    {ChainP, 4, {QZRole(PhosphateO), QZRole(PhosphateO), QZRole(O5), QZRole(O3)}},
    {ThreeOxygenP, 3, {QZRole(PhosphateO), QZRole(PhosphateO), QZRole(O5)}},
    {PhosphateO, 1, {QZRole(AnyP)}},
    {O5, 2, {QZRole(C5), QZRole(AnyP)}},
    {TerminalO5, 1, {QZRole(C5)}},
    {C5, 2, {QZRole(O5 | TerminalO5), QZRole(C4)}},
    {C4, 3, {QZRole(C5), QZRole(O4), QZRole(C3)}},
    {O4, 2, {QZRole(C4), QZRole(AnyC1)}},
    {C3, 3, {QZRole(C4), QZRole(O3 | TerminalO3), QZRole(AnyC2)}},
    {O3, 2, {QZRole(C3), QZRole(ChainP)}},
    {TerminalO3, 1, {QZRole(C3)}},
    {RiboseC2, 3, {QZRole(C3), QZRole(AnyC1), QZRole(O2 | MethylatedO2)}},
    {DeoxyriboseC2, 2, {QZRole(C3), QZRole(C1OnNitrogen)}},
    {O2, 1, {QZRole(RiboseC2)}},
    {C1OnNitrogen, 3, {QZRole(O4), QZRole(AnyC2), Element(7)}},
    {FourOxygenP, 4, {QZRole(PhosphateO), QZRole(PhosphateO), QZRole(PhosphateO), QZRole(O5)}},
    {MethylatedO2, 2, {QZRole(RiboseC2), QZRole(O2MethylC)}},
    {O2MethylC, 1, {QZRole(MethylatedO2)}},
    {C1OnCarbon, 3, {QZRole(O4), QZRole(AnyC2), Element(6)}},
};

// A role without a row would never be tested and so never dropped.
const QZRoleTable NucleicTable = {InitialNucleicRoles, NucleicRows,
                                  sizeof NucleicRows / sizeof NucleicRows[0]};

}  // namespace

// Bits overlap with the protein roles (ChainP and AmideN are both 0x1), so QZNameNucleicBases has
// to run while these are the roles in place.
void QZAssignNucleicRoles(const QZMolBase& mol, QZResidueAtomWork* work) {
  QZAssignRoles(mol, work, NucleicTable);
}

}  // namespace QZChem
