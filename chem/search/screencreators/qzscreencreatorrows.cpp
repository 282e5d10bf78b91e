// The rows of the creators' feature routines: each row is one call of a shared routine with the
// creator's slots and lists, so the molecule and the query side run the same rows in the same
// order.
#include <memory>   // for std::make_shared
#include <utility>  // for std::move

#include "chem/search/screencreators/qzscreenbranching.h"    // for QZChem::QZScreenSetBranchingBits
#include "chem/search/screencreators/qzscreencreatorbase.h"  // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/qzscreensetters.h"      // for QZChem::QZScreenRunSetters
#include "chem/search/screencreators/qzscreenside.h"         // for QZChem::QZScreenSide

namespace QZChem {

// The tests are the caller's list, kept for the creator's life like its pattern lists.
void QZSubSearchScreenCreatorBase::AddPathRow(const std::vector<QZScreenPathTest>& tests,
                                              uint32_t firstSlot,
                                              const QZScreenPatternList& patterns) {
  featureRows_.push_back(
      [this, &tests, firstSlot, &patterns](QZSubSearchScreen& screen, const QZScreenSide& side) {
        const auto count = static_cast<uint32_t>(tests.size());
        QZScreenSetPathTestBits(screen, side, tests, SlotBits(firstSlot, count), patterns);
      });
}

// The row owns its generic pattern (shared, as a row may be copied).
void QZSubSearchScreenCreatorBase::AddBranchingRow(const char* genericSmarts,
                                                   const QZScreenPatternList& first,
                                                   const QZScreenPatternList& common,
                                                   const QZScreenPatternList& uncommon,
                                                   uint32_t uncommonSlot, uint32_t rareSlot) {
  const auto generic = std::make_shared<const QZScreenPattern>(genericSmarts);
  featureRows_.push_back([this, generic, &first, &common, &uncommon, uncommonSlot,
                          rareSlot](QZSubSearchScreen& screen, const QZScreenSide& side) {
    QZScreenSetBranchingBits(screen, side,
                             {*generic, first, common, uncommon, SlotBit(uncommonSlot),
                              SlotBit(rareSlot)},
                             side.SetsSkippedRemainders());
  });
}

void QZSubSearchScreenCreatorBase::SetFeatureBits(QZSubSearchScreen& screen,
                                                  const QZScreenSide& side) const {
  for (const FeatureRow& row : featureRows_) row(screen, side);
}

void QZSubSearchScreenCreatorBase::AddFeatureRow(SlotRoutine routine) {
  featureRows_.push_back([this, routine](QZSubSearchScreen& screen, const QZScreenSide& side) {
    routine(screen, side, AllSlotBits());
  });
}

void QZSubSearchScreenCreatorBase::AddFeatureRow(SlotListRoutine routine,
                                                 const QZScreenPatternList& list) {
  featureRows_.push_back(
      [this, routine, &list](QZSubSearchScreen& screen, const QZScreenSide& side) {
        routine(screen, side, AllSlotBits(), list);
      });
}

void QZSubSearchScreenCreatorBase::AddPatternRow(std::vector<const QZScreenPatternList*> lists) {
  featureRows_.push_back(
      [lists = std::move(lists)](QZSubSearchScreen& screen, const QZScreenSide& side) {
        for (const QZScreenPatternList* list : lists) {
          QZScreenRunPatterns(*list, screen, side.Graph());
        }
      });
}

void QZSubSearchScreenCreatorBase::AddSetterRow(std::vector<const QZScreenSetterList*> lists) {
  featureRows_.push_back(
      [lists = std::move(lists)](QZSubSearchScreen& screen, const QZScreenSide& side) {
        for (const QZScreenSetterList* list : lists) QZScreenRunSetters(side, *list, screen);
      });
}

void QZSubSearchScreenCreatorBase::AddGatedSetterRow(std::vector<QZScreenGatedSetters> lists) {
  featureRows_.push_back(
      [lists = std::move(lists)](QZSubSearchScreen& screen, const QZScreenSide& side) {
        QZScreenRunGatedSetters(side, lists, screen);
      });
}

}  // namespace QZChem
