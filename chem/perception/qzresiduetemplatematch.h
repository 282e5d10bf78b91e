// The residue template matcher: from a CA or a C1' whose backbone is already named, walks the
// unnamed side chain or base along a fixed program, checking elements and neighbour counts, and on
// success names the walked atoms and returns the residue name.
#ifndef QZ_CHEM_PERCEPTION_QZRESIDUETEMPLATEMATCH_H
#define QZ_CHEM_PERCEPTION_QZRESIDUETEMPLATEMATCH_H

#include <cstdint>  // for int32_t, uint8_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
struct QZResidueAtomWork;

// Operation codes of a program instruction.
namespace QZResidueOp {
constexpr int32_t Expand = 1;   // queue the current atom's unnamed heavy neighbours
constexpr int32_t Count = 2;    // the last expansion found argument atoms
constexpr int32_t Element = 3;  // the next queued atom has atomic number argument
constexpr int32_t Ring = 4;     // the next queued atom is matched atom argument
constexpr int32_t Named = 5;    // the next queued atom has code argument in the start's residue
constexpr int32_t Accept = 6;   // name the matched atoms; argument is the packed residue name
}  // namespace QZResidueOp

// Operation, argument, next instruction on success and on failure (-1: no continuation).
struct QZResidueInstruction {
  int32_t op;
  int32_t arg;
  int32_t onSuccess;
  int32_t onFailure;
};

// Instruction 0 is the entry. An accepting instruction names its first onSuccess matched atoms
// with the codes at codes[onFailure] and on.
struct QZResidueProgram {
  std::vector<QZResidueInstruction> instructions;
  std::vector<uint8_t> codes;
};

// The protein side-chain program (start atom: a CA) and the nucleic-base program (start: a C1').
const QZResidueProgram& QZProteinSideChainProgram();
const QZResidueProgram& QZNucleicBaseProgram();

// The packed name (three characters in the low 24 bits, the first highest) of the accepted pattern,
// or 0. Names the matched atoms in work (indexed by atom index, covering the start's molecule) with
// the start atom's residue number and chain letter.
uint32_t QZMatchResidueTemplate(const QZAtomBase& start, QZResidueAtomWork* work,
                                const QZResidueProgram& program);

// The three characters of a packed residue name.
std::string QZUnpackResidueName(uint32_t packed);

}  // namespace QZChem

#endif
