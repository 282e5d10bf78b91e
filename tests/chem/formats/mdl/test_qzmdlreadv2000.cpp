// V2000 tables read through the molecule stream: counts, atom, bond and property lines, the
// refused bonds, the valence edges, parities and the stereo group of V2000StereoGroup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/formats/mdl/qzmdlflavors.h"
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmoltags.h"
#include "foundation/qztags.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"

namespace qzmdlreadv2000_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

// The literals put the flag digit in column 15. The first counts line runs on to column 21, so
// columns 15-17 hold a 1 and two blanks and give 1. The second stops at column 15, too short for
// the field, and reads as clear. A flag of 2 reads as clear too, so being nonzero is not enough.
TEST(MDLReadV2000, ChiralFlagComesFromColumns15To17) {
  // Written as '  1' in columns 13-15, the flag is read from columns 15-17 of a line of 17 or more.
  const struct {
    const char* counts;
    bool chiral;
  } cases[] = {{"  1  0  0     1  0  0", true}, {"  1  0  0     1", false},
               {"  1  0  0     0  0  0", false}, {"  1  0  0     2  0  0", false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.counts);
    const std::string text = Header() + test.counts + "\n" +
                             "    0.0000    0.0000    0.0000 C   0  0\nM  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    EXPECT_EQ(test.chiral, QZGetMDLChiralFlag(*mols[0]));
  }
}

