// The MDL reader on small records written here: the column rules, the valence model, V2000 and
// V3000 tables, the index map, stereo collections, SD data items and the refused bonds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/mdl/qzmdlcolumns.h"
#include "chem/formats/mdl/qzmdlindexmap.h"
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/formats/mdl/qzmdlv2000.h"
#include "chem/formats/mdl/qztypicalvalence.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzsddata.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "tests/foundation/qzerrortesting.h"

namespace {

using namespace QZChem;
using QZSystem::QZIterHandle;

// Every molecule the stream reads from text in the format.
std::vector<std::unique_ptr<QZMolBase>> ReadAll(const std::string& text, uint32_t format,
                                                uint32_t flavor = 0x4000) {
  qzmolistream in;
  EXPECT_TRUE(in.SetFormat(format));
  EXPECT_TRUE(in.SetFlavor(format, flavor));
  EXPECT_TRUE(in.openstring(text));
  std::vector<std::unique_ptr<QZMolBase>> mols;
  for (;;) {
    // A fresh molecule for each pass, because the read fills the object it is given and the
    // earlier ones are handed to the caller. The one left over when reading ends is freed here.
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    // The loop read goes on past a record that fails, so a broken record leaves no entry in the
    // result and the count of molecules shows the loss.
    if (!QZReadMoleculeLoop(in, *mol)) break;
    mols.push_back(std::move(mol));
  }
  return mols;
}

// The atoms in the molecule's own order, which the tests use as the order of the atom lines: index
// 0 is the first line. The pointers belong to mol and must not outlive it.
std::vector<QZAtomBase*> Atoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

std::vector<std::pair<std::string, std::string>> SDItems(const QZMolBase& mol) {
  std::vector<std::pair<std::string, std::string>> items;
  for (QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
    items.emplace_back(pair->key, pair->value);
  }
  return items;
}

std::string Header(const std::string& title = "t") { return title + "\n  -test-  0000000002D\n\n"; }

// A V2000 table of three carbons (1-2 single, 2-3 double) and the given property lines.
std::string Propane(const std::string& properties) {
  // Other tests edit this text by searching it: one looks for the x coordinate 1.0000 of the
  // middle carbon, another for the exact bond line between atoms 2 and 3. The properties are
  // pasted in before 'M  END', so each of their lines must bring its own newline.
  return Header() + "  3  2  0  0  0  0  0  0  0  0999 V2000\n" +
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    1.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    2.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "  1  2  1  0\n  2  3  2  0\n" + properties + "M  END\n";
}

TEST(MDLColumns, CoordinateFieldsFollowTheTenColumnRule) {
  const struct {
    const char* field;
    float value;
  } cases[] = {
      {"   10.5   ", 0.0f},  {"  -10.5000", -10.5f}, {"-9999.9999", -9999.9999f},
      {"    1.2345", 1.2345f}, {"    1,2345", 0.0f}, {"  1x1.0000", 0.0f}, {"", 0.0f},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.field);
    // A malformed field reads 0 without an error: '    1,2345' fails on its comma and '   10.5   '
    // on its missing decimals, while '-9999.9999' fills all ten columns and is read.
    EXPECT_FLOAT_EQ(test.value, QZParseMDLCoordinate(test.field));
  }
}

TEST(MDLColumns, FixedIntegersSkipAllButDigitsAndMinus) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"  3", 3}, {"3  ", 3}, {" 3 ", 3}, {"-1 ", -1}, {"1 2", 12}, {"", 0},
               {"+\xC3\xA9" "7", 7}, {"99999999999999", 999999999}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(test.value, QZMDLDigitInt(test.text));
  }
  // A field that the line does not hold whole reads 0.
  EXPECT_EQ(0, QZMDLFixedInt("  3  2", 4, 6));
  EXPECT_EQ(2, QZMDLFixedInt("  3  2", 4, 3));
}

