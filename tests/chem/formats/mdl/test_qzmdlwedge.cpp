// Wedge and hash marks: the decoding tables, atom stereo read from the marks of 2D tables, and the
// marks chosen again from the atom stereo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/mdl/qzmdlmarkstereo.h"
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/formats/mdl/qzmdlwedgecode.h"
#include "chem/formats/mdl/qzmdlwedgeperception.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzmoltags.h"
#include "foundation/qztags.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"

namespace qzmdlwedge_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

TEST(MDLWedgeCode, DecodingTables) {
  struct Case {
    QZMDLMarkPattern marks;
    uint32_t four;
  };
  for (const Case& c : {Case{{1, 1, 0, 0}, QZMDLMarkCode::Invalid}, Case{{1, 0, 2, 0}, QZMDLMarkCode::Invalid},
                        Case{{0, 0, 1, 2}, QZMDLMarkCode::Left}, Case{{0, 0, 0, 0}, QZMDLMarkCode::None},
                        Case{{1, 0, 0, 0}, QZMDLMarkCode::CorrectedLeft},
                        Case{{0, 1, 0, 0}, QZMDLMarkCode::CorrectedRight},
                        Case{{2, 2, 2, 2}, QZMDLMarkCode::Invalid}, Case{{2, 0, 2, 0}, QZMDLMarkCode::Right},
                        Case{{3, 0, 0, 0}, QZMDLMarkCode::Invalid}}) {
    SCOPED_TRACE(testing::Message() << c.marks[0] << c.marks[1] << c.marks[2] << c.marks[3]);
    EXPECT_EQ(c.four, QZDecodeMDLMarks4(c.marks));
  }
  EXPECT_EQ(QZMDLMarkCode::Left, QZDecodeMDLMarks3({1, 0, 0, 0}));
  EXPECT_EQ(QZMDLMarkCode::Right, QZDecodeMDLMarks3({0, 0, 2, 0}));
  EXPECT_EQ(QZMDLMarkCode::Invalid, QZDecodeMDLMarks3({1, 2, 0, 0}));
}

// Every set of marked positions, made Hash or Wedge for a configuration, decodes back to it.
TEST(MDLWedgeCode, AssignedMarksDecodeToTheirConfiguration) {
  for (const uint32_t count : {3u, 4u}) {
    for (uint32_t set = 1; set < (1u << count); ++set) {
      for (const bool left : {true, false}) {
        SCOPED_TRACE(testing::Message() << count << " " << set << " " << left);
        QZMDLMarkPattern marks{};
        for (uint32_t i = 0; i < count; ++i) marks[i] = (set >> i) & 1u;
        ASSERT_TRUE(QZAssignWedgeHashValues(marks, count, left));
        const uint32_t code = count == 4 ? QZDecodeMDLMarks4(marks) : QZDecodeMDLMarks3(marks);
        if (left) {
          EXPECT_TRUE(code == QZMDLMarkCode::Left || code == QZMDLMarkCode::CorrectedLeft) << code;
        } else {
          EXPECT_TRUE(code == QZMDLMarkCode::Right || code == QZMDLMarkCode::CorrectedRight) << code;
        }
      }
    }
  }
  QZMDLMarkPattern none{};
  EXPECT_FALSE(QZAssignWedgeHashValues(none, 4, true));
  QZMDLMarkPattern one{1, 0, 0, 0};
  EXPECT_FALSE(QZAssignWedgeHashValues(one, 5, true));
}

struct Drawn {
  const char* symbol;
  float x;
  float y;
};

// A V2000 table: atom 1 is the centre, bonded to every other atom; stereo codes by bond.
std::string Star(const std::vector<Drawn>& atoms, const std::vector<int>& stereo,
                 const std::string& extraBonds = "", int extraCount = 0) {
  auto pad = [](int value, int width) {
    std::string text = std::to_string(value);
    return std::string(width - text.size(), ' ') + text;
  };
  std::string text = Header() + pad(static_cast<int>(atoms.size()), 3) +
                     pad(static_cast<int>(atoms.size()) - 1 + extraCount, 3) +
                     "  0  0  0  0  0  0  0  0999 V2000\n";
  for (const Drawn& atom : atoms) {
    char line[80];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n",
                  atom.x, atom.y, 0.0, atom.symbol);
    text += line;
  }
  for (size_t i = 1; i < atoms.size(); ++i) {
    text += pad(1, 3) + pad(static_cast<int>(i) + 1, 3) + "  1" + pad(stereo[i - 1], 3) + "\n";
  }
  return text + extraBonds + "M  END\n";
}

