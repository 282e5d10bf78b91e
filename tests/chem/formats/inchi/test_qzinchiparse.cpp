// InChI parsing: titles and AuxInfo on the line, isotopes and isotopic hydrogens, stereo groups,
// the library's refusals, and InChI -> molecule -> InChI identity over the stereo and isotope
// layers.
#include "chem/formats/inchi/qzinchiparse.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/formats/inchi/qzinchicreate.h"
#include "chem/formats/inchi/qzinchiflavors.h"
#include "chem/formats/inchi/qzinchiisotopes.h"
#include "chem/formats/inchi/qzinchioptions.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzgroup.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/inchi/qzinchitesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzinchiparse_test {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

// Parses InChI lines into molecules, then checks atoms, titles, groups and messages, or makes the
// InChI again and compares it with the input. Parse is the way in for the direct tests: it
// installs a recording handler around the call, so that a test can inspect the messages of a
// refusal. The round trips feed the parsed molecule to QZCreateInChI with the flavor of their row.
// The last two tests go through molecule streams instead, where line skipping and the length limit
// apply.
bool Parse(QZGraphMolecule& mol, const std::string& line,
           QZErrorTesting::RecordingHandler* recorder = nullptr) {
  // Declared before the scope, so it is destroyed after it and the installed handler stays alive
  // for as long as it is in use. It takes the messages when the caller passes no recorder.
  QZErrorTesting::RecordingHandler own;
  QZErrorTesting::ScopedHandler scope(recorder ? *recorder : own);
  return QZChem::QZParseInChI(mol, line);
}

// The pointers are borrowed from the molecule, so they must not be used after it is gone. Their
// order is that of GetAtoms, which the tests rely on when they index the result.
std::vector<const QZAtomBase*> Atoms(const QZGraphMolecule& mol) {
  std::vector<const QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

TEST(InChIParseTest, MethaneWithAndWithoutTitle) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "InChI=1S/CH4/h1H4 methane"));
  ASSERT_EQ(Atoms(mol).size(), 1u);
  EXPECT_EQ(Atoms(mol)[0]->GetAtomicNum(), 6u);
  EXPECT_EQ(Atoms(mol)[0]->GetImplicitHCount(), 4u);
  EXPECT_STREQ(mol.GetTitle(), "methane");
  QZGraphMolecule untitled;
  ASSERT_TRUE(Parse(untitled, "InChI=1S/CH4/h1H4"));
  EXPECT_STREQ(untitled.GetTitle(), "");
}

TEST(InChIParseTest, AuxInfoIsKeptAndCutOff) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "InChI=1S/CH4/h1H4 AuxInfo=1/0/N:1/rA:1C/rB:/rC:;"));
  // The AuxInfo is stored with its prefix, as it stood on the line, and the empty title checked
  // below shows that it isn't taken for one.
  EXPECT_EQ(mol.GetStringData("InChIAuxInfo"), "AuxInfo=1/0/N:1/rA:1C/rB:/rC:;");
  EXPECT_EQ(Atoms(mol).size(), 1u);
  EXPECT_STREQ(mol.GetTitle(), "");
}

// A line of AuxInfo alone holds no InChI: nothing is parsed, the AuxInfo is kept.
TEST(InChIParseTest, AuxInfoWithoutInChIFails) {
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler recorder;
  EXPECT_FALSE(Parse(mol, "AuxInfo=1/0/N:1/rA:1C/rB:/rC:;", &recorder));
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_EQ(mol.GetStringData("InChIAuxInfo"), "AuxInfo=1/0/N:1/rA:1C/rB:/rC:;");
  EXPECT_TRUE(recorder.Has("QZParseInChI failed on 'AuxInfo=1/0/N:1/rA:1C/rB:/rC:;'"));
}

TEST(InChIParseTest, DeuteratedMethane) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "InChI=1S/CH4/h1H4/i1D"));
  const std::vector<const QZAtomBase*> atoms = Atoms(mol);
  // The deuterium becomes an atom of its own: the four hydrogens of CH4 turn into three implicit
  // ones on the carbon and one explicit hydrogen of mass 2 bonded to it.
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 3u);
  EXPECT_EQ(atoms[1]->GetAtomicNum(), 1u);
  EXPECT_EQ(atoms[1]->GetIsotope(), 2u);
  EXPECT_TRUE(atoms[0]->IsConnected(atoms[1]));
}

