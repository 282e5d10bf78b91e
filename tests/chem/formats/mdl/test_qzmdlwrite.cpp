// The MDL writer: header lines, the V2000/V3000 choice, atom and bond columns, property lines,
// V3000 lines and their folding, failed writes, and read -> write -> read of the real SD files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/formats/mdl/qzmdlwrite.h"
#include "chem/formats/mdl/qzmdlwritefields.h"
#include "chem/formats/mdl/qzmdlwritev3000.h"
#include "chem/formats/mdl/qztypicalvalence.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qztags.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/qzrealdata.h"

namespace qzmdlwrite_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

// NoDate leaves the ten date columns of the program line blank, so whole lines can be compared as
// fixed text on any day.
constexpr uint32_t kFlavor = kDefaultOFlavor | QZOFlavor::MDL::NoDate;

// Writes mol to a string in memory. The checks are EXPECT, not ASSERT, because a gtest ASSERT can
// only be used in a function returning void. After a failed write the caller therefore still gets
// whatever text the stream holds.
std::string WriteMDLText(QZMolBase& mol, uint32_t format = QZFormat::SDF, uint32_t flavor = kFlavor) {
  qzmolostream out;
  EXPECT_TRUE(out.SetFormat(format));
  EXPECT_TRUE(out.SetFlavor(format, flavor));
  EXPECT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, mol));
  return out.GetString();
}

// Line ends are dropped and the last one adds no empty entry. For V2000 text of n atoms, index 0
// is the title, 1 the program line, 3 the counts line, 4 the first atom and 4 + n the first bond.
std::vector<std::string> WrittenLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line that begins with prefix, or "".
std::string WrittenLineWith(const std::string& text, const std::string& prefix) {
  // A line shorter than prefix compares as unequal, so no length check is needed. With a prefix
  // that is not empty, a result of "" can only mean that no line matched.
  for (const std::string& line : WrittenLines(text)) {
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  }
  return "";
}

// Builds a chain of single-bonded carbons, with one bond fewer than atoms. The atoms lie in rows
// of 50 at unit distance, so even 1000 atoms stay within x 49 and y 19 and no coordinate forces
// V3000 by its width.
std::unique_ptr<QZMolBase> CarbonChain(uint32_t atoms) {
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  QZAtomBase* previous = nullptr;
  for (uint32_t i = 0; i < atoms; ++i) {
    QZAtomBase* atom = mol->NewAtom(6);
    // The row is an integer division made before the cast: atom index 120 lies at x 20, y 2.
    const float xyz[3] = {static_cast<float>(i % 50), static_cast<float>(i / 50), 0.0f};
    mol->SetCoords(atom, xyz);
    if (previous) mol->NewBond(previous, atom, 1);
    previous = atom;
  }
  // Hydrogens are set only once the bonds exist, since the typical count of a carbon depends on
  // them: an end of the chain gets three, an inner atom two. Tests that want a radical or an odd
  // valence change the count afterwards.
  for (QZAtomBase* atom : Atoms(*mol)) atom->SetImplicitHCount(QZGetTypicalImplicitHCount(*atom));
  mol->SetDimension(2);
  return mol;
}

// Reads text that should hold exactly one record. When nothing is read, the failure is recorded
// and an empty molecule comes back instead of a null pointer, so callers can dereference the
// result.
std::unique_ptr<QZMolBase> ReadOneMDL(const std::string& text) {
  auto mols = ReadAll(text, QZFormat::SDF);
  EXPECT_EQ(1u, mols.size());
  return mols.empty() ? std::unique_ptr<QZMolBase>(QZNewMolBase(1)) : std::move(mols[0]);
}

