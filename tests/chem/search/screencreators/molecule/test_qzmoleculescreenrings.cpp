// The Molecule creator's five- and six-ring, large-ring and substitution features (feature slots
// 54 to 98 and the patterns of their groups), through the creator's bit-setting operations on
// molecules and prepared queries, and their soundness on corpus fragments.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzqmol.h"
#include "chem/query/qzexprbuilder.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenbitlayout.h"
#include "tests/chem/search/screencreators/qzscreengolden.h"
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzmoleculescreenrings_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using Slots = std::vector<uint32_t>;

// Built on the first call and kept for the whole run, so all the tests read one const creator and
// the table is set up only once.
const QZMoleculeSubSearchScreenCreator& Creator() {
  static const QZMoleculeSubSearchScreenCreator creator;
  return creator;
}

// Cached because SlotBit walks these rows anew for each slot it is asked about.
const std::vector<QZScreenGolden::Row>& Golden() {
  static const std::vector<QZScreenGolden::Row> rows = QZScreenGolden::Rows("molecule");
  return rows;
}

// The bit the creator gave the golden list's name of the slot.
int32_t SlotBit(uint32_t slot) {
  // The slot is cast to signed so that rows without a slot, which hold a negative number, never
  // compare equal. A slot with no row fails the test without stopping it, and the -1 returned then
  // reads as a clear bit in HasBit.
  for (const QZScreenGolden::Row& row : Golden()) {
    if (row.slot == static_cast<int32_t>(slot)) return Creator().GetLayout().FindBit(row.name);
  }
  ADD_FAILURE() << "no golden name for slot " << slot;
  return -1;
}

bool HasBit(const QZSubSearchScreen& screen, int32_t bit) {
  // The order of the checks matters: -1 cast to unsigned would be 4294967295, so the sign is
  // tested first, and the size is tested before the bit is read. A screen of size 0 therefore
  // answers false for every bit.
  return bit >= 0 && static_cast<uint32_t>(bit) < screen.GetSize() &&
         screen.IsBitSet(static_cast<uint32_t>(bit));
}

// Both ends are included and the slots come out in ascending order. The tables are compared with
// this list as whole vectors, so their sets must be written in ascending order too.
Slots SetSlots(const QZSubSearchScreen& screen, uint32_t first, uint32_t last) {
  Slots set;
  for (uint32_t slot = first; slot <= last; ++slot) {
    if (HasBit(screen, SlotBit(slot))) set.push_back(slot);
  }
  return set;
}

// Both ends are included: Range(89, 98) gives the ten slots 89, 90 and so on up to 98.
Slots Range(uint32_t first, uint32_t last) {
  Slots slots;
  for (uint32_t slot = first; slot <= last; ++slot) slots.push_back(slot);
  return slots;
}

QZSubSearchScreen MoleculeScreen(const char* smiles) {
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().MakeMoleculeScreen(screen, Molecule(smiles))) << smiles;
  return screen;
}

// A query as the Molecule screen gets them: built from a molecule by the expression builder's
// default options and prepared by the creator.
std::unique_ptr<QZQueryMolecule> MoleculeQuery(const char* smiles) {
  // The order is fixed: the molecule is copied into a query, the expressions are built on its
  // atoms and bonds, and only then is the query prepared. QueryScreen relies on this having been
  // done.
  auto query = std::make_unique<QZQueryMolecule>(Molecule(smiles));
  EXPECT_TRUE(query->BuildExpressions(QZAtomExprOption::DefaultAtoms,
                                      QZBondExprOption::DefaultBonds))
      << smiles;
  Creator().PrepareQuery(*query);
  return query;
}

// Takes the query as const and does not prepare it, so callers pass one that already is. The base
// class parameter lets queries from MoleculeQuery and from PreparedQuery share this path.
QZSubSearchScreen QueryScreen(const QZQMolBase& query) {
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().SetQueryBits(screen, query));
  return screen;
}

bool HasName(const QZSubSearchScreen& screen, const std::string& name) {
  const int32_t bit = Creator().GetLayout().FindBit(name);
  // A name missing from the layout fails here. Without this check the -1 would read as a clear
  // bit, and a misspelt name would satisfy an EXPECT_FALSE in the caller.
  EXPECT_GE(bit, 0) << name;
  return HasBit(screen, bit);
}

// A row states the exact result for its range: slots from first to last that are not in set must
// be clear. Triazine with 74 to 81 and {74, 76, 77, 78, 79} thus also demands that 75, 80 and 81
// are clear.
struct SlotRow {
  const char* text;  // SMILES on the molecule side, SMARTS on the query side
  uint32_t first;    // the slots looked at
  uint32_t last;
  Slots set;
  const char* why;
};

