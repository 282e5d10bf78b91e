// Protein backbone roles: which atoms can be amide N, CA, carbonyl C, carbonyl O and the terminal
// variants, judged from elements and heavy degrees and refined against the neighbours.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONPROTEIN_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONPROTEIN_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
struct QZResidueAtomWork;

namespace QZProteinRole {
constexpr uint32_t AmideN = 0x1;
constexpr uint32_t TerminalAmineN = 0x2;
constexpr uint32_t RingN = 0x4;
constexpr uint32_t StartN = 0x8;  // chain start with a ring or an acyl group
constexpr uint32_t SideChainCA = 0x10;
constexpr uint32_t GlycineCA = 0x20;  // CA without side chain
constexpr uint32_t NMethylC = 0x40;
constexpr uint32_t TerminalAmideN = 0x80;
constexpr uint32_t CarbonylC = 0x100;
constexpr uint32_t TerminalC = 0x200;  // terminal C without a second oxygen
constexpr uint32_t CarboxylateC = 0x400;
constexpr uint32_t CarbonylO = 0x1000;
constexpr uint32_t TerminalO = 0x2000;

constexpr uint32_t AnyCA = SideChainCA | GlycineCA;
constexpr uint32_t AnyChainN = AmideN | TerminalAmineN | RingN | StartN;
constexpr uint32_t AnyC = CarbonylC | TerminalC | CarboxylateC;
constexpr uint32_t AnyO = CarbonylO | TerminalO;
}  // namespace QZProteinRole

// Replaces every atom's roles by its refined protein roles.
void QZAssignProteinRoles(const QZMolBase& mol, QZResidueAtomWork* work);

}  // namespace QZChem

#endif
