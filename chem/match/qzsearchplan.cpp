// Preparation of a search: the breadth-first search-order numbering (rarest element first,
// terminal hydrogens last), the plans made from it, the side constraints and the element
// pre-filter.
#include <algorithm>  // for std::sort, std::copy
#include <cstdint>    // for uint32_t
#include <vector>     // for std::vector

#include "chem/match/qzcandidatetest.h"  // for QZChem::QZCompileAtomTest
#include "chem/match/qzmatchscope.h"     // for QZChem::QZMatchTargetShare
#include "chem/match/qzsearchorder.h"    // for QZChem::QZSearchOrderLess
#include "chem/match/qzsearchstarts.h"   // for QZChem::QZSearchStarts
#include "chem/match/qzsubsearchimpl.h"  // for QZChem::QZSubSearchImpl
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"           // for QZChem::QZExprBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"          // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"          // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"       // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"   // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexprwalkers.h"    // for QZChem::QZExprHasStereo
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// The tag the SMARTS parser keeps an atom's component group number under.
constexpr uint32_t ComponentGroupTag = 56;

int FixedElement(const QZExprBase* expr) {
  int element = 0;
  return QZExprDeterminesElement(expr, element).IsTrue() ? element : 0;
}

struct Discovered {
  const QZQAtomBase* atom;
  const QZQBondBase* bond;
};

// Top-down merge sort that keeps pairs of equal rank in discovery order; the comparator need not
// be a strict weak order (two opposite charges each come first), so the exact splitting matters.
void MergeSort(std::vector<Discovered>& run, size_t begin, size_t end,
               std::vector<Discovered>& scratch) {
  const size_t length = end - begin;
  if (length < 2) return;
  if (length == 2) {
    if (QZSearchOrderLess(*run[begin + 1].atom, *run[begin].atom)) {
      std::swap(run[begin], run[begin + 1]);
    }
    return;
  }
  const size_t middle = begin + length / 2;
  MergeSort(run, begin, middle, scratch);
  MergeSort(run, middle, end, scratch);
  scratch.clear();
  size_t left = begin;
  size_t right = middle;
  while (left < middle || right < end) {
    if (right < end && (left == middle || QZSearchOrderLess(*run[right].atom, *run[left].atom))) {
      scratch.push_back(run[right++]);
    } else {
      scratch.push_back(run[left++]);
    }
  }
  std::copy(scratch.begin(), scratch.end(), run.begin() + static_cast<std::ptrdiff_t>(begin));
}

}  // namespace

bool QZSubSearchImpl::Prepare() {
  if (query_->NumAtoms() == 0) return false;
  for (QZIterHandle<QZQBondBase> bond(query_->GetQBonds()); bond; ++bond) {
    // No target bond can lie where such a query bond does.
    if (!bond->GetBgn() || !bond->GetEnd() || bond->GetBgn() == bond->GetEnd()) {
      matchesNothing_ = true;
      return false;
    }
  }
  ListQuery();
  AssignSearchOrder(true);
  searchPlan_ = BuildPlan();
  AssignSearchOrder(false);
  anchoredPlan_ = BuildPlan();
  hasPlan_ = true;
  CollectConstraints();
  BuildElementFilter();
  return true;
}

