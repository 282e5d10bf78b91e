// The nitrogen and nitrogen-oxygen path tests of the MDL and SMARTS creators: each test's bit on
// molecules prepared as targets and on prepared queries, the pattern list run after the tests,
// and the soundness of the query side.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzsubsearchscreen.h"          // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenpathfamilies.h"  // for QZChem::QZScreenNitrogenPathTests
#include "chem/search/screencreators/qzscreenside.h"           // for QZChem::QZScreenSide
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreennitrogenpaths_test {

using namespace QZChem;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using Bits = std::vector<uint32_t>;

// The MDL creator's slots, used as the bits: 369 to 381 for the nitrogen tests, 397 to 406 for
// the nitrogen-oxygen tests.
std::vector<int32_t> Consecutive(int32_t first, size_t count) {
  std::vector<int32_t> bits;
  for (size_t k = 0; k < count; ++k) bits.push_back(first + static_cast<int32_t>(k));
  return bits;
}

const std::vector<int32_t>& NitrogenBits() {
  static const std::vector<int32_t> bits = Consecutive(369, QZScreenNitrogenPathTests().size());
  return bits;
}

const std::vector<int32_t>& NitrogenOxygenBits() {
  static const std::vector<int32_t> bits =
      Consecutive(397, QZScreenNitrogenOxygenPathTests().size());
  return bits;
}

const QZScreenPatternList NoPatterns;

Bits MoleculeBits(const std::string& smiles) {
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
  EXPECT_TRUE(mol) << smiles;
  QZSubSearchScreen screen;
  if (!mol) return {};
  QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(*mol), QZScreenNitrogenPathTests(),
                          NitrogenBits(), NoPatterns);
  QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(*mol), QZScreenNitrogenOxygenPathTests(),
                          NitrogenOxygenBits(), NoPatterns);
  return SetBitsOf(screen);
}

Bits QueryBits(const char* smarts) {
  const auto query = PreparedQuery(smarts);
  QZSubSearchScreen screen;
  QZScreenSetPathTestBits(screen, QZScreenSide::Query(*query), QZScreenNitrogenPathTests(),
                          NitrogenBits(), NoPatterns);
  QZScreenSetPathTestBits(screen, QZScreenSide::Query(*query), QZScreenNitrogenOxygenPathTests(),
                          NitrogenOxygenBits(), NoPatterns);
  return SetBitsOf(screen);
}

bool Has(const Bits& bits, uint32_t bit) {
  for (uint32_t b : bits) {
    if (b == bit) return true;
  }
  return false;
}

TEST(ScreenNitrogenPaths, TheTwoTestListsInTheirOrder) {
  EXPECT_EQ(QZScreenNitrogenPathTests().size(), 13u);
  EXPECT_EQ(QZScreenNitrogenOxygenPathTests().size(), 10u);
}

