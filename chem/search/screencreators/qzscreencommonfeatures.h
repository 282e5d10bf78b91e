// The ring and fragment features every screen creator registers first: fragment sizes, near-atom
// counts, ring-system size, ring fusion and bridgehead atoms, and the fused-ring and ring-framework
// patterns. The creators differ only in the few numbers of QZScreenCommonFeatureShape; the slots
// of the group run from 0 in registration order, so a creator's stored screens depend on both.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCOMMONFEATURES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCOMMONFEATURES_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenringjoins.h"  // for QZChem::QZScreenRingPair

namespace QZChem {

struct QZScreenCommonFeatureShape {
  uint32_t firstRingCarbonFragment;  // N of the first "carbon ring fragment N" name
  uint32_t firstSaturatedFragment;   // N of the first "saturated fragment N" name
  uint32_t sixNeighborNames;         // "6 min neighbors (radius 2)" names, counted from (5X)
  uint32_t ringSystemNames;          // "min N atoms ring system" names, N from 10
  // Whether the saturated-fragment and near-atom slots get bits set; the Molecule creator only
  // registers their names, and its screens leave them clear.
  bool setsNeighborBits;
};

extern const QZScreenCommonFeatureShape QZScreenMoleculeCommonShape;
extern const QZScreenCommonFeatureShape QZScreenMDLCommonShape;
extern const QZScreenCommonFeatureShape QZScreenSMARTSCommonShape;

// What a slot of the group compares with its threshold.
enum class QZScreenCommonValue {
  CarbonFragment,           // atoms of the largest carbon fragment
  SaturatedCarbonFragment,  // the same over single bonds
  RingCarbonFragment,       // the same over ring carbons and ring bonds
  SaturatedFragment,        // the largest fragment over single bonds, any atoms
  NearAtoms,                // atoms with at least `neighbors` atoms within `radius` bonds
  RingSystem,               // atoms of the largest ring system
  FusedRingAtoms,           // ring atoms with at least three ring bonds
  BridgeHeads,              // ring atoms with at least four ring bonds
};

struct QZScreenCommonSlot {
  std::string name;
  QZScreenCommonValue value;
  uint32_t threshold;  // the least value that sets the slot's bit: the number in its name
  uint32_t neighbors;  // NearAtoms only
  uint32_t radius;     // NearAtoms only
};

// Entry k is feature slot k, in registration order.
std::vector<QZScreenCommonSlot> QZScreenCommonSlots(const QZScreenCommonFeatureShape& shape);

// A pattern of two rings and the ring pair every match of it lays over the molecule.
struct QZScreenRingPairSmarts {
  std::string smarts;
  QZScreenRingPair rings;
};

// Two rings sharing a bond: single-bit patterns, then patterns counted to 1X and 2X.
const std::vector<QZScreenRingPairSmarts>& QZScreenFusedRingSmarts();
const std::vector<QZScreenRingPairSmarts>& QZScreenCountedFusedRingSmarts();
inline const std::vector<uint32_t> QZScreenFusedRingThresholds = {1, 2};
inline constexpr const char* QZScreenFusedRingPrefix = "fused ring ";
// Two rings joined by a bond or a chain: single-bit patterns.
const std::vector<QZScreenRingPairSmarts>& QZScreenRingFrameworkSmarts();
inline constexpr const char* QZScreenRingFrameworkPrefix = "ring framework ";

}  // namespace QZChem

#endif
