// A molecule's dimension from its coordinates: counted axes, the 0/2/3 decision with the lone-atom
// exception, NaN read as zero, deleted atoms ignored, and storing the result.
#include "chem/model/qzdimension.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <limits>   // for std::numeric_limits
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom

namespace qzdimension_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZCountCoordinateDimensions;
using QZChem::QZDetermineDimension;
using QZChem::QZMolBase;
using QZChem::QZSetDimensionFromCoords;

struct Xyz {
  float x, y, z;
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// One carbon per point, with the stored dimension set after the coordinates.
std::unique_ptr<QZMolBase> MolAt(const std::vector<Xyz>& points, uint32_t storedDimension) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  for (const Xyz& point : points) {
    QZAtomBase* atom = QZAtomBuilding::AddAtom(*mol, 6);
    const float coords[3] = {point.x, point.y, point.z};
    mol->SetCoords(atom, coords);
  }
  mol->SetDimension(storedDimension);
  return mol;
}

TEST(QZDimension, FromCoordinates) {
  struct Row {
    const char* what;
    std::vector<Xyz> points;
    uint32_t stored;
    uint32_t axes, dimension;
  };
  const Row rows[] = {
      {"no atoms", {}, 3, 0, 0},
      {"two atoms at the origin", {{0, 0, 0}, {0, 0, 0}}, 3, 0, 0},
      {"a lone atom at the origin keeps 3", {{0, 0, 0}}, 3, 0, 3},
      {"a lone atom at the origin keeps 2", {{0, 0, 0}}, 2, 0, 2},
      {"a lone atom off the origin", {{1.5f, 0, 0}}, 3, 1, 2},
      {"atoms on the x axis only", {{0, 0, 0}, {1, 0, 0}, {-2, 0, 0}}, 0, 1, 2},
      {"flat with x and y", {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}, 0, 2, 2},
      {"one non-zero z", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0.25f}}, 0, 1, 3},
      {"every axis", {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, 2, 3, 3},
      {"NaN counts as zero", {{NaN, NaN, NaN}, {0, 0, 0}}, 3, 0, 0},
      {"NaN z on a flat molecule", {{1, 2, NaN}, {0, 1, 0}}, 0, 2, 2},
      {"a lone NaN atom keeps the stored value", {{NaN, NaN, NaN}}, 3, 0, 3},
      {"the smallest float is not zero", {{0, 0, std::numeric_limits<float>::denorm_min()}}, 0, 1,
       3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<QZMolBase> mol = MolAt(row.points, row.stored);
    EXPECT_EQ(row.axes, QZCountCoordinateDimensions(*mol));
    EXPECT_EQ(row.dimension, QZDetermineDimension(*mol));
    EXPECT_EQ(row.stored, mol->GetDimension());
    EXPECT_TRUE(QZSetDimensionFromCoords(*mol));
    EXPECT_EQ(row.dimension, mol->GetDimension());
  }
}

// Only live atoms are read: a deleted atom's z no longer makes the molecule 3D, and a molecule
// reduced to one atom at the origin keeps its stored value.
TEST(QZDimension, DeletedAtomsAreNotRead) {
  std::unique_ptr<QZMolBase> mol = MolAt({{0, 0, 0}, {0, 0, 2}, {1, 0, 0}}, 3);
  ASSERT_EQ(3u, QZDetermineDimension(*mol));
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  ASSERT_EQ(3u, atoms.size());
  ASSERT_TRUE(mol->DeleteAtom(atoms[1]));
  EXPECT_EQ(2u, QZDetermineDimension(*mol));
  EXPECT_EQ(1u, QZCountCoordinateDimensions(*mol));
  ASSERT_TRUE(mol->DeleteAtom(atoms[2]));
  EXPECT_EQ(3u, QZDetermineDimension(*mol));
  EXPECT_EQ(0u, QZCountCoordinateDimensions(*mol));
}

}  // namespace

}  // namespace qzdimension_test