const SlotRow MoleculeRows[] = {
    {"CCCCCCCCCC", 54, 98, {}, "no ring"},
    {"C1CCCCCC1", 82, 88, {82}, "cycloheptane"},
    {"C1CCCCCCCCCCC1", 82, 88, {85}, "cyclododecane"},
    {"c1ccc2ccccc2c1", 82, 88, {85}, "naphthalene: its outer ten-cycle"},
    {"C1Cc2ccccc2C1", 82, 88, {84}, "indane: its outer nine-cycle"},
    {"C1CCC(CC1)CCCCCCCCCCC1CCCCC1", 82, 88, {}, "a twelve-atom chain is no ring"},
    {"C1CC2CCC1C2", 89, 98, Range(89, 98), "norbornane is bridged"},
    {"CC1CC2CC(C)C1C2", 89, 98, Range(89, 98), "bridged whatever the substituents"},
    {"C1CCCCC1", 54, 67, {}, "no five-ring"},
    {"C1COCN1", 60, 67, {60, 62, 64, 66}, "one five-ring with N and O"},
    {"C1COCN1", 54, 59, {54, 58, 59}, "in the uncommon list only; no saturated kind listed"},
    {"C1CCNC1C1CCOC1", 60, 67, {60, 61, 64, 66}, "two five-rings, one hetero atom each"},
    {"c1cc[nH]c1", 56, 57, {}, "pyrrole: a common aromatic five-ring"},
    {"c1cocn1", 56, 57, {56}, "oxazole: uncommon only"},
    {"c1ccsn1", 56, 57, {56, 57}, "isothiazole: in neither list"},
    {"c1ccccc1", 68, 81, {}, "benzene: common, no hetero atom"},
    {"c1ccncc1", 74, 81, {74, 78}, "pyridine"},
    {"c1ncncn1", 74, 81, {74, 76, 77, 78, 79}, "triazine"},
    {"Cc1ccccc1C", 93, 94, {}, "ortho-xylene: a common pair"},
    {"Cc1ccccc1Cl", 93, 94, {93}, "2-chlorotoluene: an uncommon pair"},
    {"Clc1ccccc1Cl", 93, 94, {93, 94}, "ortho-dichlorobenzene: in neither list"},
};

TEST(MoleculeScreenRings, MoleculeSlots) {
  for (const SlotRow& row : MoleculeRows) {
    SCOPED_TRACE(row.text);
    SCOPED_TRACE(row.why);
    EXPECT_EQ(SetSlots(MoleculeScreen(row.text), row.first, row.last), row.set);
  }
}

// Queries from molecules (the Molecule screen's own) and from SMARTS with fixed elements.
const SlotRow MoleculeQueryRows[] = {
    {"C1CCCCCC1", 82, 88, {82}, "cycloheptane"},
    {"c1ccc2ccccc2c1", 82, 88, {85}, "naphthalene"},
    {"C1Cc2ccccc2C1", 82, 88, {84}, "indane"},
    {"C1CC2CCC1C2", 89, 98, {}, "a bridged query asks for no remainder bit"},
    {"C1COCN1", 60, 67, {60, 62, 64, 66}, "one five-ring with N and O"},
    {"c1ccsn1", 56, 57, {56, 57}, "isothiazole: in neither list"},
    {"Clc1ccccc1Cl", 93, 94, {93, 94}, "a pair in neither list"},
};

// The second row spells out the ring of C1COCN1 with fixed elements and expects the same four
// slots as that molecule, while the same ring size with open atoms expects none of them.
const SlotRow SmartsQueryRows[] = {
    {"*1****1", 60, 67, {}, "open elements: no hetero or element bit"},
    {"[#6]1[#6][#8][#6][#7]1", 60, 67, {60, 62, 64, 66}, "fixed elements"},
    {"[#6]1[#6][#6][#6][#6][#6][#6]1", 82, 88, {82}, "a seven-ring"},
};

TEST(MoleculeScreenRings, QuerySlots) {
  for (const SlotRow& row : MoleculeQueryRows) {
    SCOPED_TRACE(row.text);
    SCOPED_TRACE(row.why);
    EXPECT_EQ(SetSlots(QueryScreen(*MoleculeQuery(row.text)), row.first, row.last), row.set);
  }
  // PreparedQuery hands back a query that is ready for its screen, so nothing more is done to it
  // here.
  for (const SlotRow& row : SmartsQueryRows) {
    SCOPED_TRACE(row.text);
    SCOPED_TRACE(row.why);
    EXPECT_EQ(SetSlots(QueryScreen(*PreparedQuery(row.text)), row.first, row.last), row.set);
  }
}

// The names of a group's own patterns (generic and common), by prefix.
std::vector<std::string> PatternNames(const std::string& prefix) {
  std::vector<std::string> names;
  for (const QZScreenGolden::Row& row : Golden()) {
    // Rows without a SMARTS are features computed in some other way and are left out. A name
    // shorter than the prefix compares unequal, so it needs no length check.
    if (!row.smarts.empty() && row.name.compare(0, prefix.size(), prefix) == 0) {
      names.push_back(row.name);
    }
  }
  return names;
}

