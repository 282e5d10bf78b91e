// Rebuilding match-expression trees: the operator nodes have no mutators, so a step that rewrites a
// tree (the SMARTS parse steps) rebuilds it with some of its leaves replaced, and the deep copy of
// an operator node is the same walk with every leaf copied.
#ifndef QZ_CHEM_MODEL_QZEXPRREBUILD_H
#define QZ_CHEM_MODEL_QZEXPRREBUILD_H

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr

namespace QZChem {

class QZExprBase;

// Gives the replacement of a leaf, or null to keep a copy of it. An empty replacer copies every
// leaf.
using QZExprLeafReplacer = std::function<std::unique_ptr<QZExprBase>(const QZExprBase& leaf)>;

// A new tree of the same shape as expr in which every leaf is the replacer's answer or a copy.
// Walks with an explicit stack, so long machine-written conjunctions cost no call depth; a
// missing operand stays missing. A null expr gives null.
// On allocation failure the partial copies are destroyed on the way out.
std::unique_ptr<QZExprBase> QZRebuildExpr(const QZExprBase* expr,
                                          const QZExprLeafReplacer& replace);

}  // namespace QZChem

#endif
