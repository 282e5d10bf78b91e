// The residue template matcher: from a CA or a C1' whose backbone is already named, walks the
// unnamed side chain or base along a fixed program, checking elements and neighbour counts, and on
// success names the walked atoms and returns the residue name.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUETEMPLATEMATCH_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUETEMPLATEMATCH_H

#include <cstddef>  // for size_t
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
// with the codes at codes[onFailure] and on. A program is a decision tree: the matcher refuses one
// that runs longer than twice its length, so a looping program ends with no name.
struct QZResidueProgram {
  std::vector<QZResidueInstruction> instructions;
  std::vector<uint8_t> codes;
};

// The protein side-chain program (start atom: a CA) and the nucleic-base program (start: a C1').
const QZResidueProgram& QZProteinSideChainProgram();
const QZResidueProgram& QZNucleicBaseProgram();

// Capacity of the matcher's pending list and of its matched list (the start atom included). An
// expansion that would overfill the pending list fails and queues nothing; an element test fails
// when the matched list is full.
constexpr size_t QZResidueMatchCapacity = 64;

// The packed name (three characters in the low 24 bits, the first highest) of the accepted pattern,
// or 0. Names the matched atoms in work (indexed by atom index, covering the start's molecule) with
// the start atom's residue number and chain letter; their residue names are left to the caller.
// A malformed program (a continuation or code position out of range, an unknown operation, more
// atoms to name than were matched, no end) is reported as a warning and names nothing.
uint32_t QZMatchResidueTemplate(const QZAtomBase& start, QZResidueAtomWork* work,
                                const QZResidueProgram& program);

// The packed form of the first three characters of name (blanks for missing ones).
uint32_t QZPackResidueName(const char* name);
// The three characters of a packed residue name; empty for 0 (no name).
std::string QZUnpackResidueName(uint32_t packed);

}  // namespace QZChem

#endif
