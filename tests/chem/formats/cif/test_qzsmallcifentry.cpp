// The crystal entry of a small-molecule CIF block: crystal systems, the space-group number range,
// the cell check, the cell matrix and its inverse, and the generic data it leaves on a molecule.
#include "chem/formats/cif/qzsmallcifentry.h"

#include <gtest/gtest.h>

#include <cmath>   // for std::cos, std::hypot, std::sqrt
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "foundation/qztags.h"                    // for QZSystem::QZGetTag
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::DebugRecording

namespace qzsmallcifentry_test {

using QZChem::QZCifFileEntry;
using QZChem::QZCifFileEntryParts;

// The reader's factor: 180 of these are exactly pi.
constexpr double kDegree = 0.017453292519943295;

// The defaults make an entry that is valid whenever the cell is, so a test breaks one part at a
// time. Later tests count on the three operations and two extra fields, and on the lower-case
// setting and the quoted name. The cell angles must already be in radians, which Cell() sees to.
QZCifFileEntryParts Parts(std::vector<double> cell, int64_t number = 14) {
  QZCifFileEntryParts parts;
  parts.name = "entry";
  parts.cellSetting = "monoclinic";
  parts.spaceGroupNameHM = "'P 21/c'";
  parts.spaceGroupNameHall = "-P 2ybc";
  parts.spaceGroupNumber = number;
  parts.cell = std::move(cell);
  parts.symmetryOperations = {"x,y,z", "-x,-y,-z", "-x,y+1/2,-z+1/2"};
  parts.extraFields = {{"_cell_volume", "123.4(5)"}, {"_chemical_name_common", "thing"}};
  return parts;
}

// Lengths pass through unchanged and only the angles are converted, so a test can write 90 and the
// entry gets pi/2.
std::vector<double> Cell(double a, double b, double c, double alpha, double beta, double gamma) {
  return {a, b, c, alpha * kDegree, beta * kDegree, gamma * kDegree};
}

TEST(QZGetCrystalSystem, TextFirstThenTheNumber) {
  struct Case {
    const char* text;
    int64_t number;
    const char* system;
  };
  // A system named in the text wins over the number: "rhOMbohedral" stays Rhombohedral although
  // 200 alone would give Cubic. The leading space keeps " cubic" from matching, so number 1
  // decides. The "?" rows mostly sit on the last number of a system, as with 194 Hexagonal and 195
  // Cubic; numbers outside 1 to 230 give "?".
  const Case cases[] = {
      {"MONOCLINIC", 0, "Monoclinic"}, {"'monoclinic'", 14, "Monoclinic"},
      {"?", 14, "Monoclinic"},         {"?", 0, "?"},
      {"rhOMbohedral", 200, "Rhombohedral"}, {" cubic", 1, "Triclinic"},
      {"?", 2, "Triclinic"},           {"?", 15, "Monoclinic"},
      {"?", 74, "Orthorhombic"},       {"?", 142, "Tetragonal"},
      {"?", 167, "Trigonal"},          {"?", 194, "Hexagonal"},
      {"?", 195, "Cubic"},             {"?", 230, "Cubic"},
      {"?", 231, "?"},                 {"?", -5, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.number));
    EXPECT_EQ(QZChem::QZGetCrystalSystem(c.text, c.number), c.system);
  }
}

TEST(QZCifFileEntry, OnlyNumbersOneTo230AreKept) {
  // Zero stands for no number. The getter's result is compared as unsigned, so -5 checks that a
  // negative input does not wrap round to a large number.
  for (const int64_t number : {0, 231, -5, 230}) {
    const QZCifFileEntry entry(Parts(Cell(5, 6, 7, 90, 100, 90), number));
    EXPECT_EQ(entry.GetSpaceGroupNumber(), number == 230 ? 230u : 0u) << number;
  }
}

