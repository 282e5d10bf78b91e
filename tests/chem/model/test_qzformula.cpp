// Hill formulas: the order with and without carbon, hydrogen isotopes, dummy and superheavy atoms,
// charges, the counting and formatting steps on their own, and RDKit's formulas as an oracle.
#include "chem/model/qzformula.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"          // for QZChem::QZGraphMolecule
#include "tests/chem/model/qzatomspectesting.h"  // for AtomSpec, AddAtomsAndBonds
#include "tests/chem/model/qzoraclemolecules.h"  // for ReadOracleMolecules

namespace qzformula_test {

using namespace QZChem;
using QZMolTesting::AtomSpec;
using QZMolTesting::BondSpec;

namespace {

// Each row gives both formulas in full, so a molecule without deuterium or tritium also checks
// that showing isotopes leaves its text alone.
struct FormulaRow {
  const char* name;
  // The values of an atom are read in the order atomic number, formal charge, mass number,
  // implicit hydrogens: {7, 1, 0, 4} is ammonium and {1, 0, 2} a deuterium atom. Values left out
  // at the end count as zero.
  std::vector<AtomSpec> atoms;
  // The two atom positions in the row's atom list, then the bond order.
  std::vector<BondSpec> bonds;
  const char* formula;         // isotopes as hydrogen
  const char* isotopeFormula;  // isotopes shown
};

// The text passed in is not empty, so a formula appended to old content instead of replacing it
// fails in every row. The empty molecule shows it most plainly: its result must be "", with
// "stale" gone.
std::string Formula(const QZMolBase& mol, QZHydrogenIsotopes isotopes) {
  std::string formula = "stale";
  QZMolecularFormulaText(formula, mol, isotopes);
  return formula;
}

}  // namespace

TEST(QZMolecularFormulaText, HillOrderIsotopesAndCharges) {
  // Hydrogens are the sum of implicit counts and hydrogen atoms: CH3D written with an implicit
  // count has 3 + 1 = 4, so CH4, or three ordinary ones and D when isotopes are shown. The long
  // chain has 2 * 3 + 10 * 2 = 26. Charges are summed over the atoms, so sulfate's two -1 give
  // "-2", a sum of one is a bare sign and a sum of zero writes nothing.
  const FormulaRow rows[] = {
      {"empty", {}, {}, "", ""},
      {"ethanol, implicit hydrogens", {{6, 0, 0, 3}, {6, 0, 0, 2}, {8, 0, 0, 1}},
       {{0, 1, 1}, {1, 2, 1}}, "C2H6O", "C2H6O"},
      {"ethanol, hydrogen atoms",
       {{6}, {6}, {8}, {1}, {1}, {1}, {1}, {1}, {1}},
       {{0, 1, 1}, {1, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1}, {1, 6, 1}, {1, 7, 1}, {2, 8, 1}},
       "C2H6O", "C2H6O"},
      {"CH3D", {{6}, {1}, {1}, {1}, {1, 0, 2}}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}},
       "CH4", "CH3D"},
      {"CH3D with implicit hydrogens", {{6, 0, 0, 3}, {1, 0, 2}}, {{0, 1, 1}}, "CH4", "CH3D"},
      {"CHDT2: a single ordinary hydrogen has no digit", {{6}, {1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 3}},
       {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, "CH4", "CHDT2"},
      {"D2O: no ordinary hydrogen left", {{8}, {1, 0, 2}, {1, 0, 2}}, {{0, 1, 1}, {0, 2, 1}},
       "H2O", "D2O"},
      {"hydrogen of mass number 4 is ordinary", {{1, 0, 4}, {9}}, {{0, 1, 1}}, "FH", "FH"},
      {"chloride", {{17, -1}}, {}, "Cl-", "Cl-"},
      {"sulfate", {{16}, {8, -1}, {8, -1}, {8}, {8}},
       {{0, 1, 1}, {0, 2, 1}, {0, 3, 2}, {0, 4, 2}}, "O4S-2", "O4S-2"},
      {"water", {{8, 0, 0, 2}}, {}, "H2O", "H2O"},
      {"hydrogen chloride", {{17, 0, 0, 1}}, {}, "ClH", "ClH"},
      {"ammonia", {{7, 0, 0, 3}}, {}, "H3N", "H3N"},
      {"ammonium", {{7, 1, 0, 4}}, {}, "H4N+", "H4N+"},
      {"calcium(II)", {{20, 2}}, {}, "Ca+2", "Ca+2"},
      {"charges cancel", {{11, 1}, {17, -1}}, {}, "ClNa", "ClNa"},
      {"dummy atom on a methyl group", {{6, 0, 0, 3}, {0}}, {{0, 1, 1}}, "CH3X", "CH3X"},
      {"superheavy symbols in their places; 0 and 150 share one X",
       {{27}, {112}, {96}, {118}, {0}, {150}, {117}}, {}, "CmCnCoOgTsX2", "CmCnCoOgTsX2"},
      {"carbon first even when other symbols sort before it", {{6, 0, 0, 4}, {35}, {5}, {13}},
       {}, "CH4AlBBr", "CH4AlBBr"},
      {"counts above nine", {{6, 0, 0, 3}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2},
                              {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2},
                              {6, 0, 0, 2}, {6, 0, 0, 3}},
       {}, "C12H26", "C12H26"},
  };
  for (const FormulaRow& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    QZMolTesting::AddAtomsAndBonds(mol, row.atoms, row.bonds);
    // Both forms are made from the same molecule, so the first call must not change what the
    // second one counts.
    EXPECT_EQ(Formula(mol, QZHydrogenIsotopes::AsHydrogen), row.formula);
    EXPECT_EQ(Formula(mol, QZHydrogenIsotopes::Shown), row.isotopeFormula);
  }
}

