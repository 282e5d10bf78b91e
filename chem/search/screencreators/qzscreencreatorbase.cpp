// Bits are handed out in the order the constructor asks for names, so each builder asks in list
// order and a name met again keeps its first bit: the stored screens depend on that order.
#include "chem/search/screencreators/qzscreencreatorbase.h"

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZMatchTargetShare
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                               // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                               // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                      // for QZChem::QZPerceiveRings
#include "chem/query/qzexpranalysis.h"                        // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexprwalkers.h"                         // for QZChem::QZQueryHasExplicitHydrogen
#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenNoBit
#include "chem/search/screenbase/qzscreenoptimize.h"          // for QZChem::QZOptimizeQueryForScreen
#include "chem/search/screenbase/qzscreenquerychecks.h"       // for QZChem::QZQueryHasAllExpressions
#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"         // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenbitlayout.h"     // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpatternnames.h"  // for QZChem::QZScreenPatternDisplayName
#include "chem/search/screencreators/qzscreenqueryfixes.h"    // for QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreentargethook.h"    // for QZChem::QZGetScreenTargetPreparation
#include "foundation/qzerrorhandler.h"                        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

// The layout finds bits by name, so this text is part of a feature's identity: base "ring" with
// threshold 2 becomes "ring (2X)".
std::string CountedName(const std::string& base, uint32_t threshold) {
  return base + " (" + std::to_string(threshold) + "X)";
}

// One atom without a determined element, or with element 0, fails the whole query. A query without
// atoms passes.
bool EveryAtomFixesAnElement(const QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    int element = 0;
    if (!QZExprDeterminesElement(atom->GetExpr(), element).IsTrue() || element == 0) return false;
  }
  return true;
}

bool EveryBondFixesAnOrder(const QZQMolBase& query) {
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    bool aromatic = false;
    // An aromatic bond passes without being asked for an order. A bond whose expression fixes it
    // as not aromatic goes on and must still fix a nonzero order.
    if (QZExprDeterminesAromaticity(bond->GetExpr(), aromatic).IsTrue() && aromatic) continue;
    int order = 0;
    if (!QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() || order == 0) return false;
  }
  return true;
}

}  // namespace

// The slot table gets one entry per screen bit, all 0, before a derived constructor registers
// anything. The type and layout are owned here, and the screens are given a plain pointer to the
// type.
QZSubSearchScreenCreatorBase::QZSubSearchScreenCreatorBase(
    int32_t typeId, uint32_t bitCount, uint32_t hashedRanges, uint32_t hashedWidth,
    const int32_t* permutation, const std::string& name, const std::string& version,
    const QZScreenQueryRules& queryRules)
    : type_(std::make_unique<QZScreenType>(std::make_unique<QZScreenTypeDescriptor>(
          typeId, static_cast<int32_t>(bitCount), name, QZScreenVersionCode(version)))),
      layout_(
          std::make_unique<QZScreenBitLayout>(bitCount, hashedRanges, hashedWidth, permutation)),
      queryRules_(queryRules),
      slots_(bitCount, 0) {}

// Defined here because the header only forward-declares the screen type and the layout, and
// unique_ptr needs the complete types to delete them.
QZSubSearchScreenCreatorBase::~QZSubSearchScreenCreatorBase() = default;

// This version has no failing path; the result matters only to overrides. The query is changed in
// place.
bool QZSubSearchScreenCreatorBase::PrepareQuery(QZQMolBase& query) const {
  QZScreenSetFixedElementsAndOrders(query);
  if (queryRules_.fusesExpressions) QZOptimizeQueryForScreen(query);
  QZPerceiveRings(query);
  return true;
}

bool QZSubSearchScreenCreatorBase::PrepareMolecule(QZMolBase& molecule) const {
  // The preparation is looked up on each call, so it must be installed before the first molecule
  // is screened. Without one the molecule is left unchanged.
  const QZScreenTargetPreparation prepare = QZGetScreenTargetPreparation();
  if (prepare == nullptr) {
    QZErrorHandler::Error("%s : no target preparation installed", type_->GetName().c_str());
    return false;
  }
  prepare(molecule);
  return true;
}

