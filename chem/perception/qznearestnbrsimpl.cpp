// The refused search structure's answers, the atom-point snapshot and the queries built on the
// point query.
#include "chem/perception/qznearestnbrsimpl.h"

#include <cmath>    // for std::isfinite
#include <cstddef>  // for size_t
#include <utility>  // for std::move

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzitercache.h"     // for QZSystem::QZVectorCacheIter
#include "foundation/qziterempty.h"     // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"       // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterBase;
using QZSystem::QZIterHandle;

// Shared by the three refused queries, so each gives its caller a fresh iterator to own, just as a
// successful query does.
QZIterBase<QZNbrs>* NoNbrs() {
  QZErrorHandler::Warning("No QZNbrs to return");
  return new QZSystem::QZEmptyIter<QZNbrs>;
}

// Moves the hits into a heap vector for the iterator to read, so the result does not depend on the
// query's local vector, which ends with the call.
QZIterBase<QZNbrs>* OwnedResult(std::vector<QZNbrs>&& hits) {
  return new QZSystem::QZVectorCacheIter<QZNbrs>(new std::vector<QZNbrs>(std::move(hits)), true);
}

bool IsFinitePoint(const float* xyz) {
  return std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]);
}

}  // namespace

QZIterBase<QZNbrs>* QZNearestNbrErrorImpl::GetNbrs(float, float, float) const {
  return NoNbrs();
}

QZIterBase<QZNbrs>* QZNearestNbrErrorImpl::GetNbrs(const QZAtomBase&) const {
  return NoNbrs();
}

QZIterBase<QZNbrs>* QZNearestNbrErrorImpl::GetNbrs(const QZMolBase&) const {
  return NoNbrs();
}

// coords is addressed by atom index, not by position in the walk, so gaps in the numbering do no
// harm: the atom with index 5 reads floats 15 to 17 even if it is visited third. The array must
// therefore reach the highest live index.
std::vector<QZAtomPoint> QZCollectAtomPoints(const QZMolBase& mol, const float* coords) {
  std::vector<QZAtomPoint> points;
  points.reserve(mol.NumAtoms());
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // Widening before the addition keeps the offset arithmetic in size_t; the same form is used in
    // the finite check below.
    const float* xyz = coords + 3 * static_cast<size_t>(atom->GetIdx());
    points.push_back({*atom, {xyz[0], xyz[1], xyz[2]}});
  }
  return points;
}

// Stops at the first bad atom, which is enough for the callers to refuse the whole molecule and
// name an index in the warning.
const QZAtomBase* QZFindNonFiniteAtom(const QZMolBase& mol, const float* coords) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!IsFinitePoint(coords + 3 * static_cast<size_t>(atom->GetIdx()))) return *atom;
  }
  return nullptr;
}

QZIterBase<QZNbrs>* QZNearestNbrsQueryImpl::GetNbrs(float x, float y, float z) const {
  const float point[3] = {x, y, z};
  if (!IsFinitePoint(point)) {
    QZErrorHandler::Warning("QZNearestNbrs: the query point (%g, %g, %g) is not finite", x, y, z);
    return new QZSystem::QZEmptyIter<QZNbrs>;
  }
  std::vector<QZNbrs> hits;
  CollectNbrs(point, nullptr, hits);
  return OwnedResult(std::move(hits));
}

QZIterBase<QZNbrs>* QZNearestNbrsQueryImpl::GetNbrs(const QZAtomBase& atom) const {
  float point[3] = {0.0f, 0.0f, 0.0f};
  const QZMolBase* parent = atom.GetParent();
  // The null test must come first, since an atom without a parent has no molecule to ask for
  // coordinates.
  if (!parent || !parent->GetCoords(&atom, point)) {
    QZErrorHandler::Warning("Coordinates needed to perform nearest neighbor search.");
    return new QZSystem::QZEmptyIter<QZNbrs>;
  }
  if (!IsFinitePoint(point)) {
    QZErrorHandler::Warning("QZNearestNbrs: query atom %u has non-finite coordinates",
                            atom.GetIdx());
    return new QZSystem::QZEmptyIter<QZNbrs>;
  }
  std::vector<QZNbrs> hits;
  // The hit names the caller's own atom; the search never changes it.
  CollectNbrs(point, const_cast<QZAtomBase*>(&atom), hits);
  return OwnedResult(std::move(hits));
}

QZIterBase<QZNbrs>* QZNearestNbrsQueryImpl::GetNbrs(const QZMolBase& other) const {
  // Sized by the index bound rather than the atom count, because the helpers below look up floats
  // by atom index.
  QZSystem::QZScratchArray<float> coords(3 * static_cast<size_t>(other.GetMaxAtomIdx()));
  if (!other.GetCoords(coords.Data())) return nullptr;
  // Checked before the first search, so one bad atom refuses the whole query and no partial hits
  // are returned.
  if (const QZAtomBase* bad = QZFindNonFiniteAtom(other, coords.Data())) {
    QZErrorHandler::Warning("QZNearestNbrs: atom %u of the query molecule has non-finite "
                            "coordinates", bad->GetIdx());
    return new QZSystem::QZEmptyIter<QZNbrs>;
  }
  std::vector<QZNbrs> hits;
  for (const QZAtomPoint& query : QZCollectAtomPoints(other, coords.Data())) {
    // Each call appends, so the hits of one query atom stand together, and an indexed atom near
    // two query atoms appears twice.
    CollectNbrs(query.xyz, query.atom, hits);
  }
  return OwnedResult(std::move(hits));
}

}  // namespace QZChem
