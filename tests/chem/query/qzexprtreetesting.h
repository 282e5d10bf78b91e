// Test helpers that build expression trees in one line (And(Elem(6), Ring(true))), deep chains of
// them without recursion, and recursive leaves over small patterns.
#ifndef QZ_TESTS_CHEM_QUERY_QZEXPRTREETESTING_H
#define QZ_TESTS_CHEM_QUERY_QZEXPRTREETESTING_H

#include <cstdint>
#include <memory>
#include <utility>

#include "chem/match/qzsubsearch.h"
#include "chem/model/qzexpr.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "chem/query/qzexprfused.h"
#include "chem/query/qzexprrecurs.h"
#include "tests/chem/query/qzexprtesting.h"

namespace QZExprTreeTesting {

using namespace QZChem;
using Expr = std::unique_ptr<QZExprBase>;

inline Expr And(Expr left, Expr right) {
  return std::make_unique<QZAndExpr>(left.release(), right.release());
}
inline Expr Or(Expr left, Expr right) {
  return std::make_unique<QZOrExpr>(left.release(), right.release());
}
inline Expr Not(Expr operand) { return std::make_unique<QZNotExpr>(operand.release()); }

template <class Leaf, class... Args>
Expr Make(Args... args) {
  return std::make_unique<Leaf>(args...);
}
inline Expr Elem(int element) { return Make<QZElementExpr>(element); }
inline Expr AromElem(bool aromatic, int element) { return Make<QZAromElemExpr>(aromatic, element); }
inline Expr Arom(bool aromatic) { return Make<QZAromaticExpr>(aromatic); }
inline Expr Ring(bool inRing) { return Make<QZRingExpr>(inRing); }
inline Expr Order(int order) { return Make<QZBondOrderExpr>(order); }
inline Expr Const() { return Make<QZConstExpr>(); }
inline Expr Edge() { return Make<QZDefaultEdgeExpr>(); }

// depth ANDs, each with the previous chain on the left and a fresh leaf from makeLeaf on the
// right: the shape of a long stored query, built without recursion.
template <class MakeLeaf>
Expr LeftChain(uint32_t depth, MakeLeaf makeLeaf) {
  Expr chain = makeLeaf();
  for (uint32_t i = 0; i < depth; ++i) chain = And(std::move(chain), makeLeaf());
  return chain;
}

// A recursive leaf over a two-atom pattern: atom trees first and second, bond tree bond.
inline Expr Recursive(Expr first, Expr second, Expr bond) {
  auto pattern =
      QZExprTesting::MakeQuery({std::move(first), std::move(second)}, {{0, 1, std::move(bond)}});
  return std::make_unique<QZRecursExpr>(std::make_unique<QZSubSearch>(*pattern));
}

}  // namespace QZExprTreeTesting

#endif
