// The neighbour-search handle, the choice of strategy, and the pair searches.
#include "chem/perception/qznearestnbrs.h"

#include <algorithm>  // for std::fill_n
#include <cstddef>    // for size_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzallbyallimpl.h"     // for QZChem::QZAllByAllImpl
#include "chem/perception/qzlocalhashimpl.h"    // for QZChem::QZLocalHashImpl
#include "chem/perception/qznearestnbrsimpl.h"  // for QZChem::QZNearestNbrErrorImpl, ...
#include "chem/perception/qzzcoordsortimpl.h"   // for QZChem::QZZCoordSortImpl
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzitercache.h"             // for QZSystem::QZVectorCacheIter
#include "foundation/qziterempty.h"             // for QZSystem::QZEmptyIter
#include "foundation/qzitersorted.h"            // for QZSystem::QZSortedIter
#include "foundation/qzscratch.h"               // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterBase;

// The strategy that ByAtomCount picks for count atoms; a single atom (only a search structure has
// one) goes to the hash.
uint32_t StrategyFor(uint32_t strategy, uint32_t count) {
  if (strategy != QZNbrsStrategy::ByAtomCount) return strategy;
  if (count == 1) return QZNbrsStrategy::LocalHash;
  if (count <= 12) return QZNbrsStrategy::AllByAll;
  if (count <= 100) return QZNbrsStrategy::ZCoordSort;
  return QZNbrsStrategy::LocalHash;
}

std::unique_ptr<QZNearestNbrsImpl> MakeSearch(const QZMolBase& mol, const float* coords,
                                              double maxdist, uint32_t strategy) {
  switch (StrategyFor(strategy, mol.NumAtoms())) {
    case QZNbrsStrategy::AllByAll:
      return std::make_unique<QZAllByAllImpl>(mol, coords, maxdist);
    case QZNbrsStrategy::ZCoordSort:
      return std::make_unique<QZZCoordSortImpl>(mol, coords, maxdist);
    default:
      return std::make_unique<QZLocalHashImpl<NoSelfLookup>>(mol, coords, maxdist);
  }
}

// The refusals of a search on mol, each with its warning; null when the search can be built.
std::unique_ptr<QZNearestNbrsImpl> RefuseSearch(const QZMolBase& mol, double maxdist) {
  if (mol.NumAtoms() == 0) {
    QZErrorHandler::Warning("No atoms in molecule passed to QZNearestNbrs");
  } else if (!(maxdist > 0.0)) {
    QZErrorHandler::Warning("maxdist passed to QZNearestNbrs must be greater than 0.0");
  } else {
    return nullptr;
  }
  return std::make_unique<QZNearestNbrErrorImpl>(maxdist);
}

}  // namespace

QZNearestNbrs::QZNearestNbrs(const QZMolBase& mol, double maxdist, uint32_t strategy)
    : impl_(RefuseSearch(mol, maxdist)) {
  if (impl_) return;
  const size_t values = 3 * static_cast<size_t>(mol.GetMaxAtomIdx());
  QZSystem::QZScratchArray<float> coords(values);
  if (!mol.GetCoords(coords.Data())) {
    QZErrorHandler::Warning("Coordinates needed to perform nearest neighbor search.");
    std::fill_n(coords.Data(), values, 0.0f);
  }
  if (const QZAtomBase* bad = QZFindNonFiniteAtom(mol, coords.Data())) {
    QZErrorHandler::Warning("Atom %u passed to QZNearestNbrs has non-finite coordinates",
                            bad->GetIdx());
    impl_ = std::make_unique<QZNearestNbrErrorImpl>(maxdist);
    return;
  }
  impl_ = MakeSearch(mol, coords.Data(), maxdist, strategy);
}

QZNearestNbrs::~QZNearestNbrs() = default;

QZIterBase<QZNbrs>* QZNearestNbrs::GetNbrs(float x, float y, float z) const {
  return impl_->GetNbrs(x, y, z);
}

QZIterBase<QZNbrs>* QZNearestNbrs::GetNbrs(const QZAtomBase& atom) const {
  return impl_->GetNbrs(atom);
}

QZIterBase<QZNbrs>* QZNearestNbrs::GetNbrs(const QZMolBase& other) const {
  return impl_->GetNbrs(other);
}

