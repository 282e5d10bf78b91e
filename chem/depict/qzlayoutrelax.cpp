#include "chem/depict/qzlayoutrelax.h"

#include <algorithm>  // for std::sort, std::stable_sort, std::max
#include <cmath>      // for std::atan2, std::cos, std::sqrt, std::fabs
#include <cstdint>    // for uint32_t, uint64_t
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/depict/qzlayoutclashes.h"   // for QZChem::QZCountLayoutClashes, ...
#include "chem/depict/qzlayoutpairgrid.h"  // for QZChem::QZLayoutPairGrid
#include "chem/depict/qzlayoutwork.h"      // for QZChem::QZLayoutWork
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase

namespace QZChem {

namespace {

constexpr int kRounds = 200;
// Largest x or y move of a round once the drawing has settled: a thousandth of a bond is far below
// what a drawing shows, and the last rounds before a tighter bound only creep, a percent a round.
constexpr double kSettled = 1e-3;
constexpr double kRigid = 1.0;           // bonds, and angles inside a ring system
constexpr double kPliant = 0.25;         // the other angles give way first
constexpr double kClearMargin = 0.005;   // pairs are pushed a little past the clash bound
constexpr double kBondMargin = 0.001;    // a bond only just past it, to keep its length
constexpr uint64_t kPairLimit = 20000000;  // pairs looked at before a folded drawing is left be
// The separations keep a list of the pairs near each other, taken from a grid of cells this wide,
// and take a new list only once an atom's x or y has moved more than kListDrift since: a pair left
// out was at least a cell apart, and two moves of at most 0.125 * sqrt(2) each cannot have brought
// it closer than the widest clash bound (0.9895).
constexpr double kListCell = 1.5;
constexpr double kListDrift = 0.125;

// xy becomes x and y of every atom, in atom order; its buffer is reused.
void KeepPositions(const QZLayoutWork& work, std::vector<float>& xy) {
  xy.clear();
  for (const uint32_t atom : work.AtomOrder()) {
    xy.push_back(work.atoms[atom].x);
    xy.push_back(work.atoms[atom].y);
  }
}

void RestorePositions(QZLayoutWork& work, const std::vector<float>& xy) {
  size_t next = 0;
  for (const uint32_t atom : work.AtomOrder()) {
    work.atoms[atom].x = xy[next++];
    work.atoms[atom].y = xy[next++];
  }
}

// Atoms a and b drawn target apart; a stiffness of 1 meets the target in one step.
struct Spacing {
  uint32_t a;
  uint32_t b;
  double target;
  double stiffness;
};

// Two atoms of different layout groups near each other: the squared distance from which they
// are clear, and how far past it a push takes them.
struct NearPair {
  uint32_t a;
  uint32_t b;
  double clear2;
  double margin;
};

class Relaxation {
 public:
  Relaxation(QZLayoutWork& work, const std::vector<float>& designed)
      : work_(work),
        grid_(work, kListCell),
        lengths_(work.bonds.size(), 0.0),
        mobility_(work.MaxAtomIdx(), 1.0) {
    // A ring system moves as a body: its atoms share one atom's mobility, so that a substituent
    // pushed against a ring moves more than the ring, and after every step the system takes its
    // drawn shape again, turned and shifted to fit where its atoms went.
    std::vector<uint32_t> groupSize;
    for (const uint32_t atom : work.AtomOrder()) {
      const size_t group = static_cast<size_t>(work.atoms[atom].group);
      if (group >= groupSize.size()) groupSize.resize(group + 1, 0);
      ++groupSize[group];
    }
    for (const uint32_t atom : work.AtomOrder()) {
      const uint32_t size = groupSize[static_cast<size_t>(work.atoms[atom].group)];
      mobility_[atom] = 1.0 / size;
      if (size > 1) bodyAtoms_.push_back(atom);
    }
    std::stable_sort(bodyAtoms_.begin(), bodyAtoms_.end(), [&work](uint32_t a, uint32_t b) {
      return work.atoms[a].group < work.atoms[b].group;
    });
    for (size_t i = 0; i < bodyAtoms_.size(); ++i) {
      if (i == 0 || work.atoms[bodyAtoms_[i]].group != work.atoms[bodyAtoms_[i - 1]].group) {
        bodyStarts_.push_back(i);
      }
    }
    bodyStarts_.push_back(bodyAtoms_.size());
    shape_ = PositionsOfAtoms(bodyAtoms_);
    for (const uint32_t atom : work.AtomOrder()) {
      for (uint32_t k = 0; k < work.Degree(atom); ++k) {
        const uint32_t nbr = work.Nbr(atom, k);
        const uint32_t bond = work.NbrBond(atom, k);
        if (nbr < atom) continue;
        // Ring bonds keep the lengths of their ring's template.
        lengths_[bond] = work.Bond(bond)->IsInRing() ? Distance(atom, nbr) : designed[bond];
        bonds_.push_back(Spacing{atom, nbr, lengths_[bond], kRigid});
      }
    }
    for (const uint32_t atom : work.AtomOrder()) AddAngles(atom);
  }

