// Shapes of hexagonal cells on a honeycomb lattice with bond length 1. A large ring is drawn as the
// boundary of such a shape, so that every ring bond is 1 long and every angle 120 degrees. Cells
// are axial pairs (q, r), with cube form (q, r, -q-r); vertices are integer triples whose sum is +1
// or -1. Everything here is integer lattice work; no atoms are involved.
#ifndef QZ_CHEM_DEPICT_QZHEXSHAPE_H
#define QZ_CHEM_DEPICT_QZHEXSHAPE_H

#include <cstdint>  // for int32_t, uint32_t
#include <set>      // for std::set
#include <vector>   // for std::vector

namespace QZChem {

struct QZHexCell {
  int32_t q;
  int32_t r;
  bool operator==(const QZHexCell& other) const { return q == other.q && r == other.r; }
  bool operator<(const QZHexCell& other) const {
    return q != other.q ? q < other.q : r < other.r;
  }
};

struct QZHexVertex {
  int32_t a;
  int32_t b;
  int32_t c;
  int32_t Sum() const { return a + b + c; }
  bool operator==(const QZHexVertex& other) const {
    return a == other.a && b == other.b && c == other.c;
  }
  bool operator<(const QZHexVertex& other) const {
    return a != other.a ? a < other.a : b != other.b ? b < other.b : c < other.c;
  }
};

struct QZHexPoint {
  double x;
  double y;
};

// The plane position of any triple: x = 0.8660254 (a - c), y = b - (a + c) / 2.
QZHexPoint QZHexPlanePosition(const QZHexVertex& vertex);

// The six neighbours of a cell in the fixed order (q+1, r), (q+1, r-1), (q, r-1), (q-1, r),
// (q-1, r+1), (q, r+1).
std::vector<QZHexCell> QZHexNeighbours(const QZHexCell& cell);

class QZHexShape {
 public:
  const std::vector<QZHexCell>& Cells() const { return cells_; }
  const std::vector<QZHexVertex>& DroppedVertices() const { return dropped_; }
  uint32_t Size() const { return static_cast<uint32_t>(cells_.size()); }
  bool Contains(const QZHexCell& cell) const { return cellSet_.count(cell) != 0; }

  // Inserts a cell; one already in the shape is not added again.
  void AddCell(const QZHexCell& cell);
  // Removes a cell, keeping the order of the others.
  void RemoveCell(const QZHexCell& cell);
  // Empties all three members.
  void Clear();

  uint32_t OccupiedNeighbourCount(const QZHexCell& cell) const;
  // The empty cells next to the shape: each cell's neighbours in order, each listed once.
  std::vector<QZHexCell> Frontier() const;
  // The shape's cells (the empty cells) among the three around the vertex; none for a triple that
  // is no vertex.
  std::vector<QZHexCell> CellsAtVertex(const QZHexVertex& vertex) const;
  std::vector<QZHexCell> EmptyCellsAtVertex(const QZHexVertex& vertex) const;
  uint32_t VertexCellCount(const QZHexVertex& vertex) const;

  // The boundary vertices, clockwise (the shape on the right of the walk) from the lower-right
  // vertex of the first cell in cell order that touches no other cell there, dropped vertices left
  // out; empty for an empty shape or a walk that does not close.
  std::vector<QZHexVertex> Boundary() const;
  // The neighbour vertex of a boundary vertex that is not on the boundary: beyond the one cell at
  // the vertex, or between the two; the vertex itself when no or three cells are there.
  QZHexVertex OffBoundaryNeighbour(const QZHexVertex& vertex) const;
  // Leaves out one boundary vertex, so that an odd ring fits: the first whose cell counts with its
  // boundary neighbours are (2, 1, 2), else (1, 2, 1), else none.
  void DropOneVertex();

  // The compact shape whose boundary has n vertices (one dropped for odd n).
  void GrowCompact(uint32_t n);
  // Rows r = 0 .. h-1 of w cells, shifted left by one every second row; odd rows one cell longer,
  // as long, or one shorter. dropVertex applies DropOneVertex at the end.
  void MakeRowsWidening(int32_t w, int32_t h, bool dropVertex);
  void MakeRowsEven(int32_t w, int32_t h, bool dropVertex);
  void MakeRowsNarrowing(int32_t w, int32_t h, bool dropVertex);
  // Cells (q, r) for r = 0 .. h-1 and q = 0 .. w-1.
  void MakeParallelogram(int32_t w, int32_t h, bool dropVertex);

  // Three occupied neighbours, consecutive around the cell: removing it keeps the shape connected
  // and its boundary as long.
  bool IsNotchable(const QZHexCell& cell) const;

  // Equal up to translation and rotation by multiples of 60 degrees; mirror images differ.
  static bool SameShape(const QZHexShape& a, const QZHexShape& b);

 private:
  // oddRowDelta: the number of cells an odd row has more than w (1, 0 or -1).
  void MakeRows(int32_t w, int32_t h, int32_t oddRowDelta, bool dropVertex);

  std::vector<QZHexCell> cells_;  // in the order they were added
  std::set<QZHexCell> cellSet_;
  std::vector<QZHexVertex> dropped_;
};

using QZHexShapeList = std::vector<QZHexShape>;

// The cell count of each vertex.
std::vector<uint32_t> QZVertexCellCounts(const QZHexShape& shape,
                                         const std::vector<QZHexVertex>& vertices);

// The row shapes and parallelograms whose boundary may have n vertices, each made inserted at the
// front of the list; shapes of other boundary lengths are among them.
QZHexShapeList QZHexShapeFamilies(uint32_t n);
// A copy of the shape for each notchable cell (in cell order), with that cell removed and as many
// vertices dropped afresh as the shape had dropped.
QZHexShapeList QZHexShapeVariants(const QZHexShape& shape);
// The variants of every shape of the list, shape by shape.
QZHexShapeList QZNextShapeGeneration(const QZHexShapeList& shapes);
// The shapes in order, each kept only when no shape kept before it is the same shape.
QZHexShapeList QZUniqueShapes(const QZHexShapeList& shapes);

}  // namespace QZChem

#endif
