// Shapes of hexagonal cells: the boundary walk, the dropped vertex of odd rings, the compact and row
// shapes, notches, and sameness under rotation but not mirroring.
#include <gtest/gtest.h>

#include <set>     // for std::set
#include <vector>  // for std::vector

#include "chem/depict/qzhexshape.h"  // for QZChem::QZHexShape

namespace qzhexshape_test {

namespace {

using QZChem::QZHexCell;
using QZChem::QZHexShape;
using QZChem::QZHexVertex;

QZHexShape ShapeOf(const std::vector<QZHexCell>& cells) {
  QZHexShape shape;
  for (const QZHexCell& cell : cells) shape.AddCell(cell);
  return shape;
}

double Distance(const QZHexVertex& a, const QZHexVertex& b) {
  const QZChem::QZHexPoint p = QZChem::QZHexPlanePosition(a);
  const QZChem::QZHexPoint q = QZChem::QZHexPlanePosition(b);
  return std::hypot(p.x - q.x, p.y - q.y);
}

// The signed area of the boundary polygon: negative for a clockwise walk.
double SignedArea(const std::vector<QZHexVertex>& boundary) {
  double area = 0.0;
  for (size_t i = 0; i < boundary.size(); ++i) {
    const QZChem::QZHexPoint p = QZChem::QZHexPlanePosition(boundary[i]);
    const QZChem::QZHexPoint q = QZChem::QZHexPlanePosition(boundary[(i + 1) % boundary.size()]);
    area += p.x * q.y - q.x * p.y;
  }
  return area / 2.0;
}

TEST(QZHexShape, CompactShapeForTen) {
  QZHexShape shape;
  shape.GrowCompact(10);
  EXPECT_EQ(shape.Cells(), (std::vector<QZHexCell>{{0, 0}, {1, 0}}));
  const std::vector<QZHexVertex> boundary = shape.Boundary();
  ASSERT_EQ(boundary.size(), 10u);
  EXPECT_EQ(boundary.front(), (QZHexVertex{2, 0, -1}));
  // Every step is one bond long, the walk is clockwise, and no vertex comes twice.
  for (size_t i = 0; i < boundary.size(); ++i) {
    EXPECT_NEAR(Distance(boundary[i], boundary[(i + 1) % 10]), 1.0, 1e-6) << i;
  }
  EXPECT_LT(SignedArea(boundary), 0.0);
  EXPECT_EQ(std::set<QZHexVertex>(boundary.begin(), boundary.end()).size(), 10u);
  // Two cells of area 3 * sqrt(3) / 2 each.
  EXPECT_NEAR(SignedArea(boundary), -3.0 * std::sqrt(3.0), 1e-5);
}

TEST(QZHexShape, ElevenAtomsGrowToTwelveAndDropOne) {
  QZHexShape shape;
  shape.GrowCompact(11);
  EXPECT_EQ(shape.Cells(), (std::vector<QZHexCell>{{0, 0}, {1, 0}, {1, -1}}));
  ASSERT_EQ(shape.DroppedVertices().size(), 1u);
  const std::vector<QZHexVertex> boundary = shape.Boundary();
  EXPECT_EQ(boundary.size(), 11u);
  // The two boundary neighbours of the dropped vertex are now consecutive, sqrt(3) apart.
  size_t longSteps = 0;
  for (size_t i = 0; i < boundary.size(); ++i) {
    const double d = Distance(boundary[i], boundary[(i + 1) % boundary.size()]);
    if (d > 1.5) {
      EXPECT_NEAR(d, std::sqrt(3.0), 1e-5);
      ++longSteps;
    }
  }
  EXPECT_EQ(longSteps, 1u);
}

TEST(QZHexShape, BoundaryLengths) {
  const struct {
    const char* what;
    std::vector<QZHexCell> cells;
    size_t vertices;
  } rows[] = {
      {"empty", {}, 0},
      {"one cell", {{0, 0}}, 6},
      {"two cells", {{0, 0}, {1, 0}}, 10},
      {"three around a vertex", {{0, 0}, {1, 0}, {1, -1}}, 12},
      {"three in a row", {{0, 0}, {1, 0}, {2, 0}}, 14},
      {"ring of six around a hole", {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}, 18},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const QZHexShape shape = ShapeOf(row.cells);
    EXPECT_EQ(shape.Boundary().size(), row.vertices);
  }
}

TEST(QZHexShape, VertexCellsAndOffBoundaryNeighbour) {
  const QZHexShape shape = ShapeOf({{0, 0}, {1, 0}});
  EXPECT_EQ(shape.VertexCellCount({1, 0, 0}), 2u);   // shared by both cells
  EXPECT_EQ(shape.VertexCellCount({0, 1, 0}), 1u);   // top of (0, 0)
  EXPECT_EQ(shape.VertexCellCount({5, 5, 5}), 0u);   // no vertex
  EXPECT_TRUE(shape.CellsAtVertex({1, 1, 1}).empty());
  EXPECT_EQ(shape.EmptyCellsAtVertex({1, 0, 0}), (std::vector<QZHexCell>{{1, -1}}));
  // One cell: the vertex beyond it, outside at distance 1.
  const QZHexVertex out = shape.OffBoundaryNeighbour({0, 1, 0});
  EXPECT_EQ(out, (QZHexVertex{-1, 1, -1}));
  EXPECT_NEAR(Distance(out, {0, 1, 0}), 1.0, 1e-6);
  EXPECT_EQ(shape.VertexCellCount(out), 0u);
  // Two cells: the other end of their shared edge, inside.
  const QZHexVertex in = shape.OffBoundaryNeighbour({1, 0, 0});
  EXPECT_EQ(in, (QZHexVertex{0, 0, -1}));
  EXPECT_EQ(shape.VertexCellCount(in), 2u);
  EXPECT_EQ(shape.OffBoundaryNeighbour({5, 5, 5}), (QZHexVertex{5, 5, 5}));
}

TEST(QZHexShape, DropOneVertexWithoutPatternChangesNothing) {
  QZHexShape shape = ShapeOf({{0, 0}});  // all six counts 1
  shape.DropOneVertex();
  EXPECT_TRUE(shape.DroppedVertices().empty());
  EXPECT_EQ(shape.Boundary().size(), 6u);
}

TEST(QZHexShape, RowShapes) {
  const struct {
    const char* what;
    void (QZHexShape::*make)(int32_t, int32_t, bool);
    std::vector<QZHexCell> cells;
  } rows[] = {
      {"widening", &QZHexShape::MakeRowsWidening, {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 2}, {0, 2}}},
      {"even", &QZHexShape::MakeRowsEven, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 2}, {0, 2}}},
      {"narrowing", &QZHexShape::MakeRowsNarrowing, {{0, 0}, {1, 0}, {0, 1}, {-1, 2}, {0, 2}}},
      {"parallelogram", &QZHexShape::MakeParallelogram, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZHexShape shape;
    (shape.*row.make)(2, 3, false);
    EXPECT_EQ(shape.Cells(), row.cells);
  }
}

