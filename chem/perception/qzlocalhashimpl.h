// QZLocalHashImpl: the neighbour search over a spatial hash of cubic cells one search distance
// wide, for large molecules; with DoSelfLookup it also collects the close pairs inside the indexed
// molecule while it is built.
#ifndef QZ_CHEM_PERCEPTION_QZLOCALHASHIMPL_H
#define QZ_CHEM_PERCEPTION_QZLOCALHASHIMPL_H

#include <cstdint>  // for int64_t, uint32_t, uint64_t
#include <vector>   // for std::vector

#include "chem/perception/qznearestnbrsimpl.h"  // for QZChem::QZNearestNbrsQueryImpl, QZAtomPoint

namespace QZChem {

class QZMolBase;

// The policies of QZLocalHashImpl.
struct NoSelfLookup {};
struct DoSelfLookup {};

// One node per atom, chained per bucket (2^floor(log2 n) buckets, 2 for one atom), the most
// recently inserted first; a query looks at the 27 cells around its own.
template <class Lookup>
class QZLocalHashImpl final : public QZNearestNbrsQueryImpl {
 public:
  // coords: three finite floats per atom index of mol, copied.
  QZLocalHashImpl(const QZMolBase& mol, const float* coords, double maxdist);
  // The atoms of points (finite coordinates) alone, in that order.
  QZLocalHashImpl(const std::vector<QZAtomPoint>& points, double maxdist);

  // The pairs (earlier atom, later atom, dist2) found while building, handed over to the caller
  // on the first call (none later, and none ever without self lookup).
  QZSystem::QZIterBase<QZNbrs>* TakePairs();

 private:
  struct Node {
    const Node* next;
    QZAtomPoint point;
    uint64_t key;  // the exact key of the point's cell
  };

  // The cell of a point, as indices along x, y and z.
  struct Cell {
    int64_t x, y, z;
  };

  Cell CellOf(const float* xyz) const;
  void CollectNbrs(const float* point, QZAtomBase* query,
                   std::vector<QZNbrs>& hits) const override;
  // Calls visit with every inserted node in the 27 cells around the point's cell.
  template <class Visit>
  void ForEachNodeNear(const float* point, Visit&& visit) const;

  std::vector<Node> nodes_;  // sized once, so the chain pointers stay valid
  std::vector<const Node*> buckets_;
  double inverse_;  // 1 / maxdist: cell indices per angstrom
  uint32_t mask_;   // bucket count - 1
  std::vector<QZNbrs> pairs_;
};

extern template class QZLocalHashImpl<NoSelfLookup>;
extern template class QZLocalHashImpl<DoSelfLookup>;

}  // namespace QZChem

#endif