TEST(MoleculeScreenRings, WithoutAFiveRingNoFiveRingPatternIsTried) {
  const QZSubSearchScreen screen = MoleculeScreen("C1CCCCC1");
  for (const char* prefix :
       {"5-membered ring ", "5-membered aromatic ring ", "5-membered saturated ring "}) {
    const std::vector<std::string> names = PatternNames(prefix);
    // An empty list would let the loop below pass without testing a name, for instance after a
    // prefix was renamed in the golden list.
    EXPECT_FALSE(names.empty()) << prefix;
    for (const std::string& name : names) EXPECT_FALSE(HasName(screen, name)) << name;
  }
}

TEST(MoleculeScreenRings, GroupPatternsSetTheirOwnBits) {
  // Tetrahydrofuran has a single five-ring, so the (1X) bit is set and the (2X) bit of the same
  // pattern stays clear.
  const QZSubSearchScreen thf = MoleculeScreen("C1CCOC1");
  EXPECT_TRUE(HasName(thf, "5-membered ring *1~*~*~*~*~1 (1X)"));
  EXPECT_FALSE(HasName(thf, "5-membered ring *1~*~*~*~*~1 (2X)"));
  EXPECT_TRUE(HasName(thf, "5-membered ring O1~C~C~C~C~1"));
  EXPECT_TRUE(HasName(thf, "5-membered saturated ring O1-C-C-C-C-1"));
  // The aliphatic six-rings are tried for any six-ring, here one neither aromatic nor saturated.
  const QZSubSearchScreen cyclohexene = MoleculeScreen("C1=CCCCC1");
  EXPECT_TRUE(HasName(cyclohexene, "6-membered aliphatic A1=A-A-A-A-A-1"));
  EXPECT_EQ(SetSlots(cyclohexene, 70, 73), Slots{});
  // Atom lists run whether or not their group's generic pattern matched.
  const QZSubSearchScreen picoline = MoleculeScreen("Cc1ccccn1");
  // The generic pattern needs two neighbouring ring atoms that each carry a further atom, and
  // 2-methylpyridine has only one such ring atom. The atom pattern needs just a ring N beside a
  // ring atom bearing a carbon, which the methyl group provides.
  EXPECT_FALSE(HasName(picoline, "6-membered orto *1~*~*(~*)~*(~*)~*~*~1 (1X)"));
  EXPECT_TRUE(HasName(picoline, "6-membered orto atom *~1*~*~*~N~*~1~C"));
}

// The golden names of this part of the table: slots 54 to 98 and the patterns of the ring and
// substitution groups (registration indexes 75 to 243).
std::vector<int32_t> RingFeatureBits() {
  std::vector<int32_t> bits;
  for (const QZScreenGolden::Row& row : Golden()) {
    const bool slotted = row.slot >= 54 && row.slot <= 98;
    // Requiring a negative slot keeps out rows that lie in this index range but belong to a slot
    // outside 54 to 98. It also makes the two conditions exclusive.
    const bool grouped = row.slot < 0 && row.index >= 75 && row.index <= 243;
    if (slotted || grouped) bits.push_back(Creator().GetLayout().FindBit(row.name));
  }
  return bits;
}

TEST(MoleculeScreenRings, QueryBitsAreBitsOfEveryHit) {
  const std::vector<int32_t> bits = RingFeatureBits();
  // Stops the test if the selection shrinks, since the comparison below says little about a short
  // list of bits.
  ASSERT_GT(bits.size(), 150u);
  // Gives one 0 or 1 per feature, in the order of bits, so that the same position means the same
  // feature on the query side and on the molecule side.
  const auto values = [&bits](const QZSubSearchScreen& screen) {
    std::vector<uint32_t> set;
    for (const int32_t bit : bits) set.push_back(HasBit(screen, bit));
    return set;
  };
  QZScreenSoundness::Feature feature;
  // The lambdas hold values by reference, and values holds bits by reference, so feature must not
  // outlive this test body.
  feature.querySide = [&values](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    Creator().SetQueryBits(screen, query);
    return values(screen);
  };
  feature.moleculeSide = [&values](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    Creator().SetMoleculeBits(screen, molecule);
    return values(screen);
  };
  for (const auto form : {QZScreenSoundness::QueryForm::Molecule, QZScreenSoundness::QueryForm::Smarts}) {
    SCOPED_TRACE(static_cast<int>(form));
    QZScreenSoundness::Options options;
    options.form = form;
    // Preparation changes the query, while querySide receives it as const, so it has to happen in
    // this earlier hook.
    options.prepareQuery = [](QZQMolBase& query) { Creator().PrepareQuery(query); };
    const QZScreenSoundness::Report report =
        QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), options);
    // These two floors keep the check from passing for want of work: with few matched pairs, or
    // queries that set hardly any of the chosen bits, there would be no violation to find.
    EXPECT_GT(report.matchedPairs, 1000u);
    EXPECT_GT(report.nonZeroQueryValues, 300u);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(report.violations.empty())
        << report.violations.size() << " violations, the first: " << report.violations.front();
  }
}

}  // namespace qzmoleculescreenrings_test