bool QZSubSearchImpl::AssignSearchOrder(bool searchOrder) {
  const QZQMolBase& query = *query_;
  if (query.NumAtoms() == 0) return false;
  atomOrder_.assign(query.GetMaxAtomIdx(), 0);
  bondOrder_.assign(query.GetMaxBondIdx(), 0);
  std::vector<uint8_t> atomSeen(query.GetMaxAtomIdx(), 0);
  std::vector<uint8_t> bondSeen(query.GetMaxBondIdx(), 0);
  std::vector<const QZQAtomBase*> atoms;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) atoms.push_back(*atom);
  // Ring bonds close in query order: their positions in it, by bond index.
  std::vector<uint32_t> bondPosition(query.GetMaxBondIdx(), 0);
  uint32_t position = 0;
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    bondPosition[bond->GetIdx()] = position++;
  }

  // Terminal hydrogens on a heavy atom wait until everything else is numbered.
  std::vector<const QZQAtomBase*> deferred;
  std::vector<uint8_t> isDeferred(query.GetMaxAtomIdx(), 0);
  if (searchOrder) {
    for (const QZQAtomBase* atom : atoms) {
      if (FixedElement(atom->GetExpr()) != QZAtomicNum::Hydrogen) continue;
      if (atom->GetExplicitDegree() != 1) continue;
      QZIterHandle<QZQBondBase> bond(atom->GetQBonds());
      if (!bond) continue;
      const auto* nbr = static_cast<const QZQAtomBase*>(bond->GetNbr(atom));
      const int element = nbr ? FixedElement(nbr->GetExpr()) : 0;
      if (element == 0 || element == QZAtomicNum::Hydrogen) continue;
      deferred.push_back(atom);
      isDeferred[atom->GetIdx()] = 1;
      atomSeen[atom->GetIdx()] = 1;
      bondSeen[bond->GetIdx()] = 1;
    }
  }

  uint32_t n = 0;
  std::vector<const QZQAtomBase*> frontier;
  std::vector<const QZQAtomBase*> nextFrontier;
  std::vector<Discovered> level;
  std::vector<Discovered> scratch;
  std::vector<const QZQBondBase*> closing;
  QZSearchStarts starts(atoms, atomSeen, searchOrder);
  while (const QZQAtomBase* start = starts.Next()) {
    atomOrder_[start->GetIdx()] = n++;
    atomSeen[start->GetIdx()] = 1;
    frontier.assign(1, start);
    while (!frontier.empty()) {
      level.clear();
      nextFrontier.clear();
      for (const QZQAtomBase* atom : frontier) {
        for (QZIterHandle<QZQBondBase> bond(atom->GetQBonds()); bond; ++bond) {
          const auto* other = static_cast<const QZQAtomBase*>(bond->GetNbr(atom));
          if (bondSeen[bond->GetIdx()] || atomSeen[other->GetIdx()]) continue;
          level.push_back({other, *bond});
          atomSeen[other->GetIdx()] = 1;
          bondSeen[bond->GetIdx()] = 1;
          nextFrontier.push_back(other);
        }
      }
      MergeSort(level, 0, level.size(), scratch);
      for (const Discovered& found : level) {
        atomOrder_[found.atom->GetIdx()] = n;
        bondOrder_[found.bond->GetIdx()] = n++;
      }
      // The bonds whose atoms are now all numbered close rings. Every bond that did so before
      // this level has been numbered, so the new ones touch an atom of this level.
      closing.clear();
      for (const Discovered& found : level) {
        for (QZIterHandle<QZQBondBase> bond(found.atom->GetQBonds()); bond; ++bond) {
          if (bondSeen[bond->GetIdx()] || !atomSeen[bond->GetBgn()->GetIdx()] ||
              !atomSeen[bond->GetEnd()->GetIdx()]) {
            continue;
          }
          bondSeen[bond->GetIdx()] = 1;
          closing.push_back(*bond);
        }
      }
      std::sort(closing.begin(), closing.end(), [&](const QZQBondBase* a, const QZQBondBase* b) {
        return bondPosition[a->GetIdx()] < bondPosition[b->GetIdx()];
      });
      for (const QZQBondBase* bond : closing) bondOrder_[bond->GetIdx()] = n++;
      frontier.swap(nextFrontier);
    }
  }

  // Hydrogens that a stereo centre needs come before the other deferred ones.
  std::vector<uint8_t> placed(query.GetMaxAtomIdx(), 0);
  for (const QZQAtomBase* atom : atoms) {
    if (!QZExprHasStereo(atom->GetExpr())) continue;
    for (QZIterHandle<QZQBondBase> bond(atom->GetQBonds()); bond; ++bond) {
      const auto* other = static_cast<const QZQAtomBase*>(bond->GetNbr(atom));
      if (placed[other->GetIdx()] || !isDeferred[other->GetIdx()]) continue;
      atomOrder_[other->GetIdx()] = n;
      bondOrder_[bond->GetIdx()] = n++;
      placed[other->GetIdx()] = 1;
    }
  }
  for (const QZQAtomBase* atom : deferred) {
    if (placed[atom->GetIdx()]) continue;
    QZIterHandle<QZQBondBase> bond(atom->GetQBonds());
    atomOrder_[atom->GetIdx()] = n;
    bondOrder_[bond->GetIdx()] = n++;
  }
  return true;
}

