#include "chem/depict/qzlayoutclashes.h"

#include <algorithm>  // for std::sort, std::swap
#include <array>      // for std::array
#include <optional>   // for std::optional
#include <vector>     // for std::vector

#include "chem/depict/qzlayoutbuild.h"      // for QZChem::QZBuildLayoutCoordinates
#include "chem/depict/qzlayoutpairgrid.h"   // for QZChem::QZLayoutPairGrid
#include "chem/depict/qzlayoutsidemoves.h"  // for QZChem::QZLayoutSideMoves
#include "chem/depict/qzlayoutwork.h"       // for QZChem::QZLayoutWork
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase

namespace QZChem {

namespace {

constexpr double kClearDistance2 = 0.979;
constexpr double kHydrogenBond2 = 0.5476;  // 0.74^2: a hydrogen at its own bond length
constexpr double kHydrogenShift = 0.22;
constexpr double kOverlapDistance2 = 0.25;  // half a bond
constexpr float kStretchedLengths[] = {1.35f, 1.75f};
constexpr uint64_t kWorkLimit = 20000000;  // atoms placed and pairs compared before the search gives up
// An atom moved by a trial on the filed drawing costs about as much as this many placed by a build:
// it leaves its cell and enters another, and its pairs are scored before and after.
constexpr uint64_t kMovedAtomWork = 32;

uint32_t HydrogensOf(const QZLayoutWork& work, uint32_t a, uint32_t b) {
  return (work.IsHydrogen(a) ? 1 : 0) + (work.IsHydrogen(b) ? 1 : 0);
}

// The grid's buffers are kept from trial to trial.
class ClashScorer {
 public:
  explicit ClashScorer(const QZLayoutWork& work) : work_(work), grid_(work) {}

  // The score, or none once all scores together have compared more than limit pairs.
  std::optional<uint32_t> Score(uint64_t limit = UINT64_MAX) {
    grid_.Fill();
    uint32_t score = 0;
    const bool whole = grid_.ForEachNearPair(
        [this, &score](uint32_t a, uint32_t b) {
          const double ex = static_cast<double>(work_.atoms[a].x) - work_.atoms[b].x;
          const double ey = static_cast<double>(work_.atoms[a].y) - work_.atoms[b].y;
          score += QZLayoutPairScore(work_, a, b, ex * ex + ey * ey);
        },
        limit);
    if (!whole) return std::nullopt;
    return score;
  }

 private:
  const QZLayoutWork& work_;
  QZLayoutPairGrid grid_;
};

// Thrown out of the passes when a trial scores 0 or the work limit is reached.
struct SearchOver {
  bool clean;
};

class ClashSearch {
 public:
  explicit ClashSearch(QZLayoutWork& work)
      : work_(work),
        scorer_(work),
        best_(2 * static_cast<size_t>(work.MaxAtomIdx()), 0.0f) {}

  bool Run() {
    QZBuildLayoutCoordinates(work_);
    // A first drawing folded over itself too often to be scored is kept as it is.
    const std::optional<uint32_t> first = scorer_.Score(kWorkLimit);
    if (!first) return false;
    score_ = *first;
    if (score_ == 0) return true;
    std::vector<uint32_t> flippable;
    std::vector<uint32_t> stretchable;
    for (uint32_t idx = 0; idx < work_.bonds.size(); ++idx) {
      if (!work_.Bond(idx)) continue;
      if (work_.bonds[idx].flippable) flippable.push_back(idx);
      if (work_.bonds[idx].stretchable) stretchable.push_back(idx);
    }
    std::array<std::vector<uint32_t>, 4> byKind;
    for (const uint32_t atom : work_.AtomOrder()) byKind[work_.atoms[atom].kind].push_back(atom);
    if (flippable.empty() && byKind[1].empty() && byKind[2].empty() && byKind[3].empty()) {
      return false;
    }
    KeepBest();
    // Made only here: most drawings are clean at once and never need the tree.
    mirrors_.emplace(work_);
    mirrors_->Refill();
    filedScore_ = score_;
    filed_ = true;
    bool clean = false;
    try {
      RunPasses(flippable, byKind);
      if (flippable.size() >= 2 && flippable.size() <= 12) PairFlips(flippable);
      if (!stretchable.empty()) Stretch(stretchable);
    } catch (const SearchOver& over) {
      clean = over.clean;
    }
    // A search stopped by the work limit may stop part way through a trial: the marks, lengths
    // and slots go back to those of the best drawing. It is built from them again, since a flip
    // tried by mirroring may have drawn its mirror image.
    if (!clean) bestChoices_.Restore(work_);
    QZBuildLayoutCoordinates(work_);
    return clean;
  }

