// QZZCoordSortImpl: the neighbour search over the atoms sorted by z, for medium-sized molecules.
#ifndef QZ_CHEM_PERCEPTION_QZZCOORDSORTIMPL_H
#define QZ_CHEM_PERCEPTION_QZZCOORDSORTIMPL_H

#include <vector>  // for std::vector

#include "chem/perception/qznearestnbrsimpl.h"  // for QZChem::QZNearestNbrsQueryImpl, QZAtomPoint

namespace QZChem {

class QZMolBase;

// Keeps the atoms with their coordinates sorted stably by ascending z (equal z in atom order) and
// scans only the slab of z within maxdist of a query. Hits of one query come in descending z down
// to and including the first record found in the slab, then in ascending z above it.
class QZZCoordSortImpl final : public QZNearestNbrsQueryImpl {
 public:
  // coords: three finite floats per atom index of mol, copied.
  QZZCoordSortImpl(const QZMolBase& mol, const float* coords, double maxdist);

  // Every pair (p, q, dist2) closer than maxdist with p before q in the z order; the caller owns
  // the result.
  QZSystem::QZIterBase<QZNbrs>* GetPairs() const;

 private:
  void CollectNbrs(const float* point, QZAtomBase* query,
                   std::vector<QZNbrs>& hits) const override;

  std::vector<QZAtomPoint> sorted_;
  double maxdist_;
};

}  // namespace QZChem

#endif
