// The match record: pair vectors behind one pooled record, iterators over them.
#include "chem/search/match/qzmatch.h"

#include <utility>  // for std::move

#include "foundation/qziterderef.h"    // for QZSystem::QZDerefPtrIter
#include "foundation/qziterempty.h"    // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"   // for QZSystem::QZIterHandle
#include "foundation/qziterindexed.h"  // for QZSystem::QZVectorIter

namespace QZChem {

using QZSystem::QZIterBase;

// Owns both vectors and deletes them with itself. A null vector stands for an empty one, as does a
// missing record, so readers test both pointers before use.
struct QZMatch::Pairs : QZSystem::QZPooled<QZMatch::Pairs, 16> {
  std::vector<QZAtomMatchPair>* atoms = nullptr;
  std::vector<QZBondMatchPair>* bonds = nullptr;

  Pairs() = default;
  // A copied record would hold the same two pointers, and the second destructor would delete the
  // vectors again.
  Pairs(const Pairs&) = delete;
  Pairs& operator=(const Pairs&) = delete;
  ~Pairs() {
    delete bonds;
    delete atoms;
  }
};

namespace {

// Gives an iterator even for a null vector, so callers can loop without a null test.
template <class T>
QZIterBase<QZMatchPair<T>>* PairIter(std::vector<QZMatchPair<T>>* pairs) {
  if (!pairs) return new QZSystem::QZEmptyIter<QZMatchPair<T>>;
  return new QZSystem::QZVectorIter<QZMatchPair<T>>(pairs);
}

// The count only decides between null and a vector and sizes the reservation; the loop itself runs
// until the iterator ends.
template <class T>
std::vector<QZMatchPair<T>>* CopyPairs(QZIterBase<QZMatchPair<T>>* source, uint32_t count) {
  QZSystem::QZIterHandle<QZMatchPair<T>> pair(source);
  if (count == 0) return nullptr;
  auto* copy = new std::vector<QZMatchPair<T>>;
  copy->reserve(count);
  for (; pair; ++pair) copy->push_back(**pair);
  return copy;
}

}  // namespace

// Both vectors are made here even when the arguments are empty, whereas a copy of an empty match
// has no record.
QZMatch::QZMatch(std::vector<QZAtomMatchPair> atoms, std::vector<QZBondMatchPair> bonds)
    : pairs_(new Pairs) {
  pairs_->atoms = new std::vector<QZAtomMatchPair>(std::move(atoms));
  pairs_->bonds = new std::vector<QZBondMatchPair>(std::move(bonds));
}

QZMatch::~QZMatch() { delete pairs_; }

void QZMatch::Clear() {
  // Qualified, since a plain Clear() would call this method again without end.
  QZRoleSet::Clear();
  if (!pairs_) return;
  // The vectors are emptied but stay allocated with the record until the destructor.
  if (pairs_->atoms) pairs_->atoms->clear();
  if (pairs_->bonds) pairs_->bonds->clear();
}

bool QZMatch::IsValid() const { return NumAtoms() != 0 || NumBonds() != 0; }

uint32_t QZMatch::NumAtoms() const {
  return pairs_ && pairs_->atoms ? static_cast<uint32_t>(pairs_->atoms->size()) : 0;
}

uint32_t QZMatch::NumBonds() const {
  return pairs_ && pairs_->bonds ? static_cast<uint32_t>(pairs_->bonds->size()) : 0;
}

QZIterBase<QZAtomMatchPair>* QZMatch::GetAtoms() const {
  return PairIter(pairs_ ? pairs_->atoms : nullptr);
}

QZIterBase<QZBondMatchPair>* QZMatch::GetBonds() const {
  return PairIter(pairs_ ? pairs_->bonds : nullptr);
}

// This and the next three wrap the pair iterator, so their order follows the stored pairs.
QZIterBase<QZAtomBase>* QZMatch::GetPatternAtoms() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertP<QZAtomBase>>(GetAtoms(), {});
}

QZIterBase<QZBondBase>* QZMatch::GetPatternBonds() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertP<QZBondBase>>(GetBonds(), {});
}

QZIterBase<QZAtomBase>* QZMatch::GetTargetAtoms() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertT<QZAtomBase>>(GetAtoms(), {});
}

QZIterBase<QZBondBase>* QZMatch::GetTargetBonds() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertT<QZBondBase>>(GetBonds(), {});
}

QZMatchBase* QZMatch::CreateCopy() const {
  std::vector<QZAtomMatchPair>* atoms = CopyPairs(GetAtoms(), NumAtoms());
  std::vector<QZBondMatchPair>* bonds = CopyPairs(GetBonds(), NumBonds());
  Pairs* pairs = nullptr;
  // With 3 atom pairs and no bond pairs the record gets a vector of 3 and a null one; with
  // neither, pairs stays null.
  if (atoms || bonds) {
    pairs = new Pairs;
    pairs->atoms = atoms;
    pairs->bonds = bonds;
  }
  auto* copy = new QZMatch(pairs);
  // The cast limits the assignment to the base part, leaving the copy's own pairs_ untouched.
  static_cast<QZRoleSet&>(*copy) = *this;
  return copy;
}

}  // namespace QZChem