 private:
  // Builds and scores the present state: true when it beats the best so far and is kept.
  bool Try() {
    filed_ = false;
    QZBuildLayoutCoordinates(work_);
    placed_ += work_.AtomOrder().size();
    const std::optional<uint32_t> score =
        placed_ < kWorkLimit ? scorer_.Score(kWorkLimit - placed_) : std::nullopt;
    if (!score) throw SearchOver{false};
    if (*score == 0) throw SearchOver{true};
    const bool better = *score < score_;
    if (better) {
      score_ = *score;
      KeepBest();
    }
    return better;
  }

  void KeepBest() {
    for (const uint32_t atom : work_.AtomOrder()) {
      best_[2 * atom] = work_.atoms[atom].x;
      best_[2 * atom + 1] = work_.atoms[atom].y;
    }
    bestChoices_.Keep(work_);
  }

  void Flip(uint32_t bond) { work_.bonds[bond].flipped ^= 1; }

  void RunPasses(const std::vector<uint32_t>& flippable,
                 const std::array<std::vector<uint32_t>, 4>& byKind) {
    for (;;) {
      if (!flippable.empty() && SingleFlips(flippable)) continue;
      if (!byKind[1].empty() && Reaim(byKind[1])) continue;
      if (!byKind[2].empty() && Permute(byKind[2])) continue;
      if (byKind[3].empty() || !Swap(byKind[3])) return;
    }
  }

  bool SingleFlips(const std::vector<uint32_t>& flippable) {
    bool accepted = false;
    for (const uint32_t bond : flippable) {
      if (TryFlip(bond)) accepted = true;
    }
    return accepted;
  }

  // The atom records get the build of the present state, filed in mirrors_ with its score, unless
  // they hold it already.
  void FileDrawing() {
    if (filed_) return;
    QZBuildLayoutCoordinates(work_);
    placed_ += work_.AtomOrder().size();
    const std::optional<uint32_t> score =
        placed_ < kWorkLimit ? scorer_.Score(kWorkLimit - placed_) : std::nullopt;
    if (!score) throw SearchOver{false};
    filedScore_ = *score;
    mirrors_->Refill();
    filed_ = true;
  }

  // A change of the bond to farEnd tried by moving its smaller side on the filed drawing rather
  // than building the whole drawing again (QZLayoutSideMoves): true when the drawing beats the
  // best so far; then choose() makes the change in the state, the best is kept, and the filed
  // drawing stays the changed one when keep is set. Otherwise the side goes back.
  template <class Trial, class Choose>
  bool TryMovedSide(uint32_t farEnd, Trial trial, Choose choose, bool keep) {
    FileDrawing();
    placed_ += kMovedAtomWork * mirrors_->SmallerSide(farEnd);
    if (placed_ >= kWorkLimit) throw SearchOver{false};
    const QZLayoutSideMoves::Change change = trial();
    const uint64_t score = filedScore_ - change.before + change.after;
    const bool better = score < score_;
    if (better) {
      choose();
      score_ = static_cast<uint32_t>(score);
      KeepBest();
      if (score_ == 0) throw SearchOver{true};
    }
    if (better && keep) {
      filedScore_ = score_;
    } else {
      mirrors_->Undo();
    }
    return better;
  }

