// QZMatchList: the matches one search call stores, their pairs in two flat arrays in the order
// found, so that storing a match allocates nothing of its own; QZListedMatch, one match of such a
// list; and QZMatchListIter, the iterator that owns a list and hands out its matches.
#ifndef QZ_CHEM_MATCH_QZMATCHLIST_H
#define QZ_CHEM_MATCH_QZMATCHLIST_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/match/qzmatch.h"        // for QZChem::QZMatchBase, QZChem::QZAtomMatchPair
#include "foundation/qziterindexed.h"  // for QZSystem::QZIndexedIter
#include "foundation/qzpooled.h"       // for QZSystem::QZPooled

namespace QZChem {

// Match n has the atom pairs [n * atomWidth, (n + 1) * atomWidth) and the bond pairs alike.
struct QZMatchList {
  uint32_t atomWidth = 0;
  uint32_t bondWidth = 0;
  uint32_t count = 0;
  std::vector<QZAtomMatchPair> atoms;
  std::vector<QZBondMatchPair> bonds;
};

// An empty list with the storage of the thread's last finished list, so that a run of searches
// does not grow its arrays anew in every call.
QZMatchList QZTakeMatchList();

// A match whose pairs are a run of a list's arrays, which must outlive it; its roles are its own,
// and Clear empties its view of the pairs.
class QZListedMatch final : public QZMatchBase {
 public:
  QZListedMatch(QZAtomMatchPair* atoms, uint32_t atomCount, QZBondMatchPair* bonds,
                uint32_t bondCount)
      : atoms_(atoms), bonds_(bonds), atomCount_(atomCount), bondCount_(bondCount) {}

  void Clear() override;
  bool IsValid() const override;
  uint32_t NumAtoms() const override { return atomCount_; }
  uint32_t NumBonds() const override { return bondCount_; }
  QZSystem::QZIterBase<QZAtomMatchPair>* GetAtoms() const override;
  QZSystem::QZIterBase<QZBondMatchPair>* GetBonds() const override;
  // A QZMatch with copies of the pairs.
  QZMatchBase* CreateCopy() const override;

 private:
  QZAtomMatchPair* atoms_;
  QZBondMatchPair* bonds_;
  uint32_t atomCount_;
  uint32_t bondCount_;
};

// Owns the list and its matches; a copy owns copies of both, each match with its source's roles.
// Every search call that finds a match makes one, so it comes from a pool rather than the heap.
// The match objects are made when the first is asked for: a caller that only counts the matches
// (or stops at the first) pays for none.
class QZMatchListIter final : public QZSystem::QZIndexedIter<QZMatchBase, QZMatchListIter>,
                              public QZSystem::QZPooled<QZMatchListIter, 192> {
 public:
  explicit QZMatchListIter(QZMatchList list);
  QZMatchListIter(const QZMatchListIter& other);
  QZMatchListIter& operator=(const QZMatchListIter&) = delete;
  // Hands the storage to the spare of the thread it ends on when it is the larger.
  ~QZMatchListIter() override;

 private:
  friend class QZSystem::QZIndexedIter<QZMatchBase, QZMatchListIter>;
  size_t Size() const { return list_.count; }
  QZMatchBase* At(uint32_t index) const {
    if (matches_.size() != list_.count) MakeMatches();
    return &matches_[index];
  }
  void MakeMatches() const;

  // The matches are handed out for the caller to change (roles, Clear), as the matches of a
  // search are, and point into the list; they are empty until the first is asked for, then one
  // per match.
  mutable QZMatchList list_;
  mutable std::vector<QZListedMatch> matches_;
};

}  // namespace QZChem

#endif
