// The ring-template dictionary: created disabled and empty, its key search, the skeleton its keys
// are made from, and lookups through a dictionary the tests load, directly and from the layout.
#include <gtest/gtest.h>

#include <cmath>   // for std::cos, std::sin
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/depict/qzgenerate2d.h"                  // for QZChem::QZGenerate2DCoordinates
#include "chem/depict/qzringdictionary.h"              // for QZChem::QZGet2DRingDictionary
#include "chem/model/qzbondbase.h"                     // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"                      // for QZChem::QZStereo
#include "chem/model/qzringperception.h"               // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmileswriter.h"                // for QZChem::QZCreateSmilesKey
#include "tests/chem/depict/qzdepicttesting.h"         // for QZDepictTesting::FromSmiles
#include "tests/chem/depict/qzringdictionarytesting.h"  // for QZChem::QZ2DRingDictionaryTestLoader

namespace qzringdictionary_test {

namespace {

using QZChem::QZ2DRingDictionary;
using QZChem::QZ2DRingDictionaryTestLoader;
using QZDepictTesting::FromSmiles;
using Loader = QZ2DRingDictionaryTestLoader;

// The process's dictionary, loaded for one test and put back to its state of creation after it.
class RingDictionary : public testing::Test {
 protected:
  void TearDown() override { Loader::Unload(Dictionary()); }
  static QZ2DRingDictionary& Dictionary() { return QZChem::QZGet2DRingDictionary(); }
};

// A ring molecule whose atoms lie on a regular polygon of the given side, in atom order.
std::unique_ptr<QZChem::QZGraphMolecule> Polygon(const std::string& smiles, double side) {
  auto mol = FromSmiles(smiles);
  QZChem::QZPerceiveRings(*mol);
  const uint32_t n = mol->NumAtoms();
  const double radius = side / (2.0 * std::sin(QZDepictTesting::kDegree * 180.0 / n));
  for (uint32_t i = 0; i < n; ++i) {
    const double angle = 2.0 * QZDepictTesting::kDegree * 180.0 * i / n;
    QZDepictTesting::SetPoint(*mol, i, radius * std::cos(angle), radius * std::sin(angle));
  }
  return mol;
}

std::string SkeletonKey(const std::string& smiles, bool keepRingStereo) {
  auto mol = FromSmiles(smiles);
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZGenericRingSkeleton(*mol, keepRingStereo);
  std::string key;
  EXPECT_TRUE(QZChem::QZCreateSmilesKey(key, *mol));
  return key;
}

bool AnyAtomTagged(const QZChem::QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->HasDataByName("__assigne_ring_coords_atom_tag")) return true;
  }
  return false;
}

TEST_F(RingDictionary, CreatedDisabledAndEmpty) {
  EXPECT_EQ(&Dictionary(), &QZChem::QZGet2DRingDictionary());
  EXPECT_FALSE(Dictionary().IsEnabled());
  EXPECT_EQ(Dictionary().GetOptions(), QZChem::QZ2DRingDictionaryCreatorOptions());
  EXPECT_EQ(Dictionary().FindKey("C1CCCCC1"), -1);
  EXPECT_EQ(Dictionary().FindKey(""), -1);
  auto mol = Polygon("C1CCCCC1", 1.0);
  EXPECT_FALSE(Dictionary().Lookup(*mol));
}

TEST_F(RingDictionary, FindKeyNeedsTheWholeKey) {
  std::vector<Loader::Entry> entries;
  for (const char* smiles : {"C1CCCCC1", "C1CCC2CCCCC2C1", "C1CCCCCCC1"}) {
    entries.push_back(Loader::TemplateOf(*Polygon(smiles, 1.0), false));
  }
  const std::string hexagon = entries[0].first;
  Loader::Load(Dictionary(), std::move(entries));
  EXPECT_GE(Dictionary().FindKey(hexagon), 0);
  // A prefix of a stored key, and a stored key with more after it, are not found.
  EXPECT_EQ(Dictionary().FindKey(hexagon.substr(0, hexagon.size() - 1)), -1);
  EXPECT_EQ(Dictionary().FindKey(hexagon + "C"), -1);
  EXPECT_EQ(Dictionary().FindKey("C1CCCC1"), -1);
}

TEST_F(RingDictionary, SkeletonKeys) {
  // Every atom carbon, every bond single, hydrogens filled up.
  EXPECT_EQ(SkeletonKey("c1ccncc1", false), SkeletonKey("C1CCCCC1", false));
  EXPECT_EQ(SkeletonKey("O=C1CC[N+](C)CC1", false), SkeletonKey("CC1CCC(C)CC1", false));
  // A ring double bond with stereo stays with keepRingStereo, and only then.
  EXPECT_NE(SkeletonKey("C1CCCCC/C=C/CCCC1", true), SkeletonKey("C1CCCCCCCCCCC1", true));
  EXPECT_EQ(SkeletonKey("C1CCCCC/C=C/CCCC1", false), SkeletonKey("C1CCCCCCCCCCC1", false));
}

