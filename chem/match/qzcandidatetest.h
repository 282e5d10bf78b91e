// QZCandidateTest: a pattern atom's or bond's expression reduced to a mask test on a word of the
// target atom's or bond's plain properties (element, aromaticity, ring membership; bond order), so
// that the matcher rejects most candidates without walking the expression tree.
#ifndef QZ_CHEM_MATCH_QZCANDIDATETEST_H
#define QZ_CHEM_MATCH_QZCANDIDATETEST_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZExprBase;

// A candidate that fails the test is one the expression answers false for, and evaluating the
// expression on it would have started no nested search: the matcher may skip the evaluation and
// still spend its budget exactly as before. An exact test is the whole answer (the expression is
// never maybe and is true exactly when the test passes); otherwise the expression still decides
// the candidates that pass.
struct QZCandidateTest {
  uint32_t mask = 0;   // the bits of the word the test reads
  uint32_t value = 0;  // what those bits must hold
  bool exact = false;

  bool Passes(uint32_t word) const { return (word & mask) == value; }
};

// The word: the element or bond order in the low byte (255 for anything larger), then the flags.
namespace QZTestWordBits {
constexpr uint32_t FieldMask = 0xFF;
constexpr uint32_t FieldLimit = 255;
constexpr uint32_t AromaticBit = 1u << 8;
constexpr uint32_t RingBit = 1u << 9;
constexpr uint32_t DefaultEdgeBit = 1u << 10;  // bonds: single or aromatic
constexpr uint32_t NeverBit = 1u << 30;        // set in no word: a test that asks it never passes
constexpr uint32_t KnownBit = 1u << 31;
}  // namespace QZTestWordBits

// The words are never 0, so that 0 can mark a word not worked out yet.
uint32_t QZAtomTestWord(const QZAtomBase& atom);
uint32_t QZBondTestWord(const QZBondBase& bond);

// The same words from the properties, for a caller that has read them already.
inline uint32_t QZAtomTestWordOf(uint32_t atomicNum, bool aromatic, bool inRing) {
  using namespace QZTestWordBits;
  return KnownBit | (atomicNum < FieldLimit ? atomicNum : FieldLimit) |
         (aromatic ? AromaticBit : 0) | (inRing ? RingBit : 0);
}
inline uint32_t QZBondTestWordOf(uint32_t order, bool aromatic, bool inRing) {
  using namespace QZTestWordBits;
  return KnownBit | (order < FieldLimit ? order : FieldLimit) | (aromatic ? AromaticBit : 0) |
         (inRing ? RingBit : 0) | (order == 1 || aromatic ? DefaultEdgeBit : 0);
}

// Null expressions admit nothing, as the matcher treats them.
QZCandidateTest QZCompileAtomTest(const QZExprBase* expr);
QZCandidateTest QZCompileBondTest(const QZExprBase* expr);

// The rest of the expression that still decides a candidate its test passes, with the same
// answer: an AND whose left operand has an exact test (which the AND's test then holds) is true
// on the left for such a candidate, so it answers what its right operand does. The expression
// itself when no such AND leads it.
const QZExprBase* QZAtomUndecidedRest(const QZExprBase* expr);
const QZExprBase* QZBondUndecidedRest(const QZExprBase* expr);

}  // namespace QZChem

#endif
