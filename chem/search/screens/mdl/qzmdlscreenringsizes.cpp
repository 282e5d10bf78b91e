// The MDL creator's ring-size routines. Three and four atoms and the large rings share the
// routines of the SMARTS creator; five and six are one sequence of counts over two slot layouts.
// A size whose rings are absent is not looked at further, and the element counts wait for a ring
// that could hold the element.
#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t, UINT32_MAX
#include <vector>   // for std::vector

#include "chem/model/qzqmolbase.h"                       // for QZChem::QZQMolBase
#include "chem/search/screen/qzscreentype.h"             // for QZChem::QZScreenTypeId
#include "chem/search/screens/mdl/qzmdlscreencreator.h"  // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screens/mdl/qzmdlscreenroutines.h"  // for QZChem::QZMDLScreenSlotBits
#include "chem/search/screens/qzscreenlargerings.h"      // for QZChem::QZScreenSetLargeRingBits
#include "chem/search/screens/qzscreenringcounters.h"    // for QZChem::QZScreenCountRings
#include "chem/search/screens/qzscreenringheterobits.h"  // for QZChem::QZScreenSetRingHeteroBits
#include "chem/search/screens/qzscreenringpathbits.h"    // for QZChem::QZScreenSetRingPathBits
#include "chem/search/screens/qzscreensmallrings.h"      // for QZChem::QZScreenSetSmallRingMoleculeBits

namespace QZChem {

namespace {

// Atomic numbers, the form in which the ring paths and the element counts below name their
// elements.
constexpr int C = 6;
constexpr int N = 7;
constexpr int O = 8;
constexpr int S = 16;
// Marks a feature that a ring size has no slot for; it has to be tested for before a slot number
// goes to slotBits.
constexpr uint32_t NoSlot = UINT32_MAX;
// Handed to the aromatic counts alone, and on both sides, so that molecule and query rings are
// judged aromatic for the same screen type.
constexpr int Type = QZScreenTypeId::MDL;

// Slots 47 to 52 for three atoms, 53 to 58 for four.
constexpr uint32_t ThreeRingSlot = 47;
constexpr uint32_t FourRingSlot = 53;
// Slots 136 to 140: the five ranges of ring sizes from 10 to 30.
constexpr uint32_t LargeRingSlot = 136;
constexpr uint32_t LargeRingRanges = 5;

// Turns six consecutive slots into bits, so first = 47 covers slots 47 to 52. The initializer is
// positional: swapping two entries would write one feature to another's slot.
QZScreenSmallRingBits SmallRingBits(const QZMDLScreenSlotBits& slotBits, uint32_t first) {
  return {slotBits(first),     slotBits(first + 1), slotBits(first + 2),
          slotBits(first + 3), slotBits(first + 4), slotBits(first + 5)};
}

// Builds the same flat run of pairs as Bonds, but with 0 in the place of each order: {O, C, O, C,
// C} becomes 8, 0, 6, 0, 8, 0, 6, 0, 6, 0. Such a path fixes the elements round the ring and names
// no bond order.
QZScreenRingPath AnyBonds(const std::vector<int>& elements) {
  QZScreenRingPath path;
  for (int element : elements) path.insert(path.end(), {element, 0});
  return path;
}

// Pairs atom i with the order of the bond that leads on from it, the last one closing the ring.
// N-C=C-C=C with {1, 2, 1, 2, 1} becomes 7, 1, 6, 2, 6, 1, 6, 2, 6, 1, where the final 1 joins the
// last carbon to the nitrogen.
QZScreenRingPath Bonds(const std::vector<int>& elements, const std::vector<int>& orders) {
  QZScreenRingPath path;
  // Stops at the shorter list, so a missing order drops its atom from the path without an error;
  // both lists need one entry per ring atom.
  for (size_t i = 0; i < elements.size() && i < orders.size(); ++i) {
    path.insert(path.end(), {elements[i], orders[i]});
  }
  return path;
}

// Where a size's features sit; counted slots run on for each further threshold, and the content
// slots are consecutive in the order of the counts below.
struct RingSizeLayout {
  uint32_t size;
  uint32_t ringSlot;            // rings of the size, thresholds 1 to ringThresholds
  uint32_t ringThresholds;
  uint32_t heteroSlot;          // hetero rings: 1X, 2X, two and three hetero atoms
  uint32_t carbonsSlot;         // a ring with at least four carbons
  uint32_t elementSlot;         // rings with N, two N, O, S
  uint32_t aromaticSlot;        // aromatic rings, thresholds 1 to aromaticThresholds
  uint32_t aromaticThresholds;
  uint32_t oneNitrogenSlot;     // an aromatic ring with exactly one N, or NoSlot
  uint32_t aromaticElementSlot;  // aromatic rings with N, O, S
  uint32_t saturatedSlot;       // saturated rings, then those with N and with O
  uint32_t carbocycleSlot;      // all-carbon rings, thresholds 1 to carbocycleThresholds
  uint32_t carbocycleThresholds;
  uint32_t pathSlot;            // one slot per path from here
  // Follows the last path slot directly in both layouts, so a path added to a list would run into
  // it unless the layout moves too.
  uint32_t uncommonSlot;
};

// Filled by position, in field order. The ranges cover slots 59 to 90 without a gap: rings 59-60,
// hetero 61-64, carbons 65, elements 66-69, aromatic 70, one nitrogen 71, aromatic elements 72-74,
// saturated 75-77, carbocycles 78, eleven paths 79-89, uncommon 90.
constexpr RingSizeLayout FiveRing{5, 59, 2, 61, 65, 66, 70, 1, 71, 72, 75, 78, 1, 79, 90};
// Starts right after the five-ring slots and runs from 91 to 124. Rings have three thresholds here
// (91 to 93), aromatic rings two (103, 104) and carbocycles two (111, 112). With no slot for
// exactly one nitrogen, the aromatic elements follow at 105.
constexpr RingSizeLayout SixRing{6, 91, 3, 94, 98, 99, 103, 2, NoSlot, 105, 108, 111, 2, 113, 124};

// A path's position picks its slot, so the order is part of the layout: entry 2, N-C=C-C=C, goes
// to slot 79 + 2 = 81. The list is built on the first call and lives until the program ends, so
// the returned reference stays valid.
const std::vector<QZScreenRingPath>& FiveRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      Bonds({C, C, C, C, C}, {1, 1, 1, 1, 1}),  // C-C-C-C-C
      Bonds({N, C, C, C, C}, {1, 1, 1, 1, 1}),  // N-C-C-C-C
      Bonds({N, C, C, C, C}, {1, 2, 1, 2, 1}),  // N-C=C-C=C
      AnyBonds({C, C, C, C, C}),
      AnyBonds({N, C, C, C, C}),
      AnyBonds({N, N, C, C, C}),
      AnyBonds({N, C, N, C, C}),
      AnyBonds({O, C, C, C, C}),
      AnyBonds({O, C, O, C, C}),
      AnyBonds({S, C, C, C, C}),
      AnyBonds({S, C, N, C, C}),
  };
  return paths;
}