TEST(MDLWrite, TitleOfEightyCharactersIsWholeAndLongerTitlesAreCut) {
  // Both sides of the limit: 80 characters pass without a message, while 81 lose their last one
  // and are reported. The first line is the same 80 characters in either case.
  for (const size_t length : {80u, 81u}) {
    SCOPED_TRACE(length);
    auto mol = CarbonChain(1);
    mol->SetTitle(std::string(length, 'x'));
    testing::internal::CaptureStderr();
    const std::string text = WriteMDLText(*mol);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(80, 'x'), WrittenLines(text)[0]);
    EXPECT_EQ(length > 80, messages.find("Truncating title to 80 characters for") != std::string::npos);
  }
}

TEST(MDLWrite, ProgramAndCountsLines) {
  auto mol = CarbonChain(3);
  const std::vector<std::string> lines = WrittenLines(WriteMDLText(*mol));
  EXPECT_EQ("  -QZChem-          2D", lines[1]);
  EXPECT_EQ("", lines[2]);
  // Eleven fields of three characters and the six of " V2000" make the 39 columns checked below.
  // The fourth field is written blank, not as 0, which gives the wide gap before the next zero.
  EXPECT_EQ("  3  2  0     0  0  0  0  0  0999 V2000", lines[3]);
  EXPECT_EQ(39u, lines[3].size());
  EXPECT_EQ("    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0", lines[4]);
  EXPECT_EQ("  1  2  1  0  0  0  0", lines[7]);
  // Without the no-date bit the ten columns hold digits.
  const std::string dated = WrittenLines(WriteMDLText(*mol, QZFormat::SDF, kDefaultOFlavor))[1];
  // Two blanks, eight characters of program name, ten of date and the two of "2D" make 22, so the
  // date begins at offset 10.
  ASSERT_EQ(22u, dated.size());
  EXPECT_EQ(std::string::npos, dated.substr(10, 10).find_first_not_of("0123456789"));
}

// A newline in the title would end the header line early and shift every line after it.
TEST(MDLWrite, LineEndsInHeaderTextsBecomeBlanks) {
  auto mol = CarbonChain(1);
  mol->SetTitle("two\nlines");
  const auto back = ReadOneMDL(WriteMDLText(*mol));
  EXPECT_STREQ("two lines", back->GetTitle());
  // The atom is found only if the counts line is still the fourth line, which a line end left in
  // the title would have pushed down.
  EXPECT_EQ(1u, back->NumAtoms());
}

