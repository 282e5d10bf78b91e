// The SMARTS creator's five- and six-membered ring routines over its slot layout (slot k set as bit
// k) and its common-ring lists: molecules prepared as targets, prepared queries, and the
// soundness of the query side.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzsubsearchscreen.h"                  // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenside.h"                    // for QZChem::QZScreenSide
#include "chem/search/screencreators/smarts/qzsmartsscreenroutines.h"  // for the ring routines
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzsmartsscreenfivesixrings_test {

using namespace QZChem;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using Bits = std::vector<uint32_t>;

// The identity mapping makes a slot number its own bit position, so the expected lists below can
// be read directly as slot numbers.
const QZScreenSlotBits SlotAsBit = [](uint32_t slot) { return static_cast<int32_t>(slot); };

// The creator's common compositions of five- and six-membered rings.
const QZScreenPatternList& FiveRingCommon() {
  // The lambda runs once, on the first call, and later calls return a reference to the same list,
  // so the patterns are not parsed again for each row.
  static const QZScreenPatternList list = [] {
    QZScreenPatternList patterns;
    // Elements are fixed by atomic number and bonds are any (~), so one pattern covers aromatic
    // and saturated rings alike. This list is not the same as the sequence slots 79-86: thiophene
    // sets 85, yet also 87, because no pattern here has one sulfur with four carbons.
    QZScreenAppendCountPatterns(
        patterns, {"[#6]1~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#6]~[#6]~[#6]~1",
                   "[#7]1~[#7]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#7]~[#6]~[#6]~1",
                   "[#8]1~[#6]~[#6]~[#6]~[#6]~1", "[#8]1~[#6]~[#8]~[#6]~[#6]~1",
                   "[#16]1~[#6]~[#8]~[#6]~[#6]~1", "[#16]1~[#6]~[#7]~[#6]~[#6]~1"});
    return patterns;
  }();
  return list;
}

const QZScreenPatternList& SixRingCommon() {
  static const QZScreenPatternList list = [] {
    QZScreenPatternList patterns;
    // A ring outside this list sets 116: triazine has three nitrogens and dioxane two oxygens, and
    // no pattern here has either. Pyrazine matches the fifth pattern and sets 114, the fifth slot
    // counted from 110.
    QZScreenAppendCountPatterns(
        patterns, {"[#6]1~[#6]~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#6]~[#6]~[#6]~[#6]~1",
                   "[#7]1~[#7]~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#7]~[#6]~[#6]~[#6]~1",
                   "[#7]1~[#6]~[#6]~[#7]~[#6]~[#6]~1", "[#8]1~[#6]~[#6]~[#6]~[#6]~[#6]~1"});
    return patterns;
  }();
  return list;
}

// Both sizes, five first.
void SetSideBits(QZSubSearchScreen& screen, const QZScreenSide& side) {
  const QZScreenRingSizes& sizes = QZSMARTSScreenRingSizes();
  // The return value is the first slot after the block, and it becomes the base of the six-ring
  // block. Each block takes 29 slots: 59 + 29 = 88 and 88 + 29 = 117, so 116 is the last slot
  // used.
  const uint32_t six = QZScreenSetRingSizeBits(screen, side, sizes.typeId, SlotAsBit,
                                               QZScreenFiveRingLayout, 59, sizes.fivePaths,
                                               FiveRingCommon());
  EXPECT_EQ(six, 88u);
  EXPECT_EQ(QZScreenSetRingSizeBits(screen, side, sizes.typeId, SlotAsBit, QZScreenSixRingLayout,
                                    six, sizes.sixPaths, SixRingCommon()),
            117u);
}

// Molecule and query go through the same SetSideBits, so bases, paths and common lists cannot
// drift apart between them; only the side object differs.
void SetMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule) {
  SetSideBits(screen, QZScreenSide::Molecule(molecule));
}

void SetQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) {
  SetSideBits(screen, QZScreenSide::Query(query));
}

Bits MoleculeBits(const std::string& smiles) {
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
  EXPECT_TRUE(mol) << smiles;
  QZSubSearchScreen screen;
  // A failed preparation leaves the screen empty, which would equal the expectation of a "no ring"
  // row; the check above still fails the test then.
  if (mol) SetMoleculeBits(screen, *mol);
  return SetBitsOf(screen);
}

Bits QueryBits(const char* smarts) {
  QZSubSearchScreen screen;
  SetQueryBits(screen, *PreparedQuery(smarts));
  return SetBitsOf(screen);
}

struct Row {
  const char* text;
  // The complete set in ascending order: vectors compare entry by entry, so an extra bit fails a
  // row just as a missing one does.
  Bits bits;
  const char* why;
};