// Eleven entries again, for slots 113 to 123: C=C-C=C-C=C at position 3 belongs to slot 116, and
// six carbons without orders at position 5 to slot 118.
const std::vector<QZScreenRingPath>& SixRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      Bonds({C, C, C, C, C, C}, {1, 1, 1, 1, 1, 1}),  // C-C-C-C-C-C
      Bonds({C, C, C, C, C, C}, {2, 1, 1, 1, 1, 1}),  // C=C-C-C-C-C
      Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 1, 1}),  // C=C-C=C-C-C
      Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 2, 1}),  // C=C-C=C-C=C
      Bonds({N, C, C, C, C, C}, {1, 1, 1, 1, 1, 1}),  // N-C-C-C-C-C
      AnyBonds({C, C, C, C, C, C}),
      AnyBonds({N, C, C, C, C, C}),
      AnyBonds({N, N, C, C, C, C}),
      AnyBonds({N, C, N, C, C, C}),
      AnyBonds({N, C, C, N, C, C}),
      AnyBonds({O, C, C, C, C, C}),
  };
  return paths;
}

// Adapts the molecule counts to the names that SetRingSizeBits calls. The side is chosen at
// compile time, so a function added here for the template needs a twin of the same name and shape
// in QuerySide.
struct MoleculeSide {
  using Structure = QZMolBase;
  static uint32_t Rings(const QZMolBase& m, uint32_t n) { return QZScreenCountRings(m, n); }
  static uint32_t RingsWithCarbon(const QZMolBase& m, uint32_t n, uint32_t k) {
    return QZScreenCountRingsWithCarbon(m, n, k);
  }
  static void HeteroBits(QZSubSearchScreen& s, const QZMolBase& m, uint32_t n,
                         const QZScreenRingHeteroBits& bits) {
    QZScreenSetRingHeteroBits(s, m, n, bits);
  }
  static uint32_t Aromatic(const QZMolBase& m, uint32_t n) {
    return QZScreenCountAromaticRings(m, n, Type);
  }
  static uint32_t AromaticExactly(const QZMolBase& m, uint32_t n, uint32_t e, uint32_t k) {
    return QZScreenCountAromaticRingsWithElementExactly(m, n, e, k, Type);
  }
  static uint32_t AromaticWith(const QZMolBase& m, uint32_t n, uint32_t e) {
    return QZScreenCountAromaticRingsWithElement(m, n, e, 1, Type);
  }
  static uint32_t Saturated(const QZMolBase& m, uint32_t n) {
    return QZScreenCountSaturatedRings(m, n);
  }
  static uint32_t SaturatedWith(const QZMolBase& m, uint32_t n, uint32_t e) {
    return QZScreenCountSaturatedRingsWithElement(m, n, e, 1);
  }
  static uint32_t Carbocycles(const QZMolBase& m, uint32_t n) {
    return QZScreenCountCarbocycles(m, n);
  }
  static void PathBits(QZSubSearchScreen& s, const QZMolBase& m, uint32_t n,
                       const std::vector<QZScreenRingPath>& paths,
                       const std::vector<int32_t>& bits, int32_t uncommon, uint32_t rings,
                       const QZScreenPatternList& common) {
    QZScreenSetRingPathBits(s, m, n, paths, bits, uncommon, rings, common);
  }
};

