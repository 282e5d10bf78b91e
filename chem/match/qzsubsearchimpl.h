// QZSubSearchImpl: the prepared state behind QZSubSearch (its query copy, the two plans, the side
// constraints and the element pre-filter) and the matcher that walks a plan over a target.
#ifndef QZ_CHEM_MATCH_QZSUBSEARCHIMPL_H
#define QZ_CHEM_MATCH_QZSUBSEARCHIMPL_H

#include <array>    // for std::array
#include <cstdint>  // for uint32_t, uint8_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/match/qzcandidatetest.h"  // for QZChem::QZCandidateTest

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZExprBase;
class QZMolBase;
class QZQAtomBase;
struct QZMatchList;
class QZQBondBase;
class QZQMolBase;
struct QZMatchScratch;

// One step of a plan. A start step maps `first` anywhere in the target, an extend step maps
// `second` next to the image of the mapped `first` through `bond`, a close step confirms `bond`
// between the images of the mapped `first` and `second`.
struct QZSearchStep {
  enum Kind : uint32_t { Start, Extend, Close };
  Kind kind;
  uint32_t first;
  uint32_t second;
  uint32_t bond;
  const QZExprBase* atomExpr;  // null for close steps
  const QZExprBase* bondExpr;  // null for start steps
  // Of the two expressions, made with the plan (QZCompileStepTests), with what is left of them to
  // decide a candidate that passes its test (QZAtomUndecidedRest).
  QZCandidateTest atomTest = {};
  QZCandidateTest bondTest = {};
  const QZExprBase* atomUndecided = nullptr;
  const QZExprBase* bondUndecided = nullptr;
};

// Sets the tests of the step's expressions and their undecided rests.
void QZCompileStepTests(QZSearchStep& step);

using QZSearchPlan = std::vector<QZSearchStep>;

// What the matcher keeps of a query constraint: a query atom index and a number (the component
// group, or the reaction role).
struct QZAtomConstraint {
  uint32_t atom;
  uint32_t value;
};

// Matching modes: store every match, store the first of each target atom set, count the first of
// each target atom set without storing it, stop at the first.
enum class QZMatchMode { All, Unique, CountUnique, Single };

class QZSubSearchImpl {
 public:
  static constexpr uint32_t ElementCount = 119;

  QZSubSearchImpl();
  ~QZSubSearchImpl();

  bool Init(const QZQMolBase& query);
  // Defined with the SMARTS parser, in chem/smiles/qzsubsearchsmarts.cpp.
  bool InitFromSMARTS(const char* smarts);
  bool Copy(const QZSubSearchImpl& other);
  void Reset();

  // Null caller name: no messages.
  static bool CheckQueryExpressions(const QZQMolBase& query, const char* caller);

  // Stores the matches (all or unique) in the empty list, or only counts them there (CountUnique);
  // false, storing none, when the target is ruled out before the search.
  bool Match(const QZMolBase& target, QZMatchMode mode, QZMatchList& matches) const;
  bool SingleMatch(const QZMolBase& target) const;
  bool AtomMatch(const QZAtomBase& atom) const;

  // The plan-building parts (qzsearchplan.cpp).
  bool Prepare();
  bool AssignSearchOrder(bool searchOrder);
  QZSearchPlan BuildPlan() const;
  void BuildElementFilter();
  bool PassesElementFilter(const QZMolBase& target) const;

  const QZQMolBase& GetQuery() const { return *query_; }
  bool HasParseError() const { return parseError_; }
  const QZSearchPlan* GetSearchPlan() const { return hasPlan_ ? &searchPlan_ : nullptr; }
  const QZSearchPlan* GetAnchoredPlan() const { return hasPlan_ ? &anchoredPlan_ : nullptr; }
  uint32_t GetRequiredElementCount() const { return requiredCount_; }
  const std::array<uint8_t, ElementCount>& GetElementTable() const { return elementTable_; }

  uint32_t maxMatches = 1024;
  bool hydrogenCheck = true;

 private:
  friend struct QZMatchScratch;
  friend class QZMatcher;

  void CheckTarget(const QZMolBase& target, const char* caller) const;
  void CollectConstraints();
  void ListQuery();

  std::unique_ptr<QZQMolBase> query_;
  // The query's atoms and bonds in query order, as matches list them.
  std::vector<const QZQAtomBase*> queryAtoms_;
  std::vector<const QZQBondBase*> queryBonds_;
  // Their indices, which the matcher reads for every match it stores.
  std::vector<uint32_t> queryAtomIndices_;
  std::vector<uint32_t> queryBondIndices_;
  bool hasPlan_ = false;
  // A SMARTS that failed to parse, or a query bond that no target bond can match (a missing end,
  // both ends on one atom): nothing matches.
  bool matchesNothing_ = false;
  bool parseError_ = false;  // the SMARTS text did not parse
  QZSearchPlan searchPlan_;
  QZSearchPlan anchoredPlan_;
  // Search-order numbers by query atom and bond index, of the numbering last run.
  std::vector<uint32_t> atomOrder_;
  std::vector<uint32_t> bondOrder_;
  std::vector<QZAtomConstraint> components_;
  std::vector<QZAtomConstraint> roles_;
  std::vector<const QZQAtomBase*> stereoAtoms_;
  std::vector<const QZQBondBase*> stereoBonds_;
  bool usesHybridization_ = false;
  bool requiresExplicitH_ = false;
  bool requiresHCount_ = false;
  std::array<uint8_t, ElementCount> elementTable_{};
  uint32_t requiredCount_ = 0;
  // The elements of elementTable_ that the filter asks for, each once.
  std::vector<uint8_t> requiredElements_;
};

}  // namespace QZChem

#endif
