// The tests a screen creator runs before it screens a query: every atom and bond carries an
// expression, and the expressions use only kinds the creator can bound from below.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENQUERYCHECKS_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENQUERYCHECKS_H

#include <cstdint>  // for uint32_t
#include <set>      // for std::set

namespace QZChem {

class QZQMolBase;

// At least one atom, and an expression on every atom and bond.
bool QZQueryHasAllExpressions(const QZQMolBase& query);
// Every kind of every atom tree, operator nodes and the atom trees of recursive sub-patterns
// included, lies in allowed; false for a query without atoms or without any kind collected.
bool QZQueryAtomExprKindsIn(const QZQMolBase& query, const std::set<uint32_t>& allowed);
// Every kind of the query's own bond trees lies in allowed; the query has bonds exactly when some
// kind was collected (a query without bonds passes).
bool QZQueryBondExprKindsIn(const QZQMolBase& query, const std::set<uint32_t>& allowed);

}  // namespace QZChem

#endif