  // The flip of one bond; it stays made when it is better.
  bool TryFlip(uint32_t bond) {
    const uint32_t end = mirrors_->FarEnd(bond);
    if (end == QZLayoutSideMoves::kNone) {
      Flip(bond);
      if (Try()) return true;
      Flip(bond);
      return false;
    }
    return TryMovedSide(
        end, [&] { return mirrors_->Mirror(end); }, [&] { Flip(bond); }, true);
  }

  // The bond at another length; the best drawing keeps it, the present state does not.
  bool TryLength(uint32_t bond, float length) {
    float& factor = work_.bonds[bond].lengthFactor;
    const float before = factor;
    const uint32_t end = mirrors_->FarEnd(bond);
    bool better = false;
    if (end == QZLayoutSideMoves::kNone) {
      factor = length;
      better = Try();
    } else {
      better = TryMovedSide(
          end, [&] { return mirrors_->Stretch(end, length); }, [&] { factor = length; }, false);
    }
    factor = before;
    return better;
  }

  // The slot of the atom's first non-ring bond, or -1.
  int32_t FirstNonRingSlot(uint32_t atom, bool last) const {
    int32_t found = -1;
    for (uint32_t k = 0; k < work_.Degree(atom); ++k) {
      if (work_.Bond(work_.NbrBond(atom, k))->IsInRing()) continue;
      found = static_cast<int32_t>(k);
      if (!last) break;
    }
    return found;
  }

  // The free substituent tries the middle of every gap between the other three directions.
  bool Reaim(const std::vector<uint32_t>& atoms) {
    bool accepted = false;
    for (const uint32_t atom : atoms) {
      const int32_t u = FirstNonRingSlot(atom, false);
      if (u < 0) continue;
      std::vector<double> others;
      for (uint32_t k = 0; k < work_.Degree(atom); ++k) {
        if (static_cast<int32_t>(k) != u) others.push_back(work_.Slot(atom, k));
      }
      std::sort(others.begin(), others.end());
      others.push_back(QZTwoPi);
      double kept = work_.Slot(atom, u);
      double previous = 0.0;
      for (const double w : others) {
        work_.Slot(atom, u) = static_cast<float>((previous + w) / 2.0);
        if (Try()) {
          accepted = true;
          kept = work_.Slot(atom, u);
        } else {
          work_.Slot(atom, u) = kept;
        }
        previous = w;
      }
    }
    return accepted;
  }

