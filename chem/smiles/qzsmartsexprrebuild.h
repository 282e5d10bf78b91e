// Rewriting match-expression trees for the SMARTS parse steps: the operator nodes have no mutators,
// so a step that rewrites a tree rebuilds it with some of its leaves replaced.
#ifndef QZ_CHEM_SMILES_QZSMARTSEXPRREBUILD_H
#define QZ_CHEM_SMILES_QZSMARTSEXPRREBUILD_H

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr

namespace QZChem {

class QZExprBase;

// Gives the replacement of a leaf, or null to keep a copy of it.
using QZSmartsLeafReplacer = std::function<std::unique_ptr<QZExprBase>(const QZExprBase& leaf)>;

// A new tree of the same shape as expr in which every leaf is the replacer's answer or a copy.
// Walks with an explicit stack, so long machine-written conjunctions cost no call depth; a
// missing operand stays missing. A null expr gives null.
std::unique_ptr<QZExprBase> QZSmartsRebuildExpr(const QZExprBase* expr,
                                                const QZSmartsLeafReplacer& replace);

}  // namespace QZChem

#endif