// The net charge is the return value, while the counts come back through the arguments. The
// element counters are reset by the call but the isotope counters are added to, so a caller that
// wants totals for one molecule has to start with fresh isotope counters.
TEST(QZCountElements, CountsChargesAndLeavesIsotopeCountersToTheCaller) {
  QZGraphMolecule mol;
  QZMolTesting::AddAtomsAndBonds(
      mol, {{6, -1, 13, 3}, {1, 0, 2}, {1, 0, 3}, {8, 2}, {200}, {0}}, {{0, 1, 1}, {0, 2, 1}});
  QZElementCounts counts;
  // With 7 in every counter, a count that was added to instead of reset would show, for example 8
  // carbons instead of 1.
  counts.fill(7);
  QZHydrogenIsotopeCounts isotopes;
  isotopes.deuterium = 10;  // counted onto, not reset
  // The charges are -1 on the carbon and +2 on the oxygen, so the sum is 1.
  EXPECT_EQ(QZCountElements(counts, &isotopes, mol), 1);
  // The mass number 13 makes no difference here: only hydrogen isotopes have counters of their
  // own.
  EXPECT_EQ(counts[6], 1u);
  // Deuterium and tritium are included in the hydrogen count as well as in their own counters. The
  // ordinary hydrogens are therefore the difference, here 5 - 1 - 1 = 3.
  EXPECT_EQ(counts[1], 5u);  // three implicit and two atoms
  EXPECT_EQ(counts[8], 1u);
  EXPECT_EQ(counts[0], 2u);  // the dummy and the atom beyond the table
  EXPECT_EQ(counts[7], 0u);  // zeroed
  EXPECT_EQ(isotopes.deuterium, 11u);
  EXPECT_EQ(isotopes.tritium, 1u);
  // The isotope counters are optional: with null the elements and the charge are still counted.
  // The array holds the results of the first call at this point.
  EXPECT_EQ(QZCountElements(counts, nullptr, mol), 1);
}

TEST(QZFormatFormula, ChargesClearingAndInconsistentIsotopeCounts) {
  // The braces set every counter to zero, so that only the two elements filled in below can appear
  // in the text.
  QZElementCounts counts{};
  counts[7] = 1;
  counts[1] = 4;
  struct Row {
    int charge;
    const char* formula;
  };
  // Without carbon, H comes before N in alphabetical order. The two extreme charges matter because
  // the magnitude of the lowest int, 2147483648, does not fit in an int: negating it as an int
  // would overflow. It is written as a difference since the literal 2147483648 is not an int
  // either.
  const Row rows[] = {{0, "H4N"},      {1, "H4N+"},     {2, "H4N+2"},
                      {-1, "H4N-"},    {-2, "H4N-2"},   {-2147483647 - 1, "H4N-2147483648"},
                      {2147483647, "H4N+2147483647"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    std::string formula = "stale";
    QZFormatFormula(formula, counts, nullptr, row.charge);
    EXPECT_EQ(formula, row.formula);
  }
  // More isotopes than hydrogens (counts not made by QZCountElements) write no ordinary hydrogens
  // instead of a wrapped-around count.
  QZHydrogenIsotopeCounts isotopes;
  // Together 3 + 2 = 5 isotopes against 4 hydrogens. In unsigned arithmetic 4 - 5 would give a
  // number above four billion.
  isotopes.deuterium = 3;
  isotopes.tritium = 2;
  std::string formula;
  QZFormatFormula(formula, counts, &isotopes, 0);
  // The isotopes stand at hydrogen's place, ahead of N, and are written even though the ordinary H
  // is left out.
  EXPECT_EQ(formula, "D3T2N");
}

// The symbol is written for a count of 0 too, so leaving out absent elements is up to the caller.
TEST(QZAppendElementCount, DigitsOnlyAboveOne) {
  struct Row {
    uint32_t count;
    const char* text;
  };
  // The last count is the largest a uint32_t can hold, which shows that the digits are not made
  // through a signed int.
  const Row rows[] = {{0, "xC"}, {1, "xC"}, {2, "xC2"}, {10, "xC10"}, {4294967295u, "xC4294967295"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The "x" must survive in front: unlike the formula functions, this one appends.
    std::string text = "x";
    QZAppendElementCount(text, "C", row.count);
    EXPECT_EQ(text, row.text);
  }
}

// RDKit's formulas, with hydrogen moved to its alphabetical place in formulas without carbon
// (RDKit writes it first there; see the fixture's generator).
TEST(QZMolecularFormulaText, AgreesWithRDKit) {
  const std::vector<QZMolTesting::OracleMolecule> molecules = QZMolTesting::ReadOracleMolecules();
  // Without a lower bound, a fixture that was read as empty would let the loop below run zero
  // times and the test pass.
  ASSERT_GE(molecules.size(), 20u);
  for (const QZMolTesting::OracleMolecule& molecule : molecules) {
    SCOPED_TRACE(molecule.name);
    QZGraphMolecule mol;
    QZMolTesting::AddAtomsAndBonds(mol, molecule.atoms, molecule.bonds);
    EXPECT_EQ(Formula(mol, QZHydrogenIsotopes::AsHydrogen), molecule.hillFormula);
    EXPECT_EQ(Formula(mol, QZHydrogenIsotopes::Shown), molecule.hillIsotopeFormula);
  }
}

}  // namespace qzformula_test