TEST(MDLReadV2000, ChargeLineReplacesTheAtomBlockChargesAndRadicals) {
  // The property line holds two entries, -1 on atom 1 and +1 on atom 3, and none for atom 2. The
  // edit below starts its search at the first 1.0000 to get past the first atom line, and swaps 11
  // characters for 11 so that later columns keep their place.
  std::string text = Propane("M  CHG  2   1  -1   3   1\n");
  // Charge code 4 on the middle atom is a doublet radical, which the "M  CHG" line clears.
  text.replace(text.find("C   0  0", text.find("1.0000")), 11, "C   0  4  0");
  const auto mols = ReadAll(text, QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  const auto atoms = Atoms(*mols[0]);
  EXPECT_EQ(-1, atoms[0]->GetFormalCharge());
  EXPECT_EQ(0, atoms[1]->GetFormalCharge());
  EXPECT_EQ(1, atoms[2]->GetFormalCharge());
  // Atom 2 has a single and a double bond, so 4 - 3 leaves one hydrogen. Had the radical from the
  // atom block survived, it would have used up that place and the count would be 0.
  EXPECT_EQ(1u, atoms[1]->GetImplicitHCount()) << "no radical left";
}

// A repeated bond is merged instead (tests/chem/formats/test_qzrepeatedbonds.cpp).
TEST(MDLReadV2000, SelfBondFailsOnlyItsRecord) {
  // The recorder is declared before the scope that refers to it, so it is destroyed after it. Both
  // must exist before ReadAll runs, or the message of the refused bond would be missed.
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  std::string broken = Propane("");
  // The 13 characters are the four 3-column fields and the newline. Replacing them with a line of
  // the same length turns bond 2-3 into 2-2 and leaves the bond count in the counts line correct.
  broken.replace(broken.find("  2  3  2  0\n"), 13, "  2  2  1  0\n");
  const auto mols = ReadAll(broken + "$$$$\n" + Propane("") + "$$$$\n", QZFormat::SDF);
  ASSERT_EQ(1u, mols.size());
  // The one molecule left is the second, unedited record with both its bonds, which shows that
  // reading resumed after the first $$$$ line.
  EXPECT_EQ(2u, mols[0]->NumBonds());
  bool reported = false;
  for (const auto& message : handler.Messages()) {
    // Calling rfind with position 0 tests for a prefix, so the wording after "Illegal bond " can
    // change without breaking this test.
    reported = reported || message.text.rfind("Illegal bond ", 0) == 0;
  }
  EXPECT_TRUE(reported);
}

TEST(MDLReadV2000, ValenceEdgesGiveTheHydrogensOfTheModel) {
  // A nitrogen with four bonds gets valence 5 (one hydrogen); a sulfur with three gets 4 (one).
  for (const char* element : {"N", "S"}) {
    SCOPED_TRACE(element);
    std::string text = Header() + "  4  3  0  0  0  0  0  0  0  0999 V2000\n";
    text += std::string("    0.0000    0.0000    0.0000 ") + element + "   0  0\n";
    for (int i = 1; i <= 3; ++i) text += "    1.0000    " + std::to_string(i) + ".0000    0.0000 C   0  0\n";
    // The first bond's order alone depends on the element: nitrogen sums to 2 + 1 + 1 = 4 and
    // sulfur to 1 + 1 + 1 = 3. Each total lies between two usual valences of its element, so the
    // hydrogen count shows which one the model picks.
    text += std::string("  1  2  ") + (element[0] == 'N' ? "2" : "1") + "  0\n  1  3  1  0\n  1  4  1  0\nM  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    EXPECT_EQ(1u, Atoms(*mols[0])[0]->GetImplicitHCount());
  }
}

TEST(MDLReadV2000, ShortLinesTabsAndHighBytesStayInsideTheirLine) {
  // The counts line ends after the bond count, and the text stops after the bond line without an M
  // END. The first symbol is two bytes above 0x7F, ending the line at column 33. The tabs stand in
  // column 31 of the second atom line and column 7 of the bond line, where a blank would be, so
  // the fields after them must not shift.
  const std::string text = Header() + "  2  1\n" +
                           "    0.0000    0.0000    0.0000 \xC3\xA9\n"
                           "    0.0000    1.0000    0.0000\tC\n"
                           "  1  2\t1\n";
  const auto mols = ReadAll(text, QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  const auto atoms = Atoms(*mols[0]);
  // An unknown symbol still yields an atom, with atomic number 0. Dropping it would move the
  // carbon to index 0 and break the bond 1-2.
  EXPECT_EQ(0u, atoms[0]->GetAtomicNum());
  EXPECT_EQ(6u, atoms[1]->GetAtomicNum());
  EXPECT_EQ(1u, mols[0]->NumBonds());
}

// A centre with parity 1 and its three neighbours; the chiral flag is clear.
std::string ParityCentre() {
  // The parity is the third number after the symbol, here 1. The fourth neighbour is an implicit
  // hydrogen, which is why the table lists three bonds.
  return Header() + "  4  3  0  0  0  0  0  0  0  0999 V2000\n" +
         "    0.0000    0.0000    0.0000 C   0  0  1  0  0  0  0  0  0  0  0  0\n"
         "    1.0000    0.0000    0.0000 F   0  0\n"
         "   -1.0000    0.0000    0.0000 Cl  0  0\n"
         "    0.0000    1.0000    0.0000 Br  0  0\n"
         "  1  2  1  0\n  1  3  1  0\n  1  4  1  0\nM  END\n";
}

TEST(MDLReadV2000, ParitiesGiveStereoAndFlavor8GroupsTheCentres) {
  for (const uint32_t flavor :
       {QZFlavor::PerceiveRings, QZFlavor::PerceiveRings | QZIFlavor::MDL::V2000StereoGroup}) {
    SCOPED_TRACE(flavor);
    const auto mols = ReadAll(ParityCentre(), QZFormat::MDL, flavor);
    ASSERT_EQ(1u, mols.size());
    const auto atoms = Atoms(*mols[0]);
    // The neighbours are passed in file order, F, Cl, Br. The result depends on that order:
    // swapping two of them would describe the opposite hand.
    EXPECT_EQ(QZStereo::Right, atoms[0]->GetStereo({atoms[1], atoms[2], atoms[3]}, QZStereo::Tetrahedral));
    std::vector<uint32_t> types;
    for (QZIterHandle<QZGroupBase> group(mols[0]->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
      types.push_back(group->GetGroupType());
    }
    // The & binds tighter than the ?:, so the flavor bit picks the expected list. With the bit
    // set, the clear chiral flag makes the group And; without it the parity still gives stereo,
    // but no group.
    EXPECT_EQ(flavor & QZIFlavor::MDL::V2000StereoGroup ? std::vector<uint32_t>{QZGroupType::And} : std::vector<uint32_t>{}, types);
  }
}

// One atom line each (and the bond and property lines that go with it), with what it must give.
TEST(MDLReadV2000, AtomLineColumns) {
  const struct {
    // The text goes to SCOPED_TRACE, so a failure names its row.
    const char* what;
    std::string atomLine;
    std::string properties;
    // The isotope is an absolute mass number, while the atom block holds a difference: Cl with 2
    // gives 35 + 2 = 37, and 0 leaves the isotope at 0. An M  ISO value is already absolute, so 35
    // replaces 37 and is not added to it.
    uint32_t atomicNumber;
    uint32_t isotope;
    // Three sources fill this index: the number in an R1 label, the M  RGP entry of an R# atom,
    // and the mapping column, whose 7 stands in column 63.
    uint32_t mapIndex;
    const char* name;
  } cases[] = {
      {"30 characters: coordinates only", "    1.0000    0.0000    0.0000", "", 0, 0, 0, ""},
      {"deuterium", "    1.0000    0.0000    0.0000 D   0  0", "", 1, 2, 0, ""},
      {"tritium", "    1.0000    0.0000    0.0000 T   0  0", "", 1, 3, 0, ""},
      {"chlorine-37", "    1.0000    0.0000    0.0000 Cl  2  0", "", 17, 37, 0, ""},
      {"chlorine, no difference", "    1.0000    0.0000    0.0000 Cl  0  0", "", 17, 0, 0, ""},
      {"M  ISO replaces the difference", "    1.0000    0.0000    0.0000 Cl  2  0",
       "M  ISO  1   2  35\n", 17, 35, 0, ""},
      {"R# with an RGP entry", "    1.0000    0.0000    0.0000 R#  0  0", "M  RGP  1   2   2\n", 0,
       0, 2, ""},
      {"R1 label", "    1.0000    0.0000    0.0000 R1  0  0", "", 0, 0, 1, "R1"},
      {"atom list", "    1.0000    0.0000    0.0000 L   0  0", "", 0, 0, 0, "L"},
      {"star", "    1.0000    0.0000    0.0000 *   0  0", "", 0, 0, 0, ""},
      {"mapping number", "    1.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  7  0  0",
       "", 6, 0, 7, ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The line under test is always the second atom, so property lines address it as atom 2 and
    // the check below takes index 1.
    const std::string text = Header() + "  2  1  0  0  0  0  0  0  0  0999 V2000\n" +
                             "    0.0000    0.0000    0.0000 C   0  0\n" + test.atomLine + "\n" +
                             "  1  2  1  0\n" + test.properties + "M  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    const QZAtomBase& atom = *Atoms(*mols[0])[1];
    EXPECT_EQ(test.atomicNumber, atom.GetAtomicNum());
    EXPECT_EQ(test.isotope, atom.GetIsotope());
    EXPECT_EQ(test.mapIndex, atom.GetMapIdx());
    EXPECT_STREQ(test.name, atom.GetName());
  }
  // 29 characters fail the table.
  const std::string shortLine = Header() + "  1  0  0  0  0  0  0  0  0  0999 V2000\n" +
                                "    1.0000    0.0000    0.000\nM  END\n";
  EXPECT_TRUE(ReadAll(shortLine, QZFormat::MDL).empty());
}

TEST(MDLReadV2000, BondStereoCodesByBondType) {
  // The bond type is in columns 7-9 and the stereo code in columns 10-12, so the same code can
  // mean different things: 3 gives no mark on a single bond but DoubleEither on a double one. A
  // reported code does not cost the molecule.
  const struct {
    const char* bondLine;
    uint32_t mark;
    bool reported;
  } cases[] = {
      {"  1  2  1  1", QZMDLBondMark::Wedge, false},  {"  1  2  1  6", QZMDLBondMark::Hash, false},
      {"  1  2  1  4", QZMDLBondMark::Wavy, false},   {"  1  2  1  3", 0, false},
      {"  1  2  2  3", QZMDLBondMark::DoubleEither, false},
      {"  1  2  2  4", QZMDLBondMark::DoubleEither, true}, {"  1  2  2  1", 0, true},
      {"  1  2  3  1", 0, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.bondLine);
    // A new recorder for each row keeps the messages of one row from counting in the next.
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const std::string text = Header() + "  2  1  0  0  0  0  0  0  0  0999 V2000\n" +
                             "    0.0000    0.0000    0.0000 C   0  0\n"
                             "    1.0000    0.0000    0.0000 C   0  0\n" + test.bondLine + "\nM  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    QZIterHandle<QZBondBase> bond(mols[0]->GetBonds());
    EXPECT_EQ(test.mark, bond->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag));
    bool reported = false;
    for (const auto& message : handler.Messages()) {
      reported = reported || message.text.find("stereomark") != std::string::npos;
    }
    EXPECT_EQ(test.reported, reported);
  }
}

TEST(MDLReadV2000, AromaticBondsComeOutKekuleAndAromatic) {
  std::string text = Header() + "  6  6  0  0  0  0  0  0  0  0999 V2000\n";
  for (int i = 0; i < 6; ++i) text += "    " + std::to_string(i) + ".0000    0.0000    0.0000 C   0  0\n";
  for (int i = 1; i <= 6; ++i) {
    // The modulo closes the ring: for i = 6, 6 % 6 + 1 = 1, so the last bond runs from atom 6 to
    // atom 1. Bond type 4 is the aromatic one.
    text += "  " + std::to_string(i) + "  " + std::to_string(i % 6 + 1) + "  4  0\n";
  }
  const auto mols = ReadAll(text + "M  END\n", QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  uint32_t doubles = 0;
  for (QZIterHandle<QZBondBase> bond(mols[0]->GetBonds()); bond; ++bond) {
    // The comparison adds 1 for a double bond and 0 otherwise; six ring bonds must alternate to
    // reach 3.
    doubles += bond->GetOrder() == 2;
    EXPECT_TRUE(bond->IsAromatic());
  }
  EXPECT_EQ(3u, doubles);
  // With one double and one single ring bond, each carbon has 4 - 3 = 1 hydrogen.
  for (const QZAtomBase* atom : Atoms(*mols[0])) EXPECT_EQ(1u, atom->GetImplicitHCount());
}


}  // namespace

}  // namespace qzmdlreadv2000_test