  // False when the drawing folds over itself too often to be relaxed at a bounded cost.
  bool Run() {
    // The angles give way while the bonds shorten; then the bonds and the separations alone are
    // met, and last the separations, which the clash score judges.
    for (int round = 0; round < kRounds; ++round) {
      KeepPositions(work_, before_);
      for (const Spacing& s : angles_) Meet(s);
      for (const Spacing& s : bonds_) Meet(s);
      if (!Separate()) return false;
      KeepBodyShapes();
      if (LargestMoveSince(before_) < kSettled) break;
    }
    for (int round = 0; round < kRounds; ++round) {
      KeepPositions(work_, before_);
      for (const Spacing& s : bonds_) Meet(s);
      if (!Separate()) return false;
      KeepBodyShapes();
      if (LargestMoveSince(before_) < kSettled) break;
    }
    for (int round = 0; round < kRounds; ++round) {
      pushed_ = 0;
      if (!Separate()) return false;
      KeepBodyShapes();
      if (pushed_ == 0) break;
    }
    return true;
  }

 private:
  std::vector<double> PositionsOfAtoms(const std::vector<uint32_t>& atoms) const {
    std::vector<double> xy;
    xy.reserve(2 * atoms.size());
    for (const uint32_t atom : atoms) {
      xy.push_back(work_.atoms[atom].x);
      xy.push_back(work_.atoms[atom].y);
    }
    return xy;
  }

  // Each ring system's drawn shape, turned and shifted onto the best fit of its atoms' present
  // places (least squares: the centroids meet, the turn is the mean turn of the atoms).
  void KeepBodyShapes() {
    for (size_t body = 0; body + 1 < bodyStarts_.size(); ++body) {
      const size_t first = bodyStarts_[body];
      const size_t end = bodyStarts_[body + 1];
      const double count = static_cast<double>(end - first);
      double sx = 0.0, sy = 0.0, cx = 0.0, cy = 0.0;
      for (size_t i = first; i < end; ++i) {
        sx += shape_[2 * i];
        sy += shape_[2 * i + 1];
        cx += work_.atoms[bodyAtoms_[i]].x;
        cy += work_.atoms[bodyAtoms_[i]].y;
      }
      sx /= count, sy /= count, cx /= count, cy /= count;
      double dot = 0.0, cross = 0.0;
      for (size_t i = first; i < end; ++i) {
        const double ux = shape_[2 * i] - sx;
        const double uy = shape_[2 * i + 1] - sy;
        const double vx = work_.atoms[bodyAtoms_[i]].x - cx;
        const double vy = work_.atoms[bodyAtoms_[i]].y - cy;
        dot += ux * vx + uy * vy;
        cross += ux * vy - uy * vx;
      }
      const double norm = std::sqrt(dot * dot + cross * cross);
      const double c = norm > 0.0 ? dot / norm : 1.0;
      const double s = norm > 0.0 ? cross / norm : 0.0;
      for (size_t i = first; i < end; ++i) {
        const double ux = shape_[2 * i] - sx;
        const double uy = shape_[2 * i + 1] - sy;
        work_.atoms[bodyAtoms_[i]].x = static_cast<float>(cx + c * ux - s * uy);
        work_.atoms[bodyAtoms_[i]].y = static_cast<float>(cy + s * ux + c * uy);
      }
    }
  }

