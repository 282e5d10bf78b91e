// Element table lookups at and beyond their edges, and the element-symbol parser's blanks, cases,
// systematic names and rejects.
#include "chem/model/qzelements.h"

#include <cctype>  // for std::toupper, std::tolower
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "tests/foundation/qzpythonoracle.h"  // for PythonAvailable, RunPython

namespace qzelements_test {

using namespace QZChem;

// The last rows step past the end of the table: 119 and the largest uint32_t give the same empty
// symbol and zeros as row 0. A zero mass does not by itself mean an unknown element, since 112 has
// no default isotope and 117 has neither mass.
TEST(QZElementTable, PinnedRowsAndEdges) {
  struct Row {
    uint32_t atomicNumber;
    const char* symbol;
    uint32_t massNumber;
    double averageMass;
  };
  const Row rows[] = {
      {0, "", 0, 0.0},           {1, "H", 1, 1.00794},        {6, "C", 12, 12.0107},
      {8, "O", 16, 15.9994},     {17, "Cl", 35, 35.453},      {26, "Fe", 56, 55.845},
      {42, "Mo", 98, 95.96},     {43, "Tc", 97, 98.0},        {92, "U", 238, 238.02891},
      {104, "Rf", 261, 267.0},   {111, "Rg", 272, 280.0},     {112, "Cn", 0, 285.0},
      {113, "Nh", 0, 284.0},     {116, "Lv", 0, 293.0},       {117, "Ts", 0, 0.0},
      {118, "Og", 0, 294.0},     {119, "", 0, 0.0},           {0xFFFFFFFFu, "", 0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.atomicNumber);
    EXPECT_STREQ(QZGetElementSymbol(row.atomicNumber), row.symbol);
    EXPECT_EQ(QZGetDefaultIsotopeMass(row.atomicNumber), row.massNumber);
    EXPECT_EQ(QZGetAverageAtomicMass(row.atomicNumber), row.averageMass);
  }
}

// RDKit's periodic table as an independent source of the IUPAC symbols.
TEST(QZElementTable, SymbolsAgreeWithRDKit) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  // Without RDKit the script prints one word and exits with 0, so a missing module can be told
  // apart from a script that failed.
  const std::string script =
      "import sys\n"
      "try:\n"
      "    from rdkit import Chem\n"
      "except ImportError:\n"
      "    print('skip'); sys.exit(0)\n"
      "table = Chem.GetPeriodicTable()\n"
      "for z in range(1, 119):\n"
      "    print(table.GetElementSymbol(z))\n";
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(script, "", lines));
  // Has to precede the size check, which would otherwise report the single skip line as a failure.
  if (lines.size() == 1 && lines[0] == "skip") GTEST_SKIP() << "no RDKit module";
  // QZNumElements also counts row 0, which has no symbol, so the script's 118 lines match it less
  // one.
  ASSERT_EQ(lines.size(), QZNumElements - 1);
  for (uint32_t atomicNumber = 1; atomicNumber < QZNumElements; ++atomicNumber) {
    SCOPED_TRACE(atomicNumber);
    EXPECT_EQ(QZGetElementSymbol(atomicNumber), lines[atomicNumber - 1]);
  }
}

// Every symbol of the table reads back to its own number in any case, so no two rows share a
// symbol and none is misspelt in a way that shadows another.
TEST(QZGetAtomicNumFromSymbol, EverySymbolReadsBackInAnyCase) {
  // Starts at 1 because row 0 has an empty symbol that cannot be read back.
  for (uint32_t atomicNumber = 1; atomicNumber < QZNumElements; ++atomicNumber) {
    const std::string symbol = QZGetElementSymbol(atomicNumber);
    SCOPED_TRACE(symbol);
    ASSERT_FALSE(symbol.empty());
    std::string upper = symbol;
    std::string lower = symbol;
    // The cast to unsigned char is needed because std::toupper and std::tolower are undefined for
    // negative values other than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(QZGetAtomicNumFromSymbol(symbol.c_str()), atomicNumber);
    EXPECT_EQ(QZGetAtomicNumFromSymbol(upper.c_str()), atomicNumber);
    EXPECT_EQ(QZGetAtomicNumFromSymbol(lower.c_str()), atomicNumber);
  }
}

TEST(QZGetAtomicNumFromSymbol, BlanksCasesAndSystematicNames) {
  struct Row {
    const char* text;
    uint32_t atomicNumber;
  };
  // Leading spaces are skipped and a space ends the symbol, but a tab is no blank. Two letters are
  // read together, so CA is calcium and not carbon. Systematic names spell one digit per letter:
  // Uuo is 1-1-8, Unn 1-0-0 and Ube 1-2-9, which is accepted although the table stops at 118,
  // while Uto, 1-3-8, gives 0.
  const Row rows[] = {
      {"  Fe", 26},     {"Fe xyz", 26},  {"\tFe", 0},    {"Fe\t", 0},   {"Fe  ", 26},
      {"cl", 17},       {"CL", 17},      {"Cl", 17},     {"CA", 20},    {"C1", 0},
      {"Cl1", 0},       {"D", 1},        {"T", 1},       {"d", 1},      {"Dy", 66},
      {"Xx", 0},        {"X", 0},        {"", 0},        {"   ", 0},    {"Uuo", 118},
      {"UUO", 118},     {"uuo", 118},    {"Unn", 100},   {"Ube", 129},  {"Uuu", 111},
      {"Uut", 113},     {"Uux", 0},      {"Uto", 0},     {"Ubn", 120},  {"Abc", 0},
      {"Uuoo", 0},      {"Iron", 0},     {"Uuo rest", 118},
  };
  for (const Row& row : rows) {
    // The quotes make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string("\"") + row.text + "\"");
    EXPECT_EQ(QZGetAtomicNumFromSymbol(row.text), row.atomicNumber);
  }
  // A null pointer gives 0, the same answer as unreadable text.
  EXPECT_EQ(QZGetAtomicNumFromSymbol(nullptr), 0u);
}

}  // namespace qzelements_test
