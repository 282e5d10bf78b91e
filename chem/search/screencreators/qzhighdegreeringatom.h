// QZHighDegreeRingAtom: the atom predicate of the bridged-ring tests, a ring atom with at least
// five non-hydrogen neighbours.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZHIGHDEGREERINGATOM_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZHIGHDEGREERINGATOM_H

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZHighDegreeRingAtom final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  // Ring membership is asked first, so the neighbour count is only taken for ring atoms.
  bool operator()(const QZAtomBase& atom) const override {
    return atom.IsInRing() && atom.GetHvyDegree() > 4;
  }
  QZHighDegreeRingAtom* CreateCopy() const override { return new QZHighDegreeRingAtom(*this); }
};

}  // namespace QZChem

#endif