bool QZSubSearchScreenCreatorBase::MakeMoleculeScreen(QZSubSearchScreen& screen,
                                                      const QZMolBase& molecule) const {
  // The type is set before anything can fail, so that a failed call leaves a typed screen without
  // bits instead of an earlier molecule's bits.
  screen.SetType(type_.get());
  // The copy lives until this method returns, which outlasts the share and the memo that
  // SetMoleculeBits opens on it.
  const std::unique_ptr<QZMolBase> copy(molecule.CreateCopy());
  if (!copy || !PrepareMolecule(*copy)) return false;
  return SetMoleculeBits(screen, *copy);
}

// Reads the query as it stands, so PrepareQuery must have run on it first. The result tells only
// that the screen has a type, not that any bit was set.
bool QZSubSearchScreenCreatorBase::SetQueryBits(QZSubSearchScreen& screen,
                                                const QZQMolBase& query) const {
  screen.SetType(type_.get());
  SetFeatureBits(screen, QZScreenSide::Query(query));
  return screen.HasType();
}

// Counts the molecule as given; a caller that comes here directly, not through MakeMoleculeScreen,
// must have prepared it already.
bool QZSubSearchScreenCreatorBase::SetMoleculeBits(QZSubSearchScreen& screen,
                                                   const QZMolBase& molecule) const {
  // Every pattern search below runs on this one molecule.
  const QZMatchTargetShare share(molecule);
  // While this memo is open, feature routines can find the molecule's shared tables through it, as
  // QZScreenCounterTable::Of does. It has to be a named local opened before SetFeatureBits, since
  // a temporary would close before the rows run.
  const QZScreenMoleculeMemo memo(molecule);
  screen.SetType(type_.get());
  SetFeatureBits(screen, QZScreenSide::Molecule(molecule));
  return screen.HasType();
}

int32_t QZSubSearchScreenCreatorBase::RegisterBit(const std::string& name) {
  return layout_->GetBit(name);
}

int32_t QZSubSearchScreenCreatorBase::SlotBit(uint32_t slot) const {
  return slot < slots_.size() ? slots_[slot] : QZScreenNoBit;
}

// Entry k belongs to slot first + k, so first 10 and count 3 read slots 10, 11 and 12. The result
// has count entries even past the table's end, where they are QZScreenNoBit, which keeps tests and
// bits paired by position in AddPathRow.
std::vector<int32_t> QZSubSearchScreenCreatorBase::SlotBits(uint32_t first, uint32_t count) const {
  std::vector<int32_t> bits;
  bits.reserve(count);
  for (uint32_t k = 0; k < count; ++k) bits.push_back(SlotBit(first + k));
  return bits;
}

QZScreenSlotBits QZSubSearchScreenCreatorBase::AllSlotBits() const {
  // The function captures this creator and reads the slot when it is called, so it must not
  // outlive the creator.
  return [this](uint32_t slot) { return SlotBit(slot); };
}

void QZSubSearchScreenCreatorBase::RegisterSlot(uint32_t slot, const std::string& name) {
  // The name is registered before the range check, so a slot past the table still takes its place
  // in the layout's order and later names keep their bits.
  const int32_t bit = RegisterBit(name);
  if (slot < slots_.size()) slots_[slot] = bit;
}

// Thresholds {1, 2, 4} register three names, ending in "(1X)", "(2X)" and "(4X)", in that order;
// an empty list registers nothing and returns no records.
std::vector<QZScreenSetterRecord> QZSubSearchScreenCreatorBase::AddCountBits(
    const std::string& name, const std::vector<uint32_t>& thresholds) {
  std::vector<QZScreenSetterRecord> records;
  // Only the single threshold 1 takes the plain name. A lone 2 still becomes "(2X)", and a 1 among
  // others becomes "(1X)".
  if (thresholds.size() == 1 && thresholds[0] == 1) {
    records.push_back({RegisterBit(name), 1, name});
    return records;
  }
  for (const uint32_t threshold : thresholds) {
    const std::string counted = CountedName(name, threshold);
    records.push_back({RegisterBit(counted), static_cast<int32_t>(threshold), counted});
  }
  return records;
}