// Slots: 59/60 rings, 61-64 hetero, 65 four carbons, 66-69 N, 2N, O, S, 70 aromatic, 71 aromatic
// with exactly one N, 72-74 aromatic with N, O, S, 75-77 saturated (with N, O), 78 all-carbon,
// 79-86 element sequences, 87 uncommon; 88-90 rings, 91-94 hetero, 95 four carbons, 96-99
// elements, 100/101 aromatic, 102-104 aromatic with N, O, S, 105-107 saturated, 108/109
// all-carbon, 110-115 sequences, 116 uncommon.
TEST(SMARTSScreenFiveSixRings, Molecules) {
  // Slots 91 and 92 count rings that have a hetero atom, while 93 and 94 go by the hetero atoms
  // within one ring. Pyrazine's two nitrogens set 91 and 93 but not 92; the piperidine joined to
  // an oxane sets 91 and 92 but not 93.
  const Row rows[] = {
      {"CCCCCC", {}, "no ring"},
      {"C1CCC1", {}, "a four-ring only"},
      {"c1ccncc1", {88, 91, 95, 96, 100, 102, 111}, "pyridine: its ring is a common one"},
      {"C1CCCCC1", {88, 95, 105, 108, 110}, "cyclohexane"},
      {"c1ccccc1", {88, 95, 100, 108, 110}, "benzene: aromatic, so not saturated"},
      {"c1cnccn1", {88, 91, 93, 95, 96, 97, 100, 102, 114}, "pyrazine: four carbons set 95"},
      {"c1ncncn1", {88, 91, 93, 94, 96, 97, 100, 102, 116}, "triazine: three carbons, uncommon"},
      {"C1COCCO1", {88, 91, 93, 95, 98, 105, 107, 116}, "dioxane: four carbons, uncommon"},
      {"C1CCNCC1C1CCOCC1", {88, 89, 91, 92, 95, 96, 98, 105, 106, 107, 111, 115},
       "two rings with a hetero atom each"},
      {"C1CCNCC1C1CCCCC1", {88, 89, 91, 95, 96, 105, 106, 108, 110, 111},
       "two rings, one of them hetero"},
      {"c1ccc2cc3ccccc3cc2c1", {88, 89, 90, 95, 100, 101, 108, 109, 110}, "anthracene"},
      {"C1CCCC1", {59, 65, 75, 78, 79}, "cyclopentane"},
      {"c1ccsc1", {59, 61, 65, 69, 70, 74, 85, 87}, "thiophene: no common ring of its kind"},
      {"C1CCSC1", {59, 61, 65, 69, 75, 85, 87}, "thiolane"},
      {"c1cc[nH]c1", {59, 61, 65, 66, 70, 71, 72, 80}, "pyrrole"},
      {"c1ccoc1", {59, 61, 65, 68, 70, 73, 83}, "furan"},
      {"c1c[nH]cn1", {59, 61, 63, 66, 67, 70, 72, 82}, "imidazole: two nitrogens, not 71"},
      {"C1CNNC1", {59, 61, 63, 66, 67, 75, 76, 81}, "N, N, C, C, C round the ring"},
      {"C1CNCN1", {59, 61, 63, 66, 67, 75, 76, 82}, "N, C, N, C, C round the ring"},
      {"C1OCOC1", {59, 61, 63, 68, 75, 77, 84}, "dioxolane"},
      {"c1cscn1", {59, 61, 63, 66, 69, 70, 71, 72, 74, 86}, "thiazole: S, C, N is common"},
      {"C1CCCC1c1ccccc1", {59, 65, 75, 78, 79, 88, 95, 100, 108, 110}, "both sizes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(MoleculeBits(row.text), row.bits) << row.text;
  }
}

TEST(SMARTSScreenFiveSixRings, QueriesAskOnlyForWhatTheyFix) {
  // A query may ask for less than the same text sets as a molecule, never more. The ring with
  // [#6,#7] has five certain carbons, enough for 95, but its sixth atom is open, so neither 91 nor
  // 108 is asked. For the two recursive alternatives, 95 is left out although pyridine and benzene
  // both set it: a missing query bit only weakens the screen.
  const Row rows[] = {
      {"c1ccncc1", {88, 91, 95, 96, 100, 102, 111}, "pyridine as written"},
      {"c1cc[nH]c1", {59, 61, 65, 66, 70, 71, 72, 80}, "pyrrole as written"},
      {"c1ccoc1", {59, 61, 65, 68, 70, 73, 83}, "furan"},
      {"c1c[nH]cn1", {59, 61, 63, 66, 67, 70, 72, 82}, "imidazole"},
      {"s1cccc1", {59, 61, 65, 69, 70, 74, 85, 87}, "thiophene: every element fixed"},
      {"C1CCCCC1", {88, 95, 108, 110}, "unmarked bonds may be aromatic: not saturated"},
      {"C1-C-C-C-C-C-1", {88, 95, 105, 108, 110}, "single bonds written out"},
      {"*1*****1", {88}, "any atoms: a ring, and nothing told of its atoms"},
      {"*1****[#7]1", {88, 91, 96}, "one nitrogen, open atoms: no sequence, no uncommon bit"},
      {"[#6]1[#6][#6][#6][#6][#6,#7]1", {88, 95}, "an element list adds to no count"},
      {"[#6]1[#6][#6][#16][#6]1*", {59, 61, 65, 69, 85}, "an open atom off the ring blocks 87"},
      {"[$(c1ccncc1),$(c1ccccc1)]", {88, 100}, "an aromatic six-ring in every alternative"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QueryBits(row.text), row.bits) << row.text;
  }
}

std::vector<uint32_t> ValuesOf(const QZSubSearchScreen& screen) {
  std::vector<uint32_t> values;
  // Entry i stands for slot 59 + i, 58 entries in all, so entry 29 is slot 88. Keep this in mind
  // when a violation reports an entry number.
  for (uint32_t bit = 59; bit <= 116; ++bit) values.push_back(screen.IsBitSet(bit));
  return values;
}

TEST(SMARTSScreenFiveSixRings, QueryBitsAreBitsOfEveryHit) {
  QZScreenSoundness::Feature feature;
  // Both sides start from a fresh screen on each call, so no bit carries over from an earlier
  // query or molecule, and both return values in the same order, as the entry by entry comparison
  // needs.
  feature.querySide = [](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    SetQueryBits(screen, query);
    return ValuesOf(screen);
  };
  feature.moleculeSide = [](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    SetMoleculeBits(screen, molecule);
    return ValuesOf(screen);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), {});
  // Without enough bits demanded by queries, an empty violation list would prove nothing.
  EXPECT_GT(report.nonZeroQueryValues, 50u);
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

}  // namespace qzsmartsscreenfivesixrings_test
