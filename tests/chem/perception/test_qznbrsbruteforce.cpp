// Every strategy of the neighbour search against a brute-force scan of seeded random point sets,
// for sizes on both sides of the chooser's limits and distances below, near and above the typical
// spacing, in boxes that straddle 0 (where the hash merges two cells).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/perception/qznearestnbrs.h"         // for QZChem::QZNearestNbrs, QZGetNbrPairs
#include "tests/chem/perception/qznbrstesting.h"   // for QZNbrsTesting::Place, Rows, ...

namespace qznbrsbruteforce_test {

namespace {

using QZNbrsTesting::Dist2;
using QZNbrsTesting::Point;
using QZNbrsTesting::Row;
using QZNbrsTesting::Rows;
using QZNbrsTesting::Sorted;
using QZNbrsTesting::UnorderedPairs;

// Random points are searched once by plain double loops and once through QZGetNbrPairs or
// QZNearestNbrs, and the two lists of rows must be equal, squared distances included. The scan of
// a case is computed before the loop over the strategies, so the four strategies are held to one
// result and thereby to each other. Both sides must reach the comparison in the same order, which
// the pairs get from UnorderedPairs and the queries from Sorted.
constexpr uint32_t Strategies[] = {0, 1, 2, 3};

struct Case {
  uint32_t atoms;
  double maxdist;
  float halfSide;  // points are uniform in [-halfSide, halfSide]^3
};

// The same seed gives the same points on one standard library. The engine's sequence is fixed by
// the standard but the distribution's is not, so another library may draw other points.
std::vector<Point> RandomPoints(const Case& c, uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> coordinate(-c.halfSide, c.halfSide);
  std::vector<Point> points(c.atoms);
  for (Point& point : points) {
    for (float& value : point) value = coordinate(engine);
  }
  return points;
}

// Pairs i < j closer than maxdist.
std::vector<Row> BrutePairs(const std::vector<Point>& points, double maxdist) {
  std::vector<Row> rows;
  for (size_t i = 0; i < points.size(); ++i) {
    // Starting at i + 1 leaves out self pairs and mirrored pairs, and the rows come out ascending
    // by i, then j, so they need no sort.
    for (size_t j = i + 1; j < points.size(); ++j) {
      const double d2 = Dist2(points[i], points[j]);
      if (d2 < maxdist * maxdist) rows.emplace_back(i, j, d2);
    }
  }
  return rows;
}

// Hits (indexed atom, query index or -1) of the query points.
std::vector<Row> BruteQuery(const std::vector<Point>& indexed, const std::vector<Point>& queries,
                            bool queriesAreAtoms, double maxdist) {
  std::vector<Row> rows;
  for (size_t q = 0; q < queries.size(); ++q) {
    for (size_t i = 0; i < indexed.size(); ++i) {
      const double d2 = Dist2(indexed[i], queries[q]);
      // The cast keeps the conditional signed; with a plain size_t the -1 would turn into the
      // largest unsigned value.
      if (d2 < maxdist * maxdist) rows.emplace_back(i, queriesAreAtoms ? int64_t(q) : -1, d2);
    }
  }
  return Sorted(rows);
}

// 12 and 13 atoms, and 100 and 101, lie on the two sides of the chooser's limits. In the last case
// the cube's side is 1.8 and maxdist 2.0, so a pair is out of range only if it is separated along
// more than one axis.
const Case Cases[] = {
    {2, 1.5, 0.5f},    {12, 1.5, 2.0f},   {13, 1.5, 2.0f},  {50, 0.7, 2.5f},
    {100, 1.5, 3.0f},  {101, 1.5, 3.0f},  {101, 4.0, 3.0f}, {500, 1.5, 6.0f},
    {500, 0.7, 4.0f},  {800, 4.43, 9.0f}, {300, 2.0, 0.9f},
};

TEST(QZNbrsBruteForce, PairsOfEveryStrategyEqualTheScan) {
  // Seeds follow the position in Cases, so a case inserted in the middle changes the points of
  // those after it.
  uint32_t seed = 1;
  for (const Case& c : Cases) {
    const std::vector<Point> points = RandomPoints(c, seed++);
    QZChem::QZGraphMolecule mol;
    QZNbrsTesting::Place(mol, points);
    const std::vector<Row> expected = BrutePairs(points, c.maxdist);
    ASSERT_FALSE(expected.empty()) << c.atoms << " atoms: a case without pairs shows nothing";
    for (uint32_t strategy : Strategies) {
      SCOPED_TRACE(testing::Message() << c.atoms << " atoms, maxdist " << c.maxdist
                                      << ", strategy " << strategy);
      EXPECT_EQ(expected, UnorderedPairs(QZChem::QZGetNbrPairs(mol, c.maxdist, strategy)));
    }
  }
}

TEST(QZNbrsBruteForce, QueriesOfEveryStrategyEqualTheScan) {
  uint32_t seed = 100;
  for (const Case& c : Cases) {
    const std::vector<Point> points = RandomPoints(c, seed++);
    // The wider box puts some probes outside the indexed points. RandomPoints does not read
    // maxdist; it is there to fill the struct.
    const std::vector<Point> probes = RandomPoints({17, c.maxdist, c.halfSide * 1.2f}, seed++);
    QZChem::QZGraphMolecule mol, other;
    const std::vector<QZChem::QZAtomBase*> atoms = QZNbrsTesting::Place(mol, points);
    QZNbrsTesting::Place(other, probes);
    const std::vector<Row> byPoint = BruteQuery(points, probes, false, c.maxdist);
    const std::vector<Row> byMolecule = BruteQuery(points, probes, true, c.maxdist);
    // The one query has index 0 in the scan, which is right only because it is atom 0 of the
    // molecule; the expected rows include its hit on itself at distance 0.
    const std::vector<Row> byOwnAtom = BruteQuery(points, {points[0]}, true, c.maxdist);
    for (uint32_t strategy : Strategies) {
      SCOPED_TRACE(testing::Message() << c.atoms << " atoms, maxdist " << c.maxdist
                                      << ", strategy " << strategy);
      const QZChem::QZNearestNbrs search(mol, c.maxdist, strategy);
      // Hits of the 17 probes are pooled, as in byPoint, where -1 no longer tells which probe a
      // row came from.
      std::vector<Row> pointHits;
      for (const Point& probe : probes) {
        for (const Row& row : Rows(search.GetNbrs(probe[0], probe[1], probe[2]))) {
          pointHits.push_back(row);
        }
      }
      EXPECT_EQ(byPoint, Sorted(pointHits));
      EXPECT_EQ(byMolecule, Sorted(Rows(search.GetNbrs(other))));
      EXPECT_EQ(byOwnAtom, Sorted(Rows(search.GetNbrs(*atoms[0]))));
    }
  }
}

}  // namespace

}  // namespace qznbrsbruteforce_test
