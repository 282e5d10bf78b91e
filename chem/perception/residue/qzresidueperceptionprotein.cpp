// The protein role table: initial roles by element and heavy degree, and the neighbour
// requirements each role needs.
#include "chem/perception/residue/qzresidueperceptionprotein.h"

#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"                        // for QZChem::QZAtomicNum
#include "chem/model/qzelementpredicates.h"                    // for QZChem::QZIsNitrogen
#include "chem/perception/residue/qzresidueperceptionroles.h"  // for QZChem::QZAssignRoles
#include "chem/perception/residue/qzresiduework.h"             // for QZChem::QZHeavyDegree
#include "foundation/qzcountiterator.h"                        // for QZSystem::QZCountIterator

namespace QZChem {

namespace {

using namespace QZProteinRole;

uint32_t InitialProteinRoles(const QZAtomBase& atom) {
  const uint32_t degree = QZHeavyDegree(atom);
  switch (atom.GetAtomicNum()) {
    case 6:
      // The NMethylC row needs an AmideN, so a lone carbon that is not on a nitrogen starts with
      // no role at all.
      if (degree == 1)
        return QZSystem::QZCountIterator(atom.GetAtoms(QZIsNitrogen())) > 0 ? NMethylC : 0;
      if (degree == 2) return GlycineCA | TerminalC;
      // Branched side-chain carbons get these roles too and lose them in refinement when their
      // neighbours give no support.
      if (degree == 3) return SideChainCA | CarbonylC | CarboxylateC;
      return 0;
    case 7:
      if (degree == 1) return TerminalAmineN | TerminalAmideN;
      if (degree == 2) return AmideN | StartN;
      if (degree == 3) return RingN;
      return 0;
    case 8:
      // Both oxygens of a carboxylate start with both roles and keep both. The one-to-one test in
      // the CarboxylateC row then lets one count as CarbonylO and the other as TerminalO.
      return degree == 1 ? CarbonylO | TerminalO : 0;
    default:
      return 0;
  }
}

constexpr QZRoleSpec AnyCarbon() { return {0, QZAtomicNum::Carbon}; }

// A neighbour can fill only one entry. The carbonyl C of a SideChainCA fits both AnyC and
// AnyCarbon, yet if the third neighbour is a sulfur, one entry stays unfilled and the role is
// dropped. Surviving roles need not exclude each other: an amide nitrogen between a SideChainCA
// and a CarbonylC also keeps StartN, because that carbonyl C passes as AnyCarbon.
const QZRoleConstraint ProteinRows[] = {
    {AmideN, 2, {QZRole(AnyCA | NMethylC), QZRole(CarbonylC)}},
    {TerminalAmineN, 1, {QZRole(AnyCA)}},
    {RingN, 3, {QZRole(SideChainCA), QZRole(CarbonylC), AnyCarbon()}},
    {StartN, 2, {QZRole(SideChainCA), AnyCarbon()}},
    {SideChainCA, 3, {QZRole(AnyChainN), QZRole(AnyC), AnyCarbon()}},
    {GlycineCA, 2, {QZRole(AmideN | TerminalAmineN), QZRole(AnyC)}},
    {NMethylC, 1, {QZRole(AmideN)}},
    {TerminalAmideN, 1, {QZRole(CarbonylC)}},
    {CarbonylC, 3, {QZRole(AnyCA), QZRole(CarbonylO), QZRole(AmideN | RingN | TerminalAmideN)}},
    {TerminalC, 2, {QZRole(AnyCA), QZRole(CarbonylO)}},
    {CarboxylateC, 3, {QZRole(AnyCA), QZRole(CarbonylO), QZRole(TerminalO)}},
    {CarbonylO, 1, {QZRole(AnyC)}},
    {TerminalO, 1, {QZRole(CarboxylateC)}},
};

const QZRoleTable ProteinTable = {InitialProteinRoles, ProteinRows,
                                  sizeof ProteinRows / sizeof ProteinRows[0]};

}  // namespace

// QZNameSideChains reads the AnyCA bits left here, so it must run before nucleic roles replace
// them; SideChainCA has the same value as TerminalO5.
void QZAssignProteinRoles(const QZMolBase& mol, QZResidueAtomWork* work) {
  QZAssignRoles(mol, work, ProteinTable);
}

}  // namespace QZChem