TEST(ScreenNitrogenPaths, Molecules) {
  const struct {
    const char* smiles;
    Bits bits;
    const char* why;
  } rows[] = {
      {"CCO", {}, "no nitrogen"},
      {"CCN", {369}, "N-C-C"},
      {"NC=C", {370}, "N-C=C"},
      {"NCN", {371}, "N-C-N"},
      {"NC=N", {372}, "N-C=N: an amidine"},
      {"CNN", {373}, "C-N-N"},
      {"CN=N", {374}, "C-N=N"},
      {"CC(C)N", {369, 375}, "a carbon with two carbons and a nitrogen"},
      {"C=C(C)N", {369, 370, 376}, "C(=C)(-C)-N"},
      {"CC(C)=N", {377}, "C(~C)(~C)=N: an imine"},
      {"CN(C)C", {378}, "trimethylamine"},
      {"CC(=O)N", {369, 398, 404}, "acetamide: neither N-C-O nor C(-N)(=O)-O"},
      {"NC(N)=O", {371, 398, 406}, "urea"},
      {"C[N+](=O)[O-]", {400, 401, 402, 405}, "nitromethane, one N=O and one N-O bond"},
      {"NCO", {397}, "N-C-O"},
      {"CN=C=O", {399}, "an isocyanate"},
      {"NC(=O)O", {397, 398, 403}, "carbamic acid: N-C-O through its hydroxy"},
      {"CON", {}, "C-O-N: no carbon on the nitrogen"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(MoleculeBits(row.smiles), row.bits) << row.smiles;
  }
}

TEST(ScreenNitrogenPaths, RingCentres) {
  // No ring atom of pyridine has three heavy neighbours; the substituted carbon of
  // 2-methylpyridine has only one carbon among its ring neighbours.
  for (const char* smiles : {"c1ccncc1", "Cc1ccccn1"}) {
    SCOPED_TRACE(smiles);
    const Bits bits = MoleculeBits(smiles);
    for (uint32_t bit : {379u, 380u, 381u}) EXPECT_FALSE(Has(bits, bit)) << bit;
  }
  // Quinoline's fusion carbon next to the nitrogen has two ring carbons and the ring nitrogen.
  const Bits quinoline = MoleculeBits("c1ccc2ncccc2c1");
  EXPECT_TRUE(Has(quinoline, 379));
  EXPECT_FALSE(Has(quinoline, 380));
  EXPECT_FALSE(Has(quinoline, 381));
  // A ring nitrogen with three ring carbons: the fusion nitrogen of an indolizidine.
  EXPECT_TRUE(Has(MoleculeBits("C1CCN2CCCC2C1"), 381));
  // Both neighbours of the centre must be ring atoms: a 2-aminopyridine carbon has one ring N and
  // one exocyclic N.
  EXPECT_FALSE(Has(MoleculeBits("Nc1ccccn1"), 380));
  // Purine's C4 has ring neighbours N3, N9 and C5.
  EXPECT_TRUE(Has(MoleculeBits("c1ncc2[nH]cnc2n1"), 380));
}

TEST(ScreenNitrogenPaths, QueriesAskOnlyForWhatTheyFix) {
  EXPECT_EQ(QueryBits("[#6]-[#6](=[#8])-[#7]"), (Bits{369, 398, 404}));
  EXPECT_EQ(QueryBits("[#7]-[#6]~[#8]"), Bits{});  // the C-O bond may be either order
  EXPECT_EQ(QueryBits("*-[#6](=[#8])-[#7]"), Bits{398});
  EXPECT_EQ(QueryBits("[#7,#8]-[#6]=[#8]"), Bits{});
  // Every recursive alternative must hold the path.
  EXPECT_EQ(QueryBits("[$([#7]-[#6]=[#8]),$([#7]-[#6](=[#8])-[#6])]"), Bits{398});
  EXPECT_EQ(QueryBits("[$([#7]-[#6]=[#8]),$([#7]-[#6]-[#8])]"), Bits{});
}

TEST(ScreenNitrogenPaths, PatternListRunsAfterTheTests) {
  QZScreenPatternList patterns;
  patterns.push_back(std::make_unique<QZScreenPattern>("[#6]~[#6]", 3));
  QZSubSearchScreen screen;
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule("CCC");
  QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(*mol), QZScreenNitrogenPathTests(),
                          NitrogenBits(), patterns);
  EXPECT_EQ(SetBitsOf(screen), Bits{3});
}

TEST(ScreenNitrogenPaths, QueryBitsAreBitsOfEveryHit) {
  auto values = [](const QZSubSearchScreen& screen) {
    std::vector<uint32_t> result;
    for (uint32_t bit = 369; bit <= 406; ++bit) result.push_back(screen.IsBitSet(bit));
    return result;
  };
  QZScreenSoundness::Feature feature;
  feature.querySide = [&values](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    QZScreenSetPathTestBits(screen, QZScreenSide::Query(query), QZScreenNitrogenPathTests(),
                            NitrogenBits(), NoPatterns);
    QZScreenSetPathTestBits(screen, QZScreenSide::Query(query), QZScreenNitrogenOxygenPathTests(),
                            NitrogenOxygenBits(), NoPatterns);
    return values(screen);
  };
  feature.moleculeSide = [&values](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(molecule), QZScreenNitrogenPathTests(),
                            NitrogenBits(), NoPatterns);
    QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(molecule),
                            QZScreenNitrogenOxygenPathTests(), NitrogenOxygenBits(), NoPatterns);
    return values(screen);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), {});
  EXPECT_GT(report.nonZeroQueryValues, 50u);
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

}  // namespace qzscreennitrogenpaths_test
