// What the query-side screens read off a query atom or bond: the value its expression fixes, and
// the preparation that writes the fixed element and order onto the query graph, whose own atoms
// and bonds the counters and certain pattern matches read. The atoms and bonds of a query molecule
// all are query atoms and bonds, so the ring and path walks over the query graph, which hand out
// plain atoms and bonds, reach their expressions here.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYFIXES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYFIXES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZExprBase;
class QZQMolBase;

// Only for atoms and bonds of a query molecule.
const QZExprBase* QZScreenQueryAtomExpr(const QZAtomBase& atom);
const QZExprBase* QZScreenQueryBondExpr(const QZBondBase& bond);

// The element the query atom's expression fixes; 0 when it fixes none (or fixes element 0).
int QZScreenQueryFixedElement(const QZAtomBase& atom);
// Whether the query bond's expression fixes the order.
bool QZScreenQueryFixesOrder(const QZBondBase& bond, uint32_t order);

// Whether the expression fixes the bond order to order, or the aromatic flag to aromatic.
bool QZScreenExprFixesOrder(const QZExprBase* expr, uint32_t order);
bool QZScreenExprFixesAromaticity(const QZExprBase* expr, bool aromatic);

// Every atom whose expression certainly fixes an element gets that atomic number, every bond whose
// expression certainly fixes an order gets that order; atoms and bonds left open get 0, whatever
// they held before.
void QZScreenSetFixedElementsAndOrders(QZQMolBase& query);

}  // namespace QZChem

#endif
