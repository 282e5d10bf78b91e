// Fusion of expression trees: bottom-up through AND nodes, an AND of two leaves becomes the one
// fused leaf that a variant's rules name. One shape serves every variant; a variant is its rule
// table and its handling of NOT. Private to the optimiser passes.
#ifndef QZ_CHEM_QUERY_QZEXPRFUSE_H
#define QZ_CHEM_QUERY_QZEXPRFUSE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

namespace QZChem {

class QZExprBase;

using QZFusedExpr = std::unique_ptr<QZExprBase>;

// A rule's kind that any leaf satisfies.
constexpr uint32_t QZFuseAnyKind = 0;

// An AND of a leaf of kind `first` and a leaf of kind `second` (in either order unless `ordered`,
// which demands first on the left) becomes make(first leaf, second leaf); a null result means the
// rule does not apply after all (a condition on the leaves' values failed).
struct QZFuseRule {
  uint32_t first;
  uint32_t second;
  bool ordered;
  QZFusedExpr (*make)(const QZExprBase& first, const QZExprBase& second);
};

struct QZFuseVariant {
  const QZFuseRule* rules;  // tried in order, the first that applies wins
  size_t ruleCount;
  // The replacement of a NOT of this single leaf, or null; a null function leaves every NOT alone.
  QZFusedExpr (*negateLeaf)(const QZExprBase& leaf);
  // Whether a NOT of a larger tree is fused below it (kept as a NOT of the smaller tree).
  bool fuseUnderNot;
};

// The tree fused by the variant, or null when the shape has nothing for it (a leaf, an OR, a
// recursive leaf, a NOT the variant leaves alone). An AND always gives a tree, which has as many
// nodes as expr when nothing fused. Nothing below an OR or inside a recursive pattern is looked
// at. Works without recursion, in time linear in the tree.
QZFusedExpr QZFuseExpr(const QZExprBase& expr, const QZFuseVariant& variant);

// The variants of the pass after a SMARTS parse, for atom trees and for bond trees.
QZFusedExpr QZFuseAtomExpr(const QZExprBase& expr);
QZFusedExpr QZFuseBondExpr(const QZExprBase& expr);
// The variants of the screen pass, which leave every NOT alone.
QZFusedExpr QZFuseAtomExprForScreen(const QZExprBase& expr);
QZFusedExpr QZFuseBondExprForScreen(const QZExprBase& expr);

}  // namespace QZChem

#endif
