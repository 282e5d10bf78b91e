// QZNbrs, one hit of the neighbour search (two atoms and their squared distance), and
// QZShortestDistance, the order of hits by distance.
#ifndef QZ_CHEM_PERCEPTION_QZNBRS_H
#define QZ_CHEM_PERCEPTION_QZNBRS_H

#include "foundation/qzitersorted.h"  // for QZSystem::QZElementLess

namespace QZChem {

class QZAtomBase;

// The atoms belong to the molecules searched, which must outlive every hit.
struct QZNbrs {
  // The atom found in the indexed molecule; for pairs inside one molecule the one met first.
  QZAtomBase* atom1;
  // The query atom; null for a query by point.
  QZAtomBase* atom2;
  // Squared distance in square angstroms, in double from the single-precision coordinates; always
  // strictly below the search distance squared.
  double dist2;
};

// True when the first hit is strictly closer; equal distances compare equal, so a stable sort
// keeps their order.
class QZShortestDistance final : public QZSystem::QZElementLess<QZNbrs> {
 public:
  bool operator()(const QZNbrs& first, const QZNbrs& second) const override {
    return first.dist2 < second.dist2;
  }
  QZShortestDistance* CreateCopy() const override { return new QZShortestDistance(*this); }
};

}  // namespace QZChem

#endif
