// The expression rewrite run on a query after a SMARTS text parsed: a minimum degree for atoms
// with three or more neighbours, then ANDs of two primitives fused into one primitive.
#ifndef QZ_CHEM_SEARCH_QZEXPROPTIMIZE_H
#define QZ_CHEM_SEARCH_QZEXPROPTIMIZE_H

namespace QZChem {

class QZQMolBase;

// Replaces trees only through SetExpr; every atom and bond must carry a tree. Always true.
bool QZOptimizeQueryExpressions(QZQMolBase& query);

}  // namespace QZChem

#endif
