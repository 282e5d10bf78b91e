// The built-in ring templates: the table's order, marks and fit, the generalisation steps of the
// key maker, and the probe sequence.
#include <gtest/gtest.h>

#include <cmath>    // for std::hypot
#include <cstring>  // for std::strcmp, std::strpbrk
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/depict/qzbuiltinringtemplates.h"  // for QZChem::QZBuiltinRingTemplateEntries, ...
#include "chem/depict/qzringskeleton.h"          // for QZChem::QZGeneralizeRingAtoms, ...
#include "chem/depict/qzringtemplatelookup.h"    // for QZChem::QZProbeRingTemplateKeys
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"         // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilestraversal.h"       // for QZChem::QZReorderAtomsSmilesOrder
#include "tests/chem/depict/qzdepicttesting.h"   // for QZDepictTesting::FromSmiles

namespace qzringtemplates_test {

namespace {

using QZDepictTesting::AtomAt;
using QZDepictTesting::FromSmiles;

TEST(BuiltinRingTemplates, KeysAreSortedByteWiseAndUnique) {
  ASSERT_GT(QZChem::QZBuiltinRingTemplateCount, 1000u);
  for (uint32_t i = 1; i < QZChem::QZBuiltinRingTemplateCount; ++i) {
    EXPECT_LT(std::strcmp(QZChem::QZBuiltinRingTemplateEntries[i - 1].key,
                          QZChem::QZBuiltinRingTemplateEntries[i].key),
              0)
        << i;
  }
  EXPECT_EQ(QZChem::QZFindBuiltinRingTemplate("C1CCCCC1") >= 0, true);
  EXPECT_EQ(QZChem::QZFindBuiltinRingTemplate("C1CCC2C(C1)CCC3C2CCC4C3CCC4") >= 0, true);
  EXPECT_EQ(QZChem::QZFindBuiltinRingTemplate("not a key"), -1);
  EXPECT_EQ(QZChem::QZFindBuiltinRingTemplate(""), -1);
}

// Marks follow one another in the table's order. A marked template may be laid on in any
// symmetric image, which could swap cis and trans bonds: no stereo key has marks.
TEST(BuiltinRingTemplates, MarksAreConsecutiveAndOnlyOnKeysWithoutStereo) {
  int32_t next = 0;
  uint32_t marked = 0;
  for (uint32_t i = 0; i < QZChem::QZBuiltinRingTemplateCount; ++i) {
    const QZChem::QZBuiltinRingTemplate& entry = QZChem::QZBuiltinRingTemplateEntries[i];
    if (entry.markIndex < 0) continue;
    SCOPED_TRACE(entry.key);
    EXPECT_EQ(entry.markIndex, next);
    EXPECT_EQ(std::strpbrk(entry.key, "/\\"), nullptr);
    next = entry.markIndex + static_cast<int32_t>(entry.atomCount);
    ++marked;
  }
  EXPECT_GT(marked, 100u);
}

// Every template, laid onto the skeleton its key describes in the traversal order, draws each
// bond about one long: the table's atom order is ours.
TEST(BuiltinRingTemplates, EveryTemplateFitsTheSkeletonOfItsKey) {
  uint32_t checked = 0;
  for (uint32_t i = 0; i < QZChem::QZBuiltinRingTemplateCount; ++i) {
    const QZChem::QZBuiltinRingTemplate& entry = QZChem::QZBuiltinRingTemplateEntries[i];
    SCOPED_TRACE(entry.key);
    auto mol = FromSmiles(entry.key);
    EXPECT_EQ(mol->NumAtoms(), entry.atomCount);
    if (!QZChem::QZApplyRingTemplate(*mol, static_cast<int32_t>(i))) {
      ADD_FAILURE() << "does not fit";
      continue;
    }
    double total = 0.0;
    for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
      total += QZDepictTesting::Distance(*mol, bond->GetBgnIdx(), bond->GetEndIdx());
    }
    EXPECT_NEAR(total / mol->NumBonds(), 1.0, 0.02);
    ++checked;
  }
  EXPECT_EQ(checked, QZChem::QZBuiltinRingTemplateCount);
}

TEST(RingSkeleton, GroupModeMapsElementsToTheirSkeletonAtoms) {
  // Atoms: Si 0, S 1, C 2, N 3 (protonated), P 4, O 5.
  auto mol = FromSmiles("[SiH2]1SC[NH2+]P1O");
  QZChem::QZGeneralizeRingBonds(*mol, true);
  EXPECT_TRUE(QZChem::QZGeneralizeRingAtoms(*mol, true));
  struct Expected {
    uint32_t idx, element, hydrogens;
  };
  for (const Expected& e : std::vector<Expected>{{0, 26, 0}, {1, 8, 0}, {2, 6, 2}, {3, 7, 1},
                                                 {4, 7, 0}, {5, 8, 1}}) {
    SCOPED_TRACE(e.idx);
    EXPECT_EQ(AtomAt(*mol, e.idx)->GetAtomicNum(), e.element);
    EXPECT_EQ(AtomAt(*mol, e.idx)->GetImplicitHCount(), e.hydrogens);
    EXPECT_EQ(AtomAt(*mol, e.idx)->GetFormalCharge(), 0);
  }
}

std::vector<std::string> ProbeKeys(const char* smiles) {
  auto mol = FromSmiles(smiles);
  QZChem::QZPerceiveRings(*mol);
  std::vector<std::string> keys;
  std::string key;
  QZChem::QZProbeRingTemplateKeys(*mol, key, [&keys](const std::string& probe) {
    keys.push_back(probe);
    return false;
  });
  return keys;
}

TEST(RingTemplateProbes, SulfurIsTriedAsOxygenThenAsCarbon) {
  EXPECT_EQ(ProbeKeys("C1CCSC1"), (std::vector<std::string>{"C1CCOC1", "C1CCOC1", "C1CCCC1"}));
}

TEST(RingTemplateProbes, PyridineIsTriedWithNitrogenThenAllCarbon) {
  EXPECT_EQ(ProbeKeys("c1ccncc1"), (std::vector<std::string>{"C1CCNCC1", "C1CCCCC1"}));
}

TEST(RingTemplateProbes, AllCarbonRingHasOneProbe) {
  EXPECT_EQ(ProbeKeys("c1ccccc1"), (std::vector<std::string>{"C1CCCCC1"}));
}

TEST(RingTemplateProbes, LargeRingStereoDoubleBondIsTriedFirst) {
  const std::vector<std::string> keys = ProbeKeys("C1=C/CCCCCCCC/1");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_NE(keys[0].find('/'), std::string::npos);
  EXPECT_EQ(keys[1], "C1CCCCCCCCC1");
  EXPECT_GE(QZChem::QZFindBuiltinRingTemplate(keys[0]), 0);
}

}  // namespace

}  // namespace qzringtemplates_test
