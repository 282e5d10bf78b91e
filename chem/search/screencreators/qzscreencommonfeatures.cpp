// The group's registration and bit setting are members of the creator base, which owns the layout,
// the feature-slot table and the two pattern lists they fill; they live here beside the group's
// data. The same slot list drives both, so a threshold is always the number in its slot's name.
#include "chem/search/screencreators/qzscreencommonfeatures.h"

#include "chem/model/qzatombase.h"                                // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                                 // for QZChem::QZMolBase
#include "chem/search/screenbase/qzscreenbits.h"                  // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreencreatorbase.h"       // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for the fragment sizes
#include "chem/search/screencreators/qzscreenpatternnames.h"      // for QZChem::QZScreenMinNeighborsName
#include "chem/search/screencreators/qzscreenrings.h"             // for QZChem::QZScreenCountRingFusionAtoms
#include "chem/search/screencreators/qzscreenside.h"              // for QZChem::QZScreenSide
#include "foundation/qzfunctors.h"                                // for QZSystem::QZIsTrue

namespace QZChem {

const QZScreenCommonFeatureShape QZScreenMoleculeCommonShape{8, 8, 4, 4, false};
const QZScreenCommonFeatureShape QZScreenMDLCommonShape{6, 6, 2, 3, true};
const QZScreenCommonFeatureShape QZScreenSMARTSCommonShape{8, 6, 2, 3, true};

namespace {

using Value = QZScreenCommonValue;
constexpr QZScreenRingJoin Fused = QZScreenRingJoin::SharedBond;
constexpr QZScreenRingJoin Apart = QZScreenRingJoin::Disjoint;

// count slots named prefix + N for N = first, first + 2, ...
void AddEvenRun(std::vector<QZScreenCommonSlot>& slots, Value value, const std::string& prefix,
                uint32_t first, uint32_t count, const std::string& suffix = "") {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t n = first + 2 * i;
    slots.push_back({prefix + std::to_string(n) + suffix, value, n, 0, 0});
  }
}

// Slots for 'at least times atoms have at least neighbors atoms within radius bonds'.
void AddNearAtomRun(std::vector<QZScreenCommonSlot>& slots, uint32_t neighbors, uint32_t radius,
                    uint32_t firstTimes, uint32_t count) {
  for (uint32_t times = firstTimes; times < firstTimes + count; ++times) {
    slots.push_back({QZScreenMinNeighborsName(neighbors, radius, times), Value::NearAtoms, times,
                     neighbors, radius});
  }
}

}  // namespace

std::vector<QZScreenCommonSlot> QZScreenCommonSlots(const QZScreenCommonFeatureShape& shape) {
  std::vector<QZScreenCommonSlot> slots;
  AddEvenRun(slots, Value::CarbonFragment, "carbon fragment ", 8, 5);
  AddEvenRun(slots, Value::SaturatedCarbonFragment, "saturated carbon fragment ", 4, 7);
  AddEvenRun(slots, Value::RingCarbonFragment, "carbon ring fragment ",
             shape.firstRingCarbonFragment, 5);
  AddEvenRun(slots, Value::SaturatedFragment, "saturated fragment ", shape.firstSaturatedFragment,
             7);
  AddNearAtomRun(slots, 4, 1, 1, 2);
  AddNearAtomRun(slots, 6, 2, 5, shape.sixNeighborNames);
  AddNearAtomRun(slots, 7, 2, 1, 6);
  AddNearAtomRun(slots, 8, 2, 1, 4);
  AddNearAtomRun(slots, 9, 2, 1, 2);
  AddEvenRun(slots, Value::RingSystem, "min ", 10, shape.ringSystemNames, " atoms ring system");
  AddEvenRun(slots, Value::FusedRingAtoms, "fused ring atoms (", 1, 3, "X)");
  slots.push_back({"bridge head atom", Value::BridgeHeads, 1, 0, 0});
  return slots;
}

