#include "chem/depict/qzlayoutsteer.h"

#include <algorithm>  // for std::min, std::stable_sort
#include <cstdint>    // for uint32_t, uint64_t
#include <optional>   // for std::optional
#include <vector>     // for std::vector

#include "chem/depict/qzlayoutbuild.h"     // for QZChem::QZPlaceLayoutNeighbour, ...
#include "chem/depict/qzlayoutclashes.h"   // for QZChem::QZLayoutPairScore, ...
#include "chem/depict/qzlayoutpairgrid.h"  // for QZChem::QZLayoutPairGrid
#include "chem/depict/qzlayoutwork.h"      // for QZChem::QZLayoutWork

namespace QZChem {

namespace {

// Atoms beyond a flippable bond looked at for each of its two ways, nearest first: about eight
// residues of a peptide, so that a chain turns before it runs into what is drawn.
constexpr uint32_t kLookahead = 64;
// A clash left between atoms at most this many bonds apart along the drawing's tree is tried away
// by the flips of the bonds between them; farther pairs are the chain meeting itself, which the
// steering is for.
constexpr uint32_t kLocalPath = 8;
// The mending mirrors the smaller side of each bond it tries, the small sides first, until it has
// moved this many atoms per atom of the drawing: its cost stays linear in the atoms.
constexpr uint64_t kMendMovesPerAtom = 32;
constexpr int kMendPasses = 3;
constexpr uint32_t kNone = UINT32_MAX;

struct Frame {
  QZLayoutFrame at;
  uint32_t atom;  // at.atom, where the depth-first walk looks for it
  uint32_t nextSlot;
};

class Steering {
 public:
  explicit Steering(QZLayoutWork& work)
      : work_(work),
        drawn_(work),
        seen_(work.MaxAtomIdx(), 0),
        parent_(work.MaxAtomIdx(), kNone),
        parentBond_(work.MaxAtomIdx(), kNone),
        depth_(work.MaxAtomIdx(), 0),
        place_(work.MaxAtomIdx(), 0),
        subtree_(work.MaxAtomIdx(), 0) {}

  // The build of QZBuildLayoutCoordinates, in its order, each flippable bond decided on the way.
  void Run() {
    for (QZLayoutAtom& atom : work_.atoms) atom.flag = 0;
    drawn_.Clear();
    work_.atoms[work_.root].flag = 1;
    drawn_.Insert(work_.root);
    preorder_.assign(1, work_.root);
    QZWalkLayoutDepthFirst(work_, Frame{QZRootLayoutFrame(work_), work_.root, 0},
                           [this](const Frame& top, uint32_t k) -> std::optional<Frame> {
                             const uint32_t nbr = work_.Nbr(top.atom, k);
                             if (work_.atoms[nbr].flag) return {};
                             QZLayoutBond& bond = work_.bonds[work_.NbrBond(top.atom, k)];
                             if (bond.flippable) {
                               const uint64_t kept = ScoreAhead(top.at, k);
                               bond.flipped ^= 1;
                               if (ScoreAhead(top.at, k) >= kept) bond.flipped ^= 1;
                             }
                             const QZLayoutFrame placed = QZPlaceLayoutNeighbour(work_, top.at, k);
                             work_.atoms[nbr].flag = 1;
                             drawn_.Insert(nbr);
                             parent_[nbr] = top.atom;
                             parentBond_[nbr] = work_.NbrBond(top.atom, k);
                             depth_[nbr] = depth_[top.atom] + 1;
                             preorder_.push_back(nbr);
                             return Frame{placed, nbr, 0};
                           });
  }