// The display name serves only to name the bits; the pattern itself is built from the SMARTS as
// given. A lone threshold 1 is not shortened here as it is in AddCountBits, so merging the two
// would rename features and could move bits.
std::unique_ptr<QZMultiScreenPattern> QZSubSearchScreenCreatorBase::MultiPattern(
    const std::string& smarts, const std::string& prefix, const std::vector<uint32_t>& thresholds) {
  QZMultiScreenPattern::BitThresholds bits;
  const std::string base = prefix + QZScreenPatternDisplayName(smarts);
  for (const uint32_t threshold : thresholds) {
    bits.emplace_back(RegisterBit(CountedName(base, threshold)), static_cast<int32_t>(threshold));
  }
  return std::make_unique<QZMultiScreenPattern>(smarts, std::move(bits));
}

// Appends to the list, which owns the patterns, and registers bits in the order of the texts. Two
// texts with the same prefix and display name share one bit, so either pattern can set it.
void QZSubSearchScreenCreatorBase::AddPatterns(QZScreenPatternList& list, const std::string& prefix,
                                               const std::vector<std::string>& smarts) {
  for (const std::string& text : smarts) {
    const int32_t bit = RegisterBit(prefix + QZScreenPatternDisplayName(text));
    list.push_back(std::make_unique<QZScreenPattern>(text, bit));
  }
}

// The order of the checks decides which warning a query with several problems gets, as the first
// refusal ends the method. Missing expressions come first, since the later checks read the
// expressions.
bool QZSubSearchScreenCreatorBase::IsValidQuery(const QZQMolBase& query,
                                                const char* caller) const {
  const QZScreenQueryRules& rules = queryRules_;
  // The local string keeps alive the characters that type points to, which refuse uses until the
  // method returns.
  const std::string typeName = type_->GetName();
  const char* type = typeName.c_str();
  // Each refusal names the screen type and the caller's text, in the order of its message.
  auto refuse = [caller, type](const char* format, bool typeFirst) {
    if (caller != nullptr) {
      // The formats take two texts, and the flag picks which fills the first place: with caller
      // "A" and type "B", false gives "A : 'B' ..." and true gives "B : 'A' ...".
      QZErrorHandler::Warning(format, typeFirst ? type : caller, typeFirst ? caller : type);
    }
    return false;
  };
  if (!QZQueryHasAllExpressions(query)) {
    return refuse("%s : '%s' invalid query molecule!", false);
  }
  if (QZQueryHasExplicitHydrogen(query)) {
    return refuse("%s : '%s' can not be generated for a query with explicit hydrogen!",
                  rules.typeNameFirstForHydrogen);
  }
  // One rule switches on both this check and the bond order check below; where it is off, open
  // elements and orders are accepted here.
  if (rules.requireElementsAndOrders && !EveryAtomFixesAnElement(query)) {
    return refuse("%s : '%s' can not be generated for a query with undefined atomic number!", true);
  }
  if (rules.requireElementsAndOrders && !EveryBondFixesAnOrder(query)) {
    return refuse("%s : '%s' can not be generated for a query with undefined bond order!", true);
  }
  // Atoms and bonds have separate sets of allowed expression kinds, and both must hold. The
  // warning is the same for either, so it does not tell which one failed.
  if (!QZQueryAtomExprKindsIn(query, rules.atomKinds) ||
      !QZQueryBondExprKindsIn(query, rules.bondKinds)) {
    return refuse("%s : '%s' can not be generated for a query!", true);
  }
  return true;
}

}  // namespace QZChem