TEST(MDLColumns, TabsExpandToMultiplesOfEightAndLinesStopAt80) {
  char out[QZMDLLineBufferSize];
  EXPECT_EQ(9u, QZExpandMDLTabs("a\tb", out));
  EXPECT_STREQ("a       b", out);
  // Sixty characters and three TABs reach 64, 72 and 80; what follows is cut, and the returned
  // length is 80.
  EXPECT_EQ(80u, QZExpandMDLTabs(std::string(60, 'x') + "\t\t\t\tend", out));
}

TEST(MDLColumns, RGroupLabels) {
  const struct {
    const char* text;
    bool label;
    uint32_t number;
  } cases[] = {{"R1", true, 1}, {"r12", true, 12}, {"R3 ", true, 3}, {"R#", false, 0},
               {"R", false, 0},  {"R0", false, 0},   {"Rb", false, 0}, {"R1a", false, 0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    uint32_t number = 0;
    EXPECT_EQ(test.label, QZParseRGroupLabel(test.text, number));
    EXPECT_EQ(test.number, number);
  }
}

TEST(TypicalValence, ClimbsTheValenceSetsAndLeavesUnlistedElementsAlone) {
  const struct {
    const char* what;
    uint32_t z;
    int charge;
    uint32_t current;
    uint32_t typical;
  } cases[] = {
      {"carbon", 6, 0, 3, 4},          {"carbon beyond 4", 6, 0, 5, 4},
      {"nitrogen with 4", 7, 0, 4, 5}, {"ammonium", 7, 1, 3, 4},
      {"sulfur 2", 16, 0, 2, 2},       {"sulfur 3", 16, 0, 3, 4},
      {"sulfur 5", 16, 0, 5, 6},       {"sulfur 7", 16, 0, 7, 6},
      {"iron", 26, 0, 2, 2},           {"dummy", 0, 0, 1, 1},
      {"charged sodium", 11, 1, 0, 0}, {"gallium +1 gap", 31, 1, 1, 1},
      {"boron -3", 5, -3, 0, 2},       {"chlorine +5", 17, 5, 0, 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The charge changes the valence set: neutral nitrogen with 4 goes up to 5, while nitrogen +1
    // with 3 goes to 4. For the dummy atom and iron the current valence comes back unchanged.
    EXPECT_EQ(test.typical, QZGetTypicalValence(test.z, test.charge, test.current));
  }
}

TEST(MDLIndexMap, RunsNeedNoMapAndOtherNumbersStillMap) {
  QZMDLIndexMap map;
  EXPECT_FALSE(map.Contains(1));
  for (uint32_t n = 1; n <= 3; ++n) EXPECT_TRUE(map.Add(n, n - 1));
  // Numbers 1, 2, 3 added in order to indices 0, 1, 2 form a run, in which the index is the number
  // less one, so UsesMap stays false.
  EXPECT_FALSE(map.UsesMap());
  EXPECT_EQ(2u, map.Find(3));
  EXPECT_FALSE(map.Add(2, 3));
  EXPECT_FALSE(map.Add(0, 3));
  map.Clear();
  for (uint32_t n : {10u, 20u, 30u}) EXPECT_TRUE(map.Add(n, n / 10 - 1));
  EXPECT_TRUE(map.UsesMap());
  EXPECT_TRUE(map.Contains(30));
  EXPECT_FALSE(map.Contains(2));
  EXPECT_EQ(2u, map.Find(30));
}

TEST(MDLRead, ChiralFlagComesFromColumns15To17) {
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
    // In the first line the 1 stands in column 15, so columns 15 to 17 hold '1  ' and give 1. The
    // second line ends at column 15, too short for the field, and counts as clear. The value 2
    // does not set the flag either.
    EXPECT_EQ(test.chiral, QZGetMDLChiralFlag(*mols[0]));
  }
}

TEST(MDLRead, ChargeLineReplacesTheAtomBlockChargesAndRadicals) {
  std::string text = Propane("M  CHG  2   1  -1   3   1\n");
  // Charge code 4 on the middle atom is a doublet radical, which the "M  CHG" line clears.
  text.replace(text.find("C   0  0", text.find("1.0000")), 11, "C   0  4  0");
  const auto mols = ReadAll(text, QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  const auto atoms = Atoms(*mols[0]);
  EXPECT_EQ(-1, atoms[0]->GetFormalCharge());
  EXPECT_EQ(0, atoms[1]->GetFormalCharge());
  EXPECT_EQ(1, atoms[2]->GetFormalCharge());
  // The middle carbon has a single and a double bond, 3 of its valence 4, which leaves one
  // hydrogen; a remaining radical would take that place.
  EXPECT_EQ(1u, atoms[1]->GetImplicitHCount()) << "no radical left";
}

TEST(MDLRead, SDItemNamesLieBetweenTheFirstLessThanAndTheLastGreaterThan) {
  const std::string text = Propane("") + "> 25 <MELTING.POINT> (stored)\n100\n\n> <a>b>\nx\ny\n\n$$$$\n";
  const auto mols = ReadAll(text, QZFormat::SDF);
  ASSERT_EQ(1u, mols.size());
  // In '> <a>b>' the first '<' and the last '>' enclose 'a>b'. Text around the name, such as '25'
  // and '(stored)', is dropped, and value lines up to the blank line are joined by a newline.
  const std::vector<std::pair<std::string, std::string>> expected = {{"MELTING.POINT", "100"},
                                                                      {"a>b", "x\ny"}};
  EXPECT_EQ(expected, SDItems(*mols[0]));
}

// A value line "$$$$" ends the item and the record, so the next record is read whole.
TEST(MDLRead, DollarLineInsideAValueEndsTheRecord) {
  // The first value lacks the blank line that closes an item. A reader that waited for one would
  // take the second table into the value of A.
  const std::string text = Propane("") + "> <A>\n1\n$$$$\n" + Propane("") + "> <B>\n2\n\n$$$$\n";
  const auto mols = ReadAll(text, QZFormat::SDF);
  ASSERT_EQ(2u, mols.size());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"A", "1"}}), SDItems(*mols[0]));
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"B", "2"}}), SDItems(*mols[1]));
}