// The query counterpart. In screening, a bit set for the query is demanded of the molecule, so a
// count here may claim only what every match must have.
struct QuerySide {
  using Structure = QZQMolBase;
  static uint32_t Rings(const QZQMolBase& q, uint32_t n) { return QZScreenCountQueryRings(q, n); }
  static uint32_t RingsWithCarbon(const QZQMolBase& q, uint32_t n, uint32_t k) {
    return QZScreenCountQueryRingsWithCarbon(q, n, k);
  }
  static void HeteroBits(QZSubSearchScreen& s, const QZQMolBase& q, uint32_t n,
                         const QZScreenRingHeteroBits& bits) {
    QZScreenSetQueryRingHeteroBits(s, q, n, bits);
  }
  static uint32_t Aromatic(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQueryAromaticRings(q, n, Type);
  }
  static uint32_t AromaticExactly(const QZQMolBase& q, uint32_t n, uint32_t e, uint32_t k) {
    return QZScreenCountQueryAromaticRingsWithElementExactly(q, n, e, k, Type);
  }
  static uint32_t AromaticWith(const QZQMolBase& q, uint32_t n, uint32_t e) {
    return QZScreenCountQueryAromaticRingsWithElement(q, n, e, 1, Type);
  }
  static uint32_t Saturated(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQuerySaturatedRings(q, n);
  }
  static uint32_t SaturatedWith(const QZQMolBase& q, uint32_t n, uint32_t e) {
    return QZScreenCountQuerySaturatedRingsWithElement(q, n, e, 1);
  }
  static uint32_t Carbocycles(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQueryCarbocycles(q, n);
  }
  static void PathBits(QZSubSearchScreen& s, const QZQMolBase& q, uint32_t n,
                       const std::vector<QZScreenRingPath>& paths,
                       const std::vector<int32_t>& bits, int32_t uncommon, uint32_t rings,
                       const QZScreenPatternList& common) {
    QZScreenSetQueryRingPathBits(s, q, n, paths, bits, uncommon, rings, common);
  }
};

// Reduces a count to yes or no, for features with a single slot and no further thresholds.
void SetSlotIfAny(QZSubSearchScreen& screen, const QZMDLScreenSlotBits& slotBits, uint32_t slot,
                  uint32_t count) {
  QZMDLScreenSetSlotIf(screen, slotBits, slot, count != 0);
}

