// Nucleic-acid backbone roles: which atoms can be the phosphate and the sugar atoms of a
// nucleotide, judged from elements and heavy degrees and refined against the neighbours.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONNUCLEIC_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONNUCLEIC_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
struct QZResidueAtomWork;

namespace QZNucleicRole {
constexpr uint32_t ChainP = 0x1;
constexpr uint32_t ThreeOxygenP = 0x2;
constexpr uint32_t PhosphateO = 0x4;
constexpr uint32_t O5 = 0x8;  // O5' on a phosphate
constexpr uint32_t TerminalO5 = 0x10;
constexpr uint32_t C5 = 0x20;
constexpr uint32_t C4 = 0x40;
constexpr uint32_t O4 = 0x80;
constexpr uint32_t C3 = 0x100;
constexpr uint32_t O3 = 0x200;  // O3' on a phosphate
constexpr uint32_t TerminalO3 = 0x400;
constexpr uint32_t RiboseC2 = 0x800;
constexpr uint32_t DeoxyriboseC2 = 0x1000;
constexpr uint32_t O2 = 0x2000;
constexpr uint32_t C1OnNitrogen = 0x4000;
constexpr uint32_t FourOxygenP = 0x8000;
constexpr uint32_t MethylatedO2 = 0x10000;
constexpr uint32_t O2MethylC = 0x20000;
constexpr uint32_t C1OnCarbon = 0x40000;

constexpr uint32_t AnyC1 = C1OnNitrogen | C1OnCarbon;
constexpr uint32_t AnyC2 = RiboseC2 | DeoxyriboseC2;
// The roles that only a ribose has, and those of a 2'-O-methylated one.
constexpr uint32_t RiboseOnly = RiboseC2 | O2 | MethylatedO2 | O2MethylC;
constexpr uint32_t TwoOMethyl = MethylatedO2 | O2MethylC;
}  // namespace QZNucleicRole

// Replaces every atom's roles by its refined nucleic-acid roles.
void QZAssignNucleicRoles(const QZMolBase& mol, QZResidueAtomWork* work);

}  // namespace QZChem

#endif