TEST(MDLWrite, CountsThatV2000CannotHoldSwitchToV3000) {
  struct Case {
    uint32_t atoms;
    uint32_t extraBonds;
    bool v3000;
  };
  // The count fields are three digits wide. 999 atoms in a chain have 998 bonds and fit; 1000
  // atoms have 999 bonds, so the atom count alone decides; 999 atoms with two more bonds have 1000
  // bonds, so the bond count alone decides.
  for (const Case& c : {Case{999, 0, false}, Case{1000, 0, true}, Case{999, 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.atoms << " atoms, " << c.extraBonds << " extra bonds");
    auto mol = CarbonChain(c.atoms);
    const auto atoms = Atoms(*mol);
    // Each extra bond joins atoms two places apart, a pair that the chain has not bonded yet.
    for (uint32_t i = 0; i < c.extraBonds; ++i) mol->NewBond(atoms[i], atoms[i + 2], 1);
    const std::string text = WriteMDLText(*mol);
    EXPECT_EQ(c.v3000, WrittenLines(text)[3].find("V3000") != std::string::npos);
    const auto back = ReadOneMDL(text);
    EXPECT_EQ(mol->NumAtoms(), back->NumAtoms());
    EXPECT_EQ(mol->NumBonds(), back->NumBonds());
  }
}

TEST(MDLWrite, CoordinatesTooWideForV2000) {
  std::string capped;
  // A coordinate field is ten characters wide including the sign, so the limits are 99999.9999 and
  // -9999.9999. A value beyond them is appended as the nearest limit and false is returned. The
  // -9999.9999 passed in last just fits and returns true.
  EXPECT_FALSE(QZAppendMDLCoordinate(capped, 123456.0));
  EXPECT_FALSE(QZAppendMDLCoordinate(capped, -123456.0));
  EXPECT_TRUE(QZAppendMDLCoordinate(capped, -9999.9999));
  // Three fields of ten characters stand side by side without a separator, so readers must split
  // them by column.
  EXPECT_EQ("99999.9999-9999.9999-9999.9999", capped);
  // The molecule keeps its coordinate by going to V3000.
  auto mol = CarbonChain(2);
  // Both values are exact in a float, so a difference after reading comes from the text and not
  // from rounding here.
  const float far[3] = {123456.0f, -0.5f, 0.0f};
  mol->SetCoords(Atoms(*mol)[1], far);
  const std::string text = WriteMDLText(*mol);
  EXPECT_NE(std::string::npos, WrittenLines(text)[3].find("V3000"));
  const auto back = ReadOneMDL(text);
  float xyz[3] = {0, 0, 0};
  back->GetCoords(Atoms(*back)[1], xyz);
  EXPECT_FLOAT_EQ(123456.0f, xyz[0]);
  EXPECT_FLOAT_EQ(-0.5f, xyz[1]);
}

TEST(MDLWrite, IsotopesByMassDifferenceOrIsoLines) {
  struct Case {
    uint32_t isotope;
    const char* difference;  // columns 35-36
    bool isoLine;
  };
  // The difference is counted from mass 12 and the field takes -3 to 4, so 9 and 16 are the last
  // masses it holds while 8 and 17 need a line. Mass 12 needs one too: its difference of 0 would
  // read as no isotope given.
  for (const Case& c : {Case{13, " 1", false}, Case{12, " 0", true}, Case{9, "-3", false},
                        Case{8, " 0", true}, Case{16, " 4", false}, Case{17, " 0", true}}) {
    SCOPED_TRACE(c.isotope);
    auto mol = CarbonChain(1);
    Atoms(*mol)[0]->SetIsotope(c.isotope);
    const std::string text =
        WriteMDLText(*mol, QZFormat::SDF, kFlavor & ~QZOFlavor::MDL::IsotopeLines);
    EXPECT_EQ(c.difference, WrittenLines(text)[4].substr(34, 2));
    // The mass is padded to three columns, so isotope 8 gives "M  ISO  1   1   8": one entry, atom
    // 1, mass 8.
    EXPECT_EQ(c.isoLine, WrittenLineWith(text, "M  ISO") == "M  ISO  1   1 " + std::to_string(c.isotope).insert(0, 3 - std::to_string(c.isotope).size(), ' '));
    EXPECT_EQ(c.isotope, Atoms(*ReadOneMDL(text))[0]->GetIsotope());
  }
}

TEST(MDLWrite, ChargesOutsideTheAtomBlockGoToChargeLines) {
  auto mol = CarbonChain(3);
  Atoms(*mol)[0]->SetFormalCharge(4);
  Atoms(*mol)[2]->SetFormalCharge(-1);
  // The bit that asks for charge lines is cleared, so the line expected below comes from the
  // charge of +4, which the atom block cannot state.
  const std::string text =
      WriteMDLText(*mol, QZFormat::SDF, kFlavor & ~QZOFlavor::MDL::ChargeLines);
  // The charge field holds a code, not the charge: -1 is written as 5. For +4 there is no code and
  // the field stays 0.
  EXPECT_EQ("  0", WrittenLines(text)[4].substr(36, 3));
  EXPECT_EQ("  5", WrittenLines(text)[6].substr(36, 3));
  // Every charged atom is listed, also the one the atom block holds.
  EXPECT_EQ("M  CHG  2   1   4   3  -1", WrittenLineWith(text, "M  CHG"));
  const auto back = ReadOneMDL(text);
  EXPECT_EQ(4, Atoms(*back)[0]->GetFormalCharge());
  EXPECT_EQ(-1, Atoms(*back)[2]->GetFormalCharge());
}

TEST(MDLWrite, PropertyLinesHoldEightEntries) {
  auto mol = CarbonChain(10);
  for (QZAtomBase* atom : Atoms(*mol)) atom->SetFormalCharge(1);
  const std::string text = WriteMDLText(*mol);
  // The number after "CHG" counts the entries on that line, so ten charged atoms give a line of
  // eight and a line of two. The count is part of the search prefix to tell the two lines apart.
  EXPECT_EQ("M  CHG  8   1   1   2   1   3   1   4   1   5   1   6   1   7   1   8   1",
            WrittenLineWith(text, "M  CHG  8"));
  EXPECT_EQ("M  CHG  2   9   1  10   1", WrittenLineWith(text, "M  CHG  2"));
}

// Ethyl radical: the CH2 end has two hydrogens where three are implied.
TEST(MDLWrite, DoubletRadical) {
  auto mol = CarbonChain(2);
  Atoms(*mol)[0]->SetImplicitHCount(3);
  Atoms(*mol)[1]->SetImplicitHCount(2);
  const std::string v2000 = WriteMDLText(*mol);
  // Code 4 in the charge field marks a doublet radical and not a charge. The RAD line says the
  // same for atom 2, where the value 2 means doublet.
  EXPECT_EQ("  4", WrittenLines(v2000)[5].substr(36, 3));
  EXPECT_EQ("M  RAD  1   2   2", WrittenLineWith(v2000, "M  RAD"));
  // The file gives no hydrogen count for this atom. The reader has to take one off the usual three
  // because of the radical.
  EXPECT_EQ(2u, Atoms(*ReadOneMDL(v2000))[1]->GetImplicitHCount());
  const std::string v3000 =
      WriteMDLText(*mol, QZFormat::SDF, kFlavor | QZOFlavor::MDL::AlwaysV3000);
  // VAL counts the bond as well as the hydrogens: one bond and two hydrogens give 3. With one
  // hydrogen, as below, it is 2.
  EXPECT_EQ("M  V30 2 C 1.000000 0.000000 0.000000 0 RAD=2 VAL=3", WrittenLineWith(v3000, "M  V30 2 "));
  EXPECT_EQ(2u, Atoms(*ReadOneMDL(v3000))[1]->GetImplicitHCount());
  // Two fewer than implied: V3000 says singlet, V2000 gives the valence.
  Atoms(*mol)[1]->SetImplicitHCount(1);
  EXPECT_EQ(
      "M  V30 2 C 1.000000 0.000000 0.000000 0 RAD=1 VAL=2",
      WrittenLineWith(WriteMDLText(*mol, QZFormat::SDF, kFlavor | QZOFlavor::MDL::AlwaysV3000),
                      "M  V30 2 "));
  const std::string valence = WriteMDLText(*mol);
  // Columns 49 to 51 hold the valence, again the bond plus one hydrogen. It alone carries the
  // hydrogen count here, since no RAD line is written.
  EXPECT_EQ("  2", WrittenLines(valence)[5].substr(48, 3));
  EXPECT_EQ("", WrittenLineWith(valence, "M  RAD"));
}

// The valence field states at most 14: a valence beyond it is refused in both dialects rather
// than written as a number the readers do not take; 14 itself is written.
TEST(MDLWrite, AValenceBeyondTheFieldIsRefused) {
  for (const uint32_t flavor : {kFlavor, kFlavor | QZOFlavor::MDL::AlwaysV3000}) {
    SCOPED_TRACE(flavor);
    auto mol = CarbonChain(1);
    mol->SetTitle("many");
    // A single atom has no bonds, so its hydrogen count is its whole valence. In the V2000 field
    // 15 stands for a valence of zero, so the number written as it is would read back as no
    // hydrogens.
    Atoms(*mol)[0]->SetImplicitHCount(15);
    qzmolostream out;
    out.SetFormat(QZFormat::SDF);
    out.SetFlavor(QZFormat::SDF, flavor);
    out.openstring();
    QZErrorTesting::RecordingHandler handler;
    {
      // The recording handler is in place only during the refused write. The later write and read
      // of the 14 case run with the usual one.
      QZErrorTesting::ScopedHandler scope(handler);
      EXPECT_NE(QZWriteResult::Done, QZWriteMoleculeByFormat(out, *mol));
    }
    EXPECT_TRUE(handler.Has(
        "MDL: 'many' is not written: atom 1 has a valence of 15, beyond the 14 a molfile states"));
    // The refusal has to come before any output, or a stream of many records would keep half a
    // record.
    EXPECT_EQ("", out.GetString());
    Atoms(*mol)[0]->SetImplicitHCount(14);
    EXPECT_EQ(14u, Atoms(*ReadOneMDL(WriteMDLText(*mol, QZFormat::SDF, flavor)))[0]
                       ->GetImplicitHCount());
  }
}

// Bond lines hold orders up to triple: a quadruple bond is refused rather than written as single.
TEST(MDLWrite, AQuadrupleBondIsRefused) {
  auto mol = CarbonChain(2);
  mol->SetTitle("c2");
  // Type 4 in a molfile bond line means aromatic, so the order cannot simply be copied into the
  // field either.
  mol->GetBond(Atoms(*mol)[0], Atoms(*mol)[1])->SetOrder(4);
  qzmolostream out;
  out.SetFormat(QZFormat::SDF);
  out.openstring();
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_NE(QZWriteResult::Done, QZWriteMoleculeByFormat(out, *mol));
  }
  EXPECT_TRUE(handler.Has("MDL: 'c2' is not written: bond 1 has order 4, which a molfile does not hold"));
  EXPECT_EQ("", out.GetString());
}

