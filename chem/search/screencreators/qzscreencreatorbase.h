// QZSubSearchScreenCreatorBase: what every screen creator has (its screen type, bit layout and
// query rules), the operations it implements and the builders its constructor fills its tables
// with.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCREATORBASE_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCREATORBASE_H

#include <cstdint>     // for int32_t, uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/search/screenbase/qzscreensetterrecord.h"        // for QZChem::QZScreenSetterRecord
#include "chem/search/screencreators/qzscreencommonfeatures.h"  // for QZChem::QZScreenCommonFeatureShape
#include "chem/search/screencreators/qzscreenpathfamilies.h"    // for QZChem::QZScreenPathTest
#include "chem/search/screencreators/qzscreenpattern.h"         // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreenqueryrules.h"      // for QZChem::QZScreenQueryRules
#include "chem/search/screencreators/qzscreensetters.h"         // for QZChem::QZScreenGatedSetters
#include "chem/search/screencreators/qzscreenslots.h"           // for QZChem::QZScreenSlotBits

namespace QZChem {

class QZMolBase;
class QZQMolBase;
class QZScreenBitLayout;
class QZScreenSide;
class QZScreenType;
class QZSubSearchScreen;

class QZSubSearchScreenCreatorBase {
 public:
  QZSubSearchScreenCreatorBase(const QZSubSearchScreenCreatorBase&) = delete;
  QZSubSearchScreenCreatorBase& operator=(const QZSubSearchScreenCreatorBase&) = delete;
  virtual ~QZSubSearchScreenCreatorBase();

  // Whether a screen of this type can be made for the query; a refusal is warned about, naming
  // the screen type and the caller's text, when that text is not null. The checks run in a fixed
  // order, each with its own warning.
  bool IsValidQuery(const QZQMolBase& query, const char* caller) const;
  // Brings the query graph into the form SetQueryBits reads, whatever values the parser or a store
  // left in it (a query molfile's elements and orders, none from SMARTS, a stored query's own):
  // an element or an order only where the atom's or bond's expression fixes it
  // (QZScreenSetFixedElementsAndOrders), so that the counters and the certain pattern matches read
  // the graph as fixed where an expression fixes a value and neutral elsewhere; then, where the
  // query rules ask for it, the expressions fused (after the graph has its fixed values); rings
  // perceived.
  virtual bool PrepareQuery(QZQMolBase& query) const;
  // The normal form every creator counts targets in (chem/formats/screentargetprep/), changing the
  // molecule in place; false, with an error, only when no preparation was installed.
  virtual bool PrepareMolecule(QZMolBase& molecule) const;
  // Both give the screen this creator's type first, which sizes and clears it, then set the
  // creator's features (SetFeatureBits) on the query side or on the molecule side.
  bool SetQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;
  bool SetMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;

  // The molecule screen of a target, prepared and counted on a copy so that the caller's molecule
  // stays as it was. False when the copy or its preparation fails; the screen then has no bits set.
  bool MakeMoleculeScreen(QZSubSearchScreen& screen, const QZMolBase& molecule) const;

  const QZScreenType& GetScreenType() const { return *type_; }
  // The bit of feature slot k (see the feature-slot table below).
  int32_t SlotBit(uint32_t slot) const;
  const QZScreenBitLayout& GetLayout() const { return *layout_; }

 protected:
  // The creator's features in their fixed order, on a screen that has its type already: every
  // feature row in the order added. Both sides run the same rows, so a query bit can only be set
  // where every molecule the query matches sets it too.
  virtual void SetFeatureBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // permutation points to bitCount ints; version is a "major.minor.patch" text; the rules are
  // kept by reference (one of the screen types' own, which last until the process ends).
  QZSubSearchScreenCreatorBase(int32_t typeId, uint32_t bitCount, uint32_t hashedRanges,
                               uint32_t hashedWidth, const int32_t* permutation,
                               const std::string& name, const std::string& version,
                               const QZScreenQueryRules& queryRules);

  // The layout's bit for a feature name, registering it when new; constructors only.
  int32_t RegisterBit(const std::string& name);
  // One record per threshold, named name + " (nX)"; the lone threshold 1 keeps the plain name.
  std::vector<QZScreenSetterRecord> AddCountBits(const std::string& name,
                                                 const std::vector<uint32_t>& thresholds);
  // A counted pattern with one bit per threshold, named prefix + display name + " (nX)" (also
  // for a lone threshold 1).
  std::unique_ptr<QZMultiScreenPattern> MultiPattern(const std::string& smarts,
                                                     const std::string& prefix,
                                                     const std::vector<uint32_t>& thresholds);
  // One single-bit pattern per SMARTS, named prefix + display name.
  void AddPatterns(QZScreenPatternList& list, const std::string& prefix,
                   const std::vector<std::string>& smarts);