TEST(MDLRead, SelfAndDuplicateBondsFailOnlyTheirRecord) {
  // The first line bonds atom 2 to itself; the second repeats the bond 1-2 with its ends swapped,
  // so the check has to ignore direction.
  for (const char* bad : {"  2  2  1  0\n", "  2  1  1  0\n"}) {
    SCOPED_TRACE(bad);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    std::string broken = Propane("");
    // 13 is the length of the bond line with its newline, so the table keeps its line count and
    // still agrees with the counts line.
    broken.replace(broken.find("  2  3  2  0\n"), 13, bad);
    const auto mols = ReadAll(broken + "$$$$\n" + Propane("") + "$$$$\n", QZFormat::SDF);
    ASSERT_EQ(1u, mols.size());
    // Two bonds show that the molecule left is the intact second record, not the broken one with
    // its bad bond dropped.
    EXPECT_EQ(2u, mols[0]->NumBonds());
    bool reported = false;
    for (const auto& message : handler.Messages()) {
      reported = reported || message.text.find("Illegal bond specification") != std::string::npos;
    }
    EXPECT_TRUE(reported);
  }
}

TEST(MDLRead, ValenceEdgesGiveTheHydrogensOfTheModel) {
  // A nitrogen with four bonds gets valence 5 (one hydrogen); a sulfur with three gets 4 (one).
  for (const char* element : {"N", "S"}) {
    SCOPED_TRACE(element);
    std::string text = Header() + "  4  3  0  0  0  0  0  0  0  0999 V2000\n";
    text += std::string("    0.0000    0.0000    0.0000 ") + element + "   0  0\n";
    for (int i = 1; i <= 3; ++i) text += "    1.0000    " + std::to_string(i) + ".0000    0.0000 C   0  0\n";
    // Nitrogen gets a double and two single bonds, 4 in all, and the model's next valence 5 leaves
    // 1 hydrogen. Sulfur gets three single bonds, and 4 less 3 leaves 1 too.
    text += std::string("  1  2  ") + (element[0] == 'N' ? "2" : "1") + "  0\n  1  3  1  0\n  1  4  1  0\nM  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    EXPECT_EQ(1u, Atoms(*mols[0])[0]->GetImplicitHCount());
  }
}