const std::vector<QZScreenRingPairSmarts>& QZScreenFusedRingSmarts() {
  static const std::vector<QZScreenRingPairSmarts> smarts = {
      {"*1~*~*~*2~*~1~*~*~*~2", {5, 5, Fused}},
      {"*1~*~*~*2~*~1~*~*~*~*~*~2", {5, 7, Fused}},
      {"*1~*~*~*~*2~*~1~*~*~*~*~*~2", {6, 7, Fused}},
  };
  return smarts;
}

const std::vector<QZScreenRingPairSmarts>& QZScreenCountedFusedRingSmarts() {
  static const std::vector<QZScreenRingPairSmarts> smarts = {
      {"*1~*~*~*2~*~1~*~*~*~*~2", {5, 6, Fused}},
      {"*1~*~*~*~*2~*~1~*~*~*~*~2", {6, 6, Fused}},
  };
  return smarts;
}

// Rings of 5 and 5, 5 and 6, 6 and 6 atoms, each pair joined directly, then through 1, 2, ...
// chain atoms.
const std::vector<QZScreenRingPairSmarts>& QZScreenRingFrameworkSmarts() {
  static const std::vector<QZScreenRingPairSmarts> smarts = {
      {"*1~*~*~*~*~1~*2~*~*~*~*~2", {5, 5, Apart, 0}},
      {"*1~*~*~*~*~1~*~*2~*~*~*~*~2", {5, 5, Apart, 1}},
      {"*1~*~*~*~*~1~*~*~*2~*~*~*~*~2", {5, 5, Apart, 2}},
      {"*1~*~*~*~*~1~*~*~*~*2~*~*~*~*~2", {5, 5, Apart, 3}},
      {"*1~*~*~*~*~1~*2~*~*~*~*~*~2", {5, 6, Apart, 0}},
      {"*1~*~*~*~*~1~*~*2~*~*~*~*~*~2", {5, 6, Apart, 1}},
      {"*1~*~*~*~*~1~*~*~*2~*~*~*~*~*~2", {5, 6, Apart, 2}},
      {"*1~*~*~*~*~1~*~*~*~*2~*~*~*~*~*~2", {5, 6, Apart, 3}},
      {"*1~*~*~*~*~1~*~*~*~*~*2~*~*~*~*~*~2", {5, 6, Apart, 4}},
      {"*1~*~*~*~*~*~1~*2~*~*~*~*~*~2", {6, 6, Apart, 0}},
      {"*1~*~*~*~*~*~1~*~*2~*~*~*~*~*~2", {6, 6, Apart, 1}},
      {"*1~*~*~*~*~*~1~*~*~*2~*~*~*~*~*~2", {6, 6, Apart, 2}},
      {"*1~*~*~*~*~*~1~*~*~*~*2~*~*~*~*~*~2", {6, 6, Apart, 3}},
      {"*1~*~*~*~*~*~1~*~*~*~*~*2~*~*~*~*~*~2", {6, 6, Apart, 4}},
  };
  return smarts;
}

void QZSubSearchScreenCreatorBase::RegisterCommonFeatures(const QZScreenCommonFeatureShape& shape) {
  commonShape_ = &shape;
  commonSlots_ = QZScreenCommonSlots(shape);
  for (uint32_t slot = 0; slot < commonSlots_.size(); ++slot) {
    RegisterSlot(slot, commonSlots_[slot].name);
  }
  for (const QZScreenRingPairSmarts& row : QZScreenFusedRingSmarts()) {
    AddPatterns(fusedRingPatterns_, QZScreenFusedRingPrefix, {row.smarts});
    fusedRingPairs_.push_back(row.rings);
  }
  for (const QZScreenRingPairSmarts& row : QZScreenCountedFusedRingSmarts()) {
    fusedRingPatterns_.push_back(
        MultiPattern(row.smarts, QZScreenFusedRingPrefix, QZScreenFusedRingThresholds));
    fusedRingPairs_.push_back(row.rings);
  }
  for (const QZScreenRingPairSmarts& row : QZScreenRingFrameworkSmarts()) {
    AddPatterns(ringFrameworkPatterns_, QZScreenRingFrameworkPrefix, {row.smarts});
    ringFrameworkPairs_.push_back(row.rings);
  }
}