  double LargestMoveSince(const std::vector<float>& xy) const {
    double largest = 0.0;
    size_t next = 0;
    for (const uint32_t atom : work_.AtomOrder()) {
      largest = std::max(largest, static_cast<double>(std::fabs(work_.atoms[atom].x - xy[next++])));
      largest = std::max(largest, static_cast<double>(std::fabs(work_.atoms[atom].y - xy[next++])));
    }
    return largest;
  }

  double Distance(uint32_t a, uint32_t b) const {
    const double dx = static_cast<double>(work_.atoms[b].x) - work_.atoms[a].x;
    const double dy = static_cast<double>(work_.atoms[b].y) - work_.atoms[a].y;
    return std::sqrt(dx * dx + dy * dy);
  }

  double LengthTo(uint32_t centre, uint32_t k) const { return lengths_[work_.NbrBond(centre, k)]; }

  // Each angle at the centre keeps its drawn size: its two neighbours keep the distance they have
  // at the bonds' designed lengths. Up to four neighbours every pair is held, beyond that the
  // neighbours next to each other around the centre, so that the count stays linear.
  void AddAngles(uint32_t centre) {
    const uint32_t degree = work_.Degree(centre);
    if (degree < 2) return;
    std::vector<std::pair<double, uint32_t>> around;  // direction, slot
    for (uint32_t k = 0; k < degree; ++k) {
      const QZLayoutAtom& nbr = work_.atoms[work_.Nbr(centre, k)];
      const double dx = static_cast<double>(nbr.x) - work_.atoms[centre].x;
      const double dy = static_cast<double>(nbr.y) - work_.atoms[centre].y;
      if (dx == 0.0 && dy == 0.0) return;  // a neighbour on the centre has no angle to keep
      around.emplace_back(std::atan2(dy, dx), k);
    }
    std::sort(around.begin(), around.end());
    const auto add = [&](uint32_t i, uint32_t j) {
      AddAngle(centre, around[i].second, around[j].second, around[j].first - around[i].first);
    };
    if (degree <= 4) {
      for (uint32_t i = 0; i < degree; ++i) {
        for (uint32_t j = i + 1; j < degree; ++j) add(i, j);
      }
    } else {
      for (uint32_t i = 0; i < degree; ++i) add(i, (i + 1) % degree);
    }
  }

  void AddAngle(uint32_t centre, uint32_t k, uint32_t m, double turn) {
    const uint32_t a = work_.Nbr(centre, k);
    const uint32_t b = work_.Nbr(centre, m);
    const double la = LengthTo(centre, k);
    const double lb = LengthTo(centre, m);
    const double target =
        std::sqrt(std::max(0.0, la * la + lb * lb - 2.0 * la * lb * std::cos(turn)));
    const int32_t group = work_.atoms[centre].group;
    const bool inRing = work_.atoms[a].group == group && work_.atoms[b].group == group;
    angles_.push_back(Spacing{a, b, target, inRing ? kRigid : kPliant});
  }

  // Moves both atoms along their line, together as far as the stiffness asks for, each by its
  // share of their mobilities.
  void Meet(const Spacing& s) {
    QZLayoutAtom& a = work_.atoms[s.a];
    QZLayoutAtom& b = work_.atoms[s.b];
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0) return;
    const double step = s.stiffness * (d - s.target) / d / (mobility_[s.a] + mobility_[s.b]);
    const double shareA = step * mobility_[s.a];
    const double shareB = step * mobility_[s.b];
    a.x = static_cast<float>(a.x + shareA * dx);
    a.y = static_cast<float>(a.y + shareA * dy);
    b.x = static_cast<float>(b.x - shareB * dx);
    b.y = static_cast<float>(b.y - shareB * dy);
  }

