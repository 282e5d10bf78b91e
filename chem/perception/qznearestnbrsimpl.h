// QZNearestNbrsImpl, the search structure behind QZNearestNbrs: its interface, the stand-in that
// answers after a refused construction, and the base that the three strategies share, which builds
// the atom and molecule queries on one point query.
#ifndef QZ_CHEM_PERCEPTION_QZNEARESTNBRSIMPL_H
#define QZ_CHEM_PERCEPTION_QZNEARESTNBRSIMPL_H

#include <vector>  // for std::vector

#include "chem/perception/qznbrs.h"  // for QZChem::QZNbrs
#include "foundation/qziter.h"       // for QZSystem::QZIterBase

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Every query returns a new iterator that the caller owns. Queries do not change the structure.
class QZNearestNbrsImpl {
 public:
  explicit QZNearestNbrsImpl(double maxdist) : maxdist2_(maxdist * maxdist) {}
  virtual ~QZNearestNbrsImpl() = default;
  QZNearestNbrsImpl(const QZNearestNbrsImpl&) = delete;
  QZNearestNbrsImpl& operator=(const QZNearestNbrsImpl&) = delete;

  // Hits (found atom, null, dist2).
  virtual QZSystem::QZIterBase<QZNbrs>* GetNbrs(float x, float y, float z) const = 0;
  // Hits (found atom, atom, dist2), with the atom's coordinates from its own molecule.
  virtual QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZAtomBase& atom) const = 0;
  // The atom query for every atom of other in its atom order, all hits in one result.
  virtual QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZMolBase& other) const = 0;

  double GetMaxDist2() const { return maxdist2_; }

 private:
  double maxdist2_;  // square angstroms
};

// Every query warns "No QZNbrs to return" and returns an empty iterator.
class QZNearestNbrErrorImpl final : public QZNearestNbrsImpl {
 public:
  using QZNearestNbrsImpl::QZNearestNbrsImpl;

  QZSystem::QZIterBase<QZNbrs>* GetNbrs(float x, float y, float z) const override;
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZAtomBase& atom) const override;
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZMolBase& other) const override;
};

// An indexed atom with its coordinates, copied when a structure is built.
struct QZAtomPoint {
  QZAtomBase* atom;
  float xyz[3];
};

// The live atoms of mol in its atom order with their coordinates from coords (three floats per
// atom index).
std::vector<QZAtomPoint> QZCollectAtomPoints(const QZMolBase& mol, const float* coords);

// The first live atom of mol with a coordinate in coords that is NaN or infinite, or null.
const QZAtomBase* QZFindNonFiniteAtom(const QZMolBase& mol, const float* coords);

// The three queries of a strategy from its point query. A query whose coordinates are not finite
// is refused with a warning and an empty result, so that no strategy has to hash or compare NaN;
// a molecule query on a molecule that cannot give its coordinates returns null.
class QZNearestNbrsQueryImpl : public QZNearestNbrsImpl {
 public:
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(float x, float y, float z) const final;
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZAtomBase& atom) const final;
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZMolBase& other) const final;

 protected:
  using QZNearestNbrsImpl::QZNearestNbrsImpl;

  // Appends (indexed atom, query, dist2) for every indexed atom closer than maxdist to the finite
  // point; query is null for a query by point.
  virtual void CollectNbrs(const float* point, QZAtomBase* query,
                           std::vector<QZNbrs>& hits) const = 0;

  // The distance test of every strategy: squared distance in double from the float coordinates,
  // axis by axis, leaving as soon as a partial sum exceeds maxdist squared; true, with dist2 set,
  // when the full sum is strictly below it.
  bool IsWithin(const float* query, const float* candidate, double& dist2) const {
    const double limit = GetMaxDist2();
    double sum = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
      const double delta = double(query[axis]) - double(candidate[axis]);
      sum += delta * delta;
      if (sum > limit) return false;
    }
    if (!(sum < limit)) return false;
    dist2 = sum;
    return true;
  }
};

}  // namespace QZChem

#endif
