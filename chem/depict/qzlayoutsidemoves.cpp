/*
 * Tries out one tree bond at a time on a built drawing: one side is moved, and the clashes across
 * the bond are scored before and after. The constructor stores the walk in preorder, so each
 * subtree is one contiguous run of atoms. Refill has to load the grid before the first trial. A
 * trial changes atom records and grid together and stands unless Undo follows; the next trial
 * overwrites what Undo needs.
 */
#include "chem/depict/qzlayoutsidemoves.h"

#include <algorithm>  // for std::min
#include <cmath>      // for std::sqrt
#include <optional>   // for std::optional

#include "chem/depict/qzlayoutclashes.h"  // for QZChem::QZLayoutPairScore
#include "chem/depict/qzlayoutwork.h"     // for QZChem::QZLayoutWork

namespace QZChem {

namespace {

struct TreeFrame {
  uint32_t atom;
  uint32_t nextSlot;
};

}  // namespace

QZLayoutSideMoves::QZLayoutSideMoves(QZLayoutWork& work)
    : work_(work),
      grid_(work),
      place_(work.MaxAtomIdx(), 0),
      subtree_(work.MaxAtomIdx(), 0),
      parent_(work.MaxAtomIdx(), kNone),
      parentBond_(work.MaxAtomIdx(), kNone),
      depth_(work.MaxAtomIdx(), 0),
      farEnd_(work.bonds.size(), kNone),
      side_(work.MaxAtomIdx(), 0) {
  // Without live atoms root is still 0, which need not be a valid index, so the tree stays empty.
  if (work.AtomOrder().empty()) return;
  // The walk of QZBuildLayoutCoordinates: which atom places which depends on the slot order alone.
  std::vector<uint8_t> reached(work.MaxAtomIdx(), 0);
  reached[work.root] = 1;
  preorder_.push_back(work.root);
  QZWalkLayoutDepthFirst(work, TreeFrame{work.root, 0},
                         [&](const TreeFrame& top, uint32_t k) -> std::optional<TreeFrame> {
                           const uint32_t nbr = work.Nbr(top.atom, k);
                           // An atom reached before is either the parent or the other end of a
                           // ring-closing bond, which therefore keeps kNone as its far end.
                           if (reached[nbr]) return {};
                           reached[nbr] = 1;
                           parent_[nbr] = top.atom;
                           parentBond_[nbr] = work.NbrBond(top.atom, k);
                           farEnd_[parentBond_[nbr]] = nbr;
                           depth_[nbr] = depth_[top.atom] + 1;
                           preorder_.push_back(nbr);
                           return TreeFrame{nbr, 0};
                         });
  for (uint32_t i = 0; i < preorder_.size(); ++i) {
    place_[preorder_[i]] = i;
    subtree_[preorder_[i]] = 1;
  }
  // Children stand after their parent in preorder, so going backwards completes each size before
  // it is added to the parent's: a chain of three goes from 1, 1, 1 to 3, 2, 1. The root at index
  // 0 has no parent to add to.
  for (size_t i = preorder_.size(); i-- > 1;) {
    subtree_[parent_[preorder_[i]]] += subtree_[preorder_[i]];
  }
}

void QZLayoutSideMoves::Refill() {
  grid_.Clear();
  for (const uint32_t atom : preorder_) grid_.Insert(atom);
}

uint32_t QZLayoutSideMoves::SmallerSide(uint32_t farEnd) const {
  if (farEnd == kNone) return 0;
  const uint32_t count = static_cast<uint32_t>(preorder_.size());
  return std::min(subtree_[farEnd], count - subtree_[farEnd]);
}

// farEnd must be an atom the walk placed, and not the root: the callers read its parent's record,
// and kNone is no index.
template <class Move>
QZLayoutSideMoves::Change QZLayoutSideMoves::MoveSide(uint32_t farEnd, Move move) {
  const uint32_t count = static_cast<uint32_t>(preorder_.size());
  const uint32_t first = place_[farEnd];
  const uint32_t end = first + subtree_[farEnd];
  // Equal halves move the far side. With five atoms, first 1 and a subtree of 3, the near side is
  // smaller, so the atoms at places 0 and 4 move.
  const bool far = subtree_[farEnd] <= count - subtree_[farEnd];
  moved_.clear();
  if (far) {
    moved_.assign(preorder_.begin() + first, preorder_.begin() + end);
  } else {
    moved_.assign(preorder_.begin(), preorder_.begin() + first);
    moved_.insert(moved_.end(), preorder_.begin() + end, preorder_.end());
  }
  // A fresh stamp marks the moving side without clearing side_, whose zeros match no trial. It
  // must be set before ScoreAcross, which tells the two sides apart by it.
  ++trial_;
  for (const uint32_t atom : moved_) side_[atom] = trial_;
  const uint64_t before = ScoreAcross();
  kept_.clear();
  for (const uint32_t atom : moved_) {
    QZLayoutAtom& q = work_.atoms[atom];
    kept_.push_back(q.x);
    kept_.push_back(q.y);
    // The atom leaves the grid under its old coordinates and returns under the new ones, keeping
    // the grid in step with the records.
    grid_.Remove(atom);
    move(q, far);
    grid_.Insert(atom);
  }
  return Change{before, ScoreAcross()};
}

QZLayoutSideMoves::Change QZLayoutSideMoves::Mirror(uint32_t farEnd) {
  const QZLayoutAtom& p = work_.atoms[parent_[farEnd]];
  // Copied out as values, because the parent itself is among the moved atoms when the near side
  // moves.
  const double px = p.x;
  const double py = p.y;
  const double ux = work_.atoms[farEnd].x - px;
  const double uy = work_.atoms[farEnd].y - py;
  const double length2 = ux * ux + uy * uy;
  return MoveSide(farEnd, [=](QZLayoutAtom& q, bool) {
    if (length2 == 0.0) return;
    const double vx = q.x - px;
    const double vy = q.y - py;
    // Reflection is twice the projection on the bond minus the vector: with the bond (1, 0) and an
    // atom at (2, 3) from the parent, along is 4 and the atom lands at (2, -3).
    const double along = 2.0 * (vx * ux + vy * uy) / length2;
    q.x = static_cast<float>(px + along * ux - vx);
    q.y = static_cast<float>(py + along * uy - vy);
  });
}

QZLayoutSideMoves::Change QZLayoutSideMoves::Stretch(uint32_t farEnd, double length) {
  const QZLayoutAtom& p = work_.atoms[parent_[farEnd]];
  const double ux = work_.atoms[farEnd].x - p.x;
  const double uy = work_.atoms[farEnd].y - p.y;
  const double now = std::sqrt(ux * ux + uy * uy);
  // A bond drawn without length has no direction to stretch along.
  const double by = now > 0.0 ? (length - now) / now : 0.0;
  return MoveSide(farEnd, [=](QZLayoutAtom& q, bool far) {
    // The near side moves the opposite way for the same length: from 1.0 to 1.5, by is 0.5, and
    // either the far side shifts by half the bond vector or the near side by minus half.
    const double sense = far ? by : -by;
    q.x = static_cast<float>(q.x + sense * ux);
    q.y = static_cast<float>(q.y + sense * uy);
  });
}

// Reads kept_ in the order MoveSide filled it, two floats per atom. Clearing moved_ makes a second
// call do nothing.
void QZLayoutSideMoves::Undo() {
  size_t next = 0;
  for (const uint32_t atom : moved_) {
    grid_.Remove(atom);
    work_.atoms[atom].x = kept_[next++];
    work_.atoms[atom].y = kept_[next++];
    grid_.Insert(atom);
  }
  moved_.clear();
}

uint64_t QZLayoutSideMoves::ScoreAcross() const {
  uint64_t score = 0;
  for (const uint32_t atom : moved_) {
    const QZLayoutAtom& a = work_.atoms[atom];
    grid_.ForEachNear(a.x, a.y, [&](uint32_t b) {
      // Only one end of a scored pair is in moved_, so each pair counts once; pairs within one
      // layout group do not count.
      if (side_[b] == trial_ || work_.atoms[b].group == a.group) return;
      const double ex = static_cast<double>(work_.atoms[b].x) - a.x;
      const double ey = static_cast<double>(work_.atoms[b].y) - a.y;
      score += QZLayoutPairScore(work_, atom, b, ex * ex + ey * ey);
    });
  }
  return score;
}

}  // namespace QZChem
