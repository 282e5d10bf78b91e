// QZMatcher: the backtracking walk of one plan over one target, with the per-call state (atom and
// bond maps, used flags, component labels, the sets of target atoms already stored).
#ifndef QZ_CHEM_MATCH_QZMATCHER_H
#define QZ_CHEM_MATCH_QZMATCHER_H

#include <cstdint>  // for uint32_t, uint64_t, uint8_t
#include <vector>   // for std::vector

#include "chem/match/qzatomsettable.h"   // for QZChem::QZAtomSetTable
#include "chem/match/qzmatchlist.h"      // for QZChem::QZMatchList
#include "chem/match/qzsubsearchimpl.h"  // for QZChem::QZSearchPlan, QZChem::QZMatchMode

namespace QZChem {

class QZMatchScope;
struct QZTargetView;

// A frame walks candidates by position: extend frames the neighbours of the mapped atom in the
// target view, start frames the target's atoms.
struct QZMatchFrame {
  const QZSearchStep* step;
  uint32_t next;
  uint32_t end;
};

// A matcher's working arrays. A thread keeps those of its finished matchers for the next ones, so
// that a run of searches allocates them once, not in every call.
struct QZMatchScratch {
  std::vector<const QZAtomBase*> atomMap;  // by query atom index
  std::vector<uint32_t> imageIndices;      // by query atom index: its image's index, while mapped
  std::vector<const QZBondBase*> bondMap;  // by query bond index
  std::vector<QZMatchFrame> frames;
  std::vector<uint32_t> indices;
  QZAtomSetTable atomSets;  // of the stored matches, in unique mode
};

class QZMatcher {
 public:
  // matches may be null in single mode; its widths are the query's atom and bond counts. The scope
  // must outlive the matcher.
  QZMatcher(const QZSubSearchImpl& search, QZMatchMode mode, QZMatchList* matches,
            QZMatchScope& scope);
  QZMatcher(const QZMatcher&) = delete;
  QZMatcher& operator=(const QZMatcher&) = delete;
  // Clears the flags of the atoms still mapped and hands them back to the scope.
  ~QZMatcher();

  // Maps the query atom to the target atom before a run that starts past its step.
  void MapFirst(uint32_t queryAtom, const QZAtomBase& targetAtom);
  // Walks plan from step `first`: in single mode whether a complete mapping exists; otherwise the
  // matches are stored and the answer is whether any was.
  bool Run(const QZSearchPlan& plan, uint32_t first);

 private:
  enum class Entry { Failed, Matched, Branch };

  bool LimitReached() const { return limited_ && matches_->count >= search_.maxMatches; }
  bool AtomStereoHolds() const;
  // Whether a close step's bond admits the candidate: its test on the bond's QZBondTestWord
  // first, its expression after unless the test is exact.
  bool BondAdmitted(const QZSearchStep& step, uint32_t bondWord, const QZBondBase& bond);
  // The position in the view's neighbours of the bond between the images; NoBond when none.
  static constexpr uint32_t NoBond = UINT32_MAX;
  uint32_t ImageBond(uint32_t firstAtom, uint32_t secondAtom);
  Entry Enter(const QZSearchStep* steps, uint32_t stepCount, uint32_t& step);
  // Takes one candidate test from the budget, as QZMatchScope::Spend does.
  bool Spend();
  // Moves the frame past its next candidate that its step admits; Found leaves it just past that
  // candidate, None at its end. BudgetSpent when the budget ran out first.
  enum class Pick { Found, None, BudgetSpent };
  Pick NextNeighbour(QZMatchFrame& frame, const QZTargetView& view);
  Pick NextStart(QZMatchFrame& frame, const QZTargetView& view);
  bool NeighbourExpressionsAdmit(const QZSearchStep& step, const QZTargetView& view,
                                 uint32_t position);
  bool EndChecks();
  bool StartCandidateAllowed(uint32_t queryAtom, const QZAtomBase& candidate) const;
  bool ComponentsAllow(uint32_t queryAtom, const QZAtomBase& candidate) const;
  bool RolesAllow(uint32_t queryAtom, const QZAtomBase& candidate) const;
  bool IsNewAtomSet();
  void Store();

  const QZSubSearchImpl& search_;
  QZMatchMode mode_;
  QZMatchList* matches_;
  QZMatchScope& scope_;
  QZMatchScratch& scratch_;
  std::vector<const QZAtomBase*>& atomMap_;
  std::vector<uint32_t>& imageIndices_;
  std::vector<const QZBondBase*>& bondMap_;
  // Before components_, which its initialisation sets.
  uint32_t componentCount_ = 0;
  std::vector<uint8_t>& used_;  // the scope's, by target atom index
  uint64_t& steps_;             // the scope's count of candidate tests
  const uint64_t budget_;
  const bool limited_;  // matches are stored and stop at the query's limit
  const bool checksAtomStereo_;
  const std::vector<uint32_t>& components_;  // the scope's; empty unless the query asks
  bool stored_ = false;
};

}  // namespace QZChem

#endif