TEST(QZIsValidUnitCell, DegreesZeroLengthsAndCellsWithoutVolume) {
  {
    // The inner scope ends this recording before the next one begins, so the message about degrees
    // cannot reach the later one, which has to stay empty.
    QZCIFTesting::DebugRecording messages;
    EXPECT_FALSE(QZChem::QZIsValidUnitCell({5, 6, 7, 90, 90, 90}));
    EXPECT_TRUE(messages.Has("unit cell angles must be in radians!"));
  }
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(QZChem::QZIsValidUnitCell(Cell(0, 6, 7, 90, 90, 90)));
  // Three angles of 150 degrees add up to 450, more than a full turn, so no such axes exist: 1 -
  // 3cos² + 2cos³ is 1 - 2.25 - 1.30, below zero, and the volume has no real root.
  EXPECT_FALSE(QZChem::QZIsValidUnitCell(Cell(5, 6, 7, 150, 150, 150)));
  EXPECT_FALSE(QZChem::QZIsValidUnitCell({5, 6, 7, 1, 1}));
  // Exactly pi is no angle in degrees, but leaves the cell without volume.
  EXPECT_FALSE(QZChem::QZIsValidUnitCell(Cell(5, 6, 7, 90, 90, 180)));
  EXPECT_TRUE(QZChem::QZIsValidUnitCell(Cell(5, 6, 7, 90, 90, 120)));
  // Only angles in degrees are reported; the other rejected cells fail silently.
  EXPECT_TRUE(messages.Texts().empty());
}

TEST(QZCifFileEntry, GammaOf179Point5IsValidButHasNoMatrix) {
  // With two right angles the volume factor is sin(179.5°), about 0.0087: above zero, so the cell
  // passes, yet too flat for a matrix. Callers must therefore check the result of GetCellMatrix
  // even on a valid entry.
  const QZCifFileEntry entry(Parts(Cell(5, 6, 7, 90, 90, 179.5)));
  EXPECT_TRUE(entry.IsValid());
  QZChem::QZCifCellMatrix matrix;
  EXPECT_FALSE(entry.GetCellMatrix(matrix));
  std::vector<double> fractional;
  EXPECT_FALSE(entry.CartesianToFractional({1, 2, 3}, fractional));
}

TEST(QZCifFileEntry, NoOperationsOrABadCellLeavesItInvalidAndEmpty) {
  QZCifFileEntryParts parts = Parts(Cell(5, 6, 7, 90, 90, 90));
  // The cell itself is good, so the empty operation list alone makes the entry invalid. The cell
  // is dropped with it, while the extra fields survive.
  parts.symmetryOperations.clear();
  const QZCifFileEntry noOperations(parts);
  EXPECT_FALSE(noOperations.IsValid());
  EXPECT_TRUE(noOperations.GetCell().empty());
  EXPECT_EQ(noOperations.GetExtraFields().size(), 2u);
  QZChem::QZGraphMolecule mol;
  EXPECT_FALSE(noOperations.AttachToMol(mol));
  EXPECT_FALSE(mol.HasDataByName("SymmetryCellSetting"));
}

TEST(QZCifFileEntry, MatrixColumnsAreTheAxesAndTheInverseUndoesIt) {
  // No angle is 90 degrees, so the zeros checked below come from the layout: a lies along x and b
  // in the xy plane. The matrix is stored by rows, so axis b is m[1], m[4], m[7].
  const QZCifFileEntry entry(Parts(Cell(5, 6, 7, 80, 100, 110)));
  QZChem::QZCifCellMatrix m;
  ASSERT_TRUE(entry.GetCellMatrix(m));
  EXPECT_EQ(m[3], 0.0);
  EXPECT_EQ(m[6], 0.0);
  EXPECT_EQ(m[7], 0.0);
  EXPECT_DOUBLE_EQ(m[0], 5.0);
  EXPECT_NEAR(std::hypot(m[1], m[4]), 6.0, 1e-12);
  EXPECT_NEAR(std::sqrt(m[2] * m[2] + m[5] * m[5] + m[8] * m[8]), 7.0, 1e-12);
  // The angle between b and c is alpha.
  EXPECT_NEAR((m[1] * m[2] + m[4] * m[5]) / 42.0, std::cos(80 * kDegree), 1e-12);
  // Two points in one flat list. The values -0.25 and 1.5 lie outside the cell and must come back
  // as they are, not wrapped into 0 to 1.
  const std::vector<double> fractional = {0.1, -0.25, 1.5, 0.0, 0.0, 0.0};
  std::vector<double> cartesian;
  for (size_t point = 0; point < 2; ++point) {
    for (size_t row = 0; row < 3; ++row) {
      cartesian.push_back(m[3 * row] * fractional[3 * point] +
                          m[3 * row + 1] * fractional[3 * point + 1] +
                          m[3 * row + 2] * fractional[3 * point + 2]);
    }
  }
  std::vector<double> back;
  ASSERT_TRUE(entry.CartesianToFractional(cartesian, back));
  ASSERT_EQ(back.size(), 6u);
  for (size_t n = 0; n < 6; ++n) EXPECT_NEAR(back[n], fractional[n], 1e-12) << n;
  // Two numbers are not a whole point, and the failure also empties the six values left from the
  // call before.
  EXPECT_FALSE(entry.CartesianToFractional({1, 2}, back));
  EXPECT_TRUE(back.empty());
}

