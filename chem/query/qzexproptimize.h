// The expression rewrite run on a query after a SMARTS text parsed: a minimum degree for atoms
// with three or more neighbours, then ANDs of two primitives fused into one primitive.
#ifndef QZ_CHEM_QUERY_QZEXPROPTIMIZE_H
#define QZ_CHEM_QUERY_QZEXPROPTIMIZE_H

#include <memory>  // for std::unique_ptr

namespace QZChem {

class QZExprBase;
class QZQMolBase;

using QZQueryFuse = std::unique_ptr<QZExprBase> (*)(const QZExprBase& expr);

// Replaces trees only through SetExpr; every atom and bond must carry a tree. Always true.
bool QZOptimizeQueryExpressions(QZQMolBase& query);

// The steps both passes share: every atom with n >= 3 neighbours and no minimum-degree leaf
// anywhere in its tree gets AND(tree, minimum degree n); every atom (bond) tree of more than one
// node is fused and replaced when that made it smaller.
void QZAddMinimumDegrees(QZQMolBase& query);
void QZFuseQueryTrees(QZQMolBase& query, QZQueryFuse atomFuse, QZQueryFuse bondFuse);

}  // namespace QZChem

#endif