  // After Run: each clash left between atoms near each other along the drawing's tree is tried
  // away by flipping, one at a time, the flippable bonds on the path between them. A trial
  // mirrors the bond's smaller side across its line (the drawing the flip builds, or its mirror
  // image, which clashes alike) and scores only the pairs between that side and the rest, so it
  // costs time in the side's size; a flip is kept when the score falls. The atom records end
  // with the build of the marks kept.
  void MendLocalClashes() {
    const uint32_t count = static_cast<uint32_t>(preorder_.size());
    SizeSubtrees();
    QZBuildLayoutCoordinates(work_);
    drawn_.Clear();
    for (const uint32_t atom : preorder_) drawn_.Insert(atom);
    const auto smallerSide = [this, count](uint32_t child) {
      return std::min(subtree_[child], count - subtree_[child]);
    };
    uint64_t budget = kMendMovesPerAtom * count;
    for (int pass = 0; pass < kMendPasses; ++pass) {
      bool better = false;
      std::vector<uint32_t> children = LocalClashChildren();
      std::stable_sort(children.begin(), children.end(), [&](uint32_t a, uint32_t b) {
        return smallerSide(a) < smallerSide(b);
      });
      for (const uint32_t child : children) {
        if (smallerSide(child) > budget) break;
        budget -= smallerSide(child);
        const uint32_t first = place_[child];
        const uint32_t end = first + subtree_[child];
        // The subtree is the far side; the rest of the drawing is the near one.
        const bool far = subtree_[child] <= count - subtree_[child];
        moved_.clear();
        if (far) {
          moved_.assign(preorder_.begin() + first, preorder_.begin() + end);
        } else {
          moved_.assign(preorder_.begin(), preorder_.begin() + first);
          moved_.insert(moved_.end(), preorder_.begin() + end, preorder_.end());
        }
        if (TryMirror(parent_[child], child)) {
          work_.bonds[parentBond_[child]].flipped ^= 1;
          better = true;
        }
      }
      if (!better) break;
    }
    QZBuildLayoutCoordinates(work_);
  }

 private:
  // The clash score between the atoms drawn so far and the first atoms beyond slot k of the
  // frame's atom, placed breadth first with the present marks. Those atoms are not drawn yet, so
  // their coordinates may be used for the trial; the walk places them again.
  uint64_t ScoreAhead(const QZLayoutFrame& from, uint32_t k) {
    ++epoch_;
    ahead_.clear();
    ahead_.push_back(QZPlaceLayoutNeighbour(work_, from, k));
    seen_[ahead_.back().atom] = epoch_;
    uint64_t score = 0;
    for (size_t next = 0; next < ahead_.size(); ++next) {
      const QZLayoutFrame at = ahead_[next];
      score += ScoreAgainstDrawn(at.atom);
      for (uint32_t j = 0; j < work_.Degree(at.atom) && ahead_.size() < kLookahead; ++j) {
        const uint32_t nbr = work_.Nbr(at.atom, j);
        if (work_.atoms[nbr].flag || seen_[nbr] == epoch_) continue;
        seen_[nbr] = epoch_;
        ahead_.push_back(QZPlaceLayoutNeighbour(work_, at, j));
      }
    }
    return score;
  }

  // Each atom's number of atoms in its subtree, counting itself, and its place in preorder_.
  void SizeSubtrees() {
    for (uint32_t i = 0; i < preorder_.size(); ++i) {
      place_[preorder_[i]] = i;
      subtree_[preorder_[i]] = 1;
    }
    for (size_t i = preorder_.size(); i-- > 1;) {
      subtree_[parent_[preorder_[i]]] += subtree_[preorder_[i]];
    }
  }

  // The far (child) ends of the flippable bonds on the tree paths of the clashing pairs at most
  // kLocalPath bonds apart, each once, in the order the pairs are found.
  std::vector<uint32_t> LocalClashChildren() {
    std::vector<uint32_t> children;
    ++epoch_;
    drawn_.ForEachNearPair([&](uint32_t a, uint32_t b) {
      const double ex = static_cast<double>(work_.atoms[a].x) - work_.atoms[b].x;
      const double ey = static_cast<double>(work_.atoms[a].y) - work_.atoms[b].y;
      if (QZLayoutPairScore(work_, a, b, ex * ex + ey * ey) == 0) return;
      path_.clear();
      for (uint32_t steps = 0; a != b && steps <= kLocalPath; ++steps) {
        uint32_t& deeper = depth_[a] >= depth_[b] ? a : b;
        if (parent_[deeper] == kNone) break;
        path_.push_back(deeper);
        deeper = parent_[deeper];
      }
      if (a != b) return;
      for (const uint32_t child : path_) {
        if (!work_.bonds[parentBond_[child]].flippable || seen_[child] == epoch_) continue;
        seen_[child] = epoch_;
        children.push_back(child);
      }
    });
    return children;
  }

