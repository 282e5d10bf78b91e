// Questions about the shape of expression trees rather than their value on a target: how many
// nodes a tree has and whether it holds a node of some kind. The walkers descend through AND, OR
// and NOT nodes and into the sub-pattern of a recursive leaf.
#ifndef QZ_CHEM_QUERY_QZEXPRWALKERS_H
#define QZ_CHEM_QUERY_QZEXPRWALKERS_H

#include <cstdint>  // for uint32_t
#include <set>      // for std::set

namespace QZChem {

class QZExprBase;
class QZQMolBase;

// A test on a node of the kind searched for; a node that fails it ends the walk with false.
using QZExprNodeTest = bool (*)(const QZExprBase&);

// Every node counts 1; a recursive leaf adds the node count of its sub-pattern. A missing operand
// (a tree never completed) counts nothing. A count that would pass the largest uint32_t stays
// there instead of wrapping round to a small one.
uint32_t QZExprNodeCount(const QZExprBase& expr);
// The sum over every atom tree and every bond tree of the query; atoms or bonds without a tree
// count nothing.
uint32_t QZQueryNodeCount(const QZQMolBase& query);

// Whether the tree holds a node of the kind (and, with a test, whether the first such node found
// passes it). AND and OR look at their second operand first. Null trees give false.
bool QZExprHasKind(const QZExprBase* expr, uint32_t kind, QZExprNodeTest test = nullptr);
// The same over the trees of the query's atoms (when atoms is set) and then bonds (when bonds is
// set); the first tree that answers true ends the walk.
bool QZQueryHasKind(const QZQMolBase& query, uint32_t kind, bool atoms, bool bonds,
                    QZExprNodeTest test = nullptr);

bool QZExprHasHybridization(const QZExprBase* expr);
// A stereo leaf with a value other than 0 (atom or bond stereo asked for).
bool QZExprHasStereo(const QZExprBase* expr);
// A stereo leaf holding one of the double-bond codes 3, 4, 7 or 8.
bool QZExprHasBondStereo(const QZExprBase* expr);

// Adds the kind of every node reached to kinds; at a recursive leaf the collector continues with
// the leaf's sub-pattern (the two query forms below pass themselves).
using QZQueryKindCollector = uint32_t (*)(const QZQMolBase& query, std::set<uint32_t>& kinds);
void QZExprCollectKinds(const QZExprBase* expr, std::set<uint32_t>& kinds,
                        QZQueryKindCollector collector);
// The kinds of every atom (bond) tree, recursive sub-patterns included; the size of the set.
uint32_t QZQueryCollectAtomKinds(const QZQMolBase& query, std::set<uint32_t>& kinds);
uint32_t QZQueryCollectBondKinds(const QZQMolBase& query, std::set<uint32_t>& kinds);

// Whether the tree asks for an explicit hydrogen atom (a negated element is no such request).
bool QZExprRequiresHydrogen(const QZExprBase* expr);
// Whether the tree asks for a lower bound on the number of hydrogens.
bool QZExprRequiresHCount(const QZExprBase* expr);
bool QZQueryHasExplicitHydrogen(const QZQMolBase& query);
bool QZQueryHasHCountRequirement(const QZQMolBase& query);

// Ring-size leaves of the atom trees then ask for some ring of their size instead of the smallest
// one; sub-patterns and bond trees are left as they are.
void QZClearSizeExprFlags(QZQMolBase& query);

}  // namespace QZChem

#endif
