// The lists of candidate shapes: the row-shape families for a ring size, the variants one notch
// away, and the removal of shapes that are rotations of one another.
#include <cstddef>  // for size_t
#include <utility>  // for std::move

#include "chem/depict/qzhexshape.h"

namespace QZChem {

namespace {

// Builds candidate shapes for a ring size and derives further ones from them. Regular row shapes
// are the starting point, removing one notchable cell at a time gives the next generation, and a
// pairwise comparison drops repeats. The generating steps leave repeats in, so that comparison is
// a separate pass.
enum class RowKind { Widening, Even, Narrowing, Parallelogram };

void AddFront(QZHexShapeList& list, RowKind kind, int32_t w, int32_t h, bool odd) {
  QZHexShape shape;
  switch (kind) {
    case RowKind::Widening:
      shape.MakeRowsWidening(w, h, odd);
      break;
    case RowKind::Even:
      shape.MakeRowsEven(w, h, odd);
      break;
    case RowKind::Narrowing:
      shape.MakeRowsNarrowing(w, h, odd);
      break;
    case RowKind::Parallelogram:
      shape.MakeParallelogram(w, h, odd);
      break;
  }
  list.insert(list.begin(), shape);
}

}  // namespace

QZHexShapeList QZHexShapeFamilies(uint32_t n) {
  QZHexShapeList list;
  const bool odd = n % 2 == 1;
  // A closed walk on the honeycomb has an even number of vertices, so odd n is rounded up and each
  // shape drops one: n = 23 gives m = 24.
  const int32_t m = static_cast<int32_t>(odd ? n + 1 : n);
  if (m % 4 == 0) {
    if (m < 12) return list;
    // i + j stays at m / 4: for m = 24 the pair (1, 5) adds nothing and (2, 4) adds two shapes.
    for (int32_t i = 1, j = m / 4 - 1; i < m / 8; ++i, --j) {
      if (j % 2 == 0 && i > 1) AddFront(list, RowKind::Widening, i, j, odd);
      if (i % 2 == 0 && j > 1) AddFront(list, RowKind::Widening, j, i, odd);
    }
    return list;
  }
  const int32_t m2 = m + 2;
  // A w by h parallelogram has 4(w + h) - 2 boundary vertices, so i + j stays at m2 / 4: n = 14
  // gives (1, 3) and (2, 2).
  for (int32_t i = 1, j = m2 / 4 - 1; i <= m2 / 8; ++i, --j) {
    AddFront(list, RowKind::Parallelogram, i, j, odd);
    if (i > 1 && j > 1) {
      AddFront(list, RowKind::Even, i, j, odd);
      AddFront(list, RowKind::Even, j, i, odd);
    }
    if (j % 2 == 1) AddFront(list, RowKind::Widening, i, j, odd);
    if (i % 2 == 1) AddFront(list, RowKind::Widening, j, i, odd);
    if (i > 2 && j % 2 == 1) AddFront(list, RowKind::Narrowing, i, j, odd);
    if (j > 2 && i % 2 == 1) AddFront(list, RowKind::Narrowing, j, i, odd);
  }
  return list;
}

QZHexShapeList QZHexShapeVariants(const QZHexShape& shape) {
  QZHexShapeList variants;
  const size_t drops = shape.DroppedVertices().size();
  for (const QZHexCell& cell : shape.Cells()) {
    if (!shape.IsNotchable(cell)) continue;
    QZHexShape variant;
    for (const QZHexCell& kept : shape.Cells()) {
      if (!(kept == cell)) variant.AddCell(kept);
    }
    // The notch changes the boundary and the rebuilt copy has nothing dropped yet, so vertices are
    // chosen again.
    for (size_t d = 0; d < drops; ++d) variant.DropOneVertex();
    variants.push_back(variant);
  }
  return variants;
}

QZHexShapeList QZNextShapeGeneration(const QZHexShapeList& shapes) {
  QZHexShapeList next;
  for (const QZHexShape& shape : shapes) {
    for (QZHexShape& variant : QZHexShapeVariants(shape)) next.push_back(std::move(variant));
  }
  return next;
}

QZHexShapeList QZUniqueShapes(const QZHexShapeList& shapes) {
  QZHexShapeList kept;
  for (const QZHexShape& shape : shapes) {
    bool seen = false;
    // The earliest of equal shapes survives, so input order decides which cell order is kept.
    for (const QZHexShape& earlier : kept) {
      if (QZHexShape::SameShape(earlier, shape)) {
        seen = true;
        break;
      }
    }
    if (!seen) kept.push_back(shape);
  }
  return kept;
}

}  // namespace QZChem
