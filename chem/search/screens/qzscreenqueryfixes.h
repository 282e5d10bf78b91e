// What the query-side ring screens read off a query atom or bond: the value its expression fixes.
// The atoms and bonds of a query molecule all are query atoms and bonds, so the ring and path walks
// over the query graph, which hand out plain atoms and bonds, reach their expressions here.
#ifndef QZ_CHEM_SEARCH_SCREENS_QZSCREENQUERYFIXES_H
#define QZ_CHEM_SEARCH_SCREENS_QZSCREENQUERYFIXES_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZExprBase;

// Only for atoms and bonds of a query molecule.
const QZExprBase* QZScreenQueryAtomExpr(const QZAtomBase& atom);
const QZExprBase* QZScreenQueryBondExpr(const QZBondBase& bond);

}  // namespace QZChem

#endif