  // The feature-slot table, one entry per screen bit: entry k holds the bit of the feature
  // registered for slot k (0 until then). SlotBit past the table gives QZScreenNoBit, and
  // RegisterSlot past it registers the name without keeping its bit.
  // The bits of count consecutive slots from first, for the feature routines that set one slot
  // per test, and SlotBit for the routines over the whole table.
  std::vector<int32_t> SlotBits(uint32_t first, uint32_t count) const;
  QZScreenSlotBits AllSlotBits() const;
  void RegisterSlot(uint32_t slot, const std::string& name);

  // The ring and fragment group (qzscreencommonfeatures.h): a constructor registers it first, into
  // slots 0 on and the fused-ring and ring-framework pattern lists, and SetFeatureBits sets its
  // bits first.
  void RegisterCommonFeatures(const QZScreenCommonFeatureShape& shape);
  void SetCommonBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;

  // The feature rows, which SetFeatureBits runs in the order added: the generated constructor
  // adds them last, in the order of its table's runs (qzscreencreatorrows.cpp). A row is one of
  // the creator's routines (a member, or a routine over the creator's slots and perhaps one of
  // its lists), the pattern lists to run, the setter lists to run, gated setter lists (each
  // gate's list runs only when the gate counted something), a path row or a branching row. A
  // path row runs its tests over the slots from its first one on, a slot a test, then its pattern
  // list (qzscreenpathfamilies.h); a branching row is one branching remainder family over its
  // lists and its uncommon and rare slots (qzscreenbranching.h). Lists and setters are the
  // creator's own members, filled before their row is added.
  using FeatureRow = std::function<void(QZSubSearchScreen& screen, const QZScreenSide& side)>;
  using SlotRoutine = void (*)(QZSubSearchScreen& screen, const QZScreenSide& side,
                               const QZScreenSlotBits& slotBits);
  using SlotListRoutine = void (*)(QZSubSearchScreen& screen, const QZScreenSide& side,
                                   const QZScreenSlotBits& slotBits,
                                   const QZScreenPatternList& list);
  template <class Creator>
  void AddFeatureRow(void (Creator::*routine)(QZSubSearchScreen&, const QZScreenSide&) const) {
    const auto* creator = static_cast<const Creator*>(this);
    featureRows_.push_back(
        [creator, routine](QZSubSearchScreen& screen, const QZScreenSide& side) {
          (creator->*routine)(screen, side);
        });
  }
  void AddFeatureRow(SlotRoutine routine);
  void AddFeatureRow(SlotListRoutine routine, const QZScreenPatternList& list);
  void AddPatternRow(std::vector<const QZScreenPatternList*> lists);
  void AddSetterRow(std::vector<const QZScreenSetterList*> lists);
  void AddGatedSetterRow(std::vector<QZScreenGatedSetters> lists);
  void AddPathRow(const std::vector<QZScreenPathTest>& tests, uint32_t firstSlot,
                  const QZScreenPatternList& patterns);
  void AddBranchingRow(const char* genericSmarts, const QZScreenPatternList& first,
                       const QZScreenPatternList& common, const QZScreenPatternList& uncommon,
                       uint32_t uncommonSlot, uint32_t rareSlot);

 private:
  // The group's slots whose value is value get their bit when count reaches their threshold.
  void SetCommonSlotBits(QZSubSearchScreen& screen, QZScreenCommonValue value,
                         uint32_t count) const;
  // The saturated-fragment and near-atom slots, which the shapes that ask for them set.
  void SetNeighborBits(QZSubSearchScreen& screen, const QZScreenSide& side) const;
  void SetNearAtomBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;
  void SetRingSystemBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const;

  std::unique_ptr<QZScreenType> type_;
  std::unique_ptr<QZScreenBitLayout> layout_;
  const QZScreenQueryRules& queryRules_;
  std::vector<int32_t> slots_;
  const QZScreenCommonFeatureShape* commonShape_ = nullptr;  // null until registered
  std::vector<QZScreenCommonSlot> commonSlots_;
  QZScreenPatternList fusedRingPatterns_;
  QZScreenPatternList ringFrameworkPatterns_;
  // Entry k: the ring pair of pattern k of the list above.
  std::vector<QZScreenRingPair> fusedRingPairs_;
  std::vector<QZScreenRingPair> ringFrameworkPairs_;
  std::vector<FeatureRow> featureRows_;
};

}  // namespace QZChem

#endif