  // A new list of the pairs of different layout groups near each other, with the clear distance
  // of each, when an atom has drifted too far since the last; false once the lists of a folded
  // drawing have looked at too many pairs.
  bool RenewNearPairs() {
    if (!listedAt_.empty() && LargestMoveSince(listedAt_) <= kListDrift) return true;
    KeepPositions(work_, listedAt_);
    nearPairs_.clear();
    grid_.Fill();
    return grid_.ForEachNearPair(
        [this](uint32_t a, uint32_t b) {
          // Pairs a cell apart or more stay clear until the next list, by the same bound.
          const double ex = static_cast<double>(work_.atoms[b].x) - work_.atoms[a].x;
          const double ey = static_cast<double>(work_.atoms[b].y) - work_.atoms[a].y;
          if (ex * ex + ey * ey >= kListCell * kListCell) return;
          nearPairs_.push_back(NearPair{a, b, QZClearLayoutDistance2(work_, a, b),
                                        work_.Bonded(a, b) ? kBondMargin : kClearMargin});
        },
        kPairLimit);
  }

  // Pushes apart every pair of different layout groups, not bonded, that the clash score counts.
  bool Separate() {
    if (!RenewNearPairs()) return false;
    looked_ += nearPairs_.size();
    if (looked_ > kPairLimit) return false;
    for (const NearPair& pair : nearPairs_) {
      const double ex = static_cast<double>(work_.atoms[pair.b].x) - work_.atoms[pair.a].x;
      const double ey = static_cast<double>(work_.atoms[pair.b].y) - work_.atoms[pair.a].y;
      // Most pairs are clear; their square roots are left out.
      if (ex * ex + ey * ey >= pair.clear2) continue;
      const double clear = std::sqrt(pair.clear2);
      const double d = Distance(pair.a, pair.b);
      if (d >= clear) continue;
      ++pushed_;
      Meet(Spacing{pair.a, pair.b, clear + pair.margin, kRigid});
    }
    return true;
  }

  QZLayoutWork& work_;
  QZLayoutPairGrid grid_;
  std::vector<double> lengths_;  // by bond index: the length each bond is brought back to
  std::vector<double> mobility_;  // by atom index: share of a move the atom makes
  std::vector<uint32_t> bodyAtoms_;  // atoms of the ring systems, one system after the other
  std::vector<size_t> bodyStarts_;   // where each system starts in bodyAtoms_, and the end
  std::vector<double> shape_;        // x, y of each atom of bodyAtoms_ as first drawn
  std::vector<Spacing> bonds_;
  std::vector<Spacing> angles_;
  std::vector<float> before_;  // x, y of every atom, in atom order, as the round began
  // The pairs near each other as last listed, and x, y of every atom (atom order) then.
  std::vector<NearPair> nearPairs_;
  std::vector<float> listedAt_;
  uint64_t looked_ = 0;  // pairs looked at by all separations
  uint32_t pushed_ = 0;  // pairs pushed apart by the last separation
};

bool AnyBondStretched(const QZLayoutWork& work, const std::vector<float>& designed) {
  for (uint32_t bond = 0; bond < work.bonds.size(); ++bond) {
    if (work.Bond(bond) && work.bonds[bond].lengthFactor != designed[bond]) return true;
  }
  return false;
}

}  // namespace

void QZRelaxStretchedLayoutBonds(QZLayoutWork& work, const std::vector<float>& designed) {
  if (!AnyBondStretched(work, designed)) return;
  const uint32_t before = QZCountLayoutClashes(work);
  std::vector<float> kept;
  KeepPositions(work, kept);
  if (Relaxation(work, designed).Run() && QZCountLayoutClashes(work) <= before) return;
  RestorePositions(work, kept);
}

}  // namespace QZChem
