// The listed matches and the iterator that owns them.
#include "chem/match/qzmatchlist.h"

#include <cstddef>  // for size_t
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "foundation/qziterindexed.h"  // for QZSystem::QZIndexedIter

namespace QZChem {

namespace {

// Walks a run of pairs, yielding each pair's address.
template <class Pair>
class PairRunIter final : public QZSystem::QZIndexedIter<Pair, PairRunIter<Pair>> {
 public:
  PairRunIter(Pair* pairs, uint32_t count) : pairs_(pairs), count_(count) {}

 private:
  friend class QZSystem::QZIndexedIter<Pair, PairRunIter>;
  size_t Size() const { return pairs_ ? count_ : 0; }
  Pair* At(uint32_t index) const { return &pairs_[index]; }

  Pair* pairs_;
  uint32_t count_;
};

// The pairs of the list's match number `match`; null for a width of 0.
template <class Pair>
Pair* PairsOf(std::vector<Pair>& pairs, uint32_t width, uint32_t match) {
  return width == 0 ? nullptr : pairs.data() + static_cast<size_t>(match) * width;
}

// The storage of the thread's last finished list, empty. An iterator may end on another thread
// than the one that searched; it then stocks that thread's spare.
thread_local QZMatchList spareList;
thread_local std::vector<QZListedMatch> spareMatches;

// Keeps the larger of the two vectors' storage in spare, empty.
template <class Value>
void KeepLarger(std::vector<Value>& spare, std::vector<Value>& finished) {
  if (finished.capacity() <= spare.capacity()) return;
  finished.clear();
  spare.swap(finished);
}

}  // namespace

QZMatchList QZTakeMatchList() {
  QZMatchList list;
  list.atoms.swap(spareList.atoms);
  list.bonds.swap(spareList.bonds);
  return list;
}

void QZListedMatch::Clear() {
  QZRoleSet::Clear();
  atomCount_ = 0;
  bondCount_ = 0;
}

bool QZListedMatch::IsValid() const { return atomCount_ != 0 || bondCount_ != 0; }

QZSystem::QZIterBase<QZAtomMatchPair>* QZListedMatch::GetAtoms() const {
  return new PairRunIter<QZAtomMatchPair>(atoms_, atomCount_);
}

QZSystem::QZIterBase<QZBondMatchPair>* QZListedMatch::GetBonds() const {
  return new PairRunIter<QZBondMatchPair>(bonds_, bondCount_);
}

QZMatchBase* QZListedMatch::CreateCopy() const { return QZMatch::CopyOf(*this); }

QZMatchListIter::QZMatchListIter(QZMatchList list) : list_(std::move(list)) {}

// The copies point into this iterator's own arrays, at their sources' places. A source whose
// matches are not made yet has nothing of its own in them.
QZMatchListIter::QZMatchListIter(const QZMatchListIter& other)
    : QZSystem::QZIndexedIter<QZMatchBase, QZMatchListIter>(other), list_(other.list_) {
  matches_.reserve(other.matches_.size());
  for (uint32_t match = 0; match < other.matches_.size(); ++match) {
    const QZListedMatch& source = other.matches_[match];
    matches_.emplace_back(PairsOf(list_.atoms, list_.atomWidth, match), source.NumAtoms(),
                          PairsOf(list_.bonds, list_.bondWidth, match), source.NumBonds());
    static_cast<QZSystem::QZRoleSet&>(matches_.back()) = source;
  }
}

void QZMatchListIter::MakeMatches() const {
  matches_.swap(spareMatches);
  matches_.clear();
  matches_.reserve(list_.count);
  for (uint32_t match = 0; match < list_.count; ++match) {
    matches_.emplace_back(PairsOf(list_.atoms, list_.atomWidth, match), list_.atomWidth,
                          PairsOf(list_.bonds, list_.bondWidth, match), list_.bondWidth);
  }
}

QZMatchListIter::~QZMatchListIter() {
  KeepLarger(spareList.atoms, list_.atoms);
  KeepLarger(spareList.bonds, list_.bonds);
  KeepLarger(spareMatches, matches_);
}

}  // namespace QZChem
