// The branching remainder families of the screens: chains of three atoms, atoms with three and
// atoms with four neighbours. Each lets its creator's environment patterns set their bits, then
// sets an uncommon and a rare bit when its common patterns, and then its uncommon ones too, leave
// some branch point of its kind unaccounted for. A family has the same steps in every creator that
// has it; the generic pattern, the lists and the two bits are the creator's.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENBRANCHING_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENBRANCHING_H

#include <cstdint>  // for int32_t

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The generic patterns whose unique matches are the branch points of each family: every chain of
// three atoms, every atom with a choice of three and of four of its neighbours.
inline constexpr const char* QZScreenPropaneGenericSmarts = "*~*~*";
inline constexpr const char* QZScreenTertiaryGenericSmarts = "*(~*)(~*)~*";
inline constexpr const char* QZScreenQuaternaryGenericSmarts = "*(~*)(~*)(~*)~*";

// One family of one creator. The propane family passes its first list as its common list too.
struct QZScreenBranchingGroup {
  const QZScreenPatternBase& generic;  // only counted
  const QZScreenPatternList& first;    // patterns that set their own bits, run before anything else
  const QZScreenPatternList& common;   // counted only
  const QZScreenPatternList& uncommon;  // counted only
  int32_t uncommonBit;
  int32_t rareBit;
};

// After the first list: a structure with a three-membered ring gets both bits without counting
// when threeRingSetsBoth is set (as the molecule side asks, QZScreenSide::SetsSkippedRemainders)
// and neither otherwise; without one the remainder test decides. Every molecule with such a ring
// thus has both bits on its molecule screen, whatever its branch points are.
void QZScreenSetBranchingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                              const QZScreenBranchingGroup& group, bool threeRingSetsBoth);

}  // namespace QZChem

#endif