TEST(MDLWrite, MarkedBondsBeginAtTheirNarrowEnd) {
  auto mol = CarbonChain(5);
  const auto atoms = Atoms(*mol);
  // Runs from atom 5 to atom 2, against the file order. A mark belongs to the end where the bond
  // begins, so the writer must keep this direction; the wrong one would put the wedge at the other
  // atom.
  QZBondBase* marked = mol->NewBond(atoms[4], atoms[1], 1);
  marked->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, QZMDLBondMark::Wedge);
  QZBondBase* plain = mol->GetBond(atoms[3], atoms[4]);
  // An unmarked bond has no such end: though it now runs from 5 to 4, it is expected with the
  // lower number first.
  plain->SwapEnds();
  const std::string text = WriteMDLText(*mol, QZFormat::MDL);
  EXPECT_EQ("  5  2  1  1  0  0  0", WrittenLines(text)[13]);
  EXPECT_EQ("  4  5  1  0  0  0  0", WrittenLines(text)[12]);
  EXPECT_EQ(std::string::npos, text.find("$$$$"));
  const std::string v3000 =
      WriteMDLText(*mol, QZFormat::MDL, kFlavor | QZOFlavor::MDL::AlwaysV3000);
  EXPECT_EQ("M  V30 5 1 5 2 CFG=1", WrittenLineWith(v3000, "M  V30 5 1"));
}