// Atoms and bonds in number order, merged: a bond with its atom's number leads to that atom, a
// bond with a number of its own closes a ring between atoms mapped before.
QZSearchPlan QZSubSearchImpl::BuildPlan() const {
  std::vector<const QZQAtomBase*> atoms;
  for (QZIterHandle<QZQAtomBase> atom(query_->GetQAtoms()); atom; ++atom) atoms.push_back(*atom);
  std::vector<const QZQBondBase*> bonds;
  for (QZIterHandle<QZQBondBase> bond(query_->GetQBonds()); bond; ++bond) bonds.push_back(*bond);
  std::stable_sort(atoms.begin(), atoms.end(), [&](const QZQAtomBase* a, const QZQAtomBase* b) {
    return atomOrder_[a->GetIdx()] < atomOrder_[b->GetIdx()];
  });
  std::stable_sort(bonds.begin(), bonds.end(), [&](const QZQBondBase* a, const QZQBondBase* b) {
    return bondOrder_[a->GetIdx()] < bondOrder_[b->GetIdx()];
  });
  QZSearchPlan plan;
  plan.reserve(atoms.size() + bonds.size());
  size_t a = 0;
  size_t b = 0;
  while (a < atoms.size() || b < bonds.size()) {
    const QZQAtomBase* atom = a < atoms.size() ? atoms[a] : nullptr;
    const QZQBondBase* bond = b < bonds.size() ? bonds[b] : nullptr;
    const uint32_t atomNumber = atom ? atomOrder_[atom->GetIdx()] : 0;
    const uint32_t bondNumber = bond ? bondOrder_[bond->GetIdx()] : 0;
    if (atom && (!bond || atomNumber < bondNumber)) {
      plan.push_back({QZSearchStep::Start, atom->GetIdx(), 0, 0, atom->GetExpr(), nullptr});
      ++a;
    } else if (atom && atomNumber == bondNumber) {
      const QZAtomBase* from = bond->GetNbr(atom);
      plan.push_back({QZSearchStep::Extend, from ? from->GetIdx() : 0, atom->GetIdx(),
                      bond->GetIdx(), atom->GetExpr(), bond->GetExpr()});
      ++a;
      ++b;
    } else {
      plan.push_back({QZSearchStep::Close, bond->GetBgn()->GetIdx(), bond->GetEnd()->GetIdx(),
                      bond->GetIdx(), nullptr, bond->GetExpr()});
      ++b;
    }
  }
  for (QZSearchStep& step : plan) QZCompileStepTests(step);
  return plan;
}

void QZCompileStepTests(QZSearchStep& step) {
  if (step.atomExpr) {
    step.atomTest = QZCompileAtomTest(step.atomExpr);
    step.atomUndecided = QZAtomUndecidedRest(step.atomExpr);
  }
  if (step.bondExpr) {
    step.bondTest = QZCompileBondTest(step.bondExpr);
    step.bondUndecided = QZBondUndecidedRest(step.bondExpr);
  }
}

void QZSubSearchImpl::ListQuery() {
  queryAtoms_.clear();
  queryBonds_.clear();
  queryAtomIndices_.clear();
  queryBondIndices_.clear();
  for (QZIterHandle<QZQAtomBase> atom(query_->GetQAtoms()); atom; ++atom) {
    queryAtoms_.push_back(*atom);
    queryAtomIndices_.push_back(atom->GetIdx());
  }
  for (QZIterHandle<QZQBondBase> bond(query_->GetQBonds()); bond; ++bond) {
    queryBonds_.push_back(*bond);
    queryBondIndices_.push_back(bond->GetIdx());
  }
}

