// The match record: pair vectors behind one pooled record, iterators over them.
#include "chem/match/qzmatch.h"

#include <utility>  // for std::move

#include "foundation/qziterderef.h"    // for QZSystem::QZDerefPtrIter
#include "foundation/qziterempty.h"    // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"   // for QZSystem::QZIterHandle
#include "foundation/qziterindexed.h"  // for QZSystem::QZVectorIter

namespace QZChem {

using QZSystem::QZIterBase;

// The vectors live in the record itself, so that a match costs the heap no more than its two
// arrays of pairs; a flag tells a vector that a copy left absent from an empty one.
struct QZMatch::Pairs : QZSystem::QZPooled<QZMatch::Pairs, 72> {
  std::vector<QZAtomMatchPair> atoms;
  std::vector<QZBondMatchPair> bonds;
  bool hasAtoms = false;
  bool hasBonds = false;

  Pairs() = default;
  Pairs(const Pairs&) = delete;
  Pairs& operator=(const Pairs&) = delete;

  std::vector<QZAtomMatchPair>* Atoms() { return hasAtoms ? &atoms : nullptr; }
  std::vector<QZBondMatchPair>* Bonds() { return hasBonds ? &bonds : nullptr; }
};

namespace {

template <class T>
QZIterBase<QZMatchPair<T>>* PairIter(std::vector<QZMatchPair<T>>* pairs) {
  if (!pairs) return new QZSystem::QZEmptyIter<QZMatchPair<T>>;
  return new QZSystem::QZVectorIter<QZMatchPair<T>>(pairs);
}

// False, leaving copy empty, when there is nothing to copy.
template <class T>
bool CopyPairs(QZIterBase<QZMatchPair<T>>* source, uint32_t count,
               std::vector<QZMatchPair<T>>& copy) {
  QZSystem::QZIterHandle<QZMatchPair<T>> pair(source);
  if (count == 0) return false;
  copy.reserve(count);
  for (; pair; ++pair) copy.push_back(**pair);
  return true;
}

}  // namespace

QZMatch::QZMatch(std::vector<QZAtomMatchPair> atoms, std::vector<QZBondMatchPair> bonds)
    : pairs_(new Pairs) {
  pairs_->atoms = std::move(atoms);
  pairs_->bonds = std::move(bonds);
  pairs_->hasAtoms = pairs_->hasBonds = true;
}

QZMatch::~QZMatch() { delete pairs_; }

void QZMatch::Clear() {
  QZRoleSet::Clear();
  if (!pairs_) return;
  pairs_->atoms.clear();
  pairs_->bonds.clear();
}

bool QZMatch::IsValid() const { return NumAtoms() != 0 || NumBonds() != 0; }

uint32_t QZMatch::NumAtoms() const {
  return pairs_ ? static_cast<uint32_t>(pairs_->atoms.size()) : 0;
}

uint32_t QZMatch::NumBonds() const {
  return pairs_ ? static_cast<uint32_t>(pairs_->bonds.size()) : 0;
}

QZIterBase<QZAtomMatchPair>* QZMatch::GetAtoms() const {
  return PairIter(pairs_ ? pairs_->Atoms() : nullptr);
}

QZIterBase<QZBondMatchPair>* QZMatch::GetBonds() const {
  return PairIter(pairs_ ? pairs_->Bonds() : nullptr);
}

QZIterBase<QZAtomBase>* QZMatchBase::GetPatternAtoms() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertP<QZAtomBase>>(GetAtoms(), {});
}

QZIterBase<QZBondBase>* QZMatchBase::GetPatternBonds() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertP<QZBondBase>>(GetBonds(), {});
}

QZIterBase<QZAtomBase>* QZMatchBase::GetTargetAtoms() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertT<QZAtomBase>>(GetAtoms(), {});
}

QZIterBase<QZBondBase>* QZMatchBase::GetTargetBonds() const {
  return new QZSystem::QZDerefPtrIter<MatchConvertT<QZBondBase>>(GetBonds(), {});
}

QZMatchBase* QZMatch::CreateCopy() const { return CopyOf(*this); }

QZMatch* QZMatch::CopyOf(const QZMatchBase& source) {
  auto* pairs = new Pairs;
  pairs->hasAtoms = CopyPairs(source.GetAtoms(), source.NumAtoms(), pairs->atoms);
  pairs->hasBonds = CopyPairs(source.GetBonds(), source.NumBonds(), pairs->bonds);
  if (!pairs->hasAtoms && !pairs->hasBonds) {
    delete pairs;
    pairs = nullptr;
  }
  auto* copy = new QZMatch(pairs);
  static_cast<QZRoleSet&>(*copy) = source;
  return copy;
}

}  // namespace QZChem