TEST(QZCifFileEntry, StoredOnAMoleculeAndReadBack) {
  const QZCifFileEntry entry(Parts(Cell(5, 6, 7, 90, 100, 90)));
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(entry.AttachToMol(mol));
  EXPECT_STREQ(mol.GetTitle(), "entry");
  EXPECT_EQ(mol.GetStringData("SymmetryCellSetting"), "Monoclinic");
  // A list is stored as a size plus one item per index from 0, so element 2 is the third
  // operation.
  EXPECT_EQ(mol.GetUIntData(QZSystem::QZGetTag("VecOfSymmopStrings::VecSize")), 3u);
  EXPECT_EQ(mol.GetStringData("VecOfSymmopStrings::VecElement 2"), "-x,y+1/2,-z+1/2");
  EXPECT_EQ(mol.GetUIntData(QZSystem::QZGetTag("ExtraCifFields::VecSize")), 2u);
  EXPECT_EQ(mol.GetStringData("ExtraCifFields::VecElement 0"), "_cell_volume::123.4(5)");
  const QZCifFileEntry back(mol);
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetName(), "entry");
  EXPECT_EQ(back.GetSpaceGroupNameHM(), "'P 21/c'");
  EXPECT_EQ(back.GetSpaceGroupNameHall(), "-P 2ybc");
  EXPECT_EQ(back.GetSpaceGroupNumber(), 14u);
  // The doubles are compared exactly, so the cell must pass through the molecule without rounding.
  EXPECT_EQ(back.GetCell(), entry.GetCell());
  EXPECT_EQ(back.GetSymmetryOperations(), entry.GetSymmetryOperations());
  EXPECT_EQ(back.GetExtraFields(), entry.GetExtraFields());
}

TEST(QZCifFileEntry, ExtraFieldsWithoutTheSeparatorAreDropped) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZCifFileEntry(Parts(Cell(5, 6, 7, 90, 100, 90))).AttachToMol(mol));
  // The stored size was 2; without raising it the third element would not be read.
  mol.SetUIntDataByName("ExtraCifFields::VecSize", 3);
  mol.SetStringDataByName("ExtraCifFields::VecElement 0", "no separator");
  mol.SetStringDataByName("ExtraCifFields::VecElement 1", "::value");
  mol.SetStringDataByName("ExtraCifFields::VecElement 2", "_a::b::c");
  // The split is at the first "::", so later ones stay in the value, and an empty name is kept.
  const QZChem::QZCifExtraFields expected = {{"", "value"}, {"_a", "b::c"}};
  EXPECT_EQ(QZCifFileEntry(mol).GetExtraFields(), expected);
}

TEST(QZCifFileEntry, MissingDataMakesItInvalid) {
  {
    QZCIFTesting::DebugRecording messages;
    const QZChem::QZGraphMolecule plain;
    EXPECT_FALSE(QZCifFileEntry(plain).IsValid());
    EXPECT_TRUE(messages.Texts().empty());
  }
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZCifFileEntry(Parts(Cell(5, 6, 7, 90, 100, 90))).AttachToMol(mol));
  // The stored size still says 3, which is how the gap at index 1 is noticed.
  mol.DeleteDataByName("VecOfSymmopStrings::VecElement 1");
  QZCIFTesting::DebugRecording messages;
  const QZCifFileEntry broken(mol);
  EXPECT_FALSE(broken.IsValid());
  // The molecule still holds "Monoclinic", but a failed read leaves the setting at "?" rather than
  // half filled.
  EXPECT_EQ(broken.GetCellSetting(), "?");
  EXPECT_TRUE(messages.Has("QZCifFileEntry: VecOfSymmopStrings::VecElement 1 missing from mol!"));
  mol.DeleteDataByName("ABCAlphaBetaGamma");
  EXPECT_FALSE(QZCifFileEntry(mol).IsValid());
  EXPECT_TRUE(messages.Has("QZGetUnitCellInfoFromMol: ABCAlphaBetaGamma missing from mol!"));
}

}  // namespace qzsmallcifentry_test