// Runs one sequence for both sides, so a slot cannot come to mean one thing for molecules and
// another for queries. Slot numbers come from the layout alone, and slotBits maps them to the bits
// that are set.
template <class Side>
void SetRingSizeBits(QZSubSearchScreen& screen, const typename Side::Structure& structure,
                     const QZMDLScreenSlotBits& slotBits, const RingSizeLayout& layout,
                     const std::vector<QZScreenRingPath>& paths,
                     const QZScreenPatternList& common) {
  const uint32_t n = layout.size;
  const uint32_t rings = Side::Rings(structure, n);
  // Leaving here also skips the uncommon slot and the common patterns, not just the counts.
  if (rings == 0) return;
  // With six atoms, two rings reach slots 91 and 92, and three or more reach 93 as well.
  QZMDLScreenSetCountedSlots(screen, slotBits, layout.ringSlot, layout.ringThresholds, rings);

  const uint32_t h = layout.heteroSlot;
  const uint32_t e = layout.elementSlot;
  // The eight bits go in by position, four for hetero atoms and then four for elements. For five
  // atoms these are 61 to 64 and 66 to 69; slot 65 between them is the carbon test, set on its own
  // below.
  Side::HeteroBits(screen, structure, n,
                   {slotBits(h), slotBits(h + 1), slotBits(h + 2), slotBits(h + 3), slotBits(e),
                    slotBits(e + 1), slotBits(e + 2), slotBits(e + 3)});
  // Four carbons leave room for at most one other atom in a ring of five, and for two in a ring of
  // six.
  SetSlotIfAny(screen, slotBits, layout.carbonsSlot, Side::RingsWithCarbon(structure, n, 4));

  const uint32_t aromatic = Side::Aromatic(structure, n);
  QZMDLScreenSetCountedSlots(screen, slotBits, layout.aromaticSlot, layout.aromaticThresholds,
                             aromatic);
  // The tests inside all ask for an aromatic ring, so a zero count spares four more counts for
  // five atoms and three for six.
  if (aromatic != 0) {
    // Holds for five atoms only (slot 71). Without the test, six atoms would ask slotBits for slot
    // 4294967295.
    if (layout.oneNitrogenSlot != NoSlot) {
      SetSlotIfAny(screen, slotBits, layout.oneNitrogenSlot,
                   Side::AromaticExactly(structure, n, N, 1));
    }
    const uint32_t a = layout.aromaticElementSlot;
    SetSlotIfAny(screen, slotBits, a, Side::AromaticWith(structure, n, N));
    SetSlotIfAny(screen, slotBits, a + 1, Side::AromaticWith(structure, n, O));
    SetSlotIfAny(screen, slotBits, a + 2, Side::AromaticWith(structure, n, S));
  }

  const uint32_t saturated = Side::Saturated(structure, n);
  SetSlotIfAny(screen, slotBits, layout.saturatedSlot, saturated);
  // Nitrogen and oxygen take the next two slots, 76 and 77 for five atoms. A third element would
  // run into slot 78, which belongs to the carbocycles.
  if (saturated != 0) {
    SetSlotIfAny(screen, slotBits, layout.saturatedSlot + 1, Side::SaturatedWith(structure, n, N));
    SetSlotIfAny(screen, slotBits, layout.saturatedSlot + 2, Side::SaturatedWith(structure, n, O));
  }
  // Called without a guard, so the count may be zero here, as it may in the aromatic call above.
  QZMDLScreenSetCountedSlots(screen, slotBits, layout.carbocycleSlot,
                             layout.carbocycleThresholds, Side::Carbocycles(structure, n));

  // Entry k goes with entry k of paths, so this list has to keep the same length and order.
  std::vector<int32_t> pathBits;
  for (uint32_t k = 0; k < paths.size(); ++k) pathBits.push_back(slotBits(layout.pathSlot + k));
  Side::PathBits(screen, structure, n, paths, pathBits, slotBits(layout.uncommonSlot), rings,
                 common);
}

}  // namespace

// The five- and six-atom functions get the slot mapping and the common patterns as arguments and
// need no creator object; the creator's methods below pass in their own.
void QZMDLScreenSetFiveRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                        const QZMDLScreenSlotBits& slotBits,
                                        const QZScreenPatternList& common) {
  SetRingSizeBits<MoleculeSide>(screen, molecule, slotBits, FiveRing, FiveRingPaths(), common);
}

// Shares layout and path list with the molecule version; changing them for one side alone would
// make the two screens disagree about a slot.
void QZMDLScreenSetFiveRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                     const QZMDLScreenSlotBits& slotBits,
                                     const QZScreenPatternList& common) {
  SetRingSizeBits<QuerySide>(screen, query, slotBits, FiveRing, FiveRingPaths(), common);
}