// The centre's configuration relative to its other atoms in file order; 0 without stereo.
uint32_t CentreStereo(const QZMolBase& mol) {
  const auto atoms = Atoms(mol);
  const std::vector<QZAtomBase*> others(atoms.begin() + 1, atoms.end());
  return atoms[0]->GetStereo(others, QZStereo::Tetrahedral);
}

const std::vector<Drawn> kCross = {{"C", 0, 0}, {"F", 0, 1}, {"Cl", 1, 0}, {"Br", 0, -1}, {"I", -1, 0}};

TEST(MDLWedgeRead, MarksGiveTheCentreItsStereo) {
  struct Case {
    std::vector<int> stereo;  // V2000 codes of the bonds to atoms 2 to 5
    bool defined;
  };
  // A wedge and a hash on opposite bonds, and two hashes side by side, contradict themselves.
  for (const Case& c : {Case{{1, 0, 0, 0}, true}, Case{{0, 0, 6, 1}, true}, Case{{6, 0, 1, 0}, false},
                        Case{{6, 6, 0, 0}, false}, Case{{0, 0, 0, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.stereo[0] << c.stereo[1] << c.stereo[2] << c.stereo[3]);
    testing::internal::CaptureStderr();
    const auto mols = ReadAll(Star(kCross, c.stereo) + "$$$$\n", QZFormat::SDF);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(1u, mols.size());
    const uint32_t value = CentreStereo(*mols[0]);
    EXPECT_EQ(c.defined, value == QZStereo::Left || value == QZStereo::Right);
    const bool any = c.stereo != std::vector<int>{0, 0, 0, 0};
    EXPECT_EQ(any && !c.defined, messages.find("Invalid stereochemistry specified for atom number 1") !=
                                     std::string::npos);
  }
  // On a cross, wedges on opposite bonds say the same and a hash the opposite (RDKit reads these
  // four drawings as R, R, S and S).
  std::vector<uint32_t> values;
  for (const std::vector<int>& stereo : {std::vector<int>{1, 0, 0, 0}, std::vector<int>{0, 0, 1, 0},
                                         std::vector<int>{6, 0, 0, 0}, std::vector<int>{0, 0, 6, 0}}) {
    values.push_back(CentreStereo(*ReadAll(Star(kCross, stereo) + "$$$$\n", QZFormat::SDF)[0]));
  }
  EXPECT_EQ(values[0], values[1]);
  EXPECT_EQ(values[2], values[3]);
  EXPECT_NE(values[0], values[2]);
}

// One hash of four: silent when its two neighbouring bonds span less than 181 degrees (a cross),
// reported as corrected when they open wider (here about 202 degrees).
TEST(MDLWedgeRead, SingleMarkCorrectionDependsOnTheSpanBesideIt) {
  const std::vector<Drawn> wide = {{"C", 0, 0}, {"F", 0, 1}, {"Cl", 1, -0.2f}, {"Br", 0, -1}, {"I", -1, -0.2f}};
  for (const bool spread : {false, true}) {
    SCOPED_TRACE(spread);
    testing::internal::CaptureStderr();
    const auto mols = ReadAll(Star(spread ? wide : kCross, {6, 0, 0, 0}) + "$$$$\n", QZFormat::SDF);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(1u, mols.size());
    EXPECT_NE(0u, CentreStereo(*mols[0]));
    EXPECT_EQ(spread, messages.find("Stereochemistry corrected on atom number 1 of t") != std::string::npos);
  }
}

TEST(MDLWedgeRead, ThreeNeighbourCentres) {
  // A sulfoxide sulfur takes the stereo of its wedge; a carbonyl carbon is planar.
  const std::vector<Drawn> sulfoxide = {{"S", 0, 0}, {"O", 0, 1}, {"C", 0.87f, -0.5f}, {"C", -0.87f, -0.5f}};
  std::string text = Star(sulfoxide, {0, 1, 0});
  auto mols = ReadAll(text.replace(text.find("  1  2  1  0"), 12, "  1  2  2  0") + "$$$$\n", QZFormat::SDF);
  ASSERT_EQ(1u, mols.size());
  EXPECT_NE(0u, CentreStereo(*mols[0]));
  std::vector<Drawn> carbonyl = sulfoxide;
  carbonyl[0].symbol = "C";
  text = Star(carbonyl, {0, 1, 0});
  mols = ReadAll(text.replace(text.find("  1  2  1  0"), 12, "  1  2  2  0") + "$$$$\n", QZFormat::SDF);
  EXPECT_EQ(0u, CentreStereo(*mols[0]));
  // A single hash is read as the opposite configuration when it lies inside the acute angle of
  // the two other bonds.
  const std::vector<Drawn> open = {{"P", 0, 0}, {"C", 0, 1}, {"N", 0.87f, -0.5f}, {"O", -0.87f, -0.5f}};
  const std::vector<Drawn> inside = {{"P", 0, 0}, {"C", 0, 1}, {"N", 0.87f, 0.5f}, {"O", -0.87f, 0.5f}};
  const auto a = ReadAll(Star(open, {6, 0, 0}) + "$$$$\n", QZFormat::SDF);
  const auto b = ReadAll(Star(inside, {6, 0, 0}) + "$$$$\n", QZFormat::SDF);
  ASSERT_NE(0u, CentreStereo(*a[0]));
  ASSERT_NE(0u, CentreStereo(*b[0]));
  EXPECT_NE(CentreStereo(*a[0]), CentreStereo(*b[0]));
}

TEST(MDLWedgeRead, OnlyMarksBeginningAtTheCentreCount) {
  // The wedge is drawn from the fluorine: it says nothing about the carbon.
  std::string text = Star(kCross, {1, 0, 0, 0});
  text.replace(text.find("  1  2  1  1"), 12, "  2  1  1  1");
  const auto mols = ReadAll(text + "$$$$\n", QZFormat::SDF);
  ASSERT_EQ(1u, mols.size());
  EXPECT_EQ(0u, CentreStereo(*mols[0]));
}

TEST(MDLWedgePerception, ChosenMarksKeepTheStereoAndWavyBondsStay) {
  testing::internal::CaptureStderr();
  auto mols = ReadAll(Star(kCross, {0, 4, 0, 0}, "  2  3  1  0\n", 1) + "$$$$\n", QZFormat::SDF);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(1u, mols.size());
  QZMolBase& mol = *mols[0];
  // Stereo given as in a molecule from SMILES, marks chosen afresh.
  const auto atoms = Atoms(mol);
  const std::vector<QZAtomBase*> others(atoms.begin() + 1, atoms.end());
  ASSERT_TRUE(atoms[0]->SetStereo(others, QZStereo::Tetrahedral, QZStereo::Left));
  EXPECT_TRUE(QZMDLPerceiveBondStereo(mol));
  uint32_t wavy = 0;
  uint32_t marks = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t mark = bond->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
    if (mark == QZMDLBondMark::Wavy) ++wavy;
    if (mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge) {
      ++marks;
      EXPECT_EQ(atoms[0], bond->GetBgn());
    }
  }
  EXPECT_EQ(1u, wavy);
  EXPECT_GE(marks, 1u);
  // Decoding the chosen marks gives the stereo back.
  ASSERT_TRUE(atoms[0]->SetStereo(others, QZStereo::Tetrahedral, 0));
  QZMDLStereoFromBondStereo(mol, false);
  EXPECT_EQ(QZStereo::Left, CentreStereo(mol));
}

TEST(MDLWedgePerception, ScoresPreferAcyclicBondsToTerminalHydrogens) {
  const std::vector<Drawn> atoms = {{"C", 0, 0}, {"H", 0, 1}, {"C", 1, 0}, {"O", 0, -1}, {"N", -1, 0}};
  const auto mols = ReadAll(Star(atoms, {0, 0, 0, 0}) + "$$$$\n", QZFormat::SDF);
  ASSERT_EQ(1u, mols.size());
  const auto list = Atoms(*mols[0]);
  std::vector<uint32_t> scores;
  for (size_t i = 1; i < list.size(); ++i) {
    scores.push_back(QZWedgeBondScore(*mols[0]->GetBond(list[0], list[i]), *list[i]));
  }
  EXPECT_EQ((std::vector<uint32_t>{253, 249, 251, 251}), scores);
}

}  // namespace

}  // namespace qzmdlwedge_test
