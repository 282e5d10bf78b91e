// What a screen works out once per molecule: the feature counts that let patterns skip their
// search (each kind rules out a molecule short of it), the patterns' answers, and the rings of each
// size, handed out again as the search found them. Over the corpus every table pattern counts and
// matches the same with the memo open as its plain search does without it.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/model/qzringofsize.h"                             // for QZChem::QZRingSizeMemo
#include "chem/search/screencreators/qzscreenmoleculememo.h"
#include "chem/search/screencreators/qzscreenfeaturecounts.h"
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for the ring-system size
#include "chem/search/screencreators/qzscreenpattern.h"          // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenMarkRingsOfSize
#include "chem/search/screencreators/qzscreentablelists.h"       // for the shared table lists
#include "chem/smiles/qzsmilesparse.h"                           // for QZChem::QZParseSmiles
#include "foundation/qzbitvector.h"                              // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule

namespace qzscreenmoleculememo_test {

namespace {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::Query;

struct NeedsRow {
  const char* pattern;
  const char* holds;     // a molecule that has every kind the pattern needs
  const char* lacks;     // one short of a single kind
  const char* shortfall;  // what the second one lacks
};

const NeedsRow NeedsRows[] = {
    {"[#8]~*~[#8]", "OCO", "OCC", "a second oxygen"},
    {"*1~*~*~1", "C1CC1", "CCC", "ring bonds: a chain has none"},
    {"c:c", "c1ccccc1", "C1CCCCC1", "aromatic atoms and bonds"},
    {"*~*(~*)~*", "CC(C)C", "CCCC", "an atom with three bonds"},
    {"[#7]1~*~*~1", "C1CN1", "NC1CC1", "a ring nitrogen"},
    {"[#6](~*)(~*)(~*)~*", "CC(C)(C)C", "CC(C)CC", "a carbon with four bonds"},
    {"[#6]~[#6]~[#6]~[#6]", "CCCC", "CCC", "a fourth carbon"},
    {"*1~*~*~*2~*~*~*~*~*2~*1", "C1CCC2CCCCC2C1", "C1CCC(CC1)C1CCCCC1",
     "atoms on three ring bonds: two rings joined by a bond have none"},
    {"[#6]~[#9,#17,#35,#53]", "CCBr", "CCO", "a halogen, whichever"},
    {"[#6]~[!#6;!#7;!#8;!#9;!#16;!#17;!#35;!#53]", "CP", "CS", "an element past the common eight"},
    {"[$([#6]~[#9])]", "CF", "CC", "the fluorine of a recursive leaf"},
    {"[$([#15]~[#8]),$([#15]~[#7])]", "CP=O", "CC(N)=O", "the phosphorus both alternatives have"},
    {"[#6;$(*~[#8]);$(*~[#7])]", "NCO", "OCC", "the nitrogen of the second of two leaves"},
    {"[$(*~[$([#16]~[#8])])]", "CS(=O)C", "CC(=O)C", "the sulfur of a nested leaf"},
};

TEST(ScreenPatternNeeds, EachKindRulesOutAMoleculeShortOfIt) {
  for (const NeedsRow& row : NeedsRows) {
    SCOPED_TRACE(std::string(row.pattern) + " against " + row.lacks + ": " + row.shortfall);
    const QZScreenPatternNeeds needs(*Query(row.pattern));
    EXPECT_TRUE(needs.MayHold(QZScreenFeatureCounts(Molecule(row.holds))));
    EXPECT_FALSE(needs.MayHold(QZScreenFeatureCounts(Molecule(row.lacks))));
  }
}

// A pattern atom of open element or aromaticity needs only what any atom gives.
TEST(ScreenPatternNeeds, OpenExpressionsNeedNothingOfTheirKind) {
  const QZScreenPatternNeeds needs(*Query("[#7,#8]~[c,C]"));
  EXPECT_TRUE(needs.MayHold(QZScreenFeatureCounts(Molecule("CN"))));
  EXPECT_TRUE(needs.MayHold(QZScreenFeatureCounts(Molecule("CO"))));
  EXPECT_FALSE(needs.MayHold(QZScreenFeatureCounts(Molecule("C"))));
  // Excluding some of the common elements leaves others open.
  const QZScreenPatternNeeds notAll(*Query("[!#6;!#7]~*"));
  EXPECT_TRUE(notAll.MayHold(QZScreenFeatureCounts(Molecule("CO"))));
}

// A recursive leaf adds needs only where it must hold: not when another alternative does without
// them, and not under a negation.
TEST(ScreenPatternNeeds, RecursiveLeavesNeedOnlyWhatMustHold) {
  for (const char* pattern : {"[$([#15]~[#8]),$(*~[#7])]", "[!$([#15])]", "[#6,$([#15])]"}) {
    SCOPED_TRACE(pattern);
    const QZScreenFeatureCounts counts(Molecule("CN"));
    EXPECT_TRUE(QZScreenPatternNeeds(*Query(pattern)).MayHold(counts));
  }
}

// The ring bonds come from the graph, not from flags: a molecule whose rings were never
// perceived still has them.
TEST(ScreenFeatureCounts, RingsNeedNoPerception) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZParseSmiles(mol, std::string("C1CCC1"), false, false));
  EXPECT_TRUE(QZScreenPatternNeeds(*Query("*1~*~*~*~1")).MayHold(QZScreenFeatureCounts(mol)));
}

