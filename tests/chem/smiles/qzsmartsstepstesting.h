// Test helpers for the SMARTS parse steps: short builders of expression trees and a query
// molecule assembled atom by atom and bond by bond, as the parser leaves it.
#ifndef QZ_TESTS_CHEM_SMILES_QZSMARTSSTEPSTESTING_H
#define QZ_TESTS_CHEM_SMILES_QZSMARTSSTEPSTESTING_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzexpr.h"
#include "chem/model/qzqmol.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "tests/chem/query/qzexprtesting.h"

namespace QZSmartsStepsTesting {

using namespace QZChem;
using Tree = std::unique_ptr<QZExprBase>;

inline Tree And(Tree left, Tree right) {
  return Tree(new QZAndExpr(left.release(), right.release()));
}
inline Tree Or(Tree left, Tree right) {
  return Tree(new QZOrExpr(left.release(), right.release()));
}
inline Tree Not(Tree operand) {
  return Tree(new QZNotExpr(operand.release()));
}

inline Tree Any() {
  return std::make_unique<QZConstExpr>();
}
inline Tree Element(int z) {
  return std::make_unique<QZElementExpr>(z);
}
inline Tree Aliphatic(int z) {
  return std::make_unique<QZAromElemExpr>(false, z);
}
inline Tree Aromatic(bool aromatic) {
  return std::make_unique<QZAromaticExpr>(aromatic);
}
inline Tree BareH() {
  return std::make_unique<QZHCountExpr>(-1, -1);
}
inline Tree HCount(int low, int high) {
  return std::make_unique<QZHCountExpr>(low, high);
}
inline Tree Mass(int mass) {
  return std::make_unique<QZMassExpr>(mass);
}
inline Tree Charge(int charge) {
  return std::make_unique<QZChargeExpr>(charge);
}
inline Tree Degree(int degree) {
  return std::make_unique<QZDegreeExpr>(degree);
}
inline Tree Connect(int count) {
  return std::make_unique<QZConnectExpr>(count);
}
inline Tree Ring(bool inRing) {
  return std::make_unique<QZRingExpr>(inRing);
}
inline Tree Stereo(int value) {
  return std::make_unique<QZStereoExpr>(value);
}

// The bond primitives as the parser builds them.
inline Tree Single() {
  return And(std::make_unique<QZBondOrderExpr>(1), Aromatic(false));
}
inline Tree Double() {
  return And(std::make_unique<QZBondOrderExpr>(2), Aromatic(false));
}
inline Tree DefaultBond() {
  return std::make_unique<QZDefaultEdgeExpr>();
}
inline Tree Up() {
  return Stereo(2);
}  // '/'
inline Tree Down() {
  return Stereo(1);
}  // '\'
inline Tree UpOrUnknown() {
  return Stereo(6);
}  // '/?'
inline Tree DownOrUnknown() {
  return Stereo(5);
}  // '\?'

inline std::string Describe(const Tree& tree) {
  return QZExprTesting::Describe(tree.get());
}

// Atoms have atomic number 0 as the parser makes them, unless a test says otherwise.
struct Pattern {
  QZQAtomBase* AddAtom(Tree expr, uint32_t atomicNumber = 0) {
    auto* atom = dynamic_cast<QZQAtomBase*>(query.NewAtom(atomicNumber));
    if (expr) atom->SetExpr(*expr);
    atoms.push_back(atom);
    return atom;
  }
  // end < 0 leaves the bond without end atom, as an open ring closure.
  QZQBondBase* AddBond(int begin, int end, Tree expr) {
    auto* bond =
        dynamic_cast<QZQBondBase*>(query.NewBond(atoms[begin], end < 0 ? nullptr : atoms[end], 0));
    if (expr) bond->SetExpr(*expr);
    bonds.push_back(bond);
    return bond;
  }
  std::string AtomExpr(size_t index) const {
    return QZExprTesting::Describe(atoms[index]->GetExpr());
  }
  std::string BondExpr(size_t index) const {
    return QZExprTesting::Describe(bonds[index]->GetExpr());
  }

  QZQueryMolecule query;
  std::vector<QZQAtomBase*> atoms;
  std::vector<QZQBondBase*> bonds;
};

}  // namespace QZSmartsStepsTesting

#endif
