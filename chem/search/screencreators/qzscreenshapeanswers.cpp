// The search's step budget is the one way a search can answer otherwise than the walks: it tests
// at most n (1 + D + ... + D^(p-1)) candidates for p pattern atoms, n target atoms and largest
// degree D, since every pattern atom after the first is taken from the neighbours of one already
// placed; a one-atom pattern whose atom roots one of several trees adds the anchored searches of
// the trees, each within that bound for its own atoms.
#include "chem/search/screencreators/qzscreenshapeanswers.h"

#include <algorithm>  // for std::max

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZGetMatchStepBudget
#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using Answers = QZScreenMoleculeMemo::PatternAnswers;

// Matches found past this many are not told apart; only whether the pattern matches is kept.
constexpr size_t WalkMatchLimit = 4 * QZScreenPatternBase::MaxMatches;

void Record(Answers& known, const std::optional<uint32_t>& count, bool matched) {
  known.searchedOnce = true;
  known.matched = matched;
  if (count && *count < QZScreenPatternBase::MaxMatches) known.uniqueMatches = *count;
}

}  // namespace

std::unique_ptr<const QZScreenPatternShapes> QZScreenReadPatternShapes(const std::string& smarts) {
  auto shapes = std::make_unique<QZScreenPatternShapes>();
  shapes->cycle = QZScreenReadCycleShape(smarts);
  if (!shapes->cycle) shapes->tree = QZScreenReadTreeShape(smarts);
  if (!shapes->cycle && !shapes->tree) return nullptr;
  return shapes;
}

QZScreenShapeAnswers::QZScreenShapeAnswers(const QZMolBase& molecule,
                                           const QZScreenPathGraph& graph)
    : molecule_(molecule),
      graph_(graph),
      atomCount_(molecule.NumAtoms()),
      maxDegree_(0),
      stepBounds_{0},
      nextLevel_(atomCount_) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    maxDegree_ = std::max(maxDegree_, atom->GetExplicitDegree());
  }
}

QZScreenShapeAnswers::~QZScreenShapeAnswers() = default;

// Each bound is the one before with the next depth's candidates added, so the table grows a
// depth at a time; once it saturates, well above any budget instead of wrapping round, it stays.
uint64_t QZScreenShapeAnswers::SearchStepBound(uint32_t atomCount) {
  constexpr uint64_t Ceiling = uint64_t{1} << 62;
  while (stepBounds_.size() <= atomCount) {
    uint64_t total = stepBounds_.back();
    if (total != Ceiling) {
      total += nextLevel_;
      if (total >= Ceiling || nextLevel_ >= Ceiling / (maxDegree_ + 1)) total = Ceiling;
      nextLevel_ *= maxDegree_;
    }
    stepBounds_.push_back(total);
  }
  return stepBounds_[atomCount];
}

const QZScreenCycleTable& QZScreenShapeAnswers::CyclesOfSize(uint32_t size) {
  for (const QZScreenCycleTable& table : cycleTables_) {
    if (table.size == size) return table;
  }
  cycleTables_.push_back(QZScreenListCycles(molecule_, size, Atoms(0), scratch_.used));
  return cycleTables_.back();
}

const QZScreenShapeMolecule& QZScreenShapeAnswers::Atoms(uint32_t ringSizes) {
  if (!atoms_) {
    atoms_.emplace(graph_);
    scratch_.Cover(graph_.Atoms().size());
  }
  atoms_->LearnRingSizes(ringSizes);
  return *atoms_;
}

void QZScreenShapeAnswers::Answer(const QZScreenPatternBase& pattern, QZScreenShapeNeed need) {
  Answers* known = QZScreenMoleculeMemo::FindAnswers(molecule_, pattern.GetAnswerNumber());
  if (!known || !QZScreenShapesMayAnswer(*known, need)) return;
  const QZScreenPatternShapes* shapes = pattern.GetShapes();
  if (!shapes) return;
  const uint64_t budget = QZGetMatchStepBudget();
  if (shapes->cycle) {
    const QZScreenCycleShape& shape = *shapes->cycle;
    const auto size = static_cast<uint32_t>(shape.atoms.size());
    const size_t atomCount = size + shape.bridge.atoms.size() + shape.pendants.size();
    if (SearchStepBound(static_cast<uint32_t>(atomCount)) >= budget) return;
    const QZScreenCycleTable& table = CyclesOfSize(size);
    if (!table.listed) return;
    // A limit of none stops the walk at the first match, which is all a match asks.
    const size_t limit = need == QZScreenShapeNeed::Match ? 0 : WalkMatchLimit;
    const std::optional<uint32_t> count =
        QZScreenCountCycleShape(shape, table, Atoms(0), scratch_, limit);
    Record(*known, count, !count || *count != 0);
    return;
  }
  if (!shapes->tree) return;
  const QZScreenTreeShape& shape = *shapes->tree;
  uint64_t bound = shape.rootsOnly ? atomCount_ : 0;
  uint32_t ringSizes = 0;
  for (const QZScreenTree& tree : shape.trees) {
    bound += SearchStepBound(static_cast<uint32_t>(tree.rootings[0].size()));
    ringSizes |= tree.ringSizes;
  }
  if (bound >= budget) return;
  const QZScreenShapeMolecule& atoms = Atoms(ringSizes);
  if (need == QZScreenShapeNeed::Match) {
    Record(*known, std::nullopt, QZScreenTreeShapeMatches(shape, atoms, scratch_));
    return;
  }
  const std::optional<uint32_t> count =
      QZScreenCountTreeShape(shape, atoms, scratch_, WalkMatchLimit);
  Record(*known, count, !count || *count != 0);
}

void QZScreenAnswerShapes(const QZMolBase& molecule, const QZScreenPatternList& list,
                          QZScreenShapeNeed need) {
  if (QZScreenShapeAnswers* answers = QZScreenMoleculeMemo::FindShapeAnswers(molecule)) {
    for (const auto& pattern : list) answers->Answer(*pattern, need);
  }
}

void QZScreenAnswerShape(const QZMolBase& molecule, const QZScreenPatternBase& pattern,
                         QZScreenShapeNeed need) {
  if (QZScreenShapeAnswers* answers = QZScreenMoleculeMemo::FindShapeAnswers(molecule)) {
    answers->Answer(pattern, need);
  }
}

}  // namespace QZChem
