// The isotope table's shape and fixed rows, its lookups at their edges, and every row against an
// independent data set (Open Babel's isotope masses).
#include "chem/model/qzisotopes.h"

#include <cmath>    // for std::fabs
#include <cstdlib>  // for std::strtod
#include <string>   // for std::string, std::to_string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "chem/model/qzelements.h"            // for QZGetAverageAtomicMass
#include "chem/model/qzisotopetable.h"        // for QZIsotopeRows, QZNumIsotopeRows
#include "tests/foundation/qzpythonoracle.h"  // for PythonAvailable, RunPython

namespace qzisotopes_test {

using namespace QZChem;

namespace {

struct FixedRow {
  uint32_t atomicNumber;
  uint32_t massNumber;
  double mass;
};

// The rows whose figures the toolkit fixes; they win over the data set the table is built from.
const FixedRow kFixedRows[] = {
    {0, 1, 1.008664923},     {1, 1, 1.007825032},       {1, 2, 2.014101778},
    {1, 3, 3.016049268},     {6, 12, 12.0},             {6, 13, 13.003354838},
    {8, 16, 15.994914622},   {17, 35, 34.968852707},    {17, 37, 36.9659026},
    {26, 56, 55.934942133},  {92, 238, 238.050782583},  {110, 273, 273.149245},
};

}  // namespace

TEST(QZIsotopeTable, SortedWithinItsExtentFromNeutronToLastRow) {
  ASSERT_GT(QZNumIsotopeRows, 2u);
  const QZIsotopeRow& first = QZIsotopeRows[0];
  const QZIsotopeRow& last = QZIsotopeRows[QZNumIsotopeRows - 1];
  EXPECT_EQ(first.atomicNumber, 0u);
  EXPECT_EQ(first.massNumber, 1u);
  EXPECT_EQ(first.mass, 1.008664923);
  EXPECT_EQ(last.atomicNumber, 110u);
  EXPECT_EQ(last.massNumber, 273u);
  EXPECT_EQ(last.mass, 273.149245);
  for (uint32_t i = 0; i < QZNumIsotopeRows; ++i) {
    const QZIsotopeRow& row = QZIsotopeRows[i];
    SCOPED_TRACE(std::to_string(row.atomicNumber) + "-" + std::to_string(row.massNumber));
    EXPECT_LE(row.atomicNumber, 111u);
    EXPECT_GE(row.massNumber, 1u);
    EXPECT_LE(row.massNumber, 273u);
    // Every nuclide's mass excess is below one dalton, so a row whose columns were mixed up
    // would stand out here.
    EXPECT_LT(std::fabs(row.mass - row.massNumber), 1.0);
    if (i > 0) {
      const QZIsotopeRow& previous = QZIsotopeRows[i - 1];
      const bool ascending = previous.massNumber < row.massNumber ||
                             (previous.massNumber == row.massNumber &&
                              previous.atomicNumber < row.atomicNumber);
      EXPECT_TRUE(ascending);
    }
  }
}

TEST(QZIsotopeTable, FixedRowsAreFound) {
  for (const FixedRow& row : kFixedRows) {
    SCOPED_TRACE(std::to_string(row.atomicNumber) + "-" + std::to_string(row.massNumber));
    EXPECT_TRUE(QZIsKnownIsotope(row.atomicNumber, row.massNumber));
    EXPECT_EQ(QZGetIsotopeMass(row.atomicNumber, row.massNumber), row.mass);
  }
}

// Each row is found by the search, so no row is out of order for the comparison the search uses.
TEST(QZIsotopeTable, EveryRowIsFound) {
  for (uint32_t i = 0; i < QZNumIsotopeRows; ++i) {
    const QZIsotopeRow& row = QZIsotopeRows[i];
    SCOPED_TRACE(std::to_string(row.atomicNumber) + "-" + std::to_string(row.massNumber));
    EXPECT_TRUE(QZIsKnownIsotope(row.atomicNumber, row.massNumber));
    EXPECT_EQ(QZGetIsotopeMass(row.atomicNumber, row.massNumber), row.mass);
  }
}

// Mass number 0 is no isotope of the table but the natural mix, and gives the average mass.
TEST(QZGetIsotopeMass, MassNumberZeroAndUnknownIsotopes) {
  struct Row {
    uint32_t atomicNumber;
    uint32_t massNumber;
    double mass;
  };
  const Row rows[] = {
      {6, 0, 12.0107},   {117, 0, 0.0},      {118, 0, 294.0},    {119, 0, 0.0},
      {0, 0, 0.0},       {6, 50, 0.0},       {0, 2, 0.0},        {111, 273, 0.0},
      {110, 274, 0.0},   {112, 285, 0.0},    {1, 274, 0.0},      {0xFFFFFFFFu, 1, 0.0},
      {1, 0xFFFFFFFFu, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.atomicNumber) + "-" + std::to_string(row.massNumber));
    EXPECT_FALSE(QZIsKnownIsotope(row.atomicNumber, row.massNumber));
    EXPECT_EQ(QZGetIsotopeMass(row.atomicNumber, row.massNumber), row.mass);
  }
  EXPECT_EQ(QZGetIsotopeMass(6, 0), QZGetAverageAtomicMass(6));
}

// The table comes from one data set (NIST's masses as RDKit ships them); Open Babel ships another
// (the Blue Obelisk masses). On the isotopes both know they agree within 1e-6 Da; the fixed rows
// differ from both by up to 6e-6 Da (Fe-56, U-238), so 1e-5 Da passes every true row while a
// shifted or swapped column misses by about a dalton.
TEST(QZIsotopeTable, AgreesWithOpenBabel) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  const std::string script =
      "import sys\n"
      "try:\n"
      "    from openbabel import openbabel as ob\n"
      "except ImportError:\n"
      "    print('skip'); sys.exit(0)\n"
      "for line in sys.stdin:\n"
      "    z, a = map(int, line.split())\n"
      "    print(repr(ob.GetExactMass(z, a)))\n";
  std::string input;
  for (uint32_t i = 0; i < QZNumIsotopeRows; ++i) {
    input += std::to_string(QZIsotopeRows[i].atomicNumber) + " " +
             std::to_string(QZIsotopeRows[i].massNumber) + "\n";
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(script, input, lines));
  if (lines.size() == 1 && lines[0] == "skip") GTEST_SKIP() << "no Open Babel module";
  ASSERT_EQ(lines.size(), QZNumIsotopeRows);
  uint32_t compared = 0;
  for (uint32_t i = 0; i < QZNumIsotopeRows; ++i) {
    const QZIsotopeRow& row = QZIsotopeRows[i];
    const double oracle = std::strtod(lines[i].c_str(), nullptr);
    if (oracle == 0.0) continue;  // an isotope Open Babel does not have
    SCOPED_TRACE(std::to_string(row.atomicNumber) + "-" + std::to_string(row.massNumber));
    EXPECT_NEAR(row.mass, oracle, 1e-5);
    ++compared;
  }
  // Open Babel lacks only a few short-lived heavy isotopes of the table.
  EXPECT_GT(compared, QZNumIsotopeRows - 20);
}

}  // namespace qzisotopes_test