// Differs from the five-atom version in its data only. SixRing and SixRingPaths belong together,
// since the list's length decides how many path slots are used.
void QZMDLScreenSetSixRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                       const QZMDLScreenSlotBits& slotBits,
                                       const QZScreenPatternList& common) {
  SetRingSizeBits<MoleculeSide>(screen, molecule, slotBits, SixRing, SixRingPaths(), common);
}

void QZMDLScreenSetSixRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                    const QZMDLScreenSlotBits& slotBits,
                                    const QZScreenPatternList& common) {
  SetRingSizeBits<QuerySide>(screen, query, slotBits, SixRing, SixRingPaths(), common);
}

// Three and four atoms do not go through SetRingSizeBits: their six bits are looked up first, then
// handed over with the ring size and the creator's pattern list.
void QZMDLSubSearchScreenCreator::SetThreeRingMoleculeBits(QZSubSearchScreen& screen,
                                                           const QZMolBase& molecule) const {
  const QZMDLScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingMoleculeBits(screen, molecule, 3, SmallRingBits(slotBits, ThreeRingSlot),
                                   threeRingCommon_);
}

// Uses the slots and pattern list of the molecule method, so both sides fill the same six bits.
void QZMDLSubSearchScreenCreator::SetThreeRingQueryBits(QZSubSearchScreen& screen,
                                                        const QZQMolBase& query) const {
  const QZMDLScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingQueryBits(screen, query, 3, SmallRingBits(slotBits, ThreeRingSlot),
                                threeRingCommon_);
}

// The size 4 and FourRingSlot are passed separately and must agree; a 3 here would fill slots 53
// to 58 from three-membered rings.
void QZMDLSubSearchScreenCreator::SetFourRingMoleculeBits(QZSubSearchScreen& screen,
                                                          const QZMolBase& molecule) const {
  const QZMDLScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingMoleculeBits(screen, molecule, 4, SmallRingBits(slotBits, FourRingSlot),
                                   fourRingCommon_);
}

void QZMDLSubSearchScreenCreator::SetFourRingQueryBits(QZSubSearchScreen& screen,
                                                       const QZQMolBase& query) const {
  const QZMDLScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingQueryBits(screen, query, 4, SmallRingBits(slotBits, FourRingSlot),
                                fourRingCommon_);
}

// Lends the shared sequence this creator's slot mapping, so slot 59 reaches the screen as the bit
// that SlotBit(59) returns.
void QZMDLSubSearchScreenCreator::SetFiveRingMoleculeBits(QZSubSearchScreen& screen,
                                                          const QZMolBase& molecule) const {
  QZMDLScreenSetFiveRingMoleculeBits(screen, molecule,
                                     [this](uint32_t slot) { return SlotBit(slot); },
                                     fiveRingCommon_);
}

void QZMDLSubSearchScreenCreator::SetFiveRingQueryBits(QZSubSearchScreen& screen,
                                                       const QZQMolBase& query) const {
  QZMDLScreenSetFiveRingQueryBits(screen, query, [this](uint32_t slot) { return SlotBit(slot); },
                                  fiveRingCommon_);
}

void QZMDLSubSearchScreenCreator::SetSixRingMoleculeBits(QZSubSearchScreen& screen,
                                                         const QZMolBase& molecule) const {
  QZMDLScreenSetSixRingMoleculeBits(screen, molecule,
                                    [this](uint32_t slot) { return SlotBit(slot); },
                                    sixRingCommon_);
}

// Has to pass the same sixRingCommon_ list as the molecule method, or the pattern bits of the two
// sides would no longer correspond.
void QZMDLSubSearchScreenCreator::SetSixRingQueryBits(QZSubSearchScreen& screen,
                                                      const QZQMolBase& query) const {
  QZMDLScreenSetSixRingQueryBits(screen, query, [this](uint32_t slot) { return SlotBit(slot); },
                                 sixRingCommon_);
}

// Takes the base type, so a query can be passed as well, and no separate query method stands
// beside it.
void QZMDLSubSearchScreenCreator::SetLargeRingBits(QZSubSearchScreen& screen,
                                                   const QZMolBase& structure) const {
  QZScreenSetLargeRingBits(screen, structure, SlotBits(LargeRingSlot, LargeRingRanges));
}

}  // namespace QZChem
