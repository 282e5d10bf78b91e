// Molecular weights with average and with isotope masses, and Open Babel's weights as an oracle.
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "chem/model/qzformula.h"                // for QZCalculateMolecularWeight
#include "chem/model/qzgraphmolecule.h"          // for QZChem::QZGraphMolecule
#include "tests/chem/model/qzatomspectesting.h"  // for AtomSpec, AddAtomsAndBonds
#include "tests/chem/model/qzoraclemolecules.h"  // for ReadOracleMolecules

namespace qzweight_test {

using namespace QZChem;
using QZMolTesting::AtomSpec;

TEST(QZCalculateMolecularWeight, EmptyAndWater) {
  QZGraphMolecule empty;
  EXPECT_EQ(QZCalculateMolecularWeight(empty, QZAtomMasses::Average), 0.0);
  EXPECT_EQ(QZCalculateMolecularWeight(empty, QZAtomMasses::Isotope), 0.0);
  QZGraphMolecule water;
  QZMolTesting::AddAtomsAndBonds(water, {{8, 0, 0, 2}}, {});
  EXPECT_DOUBLE_EQ(QZCalculateMolecularWeight(water, QZAtomMasses::Average), 15.9994 + 2 * 1.00794);
  EXPECT_DOUBLE_EQ(QZCalculateMolecularWeight(water, QZAtomMasses::Isotope), 15.9994 + 2 * 1.00794);
}

TEST(QZCalculateMolecularWeight, OneAtomWithEachKindOfIsotope) {
  struct Row {
    const char* name;
    AtomSpec atom;
    double average;
    double isotope;
  };
  const Row rows[] = {
      {"deuterium", {1, 0, 2}, 1.00794, 2.014101778},
      {"carbon-13", {6, 0, 13}, 12.0107, 13.003354838},
      {"carbon-50 is not in the isotope table", {6, 0, 50}, 12.0107, 12.0107},
      {"no isotope", {26}, 55.845, 55.845},
      {"a dummy of mass number 1 is no neutron", {0, 0, 1}, 0.0, 0.0},
      {"element 117 has no average mass", {117}, 0.0, 0.0},
      {"beyond the table", {150, 0, 300}, 0.0, 0.0},
      {"implicit hydrogens stay average beside an isotope", {8, 0, 18, 2},
       15.9994 + 2 * 1.00794, 17.999161 + 2 * 1.00794},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    QZMolTesting::AddAtomsAndBonds(mol, {row.atom}, {});
    EXPECT_DOUBLE_EQ(QZCalculateMolecularWeight(mol, QZAtomMasses::Average), row.average);
    EXPECT_DOUBLE_EQ(QZCalculateMolecularWeight(mol, QZAtomMasses::Isotope), row.isotope);
  }
}

// Open Babel's element masses are the same IUPAC figures as this toolkit's for every element of the
// fixture, up to rounding in the sixth decimal (Na 22.98977, P 30.973761), and its isotope masses
// agree with this toolkit's within 1e-8 Da for H-2 and H-3; so 1e-5 Da bounds the table differences
// of these molecules, while one hydrogen priced at 1.008 or one lost implicit hydrogen misses by
// 6e-5 Da or more. Open Babel gives atoms with an isotope their exact mass, so molecules with
// isotopes are compared with isotope masses only.
TEST(QZCalculateMolecularWeight, AgreesWithOpenBabel) {
  const std::vector<QZMolTesting::OracleMolecule> molecules = QZMolTesting::ReadOracleMolecules();
  ASSERT_GE(molecules.size(), 20u);
  for (const QZMolTesting::OracleMolecule& molecule : molecules) {
    SCOPED_TRACE(molecule.name);
    QZGraphMolecule mol;
    QZMolTesting::AddAtomsAndBonds(mol, molecule.atoms, molecule.bonds);
    EXPECT_NEAR(QZCalculateMolecularWeight(mol, QZAtomMasses::Isotope), molecule.weight, 1e-5);
    if (!molecule.hasIsotopes) {
      EXPECT_NEAR(QZCalculateMolecularWeight(mol, QZAtomMasses::Average), molecule.weight, 1e-5);
    }
  }
}

}  // namespace qzweight_test
