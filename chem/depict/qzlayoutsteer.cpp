#include "chem/depict/qzlayoutsteer.h"

#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for uint32_t, uint64_t
#include <optional>   // for std::optional
#include <vector>     // for std::vector

#include "chem/depict/qzlayoutbuild.h"      // for QZChem::QZPlaceLayoutNeighbour, ...
#include "chem/depict/qzlayoutclashes.h"    // for QZChem::QZLayoutPairScore, ...
#include "chem/depict/qzlayoutpairgrid.h"   // for QZChem::QZLayoutPairGrid
#include "chem/depict/qzlayoutsidemoves.h"  // for QZChem::QZLayoutSideMoves
#include "chem/depict/qzlayoutwork.h"       // for QZChem::QZLayoutWork

namespace QZChem {

namespace {

// Atoms beyond a flippable bond looked at for each of its two ways, nearest first: about eight
// residues of a peptide, so that a chain turns before it runs into what is drawn.
constexpr uint32_t kLookahead = 64;
// A clash left between atoms at most this many bonds apart along the drawing's tree is tried away
// by the flips of the bonds between them; farther pairs are the chain meeting itself, which the
// steering is for.
constexpr uint32_t kLocalPath = 8;
// The mending tries the bonds with small sides first, until it has moved this many atoms per atom
// of the drawing: its cost stays linear in the atoms.
constexpr uint64_t kMendMovesPerAtom = 32;
constexpr int kMendPasses = 3;
// Pairs a score may look at before the drawing counts as folded over itself.
constexpr uint64_t kPairLimit = 20000000;

struct SteeringFrame {
  QZLayoutFrame at;
  uint32_t atom;  // at.atom, where the depth-first walk looks for it
  uint32_t nextSlot;
};

class Steering {
 public:
  explicit Steering(QZLayoutWork& work)
      : work_(work), drawn_(work), seen_(work.MaxAtomIdx(), 0) {}

  // The build of QZBuildLayoutCoordinates, in its order, each flippable bond decided on the way.
  void Run() {
    for (QZLayoutAtom& atom : work_.atoms) atom.flag = 0;
    drawn_.Clear();
    work_.atoms[work_.root].flag = 1;
    drawn_.Insert(work_.root);
    QZWalkLayoutDepthFirst(
        work_, SteeringFrame{QZRootLayoutFrame(work_), work_.root, 0},
        [this](const SteeringFrame& top, uint32_t k) { return Step(top, k); });
  }

  // After Run: each clash left between atoms near each other along the drawing's tree is tried
  // away by flipping, one at a time, the flippable bonds on the path between them, each by a
  // mirror trial; a flip is kept when the score falls. The atom records end with the build of
  // the marks kept.
  void MendLocalClashes() {
    QZLayoutSideMoves trials(work_);
    QZBuildLayoutCoordinates(work_);
    trials.Refill();
    uint64_t budget = kMendMovesPerAtom * work_.AtomOrder().size();
    for (int pass = 0; pass < kMendPasses; ++pass) {
      bool better = false;
      std::vector<uint32_t> ends = LocalClashEnds(trials);
      std::stable_sort(ends.begin(), ends.end(), [&trials](uint32_t a, uint32_t b) {
        return trials.SmallerSide(a) < trials.SmallerSide(b);
      });
      for (const uint32_t end : ends) {
        if (trials.SmallerSide(end) > budget) break;
        budget -= trials.SmallerSide(end);
        const QZLayoutSideMoves::Change change = trials.Mirror(end);
        if (change.after < change.before) {
          work_.bonds[trials.ParentBond(end)].flipped ^= 1;
          better = true;
        } else {
          trials.Undo();
        }
      }
      if (!better) break;
    }
    QZBuildLayoutCoordinates(work_);
  }

 private:
  // One step of the walk: the neighbour in slot k of the top atom is drawn, unless it is already,
  // the bond to it flipped first when that draws the atoms beyond it clear of more.
  std::optional<SteeringFrame> Step(const SteeringFrame& top, uint32_t k) {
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
    return SteeringFrame{placed, nbr, 0};
  }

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

  // The far ends of the flippable bonds on the tree paths of the clashing pairs at most
  // kLocalPath bonds apart, each once, in the order the pairs are found; none for a drawing
  // whose pairs cannot be looked over within kPairLimit.
  std::vector<uint32_t> LocalClashEnds(const QZLayoutSideMoves& trials) {
    QZLayoutPairGrid grid(work_);
    grid.Fill();
    std::vector<uint32_t> ends;
    ++epoch_;
    const auto visit = [&](uint32_t a, uint32_t b) {
      const double ex = static_cast<double>(work_.atoms[a].x) - work_.atoms[b].x;
      const double ey = static_cast<double>(work_.atoms[a].y) - work_.atoms[b].y;
      if (QZLayoutPairScore(work_, a, b, ex * ex + ey * ey) == 0) return;
      path_.clear();
      for (uint32_t steps = 0; a != b && steps <= kLocalPath; ++steps) {
        uint32_t& deeper = trials.Depth(a) >= trials.Depth(b) ? a : b;
        if (trials.Parent(deeper) == QZLayoutSideMoves::kNone) break;
        path_.push_back(deeper);
        deeper = trials.Parent(deeper);
      }
      if (a != b) return;
      for (const uint32_t end : path_) {
        if (!work_.bonds[trials.ParentBond(end)].flippable || seen_[end] == epoch_) continue;
        seen_[end] = epoch_;
        ends.push_back(end);
      }
    };
    const bool whole = grid.ForEachNearPair(visit, kPairLimit);
    // A drawing still folded over itself is not mended at a bounded cost.
    if (!whole) ends.clear();
    return ends;
  }

  QZLayoutWork& work_;
  QZLayoutPairGrid drawn_;            // the atoms drawn so far
  std::vector<uint32_t> seen_;        // by atom index: the last look or list to mark it
  std::vector<QZLayoutFrame> ahead_;  // the atoms of the present look ahead, in the order placed
  std::vector<uint32_t> path_;        // the far ends of the bonds of the present clash's path
  uint32_t epoch_ = 0;
};

}  // namespace

bool QZSteerLayoutFromClashes(QZLayoutWork& work) {
  if (work.AtomOrder().empty()) return false;
  // A drawing folded over itself too often to be scored at a bounded cost is left as it is.
  const std::optional<uint32_t> before = QZCountLayoutClashesWithin(work, kPairLimit);
  if (!before || *before == 0) return false;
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
  const std::optional<uint32_t> after = QZCountLayoutClashesWithin(work, kPairLimit);
  if (after && *after < *before) return true;
  kept.Restore(work);
  size_t next = 0;
  for (const uint32_t atom : work.AtomOrder()) {
    work.atoms[atom].x = xy[next++];
    work.atoms[atom].y = xy[next++];
  }
  return false;
}

}  // namespace QZChem
