// Test helpers for the 2D depiction layout: molecules from SMILES, atoms by index, and distances
// and angles of their 2D coordinates.
#ifndef QZ_TESTS_CHEM_DEPICT_QZDEPICTTESTING_H
#define QZ_TESTS_CHEM_DEPICT_QZDEPICTTESTING_H

#include <gtest/gtest.h>

#include <cmath>   // for std::atan2, std::hypot
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZDepictTesting {

constexpr double kDegree = 3.141592653589793 / 180.0;

inline std::unique_ptr<QZChem::QZGraphMolecule> FromSmiles(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, options)) << smiles;
  return mol;
}

inline QZChem::QZAtomBase* AtomAt(const QZChem::QZMolBase& mol, uint32_t idx) {
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() == idx) return atom.operator->();
  }
  return nullptr;
}

struct Point {
  double x;
  double y;
  double z;
};

inline Point PointOf(const QZChem::QZMolBase& mol, uint32_t idx) {
  double xyz[3];
  mol.GetCoords(AtomAt(mol, idx), xyz);
  return {xyz[0], xyz[1], xyz[2]};
}

inline void SetPoint(QZChem::QZMolBase& mol, uint32_t idx, double x, double y, double z = 0.0) {
  const double xyz[3] = {x, y, z};
  mol.SetCoords(AtomAt(mol, idx), xyz);
}

inline double Distance(const QZChem::QZMolBase& mol, uint32_t a, uint32_t b) {
  const Point p = PointOf(mol, a);
  const Point q = PointOf(mol, b);
  return std::hypot(p.x - q.x, p.y - q.y);
}

// The direction from a to b in degrees, in (-180, 180].
inline double DirectionOf(const QZChem::QZMolBase& mol, uint32_t a, uint32_t b) {
  const Point p = PointOf(mol, a);
  const Point q = PointOf(mol, b);
  return std::atan2(q.y - p.y, q.x - p.x) / kDegree;
}

// The angle a-centre-b in degrees, in [0, 180].
inline double AngleAt(const QZChem::QZMolBase& mol, uint32_t a, uint32_t centre, uint32_t b) {
  double turn = std::fabs(DirectionOf(mol, centre, a) - DirectionOf(mol, centre, b));
  return turn > 180.0 ? 360.0 - turn : turn;
}

// The signed turn in degrees from the direction a->b to b->c (positive: to the left).
inline double TurnAt(const QZChem::QZMolBase& mol, uint32_t a, uint32_t b, uint32_t c) {
  double turn = DirectionOf(mol, b, c) - DirectionOf(mol, a, b);
  while (turn > 180.0) turn -= 360.0;
  while (turn <= -180.0) turn += 360.0;
  return turn;
}

}  // namespace QZDepictTesting

#endif