QZIterBase<QZNbrs>* QZGetNbrPairs(const QZMolBase& mol, double maxdist, uint32_t strategy) {
  QZSystem::QZScratchArray<float> coords(3 * static_cast<size_t>(mol.GetMaxAtomIdx()));
  if (!mol.GetCoords(coords.Data())) return nullptr;
  return QZGetNbrPairs(mol, coords.Data(), maxdist, strategy);
}

QZIterBase<QZNbrs>* QZGetNbrPairs(const QZMolBase& mol, const float* coords, double maxdist,
                                  uint32_t strategy) {
  if (!coords) return nullptr;
  const uint32_t count = mol.NumAtoms();
  if (count < 2 || !(maxdist > 0.0)) return new QZSystem::QZEmptyIter<QZNbrs>;
  if (const QZAtomBase* bad = QZFindNonFiniteAtom(mol, coords)) {
    QZErrorHandler::Warning("Atom %u passed to QZGetNbrPairs has non-finite coordinates",
                            bad->GetIdx());
    return new QZSystem::QZEmptyIter<QZNbrs>;
  }
  switch (StrategyFor(strategy, count)) {
    case QZNbrsStrategy::AllByAll:
      return QZAllByAllImpl(mol, coords, maxdist).GetPairs();
    case QZNbrsStrategy::ZCoordSort:
      return QZZCoordSortImpl(mol, coords, maxdist).GetPairs();
    default:
      return QZLocalHashImpl<DoSelfLookup>(mol, coords, maxdist).TakePairs();
  }
}

QZIterBase<QZNbrs>* QZGetNbrPairsAmong(const QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                                       double maxdist, uint32_t strategy) {
  QZSystem::QZScratchArray<float> coords(3 * static_cast<size_t>(mol.GetMaxAtomIdx()));
  if (!mol.GetCoords(coords.Data())) return nullptr;
  const uint32_t count = mol.NumAtoms();
  if (count < 2 || !(maxdist > 0.0) || QZFindNonFiniteAtom(mol, coords.Data()) ||
      StrategyFor(strategy, count) != QZNbrsStrategy::LocalHash) {
    // The other strategies order their pairs otherwise: the whole search, its pairs filtered.
    std::vector<bool> among(mol.GetMaxAtomIdx(), false);
    for (const QZAtomBase* atom : atoms) among[atom->GetIdx()] = true;
    QZSystem::QZIterHandle<QZNbrs> hits(QZGetNbrPairs(mol, coords.Data(), maxdist, strategy));
    auto* kept = new std::vector<QZNbrs>;
    for (; hits; ++hits) {
      if (among[hits->atom1->GetIdx()] && among[hits->atom2->GetIdx()]) kept->push_back(**hits);
    }
    return new QZSystem::QZVectorCacheIter<QZNbrs>(kept, true);
  }
  // The hash visits earlier atoms from each atom in turn: a subset in the same order finds the
  // same pairs among its atoms in the same order.
  std::vector<QZAtomPoint> points;
  points.reserve(atoms.size());
  for (QZAtomBase* atom : atoms) {
    const float* xyz = coords.Data() + 3 * static_cast<size_t>(atom->GetIdx());
    points.push_back({atom, {xyz[0], xyz[1], xyz[2]}});
  }
  return QZLocalHashImpl<DoSelfLookup>(points, maxdist).TakePairs();
}

QZIterBase<QZNbrs>* QZGetNbrPairsBetween(const QZMolBase& mol, const QZMolBase& other,
                                         double maxdist, uint32_t strategy, bool sortByDistance) {
  QZIterBase<QZNbrs>* hits = QZNearestNbrs(mol, maxdist, strategy).GetNbrs(other);
  if (!sortByDistance || !hits) return hits;
  // The sorted iterator owns the hits it points into, so the values are copied out before it goes.
  QZSystem::QZSortedIter<QZNbrs> sorted(hits, QZSystem::SortedIterCriterion<QZNbrs>(
                                                  QZShortestDistance()));
  auto* ordered = new std::vector<QZNbrs>;
  for (; sorted.IsValid(); ++sorted) ordered->push_back(*sorted.Current());
  return new QZSystem::QZVectorCacheIter<QZNbrs>(ordered, true);
}

}  // namespace QZChem