TEST_F(RingDictionary, SkeletonAtomsOfKeptDoubleBonds) {
  // The methyl-bearing ring atom (explicit degree 3) keeps its double bond: carbon without
  // hydrogens. Given a fourth neighbour, it has more than four bonds: element 26.
  for (const bool fourth : {false, true}) {
    SCOPED_TRACE(fourth);
    auto mol = FromSmiles("C/C1=C/CCCCCCCCC1");
    QZChem::QZAtomBase* atom = QZDepictTesting::AtomAt(*mol, 1);
    if (fourth) mol->NewBond(atom, mol->NewAtom(6), 1);
    QZChem::QZPerceiveRings(*mol);
    QZChem::QZGenericRingSkeleton(*mol, true);
    EXPECT_EQ(atom->GetAtomicNum(), fourth ? 26u : 6u);
    EXPECT_EQ(atom->GetImplicitHCount(), 0u);
    EXPECT_EQ(atom->GetBond(QZDepictTesting::AtomAt(*mol, 2))->GetOrder(), 2u);
  }
}

TEST_F(RingDictionary, LookupCopiesTheTemplate) {
  // A decagon of side 1.5 as the template of the ten-ring skeleton.
  std::vector<Loader::Entry> entries;
  entries.push_back(Loader::TemplateOf(*Polygon("C1CCCCCCCCC1", 1.5), false));
  Loader::Load(Dictionary(), std::move(entries));
  // Found for an aza ring as well: the skeleton makes every atom carbon.
  auto mol = FromSmiles("C1CCNCCCCCC1");
  QZChem::QZPerceiveRings(*mol);
  ASSERT_TRUE(Dictionary().Lookup(*mol));
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
    EXPECT_NEAR(QZDepictTesting::Distance(*mol, bond->GetBgnIdx(), bond->GetEndIdx()), 1.5, 1e-5);
  }
  EXPECT_FALSE(AnyAtomTagged(*mol));
  // Not found: false, coordinates and data as they were.
  auto other = Polygon("C1CCCCCCC1", 1.0);
  EXPECT_FALSE(Dictionary().Lookup(*other));
  EXPECT_NEAR(QZDepictTesting::Distance(*other, 0, 1), 1.0, 1e-6);
  EXPECT_FALSE(AnyAtomTagged(*other));
}

TEST_F(RingDictionary, StereoFreeKeyFoundInTheSecondTry) {
  std::vector<Loader::Entry> entries;
  entries.push_back(Loader::TemplateOf(*Polygon("C1CCCCCCCCCCC1", 1.25), false));
  Loader::Load(Dictionary(), std::move(entries));
  auto mol = FromSmiles("C1CCCCC/C=C/CCCC1");
  QZChem::QZPerceiveRings(*mol);
  ASSERT_TRUE(Dictionary().Lookup(*mol));
  EXPECT_NEAR(QZDepictTesting::Distance(*mol, 0, 1), 1.25, 1e-5);
  EXPECT_FALSE(AnyAtomTagged(*mol));
}

TEST_F(RingDictionary, TemplateOfAnotherSizeCopiesNothing) {
  // The cyclohexane key with a template of eight atoms: nothing is copied, and the lookup says so.
  std::vector<Loader::Entry> entries;
  Loader::Entry wrong = Loader::TemplateOf(*Polygon("C1CCCCCCC1", 1.0), false);
  wrong.first = Loader::TemplateOf(*Polygon("C1CCCCC1", 1.0), false).first;
  entries.push_back(std::move(wrong));
  Loader::Load(Dictionary(), std::move(entries));
  auto mol = Polygon("C1CCCCC1", 2.0);
  EXPECT_FALSE(Dictionary().Lookup(*mol));
  EXPECT_NEAR(QZDepictTesting::Distance(*mol, 0, 1), 2.0, 1e-6);
  EXPECT_FALSE(AnyAtomTagged(*mol));
}

// The layout takes a ring system from the dictionary when it is enabled, before the built-in
// table, and its bonds keep the template's lengths.
TEST_F(RingDictionary, LayoutConsultsAnEnabledDictionary) {
  std::vector<Loader::Entry> entries;
  entries.push_back(Loader::TemplateOf(*Polygon("C1CCCCC1", 1.3), false));
  Loader::Load(Dictionary(), std::move(entries));
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    Loader::SetEnabled(Dictionary(), enabled);
    auto mol = FromSmiles("CC1CCCCC1");
    ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol));
    EXPECT_NEAR(QZDepictTesting::Distance(*mol, 1, 2), enabled ? 1.3 : 1.0, 1e-4);
    EXPECT_NEAR(QZDepictTesting::Distance(*mol, 0, 1), 1.0, 1e-4);
  }
}

}  // namespace

}  // namespace qzringdictionary_test