TEST(MDLWrite, V3000LinesFoldAtEightyColumns) {
  // The prefix takes 7 of the 80 columns and leaves 73 for text, so 73 characters fill one line
  // exactly and 74 have to be folded.
  for (const size_t length : {73u, 74u, 150u, 400u}) {
    SCOPED_TRACE(length);
    std::string line = "MDLV30/STEABS ATOMS=(";
    for (int i = 1; line.size() < length; ++i) line += std::to_string(i) + " ";
    line.resize(length);
    std::string text;
    ASSERT_TRUE(QZWriteMDLV3000Line(text, "M  V30 ", line));
    std::string joined;
    const std::vector<std::string> lines = WrittenLines(text);
    EXPECT_EQ(length <= 73, lines.size() == 1);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 80u);
      EXPECT_EQ(0u, lines[i].compare(0, 7, "M  V30 "));
      std::string piece = lines[i].substr(7);
      if (i + 1 < lines.size()) {
        // A fold falls just behind a blank of the text itself, so no number is split. Only the
        // hyphen is added, and taking it off again gives back the text with its blank.
        ASSERT_EQ(" -", piece.substr(piece.size() - 2));
        piece.pop_back();
      }
      joined += piece;
    }
    EXPECT_EQ(line, joined);
  }
  std::string text;
  // An empty line counts as a failure and appends nothing, not even the prefix.
  EXPECT_FALSE(QZWriteMDLV3000Line(text, "M  V30 ", ""));
  EXPECT_EQ("", text);
}