TEST(ScreenMoleculeMemo, ServesOnlyItsOwnMolecule) {
  const QZGraphMolecule first = Molecule("CCO");
  const QZGraphMolecule second = Molecule("CCN");
  EXPECT_EQ(QZScreenMoleculeMemo::FindCounts(first), nullptr);
  {
    const QZScreenMoleculeMemo scope(first);
    EXPECT_NE(QZScreenMoleculeMemo::FindCounts(first), nullptr);
    EXPECT_EQ(QZScreenMoleculeMemo::FindCounts(second), nullptr);
    const QZScreenPattern nitrogen("[#7]");
    EXPECT_TRUE(nitrogen.MatchesMolecule(second));  // no scope of its own: searched as ever
    EXPECT_FALSE(nitrogen.MatchesMolecule(first));
  }
  EXPECT_EQ(QZScreenMoleculeMemo::FindCounts(first), nullptr);
}

// The largest ring system is measured once under the memo, for its own molecule only: a molecule
// without a memo of its own is measured as ever.
TEST(ScreenMoleculeMemo, KeepsTheLargestRingSystemOfItsOwnMolecule) {
  const QZGraphMolecule naphthyl = Molecule("c1ccc2ccccc2c1CC1CC1");
  const QZGraphMolecule chain = Molecule("CCCC");
  EXPECT_EQ(QZScreenLargestRingSystemSize(naphthyl), 10u);
  const QZScreenMoleculeMemo scope(naphthyl);
  ASSERT_NE(QZScreenMoleculeMemo::FindLargestRingSystem(naphthyl), nullptr);
  EXPECT_EQ(*QZScreenMoleculeMemo::FindLargestRingSystem(naphthyl),
            QZScreenMoleculeMemo::UnknownSize);
  EXPECT_EQ(QZScreenLargestRingSystemSize(naphthyl), 10u);
  EXPECT_EQ(*QZScreenMoleculeMemo::FindLargestRingSystem(naphthyl), 10u);
  EXPECT_EQ(QZScreenLargestRingSystemSize(naphthyl), 10u);
  EXPECT_EQ(QZScreenMoleculeMemo::FindLargestRingSystem(chain), nullptr);
  EXPECT_EQ(QZScreenLargestRingSystemSize(chain), 0u);
}

// The query side reads what expressions admit, which the graph of a query does not show.
TEST(ScreenMoleculeMemo, GivesNoCountsForAQuery) {
  const auto query = QZScreenTesting::PreparedQuery("CC");
  const QZScreenMoleculeMemo scope(*query);
  EXPECT_EQ(QZScreenMoleculeMemo::FindCounts(*query), nullptr);
}