TEST(InChIParseTest, IsotopesAsShiftsAndMasses) {
  // Values around 10000 are shifts from a reference mass, smaller ones are masses. For chlorine
  // 10001 is 35 + 1 = 36, while 37 stays 37. For D and T the reference is 2 and 3, so D with 10001
  // gives 3. The value 9900 would be a shift of -100, which takes hydrogen below 1 and gives 0,
  // the same result as for no isotope.
  EXPECT_EQ(QZChem::QZInChIIsotope(17, "Cl", 10001), 36u);
  EXPECT_EQ(QZChem::QZInChIIsotope(17, "Cl", 37), 37u);
  EXPECT_EQ(QZChem::QZInChIIsotope(28, "Ni", 10000), 59u);  // the library's reference, not 58
  EXPECT_EQ(QZChem::QZInChIIsotope(1, "D", 10001), 3u);
  EXPECT_EQ(QZChem::QZInChIIsotope(1, "T", 10000), 3u);
  EXPECT_EQ(QZChem::QZInChIIsotope(6, "C", 0), 0u);
  EXPECT_EQ(QZChem::QZInChIIsotope(1, "H", 9900), 0u);  // no mass below 1
  QZGraphMolecule chlorine;
  ASSERT_TRUE(Parse(chlorine, "InChI=1S/ClH/h1H/i1+1"));
  EXPECT_EQ(Atoms(chlorine)[0]->GetIsotope(), 36u);
}

// Returns the number of groups of the type and puts the atom count of the last match in members.
// With no match members is left untouched, so the caller has to set it beforehand.
uint32_t CountGroups(const QZGraphMolecule& mol, uint32_t type, uint32_t* members) {
  uint32_t count = 0;
  for (QZIterHandle<QZChem::QZGroupBase> group(mol.GetGroups()); group; ++group) {
    if (group->GetGroupType() != type) continue;
    ++count;
    *members = group->NumAtoms();
  }
  return count;
}

TEST(InChIParseTest, RelativeAndRacemicStereoGroups) {
  struct Row {
    const char* inchi;
    uint32_t type;
  };
  // The two strings differ in the last layer alone: /s2 must give an Or group and /s3 an And
  // group, each holding the one stereo centre.
  const Row rows[] = {
      {"InChI=1/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/s2", QZChem::QZGroupType::Or},
      {"InChI=1/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/s3", QZChem::QZGroupType::And},
  };
  for (const Row& row : rows) {
    QZGraphMolecule mol;
    ASSERT_TRUE(Parse(mol, row.inchi));
    uint32_t members = 0;
    EXPECT_EQ(CountGroups(mol, row.type, &members), 1u) << row.inchi;
    EXPECT_EQ(members, 1u);
  }
  QZGraphMolecule absolute;
  ASSERT_TRUE(Parse(absolute, "InChI=1S/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/m1/s1"));
  // Absolute stereo, /s1, is not expressed as a group.
  EXPECT_EQ(absolute.NumGroups(), 0u);
}

TEST(InChIParseTest, AlleneStereoIsIgnored) {
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler recorder;
  // A false result does not mean an empty molecule here: the stereo is dropped with a message, but
  // the five atoms and four bonds are kept. Compare the invalid InChI below, which leaves no
  // atoms.
  EXPECT_FALSE(Parse(mol, "InChI=1S/C5H8/c1-3-5-4-2/h3-4H,1-2H3/t5-/m0/s1", &recorder));
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{"Ignoring unsupported allene and cumulene stereochemistry"});
  EXPECT_EQ(mol.NumAtoms(), 5u);
  EXPECT_EQ(mol.NumBonds(), 4u);
}

TEST(InChIParseTest, InvalidInChIReportsTheLibraryText) {
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler recorder;
  EXPECT_FALSE(Parse(mol, "InChI=1S/C4H8O2/c1-3(5)4(2)6/h3-6H,1-2H3/b4-3+ broken", &recorder));
  EXPECT_EQ(mol.NumAtoms(), 0u);
  // The title is set even though the parse fails, and the message quotes the InChI without it.
  EXPECT_STREQ(mol.GetTitle(), "broken");
  const std::vector<std::string> texts = recorder.Texts();
  // An assertion rather than an expectation, because the lines below index the first two texts and
  // would read past the end of a shorter list.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "QZParseInChI failed on 'InChI=1S/C4H8O2/c1-3(5)4(2)6/h3-6H,1-2H3/b4-3+'");
  // rfind with position 0 can match at the start alone, so this is a prefix test. The rest of the
  // text comes from the library and is not pinned down.
  EXPECT_EQ(texts[1].rfind("LibInChI: ", 0), 0u);
}

struct RoundTrip {
  const char* inchi;
  uint32_t flavor;  // of the InChI made again
};

// Without this bit the options ask for no stereo at all, and the /b, /t, /m and /s layers would be
// missing from the InChI made again.
constexpr uint32_t kStereo = QZChem::QZOFlavor::InChI::Stereo;
constexpr uint32_t kRelative = kStereo | QZChem::QZOFlavor::InChI::RelativeStereo;
constexpr uint32_t kRacemic = kStereo | QZChem::QZOFlavor::InChI::RacemicStereo;

class InChIRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(InChIRoundTripTest, ParsedAndMadeAgain) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, GetParam().inchi));
  std::string again;
  // The flavor has to suit the input: a /s2 row needs the relative bit and a /s3 row the racemic
  // one. The comparison covers the whole string, including the InChI=1 prefix of those rows
  // against InChI=1S elsewhere.
  QZChem::QZCreateInChI(again, mol, QZChem::QZInChIOptions(GetParam().flavor));
  EXPECT_EQ(again, GetParam().inchi);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, InChIRoundTripTest,
    ::testing::Values(
        // /b: double bonds, also with hydrogens as the only references on one side
        RoundTrip{"InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+", kStereo},
        RoundTrip{"InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3-", kStereo},
        RoundTrip{"InChI=1S/C2H2F2/c3-1-2-4/h1-2H/b2-1-", kStereo},
        RoundTrip{"InChI=1S/C2H2F2/c3-1-2-4/h1-2H/b2-1+", kStereo},
        RoundTrip{"InChI=1S/C3H5Cl/c1-2-3-4/h2-3H,1H3/b3-2+", kStereo},
        RoundTrip{"InChI=1S/C6H10/c1-3-5-6-4-2/h3-6H,1-2H3/b5-3-,6-4+", kStereo},
        // /t/m/s: centres with a hydrogen, several centres, a sulfoxide of three neighbours
        RoundTrip{"InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1", kStereo},
        RoundTrip{"InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m1/s1", kStereo},
        RoundTrip{"InChI=1S/C6H12O6/c7-1-2-3(8)4(9)5(10)6(11)12-2/h2-11H,1H2/t2-,3-,4+,5-,6+/m1/s1",
                  kStereo},
        RoundTrip{"InChI=1S/C7H14/c1-6-3-4-7(2)5-6/h6-7H,3-5H2,1-2H3/t6-,7-/m0/s1", kStereo},
        RoundTrip{"InChI=1S/C3H8OS/c1-3-5(2)4/h3H2,1-2H3/t5-/m1/s1", kStereo},
        RoundTrip{"InChI=1S/C3H8OS/c1-3-5(2)4/h3H2,1-2H3/t5-/m0/s1", kStereo},
        // /i: isotopes as shifts, isotopic hydrogens, a centre made by a deuterium
        RoundTrip{"InChI=1S/CH4/h1H4/i1D4", kStereo},
        RoundTrip{"InChI=1S/CH4/h1H4/i1+1", kStereo},
        RoundTrip{"InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/i1D3", kStereo},
        RoundTrip{"InChI=1S/ClH/h1H/i1+1", kStereo},
        RoundTrip{"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/i2D/t2-/m0/s1", kStereo},
        RoundTrip{"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/i2D/t2-/m1/s1", kStereo},
        // /s2 and /s3 with the options that ask for them
        RoundTrip{"InChI=1/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/s2", kRelative},
        RoundTrip{"InChI=1/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/s3", kRacemic},
        RoundTrip{"InChI=1/C7H14/c1-6-3-4-7(2)5-6/h6-7H,3-5H2,1-2H3/t6-,7-/s2", kRelative},
        // charges
        RoundTrip{"InChI=1S/C2H7N/c1-2-3/h2-3H2,1H3/p+1", kStereo}));

TEST(InChIReadTest, LinesThroughTheStream) {
  const std::string text =
      "# a comment\n\n  indented\nInChI=1S/CH4/h1H4 methane\nInChI=1S/H2O/h1H2\n# end\n";
  // The comment lines, the empty line and the indented line yield no molecule and no output. The
  // two InChI lines come out again in order, the first with its title, the second with nothing
  // after the InChI.
  const std::string written = QZInChITesting::Convert(text, QZChem::QZFormat::INCHI,
                                                      QZChem::QZFormat::INCHI,
                                                      QZInChITesting::kDefaultFlavor);
  EXPECT_EQ(written, "InChI=1S/CH4/h1H4 methane\nInChI=1S/H2O/h1H2\n");
}

// A line longer than an InChI line may be is refused with the line and the stream named; the
// next line is read.
TEST(InChIReadTest, OverlongLineIsRefused) {
  // The prefix has 9 characters, so the line has 9 + 40000 = 40009, the number the message must
  // give.
  const std::string text = "InChI=1S/" + std::string(40000, 'C') + "\nInChI=1S/H2O/h1H2\n";
  QZErrorTesting::RecordingHandler recorder;
  std::string written;
  {
    // The handler is installed for the conversion alone and is removed at the end of the block,
    // before the results are checked.
    QZErrorTesting::ScopedHandler scope(recorder);
    written = QZInChITesting::Convert(text, QZChem::QZFormat::INCHI, QZChem::QZFormat::INCHI,
                                      QZInChITesting::kDefaultFlavor);
  }
  EXPECT_EQ(written, "InChI=1S/H2O/h1H2\n");
  EXPECT_TRUE(recorder.Has("InChI line 1 of in-memory data has 40009 characters, more than the "
                           "32767 an InChI line may have"));
}

}  // namespace qzinchiparse_test