void QZSubSearchImpl::CollectConstraints() {
  components_.clear();
  roles_.clear();
  stereoAtoms_.clear();
  stereoBonds_.clear();
  usesHybridization_ = requiresExplicitH_ = requiresHCount_ = false;
  const bool rxn = query_->IsRxn();
  for (QZIterHandle<QZQAtomBase> atom(query_->GetQAtoms()); atom; ++atom) {
    if (atom->HasData(ComponentGroupTag)) {
      const uint32_t group = atom->GetUIntData(ComponentGroupTag);
      if (group != 0) components_.push_back({atom->GetIdx(), group});
    }
    if (rxn && atom->GetRxnRole() != 0) roles_.push_back({atom->GetIdx(), atom->GetRxnRole()});
    const QZExprBase* expr = atom->GetExpr();
    if (QZExprHasStereo(expr)) stereoAtoms_.push_back(*atom);
    usesHybridization_ = usesHybridization_ || QZExprHasHybridization(expr);
    requiresExplicitH_ = requiresExplicitH_ || QZExprRequiresHydrogen(expr);
    requiresHCount_ = requiresHCount_ || QZExprRequiresHCount(expr);
  }
  for (QZIterHandle<QZQBondBase> bond(query_->GetQBonds()); bond; ++bond) {
    if (QZExprHasBondStereo(bond->GetExpr())) stereoBonds_.push_back(*bond);
  }
}

void QZSubSearchImpl::BuildElementFilter() {
  requiredCount_ = 0;
  elementTable_.fill(0);
  requiredElements_.clear();
  std::vector<int> elements;
  for (QZIterHandle<QZQAtomBase> atom(query_->GetQAtoms()); atom; ++atom) {
    const int element = FixedElement(atom->GetExpr());
    if (element > 1 && element < static_cast<int>(ElementCount)) elements.push_back(element);
  }
  if (elements.empty() || elements.size() >= 255) return;
  uint32_t carbon = 0;
  uint32_t nitrogenOxygen = 0;
  bool onlyCNO = true;
  for (const int element : elements) {
    carbon += element == QZAtomicNum::Carbon;
    nitrogenOxygen += element == QZAtomicNum::Nitrogen || element == QZAtomicNum::Oxygen;
    onlyCNO = onlyCNO && (element == QZAtomicNum::Carbon || element == QZAtomicNum::Nitrogen ||
                          element == QZAtomicNum::Oxygen);
  }
  // Small plain organic queries: nearly every target passes, so the filter would not pay.
  if (onlyCNO && nitrogenOxygen <= 2 && carbon <= 18) return;
  for (const int element : elements) {
    if (element == QZAtomicNum::Carbon && carbon <= 18) continue;
    if (elementTable_[element]++ == 0) requiredElements_.push_back(static_cast<uint8_t>(element));
    ++requiredCount_;
  }
}

bool QZSubSearchImpl::PassesElementFilter(const QZMolBase& target) const {
  // A molecule's screen asks hundreds of patterns: its element counts are worked out once.
  if (const std::vector<uint32_t>* counts = QZMatchTargetShare::FindElementCounts(target)) {
    for (const uint8_t element : requiredElements_) {
      if (element >= counts->size() || (*counts)[element] < elementTable_[element]) return false;
    }
    return true;
  }
  std::array<uint8_t, ElementCount> wanted = elementTable_;
  uint32_t remaining = requiredCount_;
  for (QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom && remaining > 0; ++atom) {
    const uint32_t element = atom->GetAtomicNum();
    if (element < ElementCount && wanted[element] > 0) {
      --wanted[element];
      --remaining;
    }
  }
  return remaining == 0;
}

}  // namespace QZChem