TEST(MDLWrite, StereoGroupsGoToV3000Collections) {
  // Three "and" groups of 40 centres: each collection line is folded, and they read back whole.
  auto mol = CarbonChain(120);
  const auto atoms = Atoms(*mol);
  for (int g = 0; g < 3; ++g) {
    std::vector<QZAtomBase*> members(atoms.begin() + 40 * g, atoms.begin() + 40 * (g + 1));
    ASSERT_TRUE(mol->NewGroup(QZGroupType::And, members));
  }
  const std::string text = WriteMDLText(*mol);
  // The third group covers indices 80 to 119, which are atoms 81 to 120 in the file. The 40 that
  // opens the list is the number of members.
  EXPECT_NE(std::string::npos, text.find("M  V30 MDLV30/STERAC3 ATOMS=(40 81 82"));
  const auto back = ReadOneMDL(text);
  std::vector<uint32_t> sizes;
  for (QZIterHandle<QZGroupBase> group(back->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    EXPECT_EQ(QZGroupType::And, group->GetGroupType());
    sizes.push_back(group->NumAtoms());
  }
  EXPECT_EQ((std::vector<uint32_t>{40, 40, 40}), sizes);
}

TEST(MDLWrite, OneGroupStaysV2000OnlyWhenTheChiralFlagSaysIt) {
  struct Case {
    uint32_t type;
    bool chiral;
    bool v3000;
  };
  // V2000 has only the chiral flag: clear, it stands for one "and" group, and set, for one
  // absolute group. A group that contradicts the flag, or any "or" group, would be lost there and
  // needs V3000.
  for (const Case& c : {Case{QZGroupType::And, false, false}, Case{QZGroupType::And, true, true},
                        Case{QZGroupType::Abs, true, false}, Case{QZGroupType::Abs, false, true},
                        Case{QZGroupType::Or, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.chiral);
    auto mol = CarbonChain(3);
    ASSERT_TRUE(mol->NewGroup(c.type, std::vector<QZAtomBase*>{Atoms(*mol)[1]}));
    QZSetMDLParity(*mol, c.chiral);
    EXPECT_EQ(c.v3000, QZMDLNeedsV3000(*mol));
  }
}

// A molecule from CXSMILES carries a chiral flag but neither parities nor coordinates: its
// parities are derived, and its stereo and chiral flag read back.
TEST(MDLWrite, StereoWithAChiralFlagAloneGetsParities) {
  for (const char* smiles : {"C[C@H](N)C(=O)O |&1:1|", "C[C@H](N)C(=O)O |r|",
                             "C[C@H](O)[C@@H](N)C |a:1,o1:3|"}) {
    SCOPED_TRACE(smiles);
    auto mols = ReadAll(std::string(smiles) + "\n", QZFormat::CXSMILES);
    ASSERT_EQ(1u, mols.size());
    QZMolBase& mol = *mols[0];
    ASSERT_TRUE(QZHasMDLParity(mol));
    // The flag and the expected SMILES are both taken before the write, so they describe the
    // molecule as it was read even if writing adds to it.
    const bool chiral = QZGetMDLChiralFlag(mol);
    constexpr uint32_t kCXFlavor =
        QZOFlavor::SMILES::CanonicalIsomeric | QZOFlavor::SMILES::EnhancedStereoGroups;
    std::string expected;
    QZCreateSmilesString(expected, mol, kCXFlavor);
    const auto back = ReadOneMDL(WriteMDLText(mol));
    std::string read;
    QZCreateSmilesString(read, *back, kCXFlavor);
    EXPECT_EQ(expected, read);
    EXPECT_EQ(chiral, QZGetMDLChiralFlag(*back));
  }
}

// Found by fuzzing: a group of bonds alone (as a JSON record may give) was written as "ATOMS=(0)",
// which no reader takes; a stereo collection of no atoms says nothing, so it is left out.
TEST(MDLWrite, StereoGroupWithoutAtomsIsLeftOut) {
  auto mol = CarbonChain(3);
  std::vector<QZBondBase*> bonds;
  for (QZIterHandle<QZBondBase> bond(mol->GetBonds()); bond; ++bond) bonds.push_back(*bond);
  // The vector of bonds selects the NewGroup overload that gives a group with bonds and no atoms.
  ASSERT_TRUE(mol->NewGroup(QZGroupType::Abs, bonds));
  // An ordinary group stands beside it, so leaving one group out is tried while another remains.
  ASSERT_TRUE(mol->NewGroup(QZGroupType::And, std::vector<QZAtomBase*>{Atoms(*mol)[1]}));
  const std::string text = WriteMDLText(*mol);
  EXPECT_EQ(std::string::npos, text.find("ATOMS=(0)"));
  const auto back = ReadOneMDL(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->NumAtoms(), 3u);
}

TEST(MDLWrite, CollectionBlockWithoutStereoGroups) {
  auto mol = CarbonChain(3);
  const uint32_t v3000 = kFlavor | QZOFlavor::MDL::AlwaysV3000;
  EXPECT_EQ(std::string::npos, WriteMDLText(*mol, QZFormat::MDL, v3000).find("COLLECTION"));
  EXPECT_NE(std::string::npos,
            WriteMDLText(*mol, QZFormat::MDL, v3000 | QZOFlavor::MDL::NoRestCollection)
                .find("M  V30 BEGIN COLLECTION\nM  V30 END COLLECTION\n"));
}

TEST(MDLWrite, MoleculeWithoutAtomsInV3000HasNoTable) {
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  mol->SetTitle("empty");
  const std::string text = WriteMDLText(*mol, QZFormat::MDL, kFlavor | QZOFlavor::MDL::AlwaysV3000);
  // With no atoms the counts line is followed directly by "M  END", without a CTAB block. The
  // whole text can be compared because the date is blank, and the MDL format adds no "$$$$".
  EXPECT_EQ("empty\n  -QZChem-          2D\n\n  0  0  0     0  0            999 V3000\nM  END\n", text);
}

// A blank symbol field is refused by readers (ours in V3000, RDKit in V2000): an atom of atomic
// number 0 whose name is blanks is written "*", as one without a name.
TEST(MDLWrite, AtomWithoutElementAndWithABlankNameIsAStar) {
  for (const char* name : {"", "   ", " \t"}) {
    SCOPED_TRACE(std::string("name \"") + name + "\"");
    auto mol = CarbonChain(2);
    Atoms(*mol)[1]->SetAtomicNum(0);
    Atoms(*mol)[1]->SetName(name);
    // 0 adds no bit and leaves the choice to the writer, which takes V2000 for two atoms.
    for (const uint32_t version : {0u, QZOFlavor::MDL::AlwaysV3000}) {
      const std::string text = WriteMDLText(*mol, QZFormat::SDF, kFlavor | version);
      const std::string line =
          version ? WrittenLineWith(text, "M  V30 2 ") : WrittenLines(text).at(5);
      // The prefix "M  V30 2 " is 9 characters long, so the V3000 symbol begins at offset 9. In
      // V2000 it is the three-column field behind the coordinates, at offset 31.
      EXPECT_EQ(version ? line.substr(9, 2) : line.substr(31, 3), version ? "* " : "*  ") << text;
      EXPECT_EQ(ReadOneMDL(text)->NumAtoms(), 2u) << text;
    }
  }
}

TEST(MDLWrite, FailedWritesReportFailure) {
  auto mol = CarbonChain(3);
  qzmolostream closed;
  ASSERT_TRUE(closed.SetFormat(QZFormat::SDF));
  ASSERT_TRUE(closed.openstring());
  closed.close();
  EXPECT_FALSE(QZWriteMDL(closed, *mol, 0));
  EXPECT_NE(QZWriteResult::Done, QZWriteMoleculeByFormat(closed, *mol));
  // This device opens normally but refuses data for lack of space, so the failure shows only when
  // buffered text reaches it. The checks on the closed stream have already run when the test is
  // skipped here.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  qzmolostream full;
  ASSERT_TRUE(full.SetFormat(QZFormat::MDL));
  testing::internal::CaptureStderr();  // the name has no extension to take a format from
  // The result is kept and checked after the capture has ended, since a failed ASSERT returns at
  // once and would leave stderr captured.
  const bool opened = full.open("/dev/full");
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened);
  ASSERT_TRUE(full.SetFormat(QZFormat::MDL));
  EXPECT_FALSE(QZWriteMDL(full, *mol, 0));
}

// Every record of the real SD files reads back from our output as it was read.
TEST(MDLWrite, RealFilesRoundTrip) {
  const std::filesystem::path root = QZTestDirs::RealData();
  if (!std::filesystem::exists(root / "sdf")) QZ_SKIP_WITHOUT_REAL_DATA("no real SD files");
  size_t records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "sdf")) {
    SCOPED_TRACE(entry.path().string());
    // Binary mode hands the line ends of the file to the reader unchanged.
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    testing::internal::CaptureStderr();
    auto mols = ReadAll(original, QZFormat::SDF);
    for (auto& mol : mols) {
      SCOPED_TRACE(mol->GetTitle());
      const std::string text = WriteMDLText(*mol);
      const auto back = ReadOneMDL(text);
      ASSERT_EQ(mol->NumAtoms(), back->NumAtoms());
      ASSERT_EQ(mol->NumBonds(), back->NumBonds());
      const auto a = Atoms(*mol);
      // Atoms are compared by position, so the writer and the reader must both keep the atom
      // order.
      const auto b = Atoms(*back);
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->GetAtomicNum(), b[i]->GetAtomicNum()) << i;
        EXPECT_EQ(a[i]->GetFormalCharge(), b[i]->GetFormalCharge()) << i;
        EXPECT_EQ(a[i]->GetIsotope(), b[i]->GetIsotope()) << i;
        EXPECT_EQ(a[i]->GetImplicitHCount(), b[i]->GetImplicitHCount()) << i;
      }
      for (QZIterHandle<QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
        // The bond is looked up by its two atoms and not by its place in the list. This relies on
        // the atom indices being positions in the lists a and b.
        const QZBondBase* other = back->GetBond(b[bond->GetBgnIdx()], b[bond->GetEndIdx()]);
        ASSERT_NE(nullptr, other);
        EXPECT_EQ(bond->GetOrder(), other->GetOrder());
        EXPECT_EQ(QZMDLBondMarkOf(**bond), QZMDLBondMarkOf(*other));
      }
      EXPECT_EQ(SDItems(*mol), SDItems(*back));
      ++records;
    }
    testing::internal::GetCapturedStderr();
  }
  // Guards against a directory without readable records, where the loops would check nothing and
  // the test would still pass.
  EXPECT_GT(records, 0u);
}

}  // namespace

}  // namespace qzmdlwrite_test
