/*
 * Builds shapes out of cells of a hexagonal grid and walks round them to list their outline
 * vertices. A cell is a pair q, r that CubeOf extends to three numbers with sum 0; a vertex is a
 * triple with sum 1 or -1, so one unit on one coordinate leads from either to the other. The
 * methods that make a whole shape start with Clear, add cells, and may end in DropOneVertex, which
 * marks a vertex for Boundary to leave out. The order in which cells were added steers Boundary's
 * start and the ties in GrowCompact.
 */
#include "chem/depict/qzhexshape.h"

#include <algorithm>  // for std::find, std::min
#include <cstdlib>    // for std::abs
#include <utility>    // for std::pair

namespace QZChem {

namespace {

// The offsets of a cell's six vertices from its cube form, clockwise from the top one (y up).
constexpr QZHexVertex kClockwiseCorners[6] = {{0, 1, 0}, {0, 0, -1}, {1, 0, 0},
                                              {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}};

QZHexVertex CubeOf(const QZHexCell& cell) { return {cell.q, cell.r, -cell.q - cell.r}; }

QZHexVertex Minus(const QZHexVertex& x, const QZHexVertex& y) {
  return {x.a - y.a, x.b - y.b, x.c - y.c};
}

// The vertex after v, clockwise around the cell; v itself when it is no vertex of the cell.
QZHexVertex NextClockwise(const QZHexCell& cell, const QZHexVertex& v) {
  const QZHexVertex offset = Minus(v, CubeOf(cell));
  for (int i = 0; i < 6; ++i) {
    if (kClockwiseCorners[i] == offset) {
      const QZHexVertex& next = kClockwiseCorners[(i + 1) % 6];
      const QZHexVertex centre = CubeOf(cell);
      return {centre.a + next.a, centre.b + next.b, centre.c + next.c};
    }
  }
  return v;
}

// The number of cell-to-cell steps to {0, 0}: {1, 1} is max(1, 1, 2) = 2 away, {1, -1} just 1.
int32_t HexDistanceToOrigin(const QZHexCell& cell) {
  return std::max({std::abs(cell.q), std::abs(cell.r), std::abs(cell.q + cell.r)});
}

// The three cells around a vertex in the fixed order; none for a triple that is no vertex.
std::vector<QZHexCell> CellsAround(const QZHexVertex& v) {
  const int32_t s = v.Sum();
  if (s != 1 && s != -1) return {};
  // Taking s off one coordinate brings the sum to 0, which makes a cell; for the last one it comes
  // off c, which the pair leaves out. The vertex {0, 1, 0} gives {-1, 1}, {0, 0} and {0, 1}.
  return {{v.a - s, v.b}, {v.a, v.b - s}, {v.a, v.b}};
}

}  // namespace

// Neighbouring vertices land 1 apart: {0, 1, 0} goes to (0, 1) and {0, 0, -1} to about (0.866,
// 0.5).
QZHexPoint QZHexPlanePosition(const QZHexVertex& vertex) {
  return {0.8660254 * (vertex.a - vertex.c), vertex.b - 0.5 * vertex.a - 0.5 * vertex.c};
}

// Clockwise from the right-hand neighbour (y up). IsNotchable relies on consecutive entries being
// adjacent cells.
std::vector<QZHexCell> QZHexNeighbours(const QZHexCell& cell) {
  const int32_t q = cell.q;
  const int32_t r = cell.r;
  return {{q + 1, r}, {q + 1, r - 1}, {q, r - 1}, {q - 1, r}, {q - 1, r + 1}, {q, r + 1}};
}

// The set refuses a cell that is already there, so cells_ lists each cell once, in the order
// added.
void QZHexShape::AddCell(const QZHexCell& cell) {
  if (cellSet_.insert(cell).second) cells_.push_back(cell);
}

void QZHexShape::RemoveCell(const QZHexCell& cell) {
  if (cellSet_.erase(cell) == 0) return;
  cells_.erase(std::find(cells_.begin(), cells_.end(), cell));
}

void QZHexShape::Clear() {
  cells_.clear();
  cellSet_.clear();
  // AddCell and RemoveCell leave dropped vertices marked; they are forgotten here.
  dropped_.clear();
}

uint32_t QZHexShape::OccupiedNeighbourCount(const QZHexCell& cell) const {
  uint32_t count = 0;
  for (const QZHexCell& nbr : QZHexNeighbours(cell)) count += Contains(nbr) ? 1 : 0;
  return count;
}

std::vector<QZHexCell> QZHexShape::Frontier() const {
  std::vector<QZHexCell> frontier;
  std::set<QZHexCell> listed;
  for (const QZHexCell& cell : cells_) {
    for (const QZHexCell& nbr : QZHexNeighbours(cell)) {
      // An empty cell may touch several occupied ones; listed lets it in once, at its first find.
      if (!Contains(nbr) && listed.insert(nbr).second) frontier.push_back(nbr);
    }
  }
  return frontier;
}

std::vector<QZHexCell> QZHexShape::CellsAtVertex(const QZHexVertex& vertex) const {
  std::vector<QZHexCell> cells;
  for (const QZHexCell& cell : CellsAround(vertex)) {
    if (Contains(cell)) cells.push_back(cell);
  }
  return cells;
}

std::vector<QZHexCell> QZHexShape::EmptyCellsAtVertex(const QZHexVertex& vertex) const {
  std::vector<QZHexCell> cells;
  for (const QZHexCell& cell : CellsAround(vertex)) {
    if (!Contains(cell)) cells.push_back(cell);
  }
  return cells;
}

uint32_t QZHexShape::VertexCellCount(const QZHexVertex& vertex) const {
  return static_cast<uint32_t>(CellsAtVertex(vertex).size());
}

// Follows the outline clockwise from a vertex that belongs to one cell alone, keeping the current
// cell on the inside. Dropped vertices are walked through but not listed. One cell gives 6
// vertices, two adjacent cells 10, an empty shape none.
std::vector<QZHexVertex> QZHexShape::Boundary() const {
  std::vector<QZHexVertex> boundary;
  const QZHexCell* first = nullptr;
  for (const QZHexCell& cell : cells_) {
    if (!Contains({cell.q + 1, cell.r - 1}) && !Contains({cell.q + 1, cell.r})) {
      first = &cell;
      break;
    }
  }
  // A cell with the largest q always qualifies, so this happens for an empty shape only.
  if (first == nullptr) return boundary;
  const QZHexVertex start{first->q + 1, first->r, -first->q - first->r};
  QZHexCell current = *first;
  QZHexVertex vertex = start;
  const auto keep = [this, &boundary](const QZHexVertex& v) {
    if (std::find(dropped_.begin(), dropped_.end(), v) == dropped_.end()) boundary.push_back(v);
  };
  keep(start);
  // A closed walk passes each corner of a cell at most once, so it needs no more than 6 steps per
  // cell.
  const size_t stepLimit = 6 * (cells_.size() + 1);
  for (size_t step = 0; step < stepLimit; ++step) {
    vertex = NextClockwise(current, vertex);
    if (vertex == start) return boundary;
    const std::vector<QZHexCell> here = CellsAtVertex(vertex);
    // Where two cells meet, the outline goes on along the other one.
    if (here.size() == 2) current = here[0] == current ? here[1] : here[0];
    keep(vertex);
  }
  return {};
}

// The neighbour of an outline vertex that is not next to it on the outline: outside the shape for
// a vertex of one cell, on the edge shared by the cells for a vertex of two. With no cell or
// three, the vertex itself comes back.
QZHexVertex QZHexShape::OffBoundaryNeighbour(const QZHexVertex& vertex) const {
  const std::vector<QZHexCell> here = CellsAtVertex(vertex);
  const int32_t s = vertex.Sum();
  if (here.size() == 1) {
    const QZHexVertex away = Minus(vertex, CubeOf(here[0]));
    // For the cell {0, 0} and its top vertex {0, 1, 0} this is {-1, 1, -1}, straight above.
    return {vertex.a + away.a - s, vertex.b + away.b - s, vertex.c + away.c - s};
  }
  if (here.size() == 2) {
    const QZHexVertex c1 = CubeOf(here[0]);
    const QZHexVertex c2 = CubeOf(here[1]);
    // Mirrors the vertex at the midpoint of the two centres: cells {0, 0} and {1, 0} turn {1, 0,
    // 0} into {0, 0, -1}.
    return {c1.a + c2.a - vertex.a, c1.b + c2.b - vertex.b, c1.c + c2.c - vertex.c};
  }
  return vertex;
}

// Shortens the outline by one, as whole cells give even lengths only. It prefers a one-cell vertex
// between two shared ones, then a shared vertex between two one-cell ones; without either pattern
// nothing is dropped.
void QZHexShape::DropOneVertex() {
  const std::vector<QZHexVertex> boundary = Boundary();
  const std::vector<uint32_t> counts = QZVertexCellCounts(*this, boundary);
  const size_t n = boundary.size();
  for (const auto& [side, middle] : {std::pair<uint32_t, uint32_t>{2, 1}, {1, 2}}) {
    for (size_t i = 0; i < n; ++i) {
      if (counts[(i + n - 1) % n] == side && counts[i] == middle && counts[(i + 1) % n] == side) {
        dropped_.push_back(boundary[i]);
        return;
      }
    }
  }
}

// Grows from two cells until the outline has at least n vertices. k follows the outline length: a
// cell added against two adjacent neighbours hides 2 edges and brings 4, hence + 2. For n = 13, k
// runs 10, 12, 14, and one vertex is dropped.
void QZHexShape::GrowCompact(uint32_t n) {
  Clear();
  AddCell({0, 0});
  AddCell({1, 0});
  uint32_t k = 10;
  while (k < n) {
    const std::vector<QZHexCell> frontier = Frontier();
    const QZHexCell* chosen = nullptr;
    for (const QZHexCell& cell : frontier) {
      if (OccupiedNeighbourCount(cell) != 2) continue;
      // The strict comparison keeps the earliest frontier cell among equally near ones.
      if (chosen == nullptr || HexDistanceToOrigin(cell) < HexDistanceToOrigin(*chosen)) {
        chosen = &cell;
      }
    }
    if (chosen == nullptr) break;
    AddCell(*chosen);
    // A cell with three neighbours fills a notch without changing the boundary length.
    for (const QZHexCell& cell : frontier) {
      // The frontier dates from before the additions, so both tests must look at the shape as it
      // is now.
      if (!Contains(cell) && OccupiedNeighbourCount(cell) == 3) AddCell(cell);
    }
    k += 2;
  }
  if (k == n + 1) DropOneVertex();
}

void QZHexShape::MakeRows(int32_t w, int32_t h, int32_t oddRowDelta, bool dropVertex) {
  Clear();
  for (int32_t r = 0; r < h; ++r) {
    // Each row up lies half a cell further right; going back one q every second row keeps the
    // block upright.
    const int32_t t = -(r / 2);
    const bool odd = r % 2 == 1;
    // With w = 3, row 1 spans q = -1 to 2 when widening, 0 to 2 when even and 0 to 1 when
    // narrowing.
    const int32_t from = odd && oddRowDelta > 0 ? t - 1 : t;
    const int32_t to = odd && oddRowDelta < 0 ? t + w - 2 : t + w - 1;
    for (int32_t q = from; q <= to; ++q) AddCell({q, r});
  }
  if (dropVertex) DropOneVertex();
}

void QZHexShape::MakeRowsWidening(int32_t w, int32_t h, bool dropVertex) {
  MakeRows(w, h, 1, dropVertex);
}

void QZHexShape::MakeRowsEven(int32_t w, int32_t h, bool dropVertex) {
  MakeRows(w, h, 0, dropVertex);
}

void QZHexShape::MakeRowsNarrowing(int32_t w, int32_t h, bool dropVertex) {
  MakeRows(w, h, -1, dropVertex);
}

// Without the shift back that MakeRows applies, every row stands half a cell to the right of the
// one below.
void QZHexShape::MakeParallelogram(int32_t w, int32_t h, bool dropVertex) {
  Clear();
  for (int32_t r = 0; r < h; ++r) {
    for (int32_t q = 0; q < w; ++q) AddCell({q, r});
  }
  if (dropVertex) DropOneVertex();
}

// True when exactly three neighbours are occupied and they follow each other around the cell.
// Adding or removing such a cell leaves the outline length as it is.
bool QZHexShape::IsNotchable(const QZHexCell& cell) const {
  if (OccupiedNeighbourCount(cell) != 3) return false;
  const std::vector<QZHexCell> nbrs = QZHexNeighbours(cell);
  for (int i = 0; i < 6; ++i) {
    if (Contains(nbrs[i]) && Contains(nbrs[(i + 5) % 6]) && Contains(nbrs[(i + 4) % 6])) {
      return true;
    }
  }
  return false;
}

// Compares the cells up to shifts and turns by 60 degrees; mirror images are not tried, and
// dropped vertices play no part.
bool QZHexShape::SameShape(const QZHexShape& a, const QZHexShape& b) {
  if (a.cells_.size() != b.cells_.size()) return false;
  if (a.cells_.empty()) return true;
  const auto minima = [](const std::vector<QZHexCell>& cells) {
    QZHexCell low = cells.front();
    for (const QZHexCell& cell : cells) low = {std::min(low.q, cell.q), std::min(low.r, cell.r)};
    return low;
  };
  const QZHexCell target = minima(a.cells_);
  std::vector<QZHexCell> turned = b.cells_;
  for (int rotation = 0; rotation < 6; ++rotation) {
    const QZHexCell low = minima(turned);
    bool same = true;
    for (const QZHexCell& cell : turned) {
      // Both shapes have equally many distinct cells, so finding every turned cell in a is enough
      // for equality.
      if (!a.Contains({cell.q - low.q + target.q, cell.r - low.r + target.r})) {
        same = false;
        break;
      }
    }
    if (same) return true;
    // One turn clockwise: {1, 0} becomes {1, -1}, then {0, -1}.
    for (QZHexCell& cell : turned) cell = {cell.q + cell.r, -cell.q};
  }
  return false;
}

// Counts stand in the order of the vertices, so DropOneVertex can use one index for both lists.
std::vector<uint32_t> QZVertexCellCounts(const QZHexShape& shape,
                                         const std::vector<QZHexVertex>& vertices) {
  std::vector<uint32_t> counts;
  counts.reserve(vertices.size());
  for (const QZHexVertex& vertex : vertices) counts.push_back(shape.VertexCellCount(vertex));
  return counts;
}

}  // namespace QZChem
