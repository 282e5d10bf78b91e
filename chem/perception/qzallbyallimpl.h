// QZAllByAllImpl: the neighbour search that tests every indexed atom, for small molecules.
#ifndef QZ_CHEM_PERCEPTION_QZALLBYALLIMPL_H
#define QZ_CHEM_PERCEPTION_QZALLBYALLIMPL_H

#include <vector>  // for std::vector

#include "chem/perception/qznearestnbrsimpl.h"  // for QZChem::QZNearestNbrsQueryImpl, QZAtomPoint

namespace QZChem {

class QZMolBase;

// Keeps the atoms of the molecule in its atom order with their coordinates; hits come in that
// order.
class QZAllByAllImpl final : public QZNearestNbrsQueryImpl {
 public:
  // coords: three finite floats per atom index of mol, copied.
  QZAllByAllImpl(const QZMolBase& mol, const float* coords, double maxdist);

  // Every pair (p, q, dist2) closer than maxdist with p before q in atom order; the caller owns
  // the result.
  QZSystem::QZIterBase<QZNbrs>* GetPairs() const;

 private:
  void CollectNbrs(const float* point, QZAtomBase* query,
                   std::vector<QZNbrs>& hits) const override;

  std::vector<QZAtomPoint> points_;
};

}  // namespace QZChem

#endif
