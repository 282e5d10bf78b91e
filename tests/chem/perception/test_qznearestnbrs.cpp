// The neighbour search's stated cases: refusals and their warnings, the strict distance limit, self
// hits, point hits, the pairs of a line of atoms, the hash cells next to 0, distance order between
// molecules, and coordinates that are huge or not finite.
#include "chem/perception/qznearestnbrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandlerimpl.h"        // for QZSystem::QZErrorLevel
#include "tests/chem/perception/qznbrstesting.h"  // for QZNbrsTesting::Place, Rows, ...
#include "tests/foundation/qzerrortesting.h"      // for RecordingHandler, ScopedHandler

namespace qznearestnbrs_test {

namespace {

using QZChem::QZGetNbrPairs;
using QZChem::QZGetNbrPairsBetween;
using QZChem::QZGraphMolecule;
using QZChem::QZNearestNbrs;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZNbrsTesting::Place;
using QZNbrsTesting::Point;
using QZNbrsTesting::Row;
using QZNbrsTesting::Rows;
using QZNbrsTesting::Sorted;
using QZNbrsTesting::UnorderedPairs;
using QZSystem::QZErrorLevel::Warning;

// Small molecules with hand-placed atoms are searched through the QZNearestNbrs index and through
// the free pair functions. Hits are turned into rows of first index, second index or -1, and
// squared distance, and compared exactly, so expected distances must be computed with the same
// float rounding as the coordinates. Where warnings matter, a ScopedHandler is in place before the
// calls and the recorded list is compared whole, which also fixes the number and order of
// messages. Loops over this array name a strategy outright; tests that also cover the choice by
// atom count list 0 themselves.
constexpr uint32_t Strategies[] = {1, 2, 3};
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

Message Warned(const char* text) {
  return {Warning, text};
}

// A refused index is still an object that can be queried: the constructor gives the specific
// reason once, then the three forms of GetNbrs each return nothing and add the same general
// warning, four messages in all.
TEST(QZNearestNbrs, RefusedConstructionWarnsOnceThenEveryQueryWarns) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    double maxdist;
    const char* warning;
  };
  // NaN shares the message of 0 and -1. Since NaN <= 0.0 is false, a check written that way would
  // let it through. Atom numbers in the messages count from 0.
  const Case cases[] = {
      {"no atoms", {}, 1.5, "No atoms in molecule passed to QZNearestNbrs"},
      {"maxdist 0", {{0, 0, 0}, {1, 0, 0}}, 0.0,
       "maxdist passed to QZNearestNbrs must be greater than 0.0"},
      {"negative maxdist", {{0, 0, 0}}, -1.0,
       "maxdist passed to QZNearestNbrs must be greater than 0.0"},
      {"NaN maxdist", {{0, 0, 0}}, std::nan(""),
       "maxdist passed to QZNearestNbrs must be greater than 0.0"},
      {"a NaN coordinate", {{0, 0, 0}, {1, NaN, 0}}, 1.5,
       "Atom 1 passed to QZNearestNbrs has non-finite coordinates"},
      {"an infinite coordinate", {{0, 0, std::numeric_limits<float>::infinity()}}, 1.5,
       "Atom 0 passed to QZNearestNbrs has non-finite coordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QZGraphMolecule mol, probe;
    Place(mol, c.points);
    // The probe atom is finite and at the origin, so the query itself gives no cause for a
    // warning.
    const std::vector<QZChem::QZAtomBase*> probeAtoms = Place(probe, {{0, 0, 0}});
    RecordingHandler recorder;
    ScopedHandler scoped(recorder);
    const QZNearestNbrs search(mol, c.maxdist, 0);
    EXPECT_TRUE(Rows(search.GetNbrs(0.0f, 0.0f, 0.0f)).empty());
    EXPECT_TRUE(Rows(search.GetNbrs(*probeAtoms[0])).empty());
    EXPECT_TRUE(Rows(search.GetNbrs(probe)).empty());
    const std::vector<Message> expected = {Warned(c.warning), Warned("No QZNbrs to return"),
                                           Warned("No QZNbrs to return"),
                                           Warned("No QZNbrs to return")};
    EXPECT_EQ(expected, recorder.Messages());
  }
}

// 1.5 apart squares to exactly 2.25 = maxdist^2, which the strict test excludes.
TEST(QZNearestNbrs, ExactlyMaxdistApartIsNoHit) {
  for (uint32_t strategy : Strategies) {
    SCOPED_TRACE(strategy);
    QZGraphMolecule mol;
    // Atom 2 sits at about 1.4985, just inside the limit, to show that the search reaches almost
    // to 1.5. Atoms 1 and 2 are about 2.1 apart and form no pair.
    Place(mol, {{0, 0, 0}, {1.5f, 0, 0}, {0, 0.999f * 1.5f, 0}});
    const QZNearestNbrs search(mol, 1.5, strategy);
    const std::vector<Row> hits = Sorted(Rows(search.GetNbrs(0.0f, 0.0f, 0.0f)));
    // The product is rounded to float first, like the stored coordinate, and only then squared in
    // double; squaring 0.999 * 1.5 in double would miss the exact comparison.
    const double nearly = double(0.999f * 1.5f) * double(0.999f * 1.5f);
    EXPECT_EQ((std::vector<Row>{{0, -1, 0.0}, {2, -1, nearly}}), hits);
    EXPECT_EQ((std::vector<Row>{{0, 2, nearly}}),
              UnorderedPairs(QZGetNbrPairs(mol, 1.5, strategy)));
  }
}

TEST(QZNearestNbrs, AtomOfTheIndexedMoleculeFindsItselfAtZero) {
  for (uint32_t strategy : Strategies) {
    SCOPED_TRACE(strategy);
    QZGraphMolecule mol;
    // Atom 0 is far from the other two and so has itself as its one hit; atoms 1 and 2 are about
    // 0.28 apart, within the limit of 1.0.
    const std::vector<QZChem::QZAtomBase*> atoms =
        Place(mol, {{5, 5, 5}, {0.3f, -0.2f, 7}, {0.5f, 0, 7}});
    const QZNearestNbrs search(mol, 1.0, strategy);
    // The iterator comes back as a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<QZSystem::QZIterBase<QZChem::QZNbrs>> hits(search.GetNbrs(*atoms[0]));
    // This has to stop the test on failure, because the next lines dereference Current().
    ASSERT_TRUE(hits->IsValid());
    EXPECT_EQ(atoms[0], hits->Current()->atom1);
    EXPECT_EQ(atoms[0], hits->Current()->atom2);
    EXPECT_EQ(0.0, hits->Current()->dist2);
    EXPECT_FALSE((++*hits).IsValid());
    const double d12 = QZNbrsTesting::Dist2({0.3f, -0.2f, 7}, {0.5f, 0, 7});
    // The hit atom stands first and the query atom second, so the neighbour's row is {2, 1}, not
    // {1, 2}.
    EXPECT_EQ((std::vector<Row>{{1, 1, 0.0}, {2, 1, d12}}),
              Sorted(Rows(search.GetNbrs(*atoms[1]))));
  }
}

TEST(QZNearestNbrs, QueryByPointHasNoSecondAtom) {
  for (uint32_t strategy : Strategies) {
    SCOPED_TRACE(strategy);
    QZGraphMolecule mol;
    Place(mol, {{1, 1, 1}, {1.2f, 1, 1}, {3, 3, 3}});
    const QZNearestNbrs search(mol, 0.5, strategy);
    // The point lies about 0.1 from atoms 0 and 1 and more than 3 from atom 2, so two hits are
    // expected at a limit of 0.5.
    const std::vector<Row> hits = Sorted(Rows(search.GetNbrs(1.1f, 1.0f, 1.0f)));
    ASSERT_EQ(2u, hits.size());
    for (const Row& hit : hits) EXPECT_EQ(-1, std::get<1>(hit));
  }
}

TEST(QZGetNbrPairs, OneAtomNothingThreeInALineTheTwoNeighbours) {
  for (uint32_t strategy : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(strategy);
    QZGraphMolecule single, line;
    Place(single, {{0, 0, 0}});
    Place(line, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    RecordingHandler recorder;
    ScopedHandler scoped(recorder);
    EXPECT_TRUE(Rows(QZGetNbrPairs(single, 1.5, strategy)).empty());
    // A maxdist of 0 is silent here, whereas the QZNearestNbrs constructor warns about it.
    EXPECT_TRUE(Rows(QZGetNbrPairs(line, 0.0, strategy)).empty());
    // The end atoms are 2.0 apart, beyond 1.5, which leaves the pairs 0-1 and 1-2.
    EXPECT_EQ((std::vector<Row>{{0, 1, 1.0}, {1, 2, 1.0}}),
              UnorderedPairs(QZGetNbrPairs(line, 1.5, strategy)));
    EXPECT_TRUE(recorder.Messages().empty()) << "the empty cases are silent";
  }
}

TEST(QZGetNbrPairs, NullCoordinatesGiveNoIterator) {
  QZGraphMolecule mol;
  Place(mol, {{0, 0, 0}, {1, 0, 0}});
  // This overload answers null coordinates with a null pointer, not with an empty iterator, so a
  // caller that may pass null must test the result before using it.
  EXPECT_EQ(nullptr, QZGetNbrPairs(mol, nullptr, 1.5, 0));
}

// Cells are 1.5 wide: x = 1.4 lies in cell 0, x = 2.6 in cell 1, and -0.5 and +0.5 both in the
// merged cell 0.
TEST(QZGetNbrPairs, HashFindsPairsAcrossACellEdgeAndAroundZero) {
  struct Case {
    float x1, x2;
  };
  // The third case mirrors the first: -1.4 lies in the merged cell, which reaches from -1.5 to
  // 1.5, and -2.6 in the next cell down. The distances are about 1.2, 1.0 and 1.2, all within 1.5.
  for (const Case& c : {Case{1.4f, 2.6f}, Case{-0.5f, 0.5f}, Case{-1.4f, -2.6f}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << " and " << c.x2);
    QZGraphMolecule mol;
    // Equal y and z leave x alone to decide the cells and the distance.
    Place(mol, {{c.x1, 3, -4}, {c.x2, 3, -4}});
    const double d2 = QZNbrsTesting::Dist2({c.x1, 3, -4}, {c.x2, 3, -4});
    EXPECT_EQ((std::vector<Row>{{0, 1, d2}}), UnorderedPairs(QZGetNbrPairs(mol, 1.5, 3)));
    const QZNearestNbrs search(mol, 1.5, 3);
    // The query point is atom 0's own position, so atom 0 is hit at exactly 0.
    EXPECT_EQ((std::vector<Row>{{0, -1, 0.0}, {1, -1, d2}}),
              Sorted(Rows(search.GetNbrs(c.x1, 3.0f, -4.0f))));
  }
}

// Sizes that take each strategy of ByAtomCount (12 or fewer atoms, up to 100, more): the pairs
// among two atoms of every three are the whole search's pairs of two of them, in its order.
TEST(QZGetNbrPairsAmong, ThePairsOfTheWholeSearchAmongTheAtoms) {
  for (int count : {10, 60, 600}) {
    SCOPED_TRACE(count);
    std::vector<Point> points;
    // Within a row the shift grows by 0.05 or falls back by 0.2, so neighbours are about 1.25 or
    // 1.0 apart, and atoms diagonal to each other stay beyond 1.5.
    for (int i = 0; i < count; ++i) {
      // A lattice 1.2 apart, shaken a little so that distances differ.
      points.push_back({1.2f * static_cast<float>(i % 7) + 0.05f * static_cast<float>(i % 5),
                        1.2f * static_cast<float>((i / 7) % 7), 1.2f * static_cast<float>(i / 49)});
    }
    QZGraphMolecule mol;
    const std::vector<QZChem::QZAtomBase*> atoms = Place(mol, points);
    std::vector<QZChem::QZAtomBase*> among;
    for (size_t i = 0; i < atoms.size(); ++i) {
      // This keeps 7, 40 and 400 atoms, which fall in the same size ranges as the full 10, 60 and
      // 600.
      if (i % 3 != 2) among.push_back(atoms[i]);
    }
    std::vector<Row> expected;
    // Neither side is sorted, so the comparison also checks the order of the pairs.
    for (const Row& row : Rows(QZGetNbrPairs(mol, 1.5, 0))) {
      if (std::get<0>(row) % 3 != 2 && std::get<1>(row) % 3 != 2) expected.push_back(row);
    }
    // Without this, two empty lists would pass as equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, Rows(QZChem::QZGetNbrPairsAmong(mol, among, 1.5, 0)));
  }
}

TEST(QZGetNbrPairsBetween, SortedByDistanceKeepsEqualDistancesInQueryOrder) {
  QZGraphMolecule mol, other;
  Place(mol, {{0, 0, 0}});
  // Query atoms 1 and 3 are equally far; 1 comes first in the query.
  Place(other, {{0.9f, 0, 0}, {0, 0.5f, 0}, {0.2f, 0, 0}, {0, 0, -0.5f}, {5, 5, 5}});
  for (uint32_t strategy : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(strategy);
    const std::vector<Row> sorted = Rows(QZGetNbrPairsBetween(mol, other, 1.0, strategy, true));
    // 0.9f and 0.2f are not exact decimals, so they are widened before squaring; 0.5 squared is
    // exactly 0.25 and can be written out.
    const double d9 = double(0.9f) * double(0.9f), d2 = double(0.2f) * double(0.2f);
    // Query atoms 1 and 3 tie at 0.25, so the sort by distance has to be stable. Atom 4 is out of
    // range and appears in neither list.
    EXPECT_EQ((std::vector<Row>{{0, 2, d2}, {0, 1, 0.25}, {0, 3, 0.25}, {0, 0, d9}}), sorted);
    EXPECT_EQ((std::vector<Row>{{0, 0, d9}, {0, 1, 0.25}, {0, 2, d2}, {0, 3, 0.25}}),
              Rows(QZGetNbrPairsBetween(mol, other, 1.0, strategy, false)))
        << "unsorted: the query's own order";
  }
}

// Non-finite coordinates are refused with a warning that names the atom, never hashed or compared.
TEST(QZNearestNbrs, NonFiniteCoordinatesAreRefusedWithAWarning) {
  QZGraphMolecule good, bad;
  Place(good, {{0, 0, 0}, {1, 0, 0}});
  // Atom 0 stays finite, so the calls below can tell a refused atom from a refused molecule.
  const std::vector<QZChem::QZAtomBase*> badAtoms = Place(bad, {{0, 0, 0}, {NaN, 0, 0}});
  for (uint32_t strategy : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(strategy);
    RecordingHandler recorder;
    ScopedHandler scoped(recorder);
    EXPECT_TRUE(Rows(QZGetNbrPairs(bad, 1.5, strategy)).empty());
    const QZNearestNbrs search(good, 1.5, strategy);
    EXPECT_TRUE(Rows(search.GetNbrs(NaN, 0.0f, 0.0f)).empty());
    EXPECT_TRUE(Rows(search.GetNbrs(*badAtoms[1])).empty());
    // One bad atom refuses the whole query molecule, although its atom 0 alone would have hits.
    EXPECT_TRUE(Rows(search.GetNbrs(bad)).empty());
    // A query by atom looks at that atom's coordinates and not at the rest of its molecule. Atom 0
    // finds both atoms of good, at 0 and 1, and adds no message, so five queries leave four
    // warnings.
    EXPECT_EQ(2u, Rows(search.GetNbrs(*badAtoms[0])).size()) << "finite atoms still answer";
    const std::vector<Message> expected = {
        Warned("Atom 1 passed to QZGetNbrPairs has non-finite coordinates"),
        Warned("QZNearestNbrs: the query point (nan, 0, 0) is not finite"),
        Warned("QZNearestNbrs: query atom 1 has non-finite coordinates"),
        Warned("QZNearestNbrs: atom 1 of the query molecule has non-finite coordinates")};
    EXPECT_EQ(expected, recorder.Messages());
  }
}

// Coordinates far beyond the int range of a cell index: the hash clamps them into the outermost
// cells, stays defined and finds exactly what the plain scan finds.
TEST(QZGetNbrPairs, HugeCoordinatesGiveTheScanResult) {
  const float big = 1e30f, max = std::numeric_limits<float>::max();
  // With cells 1.5 wide, 1e9 gives an index near 6.7e8 and -3e9 one near -2e9, both still within a
  // 32-bit int, while 1e30 and the largest float are far past it. Clamping can bring distant
  // points into one cell, so the distance test still has to part them.
  const std::vector<Point> points = {
      {big, 0, 0},   {big, 1, 0},     {-big, -big, big}, {-big, -big, big},
      {max, max, max}, {max, max, max}, {-max, 0, 0},    {0, 0, 0},
      {0.5f, 0, 0},  {1e9f, 1e9f, 0}, {1e9f, 1e9f, 1},  {-3e9f, 0, 0}};
  QZGraphMolecule mol;
  Place(mol, points);
  const std::vector<Row> scan = UnorderedPairs(QZGetNbrPairs(mol, 1.5, 1));
  // The five pairs are 0-1, 2-3, 4-5, 7-8 and 9-10; 2-3 and 4-5 are coincident points at distance
  // 0.
  ASSERT_EQ(5u, scan.size());
  for (uint32_t strategy : {2u, 3u}) {
    SCOPED_TRACE(strategy);
    EXPECT_EQ(scan, UnorderedPairs(QZGetNbrPairs(mol, 1.5, strategy)));
    const QZNearestNbrs search(mol, 1.5, strategy);
    // The point is 0.5 from atoms 0 and 1 in y, so a query must be clamped to the same outermost
    // cell as the atoms to find both.
    EXPECT_EQ(2u, Rows(search.GetNbrs(big, 0.5f, 0.0f)).size());
  }
}

}  // namespace

}  // namespace qznearestnbrs_test
