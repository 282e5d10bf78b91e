// Test helpers for the neighbour search: molecules of carbon atoms at given points, and hits read
// back as sorted (atom index, atom index, dist2) rows that compare independently of hit order.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZNBRSTESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZNBRSTESTING_H

#include <algorithm>  // for std::sort, std::swap
#include <array>      // for std::array
#include <cstdint>    // for int64_t
#include <memory>     // for std::unique_ptr
#include <tuple>      // for std::tuple, std::get
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"   // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"    // for QZChem::QZMolBase
#include "chem/perception/qznbrs.h"  // for QZChem::QZNbrs
#include "foundation/qziter.h"       // for QZSystem::QZIterBase

namespace QZNbrsTesting {

using Point = std::array<float, 3>;

// One carbon atom per point, atom i at point i.
inline std::vector<QZChem::QZAtomBase*> Place(QZChem::QZMolBase& mol,
                                              const std::vector<Point>& points) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (const Point& point : points) {
    QZChem::QZAtomBase* atom = mol.NewAtom(6);
    mol.SetCoords(atom, point.data());
    atoms.push_back(atom);
  }
  return atoms;
}

// (index of atom1, index of atom2 or -1 for null, dist2).
using Row = std::tuple<int64_t, int64_t, double>;

inline int64_t IndexOf(const QZChem::QZAtomBase* atom) {
  return atom ? static_cast<int64_t>(atom->GetIdx()) : -1;
}

// The hits in iteration order; the iterator is destroyed.
inline std::vector<Row> Rows(QZSystem::QZIterBase<QZChem::QZNbrs>* iter) {
  std::unique_ptr<QZSystem::QZIterBase<QZChem::QZNbrs>> owned(iter);
  std::vector<Row> rows;
  for (; owned && owned->IsValid(); ++*owned) {
    const QZChem::QZNbrs& hit = *owned->Current();
    rows.emplace_back(IndexOf(hit.atom1), IndexOf(hit.atom2), hit.dist2);
  }
  return rows;
}

inline std::vector<Row> Sorted(std::vector<Row> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Pairs inside one molecule with the smaller index first, sorted: the order and orientation that
// the strategies may differ in are gone.
inline std::vector<Row> UnorderedPairs(QZSystem::QZIterBase<QZChem::QZNbrs>* iter) {
  std::vector<Row> rows = Rows(iter);
  for (Row& row : rows) {
    if (std::get<0>(row) > std::get<1>(row)) std::swap(std::get<0>(row), std::get<1>(row));
  }
  return Sorted(std::move(rows));
}

// The squared distance as the search defines it: double differences of the floats, x then y then
// z.
inline double Dist2(const Point& a, const Point& b) {
  double sum = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double delta = double(a[axis]) - double(b[axis]);
    sum += delta * delta;
  }
  return sum;
}

}  // namespace QZNbrsTesting

#endif