  // Mirrors the atoms of moved_ across the line through p and c, and keeps the move when their
  // pairs with the other atoms score lower than before; else puts them back.
  bool TryMirror(uint32_t p, uint32_t c) {
    ++epoch_;
    for (const uint32_t atom : moved_) seen_[atom] = epoch_;
    const uint64_t before = ScoreAcross();
    const double px = work_.atoms[p].x;
    const double py = work_.atoms[p].y;
    const double ux = work_.atoms[c].x - px;
    const double uy = work_.atoms[c].y - py;
    const double length2 = ux * ux + uy * uy;
    if (length2 == 0.0) return false;
    kept_.clear();
    for (const uint32_t atom : moved_) {
      QZLayoutAtom& q = work_.atoms[atom];
      kept_.push_back(q.x);
      kept_.push_back(q.y);
      drawn_.Remove(atom);
      const double vx = q.x - px;
      const double vy = q.y - py;
      const double along = 2.0 * (vx * ux + vy * uy) / length2;
      q.x = static_cast<float>(px + along * ux - vx);
      q.y = static_cast<float>(py + along * uy - vy);
      drawn_.Insert(atom);
    }
    if (ScoreAcross() < before) return true;
    size_t next = 0;
    for (const uint32_t atom : moved_) {
      drawn_.Remove(atom);
      work_.atoms[atom].x = kept_[next++];
      work_.atoms[atom].y = kept_[next++];
      drawn_.Insert(atom);
    }
    return false;
  }

  // The clash score of the pairs between the atoms of moved_ (marked with the present epoch) and
  // the others.
  uint64_t ScoreAcross() const {
    uint64_t score = 0;
    for (const uint32_t atom : moved_) {
      const QZLayoutAtom& a = work_.atoms[atom];
      drawn_.ForEachNear(a.x, a.y, [&](uint32_t b) {
        if (seen_[b] == epoch_ || work_.atoms[b].group == a.group) return;
        const double ex = static_cast<double>(work_.atoms[b].x) - a.x;
        const double ey = static_cast<double>(work_.atoms[b].y) - a.y;
        score += QZLayoutPairScore(work_, atom, b, ex * ex + ey * ey);
      });
    }
    return score;
  }

  uint32_t ScoreAgainstDrawn(uint32_t atom) const {
    const QZLayoutAtom& a = work_.atoms[atom];
    uint32_t score = 0;
    drawn_.ForEachNear(a.x, a.y, [&](uint32_t b) {
      if (work_.atoms[b].group == a.group) return;
      const double ex = static_cast<double>(work_.atoms[b].x) - a.x;
      const double ey = static_cast<double>(work_.atoms[b].y) - a.y;
      score += QZLayoutPairScore(work_, atom, b, ex * ex + ey * ey);
    });
    return score;
  }

  QZLayoutWork& work_;
  QZLayoutPairGrid drawn_;            // the atoms drawn so far
  std::vector<uint32_t> seen_;        // by atom index: the epoch of the last look or list to mark it
  std::vector<QZLayoutFrame> ahead_;  // the atoms of the present look ahead, in the order placed
  // The tree of the walk, by atom index: the atom each was placed from (kNone for the root), the
  // bond between them, and the number of bonds from the root.
  std::vector<uint32_t> parent_;
  std::vector<uint32_t> parentBond_;
  std::vector<uint32_t> depth_;
  std::vector<uint32_t> place_;    // by atom index: its place in preorder_
  std::vector<uint32_t> subtree_;  // by atom index: the atoms of its subtree, itself included
  std::vector<uint32_t> preorder_;  // the atoms in the order the walk placed them
  std::vector<uint32_t> path_;     // the child ends of the present clash's path
  std::vector<uint32_t> moved_;    // the atoms the present trial mirrors
  std::vector<float> kept_;        // their x, y before it
  uint32_t epoch_ = 0;
};

}  // namespace

bool QZSteerLayoutFromClashes(QZLayoutWork& work) {
  if (work.AtomOrder().empty()) return false;
  const uint32_t before = QZCountLayoutClashes(work);
  if (before == 0) return false;
  QZLayoutChoices kept;
  kept.Keep(work);
  std::vector<float> xy;
  xy.reserve(2 * work.AtomOrder().size());
  for (const uint32_t atom : work.AtomOrder()) {
    xy.push_back(work.atoms[atom].x);
    xy.push_back(work.atoms[atom].y);
  }
  Steering steering(work);
  steering.Run();
  steering.MendLocalClashes();
  if (QZCountLayoutClashes(work) < before) return true;
  kept.Restore(work);
  size_t next = 0;
  for (const uint32_t atom : work.AtomOrder()) {
    work.atoms[atom].x = xy[next++];
    work.atoms[atom].y = xy[next++];
  }
  return false;
}

}  // namespace QZChem
