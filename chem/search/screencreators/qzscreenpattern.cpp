// Ring-size tests are widened to "in some ring of that size": a pattern row such as r5 must find
// every atom of a five-membered ring, not only those whose smallest ring has five members, or the
// molecule side would miss features that the query side counts.
#include "chem/search/screencreators/qzscreenpattern.h"

#include <mutex>  // for std::mutex, std::lock_guard

#include "chem/match/qzmatch.h"                               // for QZChem::QZMatchBase
#include "chem/match/qzmatchlist.h"                           // for QZChem::QZMatchList
#include "chem/match/qzsubsearch.h"                           // for QZChem::QZSubSearch
#include "chem/match/qzsubsearchimpl.h"                       // for QZChem::QZSubSearchImpl
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/query/qzexprwalkers.h"                         // for QZChem::QZClearSizeExprFlags
#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreencertainmatch.h"  // for QZChem::QZScreenMatchIsCertain
#include "chem/search/screencreators/qzscreenmoleculememo.h"   // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenshapeanswers.h"  // for QZScreenAnswerShape, QZScreenReadPatternShapes
#include "chem/smiles/qzsmartsparse.h"                        // for QZChem::QZParseSmarts
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle
#include "foundation/qztypeid.h"                              // for QZSystem::QZTypeId

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Null for a text that does not parse or has no atoms: a search over an empty query would match
// every molecule, and a fragment of a broken row would match the wrong ones.
std::unique_ptr<QZSubSearch> CompilePattern(const std::string& smarts) {
  std::unique_ptr<QZQMolBase> query;
  QZNewQMolHolder(query, 1);
  if (!QZParseSmarts(*query, smarts.c_str(), 3) || query->NumAtoms() == 0) return nullptr;
  QZClearSizeExprFlags(*query);
  auto search = std::make_unique<QZSubSearch>(*query);
  search->SetMaxMatches(QZScreenPatternBase::MaxMatches);
  return search;
}

// On the query side the bit setters see the query molecule: what its graph shows counts only where
// every hit of the query has it.
const QZQMolBase* AsQuery(const QZMolBase& molecule) {
  return molecule.IsDataType(QZSystem::QZTypeId<QZQMolBase>) ? static_cast<const QZQMolBase*>(&molecule)
                                                             : nullptr;
}

// The numbers of living patterns: a dead pattern's number goes to the next one made, so that the
// numbers, and the answer arrays of the memos, stay as small as the patterns alive at once.
class PatternNumbers {
 public:
  uint32_t Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) return next_++;
    const uint32_t number = free_.back();
    free_.pop_back();
    return number;
  }
  void Give(uint32_t number) {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(number);
  }

 private:
  std::mutex mutex_;
  std::vector<uint32_t> free_;
  uint32_t next_ = 0;
};

PatternNumbers& Numbers() {
  static PatternNumbers numbers;
  return numbers;
}

// The unique matches of the search in the molecule, counted without storing them.
uint32_t CountUniqueMatches(const QZSubSearch& search, const QZMolBase& molecule) {
  QZMatchList counted;
  return search.GetImpl().Match(molecule, QZMatchMode::CountUnique, counted) ? counted.count : 0;
}

// A search without a plan matches every molecule, so only a planned one has needs.
QZScreenPatternNeeds NeedsOf(const QZSubSearch* search) {
  if (!search || !search->GetImpl().GetSearchPlan()) return {};
  return QZScreenPatternNeeds(search->GetPattern());
}

}  // namespace

QZScreenPatternBase::QZScreenPatternBase(const std::string& smarts)
    : smarts_(smarts),
      search_(CompilePattern(smarts)),
      needs_(NeedsOf(search_.get())),
      number_(Numbers().Take()),
      shapes_(search_ ? QZScreenReadPatternShapes(smarts) : nullptr) {}

QZScreenPatternBase::~QZScreenPatternBase() { Numbers().Give(number_); }

bool QZScreenPatternBase::MayMatchMolecule(const QZMolBase& molecule) const {
  const QZScreenFeatureCounts* counts = QZScreenMoleculeMemo::FindCounts(molecule);
  return !counts || needs_.MayHold(*counts);
}

