#include "chem/depict/qzlayoutsteer.h"

#include <cstdint>   // for uint32_t, uint64_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/depict/qzlayoutbuild.h"     // for QZChem::QZPlaceLayoutNeighbour, ...
#include "chem/depict/qzlayoutclashes.h"   // for QZChem::QZLayoutPairScore, ...
#include "chem/depict/qzlayoutpairgrid.h"  // for QZChem::QZLayoutPairGrid
#include "chem/depict/qzlayoutwork.h"      // for QZChem::QZLayoutWork

namespace QZChem {

namespace {

// Atoms beyond a flippable bond looked at for each of its two ways, nearest first: about eight
// residues of a peptide, so that a chain turns before it runs into what is drawn.
constexpr uint32_t kLookahead = 64;

struct Frame {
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
                             return Frame{placed, nbr, 0};
                           });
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
  QZLayoutPairGrid drawn_;              // the atoms drawn so far
  std::vector<uint32_t> seen_;          // by atom index: the epoch of the last look ahead that met it
  std::vector<QZLayoutFrame> ahead_;    // the atoms of the present look ahead, in the order placed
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
  Steering(work).Run();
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