TEST(MDLRead, ShortLinesTabsAndHighBytesStayInsideTheirLine) {
  const std::string text = Header() + "  2  1\n" +
                           "    0.0000    0.0000    0.0000 \xC3\xA9\n"
                           "    0.0000    1.0000    0.0000\tC\n"
                           "  1  2\t1\n";
  const auto mols = ReadAll(text, QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  const auto atoms = Atoms(*mols[0]);
  // The two high bytes name no element, so the atom gets atomic number 0 and the line does not
  // fail.
  EXPECT_EQ(0u, atoms[0]->GetAtomicNum());
  // The TAB after 30 characters runs to column 32, which puts 'C' in column 33, inside the symbol
  // field. In the bond line the TAB after column 6 puts the bond type in column 9.
  EXPECT_EQ(6u, atoms[1]->GetAtomicNum());
  EXPECT_EQ(1u, mols[0]->NumBonds());
}

TEST(MDLRead, HeaderEdgeCases) {
  // A record of a title and "$$$$" is passed over; the title of the next record is its own.
  const auto skipped = ReadAll("lonely\n$$$$\n" + Propane("") + "$$$$\n", QZFormat::SDF);
  ASSERT_EQ(1u, skipped.size());
  EXPECT_STREQ("t", skipped[0]->GetTitle());
  // A file without title line: its first line is a program line with "2D" in columns 21-22.
  const std::string untitled = "  -test-  00000000002D\ncomment\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                               "    1.0000    0.0000    0.0000 C   0  0\nM  END\n";
  // Without the title the counts line is the third line, not the fourth, so the reader has to
  // notice the shift before it reads the counts.
  const auto mols = ReadAll(untitled, QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  EXPECT_EQ(1u, mols[0]->NumAtoms());
  EXPECT_EQ(2u, mols[0]->GetDimension());
}

TEST(MDLRead, MolfileLeavesAForeignLineUnread) {
  qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZFormat::MDL));
  ASSERT_TRUE(in.openstring(Propane("") + "next line\n"));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  ASSERT_TRUE(QZReadMoleculeByFormat(in, *mol));
  std::string rest;
  // The read must leave the stream right after 'M  END': a line taken to look ahead has to be
  // given back, or the caller would lose it.
  ASSERT_TRUE(in.GetStream().GetLine(rest));
  EXPECT_EQ("next line", rest);
}

// RD data fields after a molecule record are kept as SD items; "$MFMT" starts the next record.
TEST(MDLRead, RDFileRecordsAndTheirDataFields) {
  const std::string record = "$MFMT\n" + Propane("");
  // '$RDFILE' and '$DATM' belong to the file and not to a record, so neither appears among the
  // items. '$DTYPE' gives the key and '$DATUM' the start of the value, which may run on over
  // further lines.
  const std::string text = "$RDFILE 1\n$DATM 01/01/26\n" + record + "$DTYPE NAME\n$DATUM first\n" +
                           record + "$DTYPE NOTE\n$DATUM two\nlines\n";
  const auto mols = ReadAll(text, QZFormat::RDF);
  ASSERT_EQ(2u, mols.size());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"NAME", "first"}}), SDItems(*mols[0]));
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"NOTE", "two\nlines"}}),
            SDItems(*mols[1]));
}

// A centre with parity 1 and its three neighbours; the chiral flag is clear.
std::string ParityCentre() {
  // The parity is the third number after the symbol, behind mass difference and charge code. With
  // three neighbours drawn, the fourth place at the centre is the implicit hydrogen's.
  return Header() + "  4  3  0  0  0  0  0  0  0  0999 V2000\n" +
         "    0.0000    0.0000    0.0000 C   0  0  1  0  0  0  0  0  0  0  0  0\n"
         "    1.0000    0.0000    0.0000 F   0  0\n"
         "   -1.0000    0.0000    0.0000 Cl  0  0\n"
         "    0.0000    1.0000    0.0000 Br  0  0\n"
         "  1  2  1  0\n  1  3  1  0\n  1  4  1  0\nM  END\n";
}

