// QZScreenKindCounts: how many atoms of each of a few kinds (carbon, nitrogen, oxygen, sulphur,
// phosphorus, a halogen, on a ring, aromatic) an atom has among its neighbours, four bits a kind,
// so that a shape walk turns away an atom that lacks the neighbours a step needs in one test,
// before it tries its neighbours one by one (qzscreentreeshapes.h).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENNEIGHBOURKINDS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENNEIGHBOURKINDS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenshapetext.h"  // for QZChem::QZScreenShapeAtom

namespace QZChem {

class QZScreenPathGraph;

// Each count is held at 7, where the test below stays exact: a count of 7 stands for 7 or more.
using QZScreenKindCounts = uint32_t;

// One of each kind that every atom the shape atom admits is of; one of each kind the atom is of.
QZScreenKindCounts QZScreenKindsOf(const QZScreenShapeAtom& atom);
QZScreenKindCounts QZScreenKindsOf(const QZScreenAtomFacts& atom);
QZScreenKindCounts QZScreenAddKinds(QZScreenKindCounts a, QZScreenKindCounts b);

// Whether have holds at least need of every kind. The high bit of each four is set in have and
// subtracting need borrows from it only where need is the larger, never from the next four.
inline bool QZScreenHasKinds(QZScreenKindCounts have, QZScreenKindCounts need) {
  constexpr uint32_t Highs = 0x88888888u;
  return (((have | Highs) - need) & Highs) == Highs;
}

// The kinds of each atom's neighbours in a molecule's graph, by atom index.
std::vector<QZScreenKindCounts> QZScreenCountNeighbourKinds(const QZScreenPathGraph& molecule);

}  // namespace QZChem

#endif