// Each ring by its atom indices in ring order, as a list of the rings of one size.
std::vector<std::vector<uint32_t>> RingAtoms(const QZMolBase& mol, uint32_t size) {
  std::vector<std::vector<uint32_t>> rings;
  for (const QZAtomBondSet& ring : QZScreenRingsOfSize(mol, size)) {
    std::vector<uint32_t> atoms;
    for (const QZAtomBase* atom : ring.Atoms()) atoms.push_back(atom->GetIdx());
    rings.push_back(atoms);
  }
  return rings;
}

// Naphthalene has two six-rings and a ten-ring; asked twice under the memo, the second answer
// comes from it and must be the first one again.
TEST(ScreenMoleculeMemo, RingsComeBackAsTheSearchFoundThem) {
  const QZGraphMolecule mol = Molecule("c1ccc2ccccc2c1");
  const auto six = RingAtoms(mol, 6);
  const auto ten = RingAtoms(mol, 10);
  ASSERT_EQ(six.size(), 2u);
  ASSERT_EQ(ten.size(), 1u);
  const QZScreenMoleculeMemo memo(mol);
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(RingAtoms(mol, 6), six);
    EXPECT_EQ(RingAtoms(mol, 10), ten);
    EXPECT_TRUE(RingAtoms(mol, 5).empty());
  }
  EXPECT_TRUE(QZScreenMoleculeMemo::FindRings(mol, 6)->known);
}

// The atoms and bonds on rings of one size, as set bits.
std::vector<uint32_t> MarkedRings(const QZMolBase& mol, uint32_t size, bool& any) {
  QZSystem::QZBitVector atoms;
  QZSystem::QZBitVector bonds;
  any = QZScreenMarkRingsOfSize(mol, size, atoms, bonds);
  std::vector<uint32_t> marks = QZScreenTesting::SetBitsOf(atoms);
  marks.push_back(UINT32_MAX);  // between the atoms and the bonds
  for (const uint32_t bond : QZScreenTesting::SetBitsOf(bonds)) marks.push_back(bond);
  return marks;
}

// A bridged cage, a spiro five-ring and a benzene ring: the marks asked again under the memo are
// those the search gave without it, for each size.
TEST(ScreenMoleculeMemo, RingMarksComeBackAsTheSearchGaveThem) {
  const QZGraphMolecule mol = Molecule("C12CC3CC(C1)CC(C2)C3C1(CCCC1)c1ccccc1");
  std::vector<std::vector<uint32_t>> plain;
  std::vector<bool> plainAny;
  for (uint32_t size = 3; size <= 10; ++size) {
    bool any = false;
    plain.push_back(MarkedRings(mol, size, any));
    plainAny.push_back(any);
  }
  const QZScreenMoleculeMemo memo(mol);
  for (int ask = 0; ask < 2; ++ask) {
    for (uint32_t size = 3; size <= 10; ++size) {
      SCOPED_TRACE("size " + std::to_string(size) + ", ask " + std::to_string(ask));
      bool any = false;
      EXPECT_EQ(MarkedRings(mol, size, any), plain[size - 3]);
      EXPECT_EQ(any, plainAny[size - 3]);
    }
  }
  EXPECT_TRUE(QZScreenMoleculeMemo::FindRingMarks(mol, 6)->known);
}

// Once the rings of a size are listed in full, a ring-size memo open beside the screen memo and
// the ring marks read them instead of searching atom by atom; both must answer as the search does.
// The rows hold rings with chords (bicyclobutane, a cage, cubane), whose atoms carry more than the
// one ring the list keeps per atom set, beside fused, spiro and bridged systems.
TEST(ScreenMoleculeMemo, ListedRingsAnswerAsTheSearchDoes) {
  for (const char* smiles : {"C1C2CC12", "C12C3C1C23", "C12C3C4C1C5C2C3C45", "c1ccc2ccccc2c1",
                             "C12CC3CC(C1)CC(C2)C3C1(CCCC1)c1ccccc1", "C1CC2CCC1C2"}) {
    const QZGraphMolecule mol = Molecule(smiles);
    std::vector<std::vector<bool>> plain;
    std::vector<std::vector<uint32_t>> plainMarks;
    for (uint32_t size = 3; size <= 10; ++size) {
      plain.emplace_back();
      for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
        plain.back().push_back(QZAtomIsInRingSize(*atom, size));
      }
      bool any = false;
      plainMarks.push_back(MarkedRings(mol, size, any));
    }
    const QZRingSizeMemo sizes(mol);
    const QZScreenMoleculeMemo memo(mol);
    for (uint32_t size = 3; size <= 10; ++size) RingAtoms(mol, size);
    for (uint32_t size = 3; size <= 10; ++size) {
      SCOPED_TRACE(std::string(smiles) + ", size " + std::to_string(size));
      std::vector<bool> listed;
      for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
        listed.push_back(QZAtomIsInRingSize(*atom, size));
      }
      EXPECT_EQ(listed, plain[size - 3]);
      bool any = false;
      EXPECT_EQ(MarkedRings(mol, size, any), plainMarks[size - 3]);
    }
  }
}

