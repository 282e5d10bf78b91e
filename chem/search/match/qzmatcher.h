// QZMatcher: the backtracking walk of one plan over one target, with the per-call state (atom and
// bond maps, used flags, component labels, the sets of target atoms already stored).
#ifndef QZ_CHEM_SEARCH_MATCH_QZMATCHER_H
#define QZ_CHEM_SEARCH_MATCH_QZMATCHER_H

#include <cstdint>        // for uint32_t, uint8_t
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/search/match/qzsubsearchimpl.h"  // for QZChem::QZSearchPlan, QZChem::QZMatchMode

namespace QZChem {

class QZMatchScope;

class QZMatcher {
 public:
  // results may be null in single mode. The scope must outlive the matcher.
  QZMatcher(const QZSubSearchImpl& search, const QZMolBase& target, QZMatchMode mode,
            std::vector<QZMatchBase*>* results, QZMatchScope& scope);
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
  struct Frame;

  bool LimitReached() const;
  bool AtomStereoHolds() const;
  Entry Enter(const QZSearchPlan& plan, uint32_t& step);
  bool EndChecks();
  bool StartCandidateAllowed(uint32_t queryAtom, const QZAtomBase& candidate) const;
  bool ComponentsAllow(uint32_t queryAtom, const QZAtomBase& candidate) const;
  bool RolesAllow(uint32_t queryAtom, const QZAtomBase& candidate) const;
  bool IsNewAtomSet();
  void Store();

  const QZSubSearchImpl& search_;
  const QZMolBase& target_;
  QZMatchMode mode_;
  std::vector<QZMatchBase*>* results_;
  QZMatchScope& scope_;
  std::vector<const QZAtomBase*> atomMap_;
  std::vector<const QZBondBase*> bondMap_;
  // Before components_, which its initialisation sets.
  uint32_t componentCount_ = 0;
  std::vector<uint8_t>& used_;                // the scope's, by target atom index
  const std::vector<uint32_t>& components_;  // the scope's; empty unless the query asks
  // Sorted target atom indices of every stored match, as bytes, in unique mode.
  std::unordered_set<std::string> atomSets_;
  std::vector<uint32_t> scratchIndices_;
  std::string scratchKey_;
  bool stored_ = false;
};

}  // namespace QZChem

#endif