TEST(QZHexShape, RotationIsTheSameShapeMirrorIsNot) {
  // An L of four cells; its 60-degree turn (q, r) -> (q + r, -q), moved; its mirror (q, r) -> (r, q).
  const std::vector<QZHexCell> l = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
  std::vector<QZHexCell> turned;
  std::vector<QZHexCell> mirrored;
  for (const QZHexCell& c : l) {
    turned.push_back({c.q + c.r + 5, -c.q - 3});
    mirrored.push_back({c.r, c.q});
  }
  EXPECT_TRUE(QZHexShape::SameShape(ShapeOf(l), ShapeOf(turned)));
  EXPECT_FALSE(QZHexShape::SameShape(ShapeOf(l), ShapeOf(mirrored)));
  // A straight row is its own mirror image.
  EXPECT_TRUE(QZHexShape::SameShape(ShapeOf({{0, 0}, {1, 0}}), ShapeOf({{0, 0}, {0, 1}})));
  EXPECT_FALSE(QZHexShape::SameShape(ShapeOf({{0, 0}}), ShapeOf({{0, 0}, {1, 0}})));
  EXPECT_TRUE(QZHexShape::SameShape(QZHexShape(), QZHexShape()));
  const QZChem::QZHexShapeList unique = QZChem::QZUniqueShapes(
      {ShapeOf(l), ShapeOf(turned), ShapeOf(mirrored), ShapeOf(l)});
  EXPECT_EQ(unique.size(), 2u);
}

TEST(QZHexShape, NotchesAndVariants) {
  // Three cells around a vertex: every cell has two neighbours, so none can be notched.
  const QZHexShape triangle = ShapeOf({{0, 0}, {1, 0}, {1, -1}});
  EXPECT_TRUE(QZChem::QZHexShapeVariants(triangle).empty());
  // Four cells in a rhombus plus the cell filling its notch: removing a notchable cell keeps the
  // boundary length.
  const QZHexShape block = ShapeOf({{0, 0}, {1, 0}, {0, 1}, {1, -1}});
  const std::vector<QZHexCell> cells = block.Cells();
  for (const QZHexCell& cell : cells) {
    if (!block.IsNotchable(cell)) continue;
    QZHexShape notched = block;
    notched.RemoveCell(cell);
    EXPECT_EQ(notched.Boundary().size(), block.Boundary().size());
  }
  for (const QZHexShape& variant : QZChem::QZHexShapeVariants(block)) {
    EXPECT_EQ(variant.Size(), block.Size() - 1);
    EXPECT_EQ(variant.Boundary().size(), block.Boundary().size());
  }
}

TEST(QZHexShape, FamiliesGiveBoundariesOfTheRingSize) {
  for (uint32_t n : {9u, 12u, 14u, 18u, 22u, 30u, 31u, 64u}) {
    SCOPED_TRACE(n);
    size_t fitting = 0;
    for (const QZHexShape& shape : QZChem::QZHexShapeFamilies(n)) {
      if (shape.Boundary().size() == n) ++fitting;
    }
    QZHexShape compact;
    compact.GrowCompact(n);
    if (n >= 10) {
      EXPECT_EQ(compact.Boundary().size(), n);
    }
    if (n >= 14) {
      EXPECT_GT(fitting, 0u);
    }
  }
  EXPECT_TRUE(QZChem::QZHexShapeFamilies(8).empty());
}

}  // namespace

}  // namespace qzhexshape_test