std::vector<std::unique_ptr<QZScreenPattern>> TablePatterns() {
  std::vector<std::unique_ptr<QZScreenPattern>> patterns;
  for (const auto* list :
       {&QZScreenButanePatternsSmarts(), &QZScreenFiveMetaAtomsSmarts(),
        &QZScreenFiveOrthoCommonSmarts(), &QZScreenFiveRingCommonSmarts(),
        &QZScreenFourRingCommonSmarts(), &QZScreenHalidePatternsSmarts(),
        &QZScreenNitrogenOxygenPatternsSmarts(), &QZScreenNitrogenPatternsSmarts(),
        &QZScreenOxygenSulfurPatternsSmarts(), &QZScreenPropanePatternsSmarts(),
        &QZScreenQuaternaryPatternsSmarts(), &QZScreenSixMetaCommonSmarts(),
        &QZScreenSixOrthoAtomsSmarts(), &QZScreenSixParaUncommonSmarts(),
        &QZScreenSixRingCommonSmarts(), &QZScreenTertiaryPatternsSmarts(),
        &QZScreenThreeRingCommonSmarts()}) {
    for (const std::string& smarts : *list) {
      patterns.push_back(std::make_unique<QZScreenPattern>(smarts));
    }
  }
  // Aromatic rows, as the type-1 table has them.
  for (const char* smarts : {"a1:a:a:a:a:1", "n1:c:c:c:c:1", "c1:c:c:c:c:c:1", "*1-*-*-*-*-1"}) {
    patterns.push_back(std::make_unique<QZScreenPattern>(smarts));
  }
  return patterns;
}

// Every twentieth corpus molecule, prepared as a screen prepares its targets.
TEST(ScreenMoleculeMemo, CorpusCountsMatchThePlainSearch) {
  const auto patterns = TablePatterns();
  std::vector<QZScreenPatternNeeds> needs;
  for (const auto& pattern : patterns) needs.emplace_back(*Query(pattern->GetSmarts().c_str()));
  uint32_t ruledOut = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    std::vector<uint32_t> plain;
    std::vector<bool> plainMatches;
    for (const auto& pattern : patterns) {
      plain.push_back(pattern->CountInMolecule(*mol));
      plainMatches.push_back(pattern->MatchesMolecule(*mol));
    }
    // Asked first whether they match, then how often, then both again: the later answers come
    // from the memo and from what the earlier searches told.
    const QZScreenMoleculeMemo memo(*mol);
    const QZScreenFeatureCounts& counts = *QZScreenMoleculeMemo::FindCounts(*mol);
    for (int ask = 0; ask < 2; ++ask) {
      for (size_t k = 0; k < patterns.size(); ++k) {
        SCOPED_TRACE(patterns[k]->GetSmarts() + " in " + smiles);
        EXPECT_EQ(patterns[k]->MatchesMolecule(*mol), plainMatches[k]);
        EXPECT_EQ(patterns[k]->CountInMolecule(*mol), plain[k]);
      }
    }
    for (const QZScreenPatternNeeds& need : needs) ruledOut += !need.MayHold(counts);
  }
  // The comparison means something only if the counts rule out a good share of the searches.
  EXPECT_GT(ruledOut, 1000u);
}

}  // namespace

}  // namespace qzscreenmoleculememo_test
