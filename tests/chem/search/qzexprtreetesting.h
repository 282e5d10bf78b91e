// Test helpers that build expression trees in one line (And(Elem(6), Ring(true))), deep chains of
// them, and small query molecules whose atoms and bonds carry given trees.
#ifndef QZ_TESTS_CHEM_SEARCH_QZEXPRTREETESTING_H
#define QZ_TESTS_CHEM_SEARCH_QZEXPRTREETESTING_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "chem/model/qzqatom.h"
#include "chem/model/qzqbond.h"
#include "chem/model/qzqmol.h"
#include "chem/search/qzexpr.h"
#include "chem/search/qzexpratom.h"
#include "chem/search/qzexprbond.h"
#include "chem/search/qzexprfused.h"
#include "tests/chem/model/qzmoltesting.h"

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

// A vector of move-only items, which a braced list cannot give: List(Elem(6), Elem(8)).
template <class First, class... Rest>
std::vector<First> List(First first, Rest... rest) {
  std::vector<First> list;
  list.push_back(std::move(first));
  (list.push_back(std::move(rest)), ...);
  return list;
}

// A query whose atoms carry the given trees (null leaves an atom without one); each bond
// {begin, end} carries its tree in the same way.
struct QueryBond {
  uint32_t begin;
  uint32_t end;
  Expr expr;
};

inline std::unique_ptr<QZQueryMolecule> MakeQuery(std::vector<Expr> atomExprs,
                                                  std::vector<QueryBond> bonds = {}) {
  auto query = std::make_unique<QZQueryMolecule>();
  std::vector<QZAtomBase*> atoms;
  for (const Expr& expr : atomExprs) {
    atoms.push_back(query->NewAtom(0u));
    if (expr) dynamic_cast<QZQAtomBase&>(*atoms.back()).SetExpr(*expr);
  }
  for (const QueryBond& bond : bonds) {
    QZBondBase* made = query->NewBond(atoms.at(bond.begin), atoms.at(bond.end), 0u);
    if (bond.expr) dynamic_cast<QZQBondBase&>(*made).SetExpr(*bond.expr);
  }
  return query;
}

inline const QZExprBase* AtomExpr(const QZQMolBase& query, size_t index) {
  return QZMolTesting::Collect(query.GetQAtoms()).at(index)->GetExpr();
}
inline const QZExprBase* BondExpr(const QZQMolBase& query, size_t index) {
  return QZMolTesting::Collect(query.GetQBonds()).at(index)->GetExpr();
}

}  // namespace QZExprTreeTesting

#endif