// Ring values read from a query graph hold in every hit: a match maps rings onto rings.
void QZSubSearchScreenCreatorBase::SetCommonBits(QZSubSearchScreen& screen,
                                                 const QZScreenSide& side) const {
  SetCommonSlotBits(screen, Value::CarbonFragment, side.LargestCarbonFragment());
  SetCommonSlotBits(screen, Value::SaturatedCarbonFragment, side.LargestSaturatedCarbonFragment());
  SetCommonSlotBits(screen, Value::RingCarbonFragment, side.LargestRingCarbonFragment());
  if (commonShape_ != nullptr && commonShape_->setsNeighborBits) SetNeighborBits(screen, side);
  SetRingSystemBits(screen, side.Graph());
}

void QZSubSearchScreenCreatorBase::SetNeighborBits(QZSubSearchScreen& screen,
                                                   const QZScreenSide& side) const {
  SetCommonSlotBits(screen, Value::SaturatedFragment, side.LargestSaturatedFragment());
  SetNearAtomBits(screen, side.Graph());
}

void QZSubSearchScreenCreatorBase::SetCommonSlotBits(QZSubSearchScreen& screen,
                                                     QZScreenCommonValue value,
                                                     uint32_t count) const {
  for (uint32_t slot = 0; slot < commonSlots_.size(); ++slot) {
    const QZScreenCommonSlot& entry = commonSlots_[slot];
    if (entry.value != value) continue;
    QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(SlotBit(slot)), count, entry.threshold);
  }
}

// Only the neighbourhoods of two bonds are counted: the radius-1 names keep their bits clear. The
// histogram reads the graph alone, so on a query it counts atoms every hit has near its image.
void QZSubSearchScreenCreatorBase::SetNearAtomBits(QZSubSearchScreen& screen,
                                                   const QZMolBase& molecule) const {
  QZScreenHistogram withinTwoBonds;
  QZScreenNearAtomHistogram(molecule, withinTwoBonds, 2, QZSystem::QZIsTrue<QZAtomBase>());
  for (uint32_t slot = 0; slot < commonSlots_.size(); ++slot) {
    const QZScreenCommonSlot& entry = commonSlots_[slot];
    if (entry.value != Value::NearAtoms || entry.radius != 2) continue;
    QZScreenSetBitIfSumAtLeast(screen, static_cast<uint32_t>(SlotBit(slot)), withinTwoBonds,
                               entry.neighbors, entry.threshold);
  }
}

// Without a ring system no ring slot or pattern of the group can hold. On the molecule side a
// ring pattern runs only where the molecule's rings may hold its pair; the query side has no
// memo, so its patterns all run.
void QZSubSearchScreenCreatorBase::SetRingSystemBits(QZSubSearchScreen& screen,
                                                     const QZMolBase& molecule) const {
  const uint32_t ringSystem = QZScreenLargestRingSystemSize(molecule);
  if (ringSystem == 0) return;
  SetCommonSlotBits(screen, Value::RingSystem, ringSystem);
  SetCommonSlotBits(screen, Value::FusedRingAtoms, QZScreenCountRingFusionAtoms(molecule));
  SetCommonSlotBits(screen, Value::BridgeHeads, QZScreenCountHighRingDegreeAtoms(molecule));
  QZScreenRunRingPairPatterns(fusedRingPatterns_, fusedRingPairs_, screen, molecule);
  QZScreenRunRingPairPatterns(ringFrameworkPatterns_, ringFrameworkPairs_, screen, molecule);
}

}  // namespace QZChem
