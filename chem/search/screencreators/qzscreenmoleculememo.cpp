// Only the innermost memo of a thread is read, so that threads screening different molecules with
// the same creator never see each other's, and a routine that screens another molecule inside
// (none does today) would simply work without one.
#include "chem/search/screencreators/qzscreenmoleculememo.h"

#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreenmoleculereading.h"  // for QZScreenMoleculeReading
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenshapeanswers.h"  // for QZScreenShapeAnswers
#include "foundation/qztypeid.h"                              // for QZSystem::QZTypeId

namespace QZChem {

namespace {

thread_local QZScreenMoleculeMemo* currentMemo = nullptr;
// Each memo of the thread stamps the answers it hands out with a number no memo before it had.
thread_local uint64_t lastStamp = 0;

}  // namespace

thread_local std::vector<QZScreenMoleculeMemo::StampedAnswers> QZScreenMoleculeMemo::spareAnswers_;

QZScreenMoleculeMemo::QZScreenMoleculeMemo(const QZMolBase& molecule)
    : molecule_(&molecule), previous_(currentMemo), stamp_(++lastStamp) {
  if (!molecule.IsDataType(QZSystem::QZTypeId<QZQMolBase>)) counts_.emplace(molecule);
  answers_.swap(spareAnswers_);
  currentMemo = this;
}

QZScreenMoleculeMemo::~QZScreenMoleculeMemo() {
  answers_.swap(spareAnswers_);
  currentMemo = previous_;
}

QZScreenMoleculeMemo* QZScreenMoleculeMemo::Find(const QZMolBase& molecule) {
  return currentMemo && currentMemo->molecule_ == &molecule ? currentMemo : nullptr;
}

const QZScreenMoleculeReading& QZScreenMoleculeMemo::Reading() {
  if (!reading_) reading_ = std::make_unique<QZScreenMoleculeReading>(*molecule_);
  return *reading_;
}

const QZScreenMoleculeReading* QZScreenMoleculeMemo::FindReading(const QZMolBase& molecule) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  return memo ? &memo->Reading() : nullptr;
}

const QZScreenFeatureCounts* QZScreenMoleculeMemo::FindCounts(const QZMolBase& molecule) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  return memo && memo->counts_ ? &*memo->counts_ : nullptr;
}

uint32_t* QZScreenMoleculeMemo::FindLargestRingSystem(const QZMolBase& molecule) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  return memo ? &memo->largestRingSystem_ : nullptr;
}

QZScreenShapeAnswers* QZScreenMoleculeMemo::FindShapeAnswers(const QZMolBase& molecule) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  // A query molecule's graph does not say what its atoms admit.
  if (!memo || !memo->counts_) return nullptr;
  if (!memo->shapeAnswers_) {
    memo->shapeAnswers_ =
        std::make_unique<QZScreenShapeAnswers>(molecule, *FindPathGraph(molecule));
  }
  return memo->shapeAnswers_.get();
}

const QZScreenPathGraph* QZScreenMoleculeMemo::FindPathGraph(const QZMolBase& molecule) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  // A query molecule is read through its own graph side (QZScreenPathGraph::OfQuery).
  if (!memo || !memo->counts_) return nullptr;
  if (!memo->pathGraph_) {
    memo->pathGraph_ =
        std::make_unique<QZScreenPathGraph>(QZScreenPathGraph::OfMolecule(memo->Reading()));
  }
  return memo->pathGraph_.get();
}

QZScreenMoleculeMemo::Rings* QZScreenMoleculeMemo::FindRings(const QZMolBase& molecule,
                                                             uint32_t size) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  return memo ? &memo->rings_[size] : nullptr;
}

QZScreenMoleculeMemo::RingMarks* QZScreenMoleculeMemo::FindRingMarks(const QZMolBase& molecule,
                                                                     uint32_t size) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  return memo ? &memo->ringMarks_[size] : nullptr;
}

QZScreenMoleculeMemo::PatternAnswers* QZScreenMoleculeMemo::FindAnswers(
    const QZMolBase& molecule, uint32_t pattern) {
  QZScreenMoleculeMemo* memo = Find(molecule);
  if (!memo) return nullptr;
  if (pattern >= memo->answers_.size()) memo->answers_.resize(pattern + 1, {0, {}});
  StampedAnswers& entry = memo->answers_[pattern];
  if (entry.stamp != memo->stamp_) entry = {memo->stamp_, {}};
  return &entry.answers;
}

}  // namespace QZChem