TEST(MDLRead, ParitiesGiveStereoAndFlavor8GroupsTheCentres) {
  for (const uint32_t flavor : {0x4000u, 0x4008u}) {
    SCOPED_TRACE(flavor);
    const auto mols = ReadAll(ParityCentre(), QZFormat::MDL, flavor);
    ASSERT_EQ(1u, mols.size());
    const auto atoms = Atoms(*mols[0]);
    EXPECT_EQ(QZStereo::Right, atoms[0]->GetStereo({atoms[1], atoms[2], atoms[3]}, QZStereo::Tetrahedral));
    std::vector<uint32_t> types;
    for (QZIterHandle<QZGroupBase> group(mols[0]->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
      types.push_back(group->GetGroupType());
    }
    // With bit 0x8 the centre goes into one And group, the chiral flag being clear; without the
    // bit the read makes no group.
    EXPECT_EQ(flavor & 0x8 ? std::vector<uint32_t>{QZGroupType::And} : std::vector<uint32_t>{}, types);
  }
}

// One atom line each (and the bond and property lines that go with it), with what it must give.
TEST(MDLReadV2000, AtomLineColumns) {
  const struct {
    const char* what;
    std::string atomLine;
    std::string properties;
    uint32_t atomicNumber;
    uint32_t isotope;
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
    const std::string text = Header() + "  2  1  0  0  0  0  0  0  0  0999 V2000\n" +
                             "    0.0000    0.0000    0.0000 C   0  0\n" + test.atomLine + "\n" +
                             "  1  2  1  0\n" + test.properties + "M  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    const QZAtomBase& atom = *Atoms(*mols[0])[1];
    EXPECT_EQ(test.atomicNumber, atom.GetAtomicNum());
    // The difference is added to the usual mass of chlorine, 35 + 2 = 37, while difference 0 gives
    // isotope 0 and not 35. 'M  ISO' states the mass itself, so 35 replaces the 37.
    EXPECT_EQ(test.isotope, atom.GetIsotope());
    // The map index also holds the R-group number: 2 from the 'M  RGP' entry for 'R#', and 1 from
    // the label 'R1', which is kept as the name as well.
    EXPECT_EQ(test.mapIndex, atom.GetMapIdx());
    EXPECT_STREQ(test.name, atom.GetName());
  }
  // 29 characters fail the table.
  const std::string shortLine = Header() + "  1  0  0  0  0  0  0  0  0  0999 V2000\n" +
                                "    1.0000    0.0000    0.000\nM  END\n";
  // The line is one character short of three whole ten-column coordinates. With 30 characters and
  // no symbol, as in the first case above, the line is still read, as atomic number 0.
  EXPECT_TRUE(ReadAll(shortLine, QZFormat::MDL).empty());
}

TEST(MDLReadV2000, BondStereoCodesByBondType) {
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
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const std::string text = Header() + "  2  1  0  0  0  0  0  0  0  0999 V2000\n" +
                             "    0.0000    0.0000    0.0000 C   0  0\n"
                             "    1.0000    0.0000    0.0000 C   0  0\n" + test.bondLine + "\nM  END\n";
    const auto mols = ReadAll(text, QZFormat::MDL);
    ASSERT_EQ(1u, mols.size());
    QZIterHandle<QZBondBase> bond(mols[0]->GetBonds());
    // The meaning of a code depends on the bond type: 4 is wavy on a single bond but is taken as
    // 'either' on a double one, with a message. Code 3 on a single bond is dropped without a
    // message, and 1 on a double or triple bond is dropped with one. A bond without a mark reads
    // 0.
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
  // The atoms lie on a straight line, so the ring and its aromaticity come from the bonds alone,
  // not from the drawing.
  for (int i = 0; i < 6; ++i) text += "    " + std::to_string(i) + ".0000    0.0000    0.0000 C   0  0\n";
  for (int i = 1; i <= 6; ++i) {
    text += "  " + std::to_string(i) + "  " + std::to_string(i % 6 + 1) + "  4  0\n";
  }
  const auto mols = ReadAll(text + "M  END\n", QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  uint32_t doubles = 0;
  for (QZIterHandle<QZBondBase> bond(mols[0]->GetBonds()); bond; ++bond) {
    doubles += bond->GetOrder() == 2;
    EXPECT_TRUE(bond->IsAromatic());
  }
  EXPECT_EQ(3u, doubles);
  for (const QZAtomBase* atom : Atoms(*mols[0])) EXPECT_EQ(1u, atom->GetImplicitHCount());
}

// The RG-file wrapper around a molfile, its R-group definitions skipped, then its data item.
TEST(MDLRead, RGFileWrapper) {
  const std::string text =
      "$MDL  REV  1\n$MOL\n$HDR\nrg title\n  -test-  0000000002D\n\n$END HDR\n$CTAB\n"
      "  1  0  0  0  0  0  0  0  0  0999 V2000\n    1.0000    0.0000    0.0000 C   0  0\nM  END\n"
      "$END CTAB\n$RGP\n1\n$END RGP\n$END MOL\n> <x>\n1\n\n$$$$\n" + Propane("") + "$$$$\n";
  const auto mols = ReadAll(text, QZFormat::SDF);
  ASSERT_EQ(2u, mols.size());
  EXPECT_STREQ("rg title", mols[0]->GetTitle());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"x", "1"}}), SDItems(*mols[0]));
  // Three atoms show that the wrapper was read to its end: a leftover line such as '$END MOL'
  // would have shifted the next header.
  EXPECT_EQ(3u, mols[1]->NumAtoms());
}