  bool Permute(const std::vector<uint32_t>& atoms) {
    static constexpr int kOrders[5][3] = {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    bool accepted = false;
    for (const uint32_t atom : atoms) {
      const double start[3] = {work_.Slot(atom, 0), work_.Slot(atom, 1), work_.Slot(atom, 2)};
      double kept[3] = {start[0], start[1], start[2]};
      for (const auto& order : kOrders) {
        for (int k = 0; k < 3; ++k) work_.Slot(atom, k) = start[order[k]];
        if (Try()) {
          accepted = true;
          for (int k = 0; k < 3; ++k) kept[k] = work_.Slot(atom, k);
        }
      }
      for (int k = 0; k < 3; ++k) work_.Slot(atom, k) = kept[k];
    }
    return accepted;
  }

  bool Swap(const std::vector<uint32_t>& atoms) {
    bool accepted = false;
    for (const uint32_t atom : atoms) {
      const int32_t first = FirstNonRingSlot(atom, false);
      const int32_t last = FirstNonRingSlot(atom, true);
      if (first < 0 || first == last) continue;
      std::swap(work_.Slot(atom, first), work_.Slot(atom, last));
      if (Try()) {
        accepted = true;
      } else {
        std::swap(work_.Slot(atom, first), work_.Slot(atom, last));
      }
    }
    return accepted;
  }

  void PairFlips(const std::vector<uint32_t>& flippable) {
    for (size_t i = 0; i + 1 < flippable.size(); ++i) {
      Flip(flippable[i]);
      bool accepted = false;
      for (size_t j = i + 1; j < flippable.size(); ++j) {
        Flip(flippable[j]);
        if (Try()) {
          accepted = true;
        } else {
          Flip(flippable[j]);
        }
      }
      if (!accepted) Flip(flippable[i]);
    }
  }

  // Each stretch is tried short first: a bond only as long as the clash needs keeps the drawing's
  // bonds even.
  void Stretch(std::vector<uint32_t> stretchable) {
    for (int cycle = 0; cycle < 4; ++cycle) {
      int32_t chosen = -1;
      float chosenLength = 0.0f;
      for (size_t i = 0; i < stretchable.size(); ++i) {
        for (const float stretched : kStretchedLengths) {
          if (TryLength(stretchable[i], stretched)) {
            chosen = static_cast<int32_t>(i);
            chosenLength = stretched;
          }
        }
      }
      if (chosen < 0) return;
      work_.bonds[stretchable[chosen]].lengthFactor = chosenLength;
      filed_ = false;
      stretchable.erase(stretchable.begin() + chosen);
      if (stretchable.empty()) return;
    }
    for (const uint32_t bond : stretchable) {
      float kept = work_.bonds[bond].lengthFactor;
      for (const float stretched : kStretchedLengths) {
        if (TryLength(bond, stretched)) kept = stretched;
      }
      if (kept != work_.bonds[bond].lengthFactor) filed_ = false;
      work_.bonds[bond].lengthFactor = kept;
    }
  }

  QZLayoutWork& work_;
  ClashScorer scorer_;
  std::optional<QZLayoutSideMoves> mirrors_;
  // The atom records hold a drawing of the present state (a build, or a mirror image or shift of
  // one), filed in mirrors_, with its score.
  bool filed_ = false;
  uint32_t filedScore_ = 0;
  std::vector<float> best_;  // x, y per atom index
  QZLayoutChoices bestChoices_;
  uint32_t score_ = 0;
  uint64_t placed_ = 0;  // atoms placed by the trials' builds
};

}  // namespace

uint32_t QZLayoutPairScore(const QZLayoutWork& work, uint32_t a, uint32_t b, double d2) {
  if (d2 >= kClearDistance2 || d2 >= QZClearLayoutDistance2(work, a, b)) return 0;
  const double e = kHydrogenShift * HydrogensOf(work, a, b);
  if (d2 >= 0.75 - e) return 1;
  if (d2 >= 0.5 - e) return 10;
  if (d2 >= 0.01 - e) return 100;
  return 1000;
}

double QZClearLayoutDistance2(const QZLayoutWork& work, uint32_t a, uint32_t b) {
  const uint32_t hydrogens = HydrogensOf(work, a, b);
  if (hydrogens > 0 && work.Bonded(a, b)) return kHydrogenBond2;
  return kClearDistance2 - kHydrogenShift * hydrogens;
}

uint32_t QZCountLayoutClashes(const QZLayoutWork& work) { return *ClashScorer(work).Score(); }

std::optional<uint32_t> QZCountLayoutClashesWithin(const QZLayoutWork& work, uint64_t pairLimit) {
  return ClashScorer(work).Score(pairLimit);
}

std::optional<uint32_t> QZCountLayoutOverlaps(const QZLayoutWork& work, uint64_t pairLimit) {
  QZLayoutPairGrid grid(work);
  grid.Fill();
  uint32_t overlaps = 0;
  const bool whole = grid.ForEachNearPair(
      [&work, &overlaps](uint32_t a, uint32_t b) {
        const double ex = static_cast<double>(work.atoms[a].x) - work.atoms[b].x;
        const double ey = static_cast<double>(work.atoms[a].y) - work.atoms[b].y;
        if (ex * ex + ey * ey < kOverlapDistance2 && !work.Bonded(a, b)) ++overlaps;
      },
      pairLimit);
  if (!whole) return std::nullopt;
  return overlaps;
}

bool QZFlipBondsToRemoveClashes(QZLayoutWork& work) { return ClashSearch(work).Run(); }

}  // namespace QZChem