// The unique and the single search walk the same candidates in the same order, so a pattern
// has a unique match exactly when the single search finds one: either answer settles that.
uint32_t QZScreenPatternBase::CountInMolecule(const QZMolBase& molecule) const {
  if (!search_ || !MayMatchMolecule(molecule)) return 0;
  using Answers = QZScreenMoleculeMemo::PatternAnswers;
  Answers* known = QZScreenMoleculeMemo::FindAnswers(molecule, number_);
  if (known && shapes_ && QZScreenShapesMayAnswer(*known, QZScreenShapeNeed::Count)) {
    QZScreenAnswerShape(molecule, *this, QZScreenShapeNeed::Count);
  }
  if (known && known->uniqueMatches != Answers::Unknown) return known->uniqueMatches;
  if (known && known->searchedOnce && !known->matched) return 0;
  const uint32_t count = CountUniqueMatches(*search_, molecule);
  if (known) known->uniqueMatches = count;
  return count;
}

uint32_t QZScreenPatternBase::CountInQuery(const QZQMolBase& query) const {
  if (!search_) return 0;
  uint32_t count = 0;
  for (QZIterHandle<QZMatchBase> match(search_->Match(query, true)); match; ++match) {
    if (QZScreenMatchIsCertain(query, **match)) ++count;
  }
  return count;
}

bool QZScreenPatternBase::MatchesMolecule(const QZMolBase& molecule) const {
  if (!search_ || !MayMatchMolecule(molecule)) return false;
  using Answers = QZScreenMoleculeMemo::PatternAnswers;
  Answers* known = QZScreenMoleculeMemo::FindAnswers(molecule, number_);
  if (known && shapes_ && QZScreenShapesMayAnswer(*known, QZScreenShapeNeed::Match)) {
    QZScreenAnswerShape(molecule, *this, QZScreenShapeNeed::Match);
  }
  if (known && known->uniqueMatches != Answers::Unknown) return known->uniqueMatches != 0;
  if (known && known->searchedOnce) return known->matched;
  const bool matched = search_->SingleMatch(molecule);
  if (known) {
    known->searchedOnce = true;
    known->matched = matched;
  }
  return matched;
}

bool QZScreenPatternBase::MatchesQuery(const QZQMolBase& query) const {
  if (!search_) return false;
  for (QZIterHandle<QZMatchBase> match(search_->Match(query, true)); match; ++match) {
    if (QZScreenMatchIsCertain(query, **match)) return true;
  }
  return false;
}

bool QZScreenPattern::SetBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const QZQMolBase* query = AsQuery(molecule);
  const bool matched = query ? MatchesQuery(*query) : MatchesMolecule(molecule);
  if (matched && bit_ >= 0) QZScreenSetBitIf(screen, static_cast<uint32_t>(bit_), true);
  return matched;
}

// A molecule whose bits need no threshold above one is asked only whether the pattern matches:
// the search then stops at the first match instead of listing them all.
bool QZMultiScreenPattern::SetBits(QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const QZQMolBase* query = AsQuery(molecule);
  uint32_t count = 0;
  if (query) {
    count = CountInQuery(*query);
  } else if (matchDecides_) {
    count = MatchesMolecule(molecule) ? 1 : 0;
  } else {
    count = CountInMolecule(molecule);
  }
  if (count == 0) return false;
  for (const auto& [bit, threshold] : bits_) {
    if (bit < 0) continue;  // a feature the layout had no room for
    QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bit), count,
                            static_cast<uint32_t>(threshold));
  }
  return true;
}

const QZScreenPatternList& QZScreenNoPatterns() {
  static const QZScreenPatternList none;
  return none;
}

void QZScreenAppendCountPatterns(QZScreenPatternList& list, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) list.push_back(std::make_unique<QZScreenPattern>(text));
}

void QZScreenRunPatterns(const QZScreenPatternList& list, QZSubSearchScreen& screen,
                         const QZMolBase& molecule) {
  for (const auto& pattern : list) pattern->SetBits(screen, molecule);
}

}  // namespace QZChem
