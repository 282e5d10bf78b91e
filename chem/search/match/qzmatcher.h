// QZMatcher: the backtracking walk of one plan over one target, with the per-call state (atom and
// bond maps, used flags, component labels, the sets of target atoms already stored).
#ifndef QZ_CHEM_SEARCH_MATCH_QZMATCHER_H
#define QZ_CHEM_SEARCH_MATCH_QZMATCHER_H

#include <cstdint>  // for uint32_t, uint8_t
#include <vector>   // for std::vector

#include "chem/search/match/qzatomsettable.h"   // for QZChem::QZAtomSetTable
#include "chem/search/match/qzmatchlist.h"      // for QZChem::QZMatchList
#include "chem/search/match/qzsubsearchimpl.h"  // for QZChem::QZSearchPlan, QZChem::QZMatchMode

namespace QZChem {

class QZMatchScope;

// A frame walks candidates by position: extend frames the neighbours of the mapped atom in the
// target view, start frames the target's atoms.
struct QZMatchFrame {
  uint32_t step;
  uint32_t next;
  uint32_t end;
  const QZAtomBase* mapped;
  uint32_t mappedIndex;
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

  bool LimitReached() const {
    return matches_ && search_.maxMatches != 0 && matches_->count >= search_.maxMatches;
  }
  bool AtomStereoHolds() const;
  // Whether the step's atom (bond) admits the candidate: its test first, its expression after
  // unless the test is exact. The bond is the one at the position in the view's neighbours.
  bool AtomAdmitted(const QZSearchStep& step, uint32_t atomIndex, const QZAtomBase& atom);
  bool BondAdmitted(const QZSearchStep& step, uint32_t position, const QZBondBase& bond);
  // The position in the view's neighbours of the bond between the images; NoBond when none.
  static constexpr uint32_t NoBond = UINT32_MAX;
  uint32_t ImageBond(uint32_t firstAtom, uint32_t secondAtom);
  Entry Enter(const QZSearchPlan& plan, uint32_t& step);
  // A frame's next candidate that its step admits, from the frame's place on; found keeps no atom
  // when there is none. False when the budget ran out first.
  struct Candidate {
    const QZAtomBase* atom = nullptr;
    uint32_t atomIndex = 0;
    const QZBondBase* bond = nullptr;  // extend steps: the bond to the mapped atom
  };
  bool NextNeighbour(QZMatchFrame& frame, const QZSearchStep& step, Candidate& found);
  bool NextStart(QZMatchFrame& frame, const QZSearchStep& step, Candidate& found);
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
  std::vector<uint8_t>& used_;                // the scope's, by target atom index
  const std::vector<uint32_t>& components_;  // the scope's; empty unless the query asks
  bool stored_ = false;
};

}  // namespace QZChem

#endif