std::string V3000(const std::string& atoms, const std::string& bonds, const std::string& rest) {
  // This counts line holds zeros, because the true counts stand in the COUNTS line, which the
  // atoms argument must bring along with its BEGIN and END lines. An empty bonds or rest leaves
  // that block out.
  return Header() + "  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n" + atoms + bonds +
         rest + "M  V30 END CTAB\nM  END\n";
}

TEST(MDLReadV3000, ContinuationLinesAndAtomNumbersOutOfSequence) {
  const std::string atoms =
      "M  V30 COUNTS 3 2 0 0 0\nM  V30 BEGIN ATOM\nM  V30 10 C 0 0 0 0 CHG=1 -\nM  V30 RAD=2\n"
      "M  V30 20 C 1 0 0 0\nM  V30 30 O 2 0 0 0 MASS=17\nM  V30 END ATOM\n";
  const std::string bonds =
      "M  V30 BEGIN BOND\nM  V30 1 1 10 30\nM  V30 2 2 20 30\nM  V30 END BOND\n";
  const auto mols = ReadAll(V3000(atoms, bonds, ""), QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  const auto all = Atoms(*mols[0]);
  EXPECT_EQ(1, all[0]->GetFormalCharge());
  EXPECT_EQ(1u, all[0]->GetImplicitHCount()) << "C+ (valence 3), one bond, a doublet radical";
  EXPECT_EQ(17u, all[2]->GetIsotope());
  // Bonds name atoms by the numbers in the file, so '10 30' joins indices 0 and 2 and '20 30'
  // joins 1 and 2; taken as positions these numbers would lie outside the table.
  EXPECT_TRUE(all[0]->IsConnected(all[2]));
  EXPECT_TRUE(all[1]->IsConnected(all[2]));
}

TEST(MDLReadV3000, StereoCollectionsBecomeGroups) {
  std::string atoms = "M  V30 COUNTS 6 0 0 0 0\nM  V30 BEGIN ATOM\n";
  for (int i = 1; i <= 6; ++i) atoms += "M  V30 " + std::to_string(i) + " C " + std::to_string(i) + " 0 0 0\n";
  atoms += "M  V30 END ATOM\n";
  const std::string collections =
      "M  V30 BEGIN COLLECTION\nM  V30 MDLV30/STEABS ATOMS=(2 3 5)\n"
      "M  V30 MDLV30/STERAC1 ATOMS=(1 1)\nM  V30 MDLV30/STERAC1 ATOMS=(1 2)\n"
      "M  V30 MDLV30/STEREL2 ATOMS=(1 4)\nM  V30 MDLV30/STEREL2 ATOMS=(1 6)\n"
      "M  V30 MDLV30/HILITE ATOMS=(1 6)\nM  V30 END COLLECTION\n";
  const auto mols = ReadAll(V3000(atoms, "", collections), QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  std::vector<std::pair<uint32_t, uint32_t>> groups;  // type, atoms
  for (QZIterHandle<QZGroupBase> group(mols[0]->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    groups.emplace_back(group->GetGroupType(), group->NumAtoms());
  }
  // The first number in the bracket is a count, so '(2 3 5)' holds atoms 3 and 5. The two STERAC1
  // lines merge into one And group of two atoms, while the two STEREL2 lines stay separate Or
  // groups. HILITE gives no stereo group.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {QZGroupType::Abs, 2}, {QZGroupType::And, 2}, {QZGroupType::Or, 1}, {QZGroupType::Or, 1}};
  EXPECT_EQ(expected, groups);
}

// Chiral flag set; atom 1 is in a STERAC1 collection, atom 5 is a centre outside every collection.
TEST(MDLReadV3000, CentresOutsideTheCollectionsGetAnAbsGroupUnlessFlavor2) {
  const std::string atoms =
      "M  V30 COUNTS 8 6 0 0 1\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0 CFG=1\nM  V30 2 F 1 0 0 0\n"
      "M  V30 3 Cl -1 0 0 0\nM  V30 4 Br 0 1 0 0\nM  V30 5 C 5 0 0 0 CFG=2\nM  V30 6 F 6 0 0 0\n"
      "M  V30 7 Cl 4 0 0 0\nM  V30 8 I 5 1 0 0\nM  V30 END ATOM\n";
  const std::string bonds =
      "M  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 1 3\nM  V30 3 1 1 4\nM  V30 4 1 5 6\n"
      "M  V30 5 1 5 7\nM  V30 6 1 5 8\nM  V30 END BOND\n";
  const std::string collections =
      "M  V30 BEGIN COLLECTION\nM  V30 MDLV30/STERAC1 ATOMS=(1 1)\nM  V30 END COLLECTION\n";
  for (const uint32_t flavor : {0x4000u, 0x4002u}) {
    SCOPED_TRACE(flavor);
    const auto mols = ReadAll(V3000(atoms, bonds, collections), QZFormat::MDL, flavor);
    ASSERT_EQ(1u, mols.size());
    std::vector<std::pair<uint32_t, uint32_t>> groups;  // type, index of the first atom
    for (QZIterHandle<QZGroupBase> group(mols[0]->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
      QZIterHandle<QZAtomBase> atom(group->GetAtoms());
      // Indices count from 0, so atom 1 shows as 0 and atom 5 as 4. The groups are compared in
      // order, the collection's own first.
      groups.emplace_back(group->GetGroupType(), atom->GetIdx());
    }
    std::vector<std::pair<uint32_t, uint32_t>> expected = {{QZGroupType::And, 0}};
    // With the chiral flag set, the centre left over goes into an added Abs group; bit 0x2 turns
    // that off and leaves only the collection from the file.
    if (!(flavor & 0x2)) expected.emplace_back(QZGroupType::Abs, 4);
    EXPECT_EQ(expected, groups);
  }
}

TEST(MDLReadV3000, SelfBondFailsTheTable) {
  const std::string atoms =
      "M  V30 COUNTS 2 1 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1 0 0 0\n"
      "M  V30 END ATOM\n";
  // Bond 1 has order 2 and atom 1 at both ends. The record fails as a whole, so no molecule comes
  // back rather than one without the bond.
  EXPECT_TRUE(ReadAll(V3000(atoms, "M  V30 BEGIN BOND\nM  V30 1 2 1 1\nM  V30 END BOND\n", ""),
                      QZFormat::MDL)
                  .empty());
}

}  // namespace
