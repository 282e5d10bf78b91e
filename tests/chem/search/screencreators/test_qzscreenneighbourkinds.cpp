// The neighbour kinds that let a tree walk turn an atom away in one test: a step's needs are what
// every match has, and the packed test holds exactly where every count does.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::to_string

#include "chem/search/screencreators/qzscreenneighbourkinds.h"  // for QZScreenHasKinds
#include "chem/search/screencreators/qzscreenshapetext.h"       // for QZScreenReadShapeGraph

namespace qzscreenneighbourkinds_test {

namespace {

using namespace QZChem;

QZScreenShapeAtom AtomOf(const char* text) {
  const auto graph = QZScreenReadShapeGraph(text);
  EXPECT_TRUE(graph && graph->atoms.size() == 1) << text;
  return graph ? graph->atoms[0] : QZScreenShapeAtom{};
}

// Counts of one kind, packed where the kind's four bits are.
QZScreenKindCounts Repeated(QZScreenKindCounts one, uint32_t times) {
  QZScreenKindCounts sum = 0;
  for (uint32_t k = 0; k < times; ++k) sum = QZScreenAddKinds(sum, one);
  return sum;
}

TEST(ScreenNeighbourKinds, HoldEveryCountAtOnce) {
  const QZScreenKindCounts carbon = QZScreenKindsOf(AtomOf("[#6]"));
  const QZScreenKindCounts nitrogen = QZScreenKindsOf(AtomOf("[#7]"));
  ASSERT_NE(carbon, 0u);
  ASSERT_NE(nitrogen, 0u);
  ASSERT_NE(carbon, nitrogen);
  for (uint32_t have = 0; have <= 9; ++have) {
    for (uint32_t need = 0; need <= 9; ++need) {
      SCOPED_TRACE(std::to_string(have) + " carbons for " + std::to_string(need));
      // Held at seven: seven or more stands for as many as are needed up to seven.
      const bool holds = (have >= 7 ? 7 : have) >= (need >= 7 ? 7 : need);
      const QZScreenKindCounts haveBoth = QZScreenAddKinds(Repeated(carbon, have), nitrogen);
      EXPECT_EQ(QZScreenHasKinds(haveBoth, Repeated(carbon, need)), holds);
      EXPECT_EQ(QZScreenHasKinds(haveBoth, QZScreenAddKinds(Repeated(carbon, need), nitrogen)),
                holds);
      EXPECT_FALSE(QZScreenHasKinds(Repeated(carbon, have), Repeated(nitrogen, need + 1)));
    }
  }
}

// A shape atom counts towards a kind only where every atom it admits is of it.
TEST(ScreenNeighbourKinds, OfShapeAtomsAreWhatEveryAdmittedAtomIs) {
  EXPECT_EQ(QZScreenKindsOf(AtomOf("*")), 0u);
  EXPECT_EQ(QZScreenKindsOf(AtomOf("[#6,#7]")), 0u);
  EXPECT_EQ(QZScreenKindsOf(AtomOf("[#9,#17,#35,#53]")), QZScreenKindsOf(AtomOf("Cl")));
  EXPECT_EQ(QZScreenKindsOf(AtomOf("[#9]")), QZScreenKindsOf(AtomOf("[#53]")));
  EXPECT_EQ(QZScreenKindsOf(AtomOf("[R]")), QZScreenKindsOf(AtomOf("[r5,r6]")));
  EXPECT_EQ(QZScreenKindsOf(AtomOf("[R]")), QZScreenKindsOf(AtomOf("[!r0]")));
  // Aromatic carbon: a carbon and aromatic, not necessarily on a ring.
  const QZScreenKindCounts aromaticCarbon = QZScreenKindsOf(AtomOf("c"));
  EXPECT_TRUE(QZScreenHasKinds(aromaticCarbon, QZScreenKindsOf(AtomOf("[#6]"))));
  EXPECT_TRUE(QZScreenHasKinds(aromaticCarbon, QZScreenKindsOf(AtomOf("a"))));
  EXPECT_FALSE(QZScreenHasKinds(aromaticCarbon, QZScreenKindsOf(AtomOf("[R]"))));
  EXPECT_EQ(QZScreenKindsOf(AtomOf("C")), QZScreenKindsOf(AtomOf("[#6]")));
  // Atoms of the molecule: an aromatic ring carbon is all three.
  const QZScreenAtomFacts ringCarbon{6, QZScreenShapeAtom::AromaticRing, 0};
  EXPECT_TRUE(QZScreenHasKinds(QZScreenKindsOf(ringCarbon),
                               QZScreenAddKinds(aromaticCarbon, QZScreenKindsOf(AtomOf("[R]")))));
  const QZScreenAtomFacts chainSilicon{14, QZScreenShapeAtom::AliphaticChain, 0};
  EXPECT_EQ(QZScreenKindsOf(chainSilicon), 0u);
}

}  // namespace

}  // namespace qzscreenneighbourkinds_test
