// The check before the InChI library: lines that crashed the library or leaked inside it are
// refused with the reason, and valid InChIs of every kind of layer still read.
#include "chem/formats/inchi/qzinchicheck.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "chem/formats/inchi/qzinchiparse.h"
#include "chem/model/qzgraphmolecule.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzinchicheck_test {

struct Refused {
  const char* inchi;
  const char* problem;  // part of the warning
};

void PrintTo(const Refused& row, std::ostream* out) { *out << row.inchi; }

class InChICheckRefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(InChICheckRefusedTest, NeverReachesTheLibrary) {
  const std::string inchi = GetParam().inchi;
  EXPECT_NE(QZChem::QZFindInChIProblem(inchi).find(GetParam().problem), std::string::npos)
      << QZChem::QZFindInChIProblem(inchi);
  QZChem::QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler recorder;
  {
    QZErrorTesting::ScopedHandler scope(recorder);
    EXPECT_FALSE(QZChem::QZParseInChI(mol, inchi + " title"));
  }
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_STREQ(mol.GetTitle(), "title");
  ASSERT_EQ(recorder.Texts().size(), 1u);
  EXPECT_EQ(recorder.Texts()[0].rfind("QZParseInChI failed on '" + inchi + "': ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InChICheckRefusedTest,
    ::testing::Values(
        // a connection layer of one number: the library crashed
        Refused{"InChI=1S/C2H6/c2", "has 2 heavy atoms but the connection layer joins 1"},
        Refused{"InChI=1S/CH4/c11", "has 1 heavy atom but the connection layer names atom 11"},
        Refused{"InChI=1S/C2H6", "the connection layer joins none"},
        Refused{"InChI=1S/C2H6O.H2O/c1-2-3;1;1", "more components than the 2 of the formula"},
        Refused{"InChI=1S/C2H6/c1-", "ends where an atom number belongs"},
        // a count past what the library can allocate: it crashed
        Refused{"InChI=1S/383503637307282751314H", "more than the 1024 atoms"},
        // formulas the library leaked on
        Refused{"InChI=1S/CH4.8", "names no element"},
        Refused{"InChI=1S/0C", "is taken 0 times"},
        Refused{"InChI=1S/C0", "counts 'C' 0 times"},
        Refused{"InChI=1S/C+", "has '+' where an element belongs"},
        // isotopic hydrogens beyond the atom's hydrogens: the library leaked
        Refused{"InChI=1S/CH4/h1H4/i1D5", "atom 1 of formula component 1 has 5 isotopic"},
        Refused{"InChI=1S/C/i1D", "has 1 isotopic hydrogens"},
        Refused{"InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/i3D", "but 0 in the hydrogen layer"},
        Refused{"InChI=1S/C2H6/c1-2/h1-2H3/i3D", "names atom 3"},
        Refused{"InChI=1S/Cl/h777777777/sh", "names atom 777777777"},
        // layers out of order, repeated or unknown: the library leaked
        Refused{"InChI=1/C/r/C/rC", "'C' is no InChI layer"},
        Refused{"InChI=1/H/rH/rH", "reconnects twice"},
        Refused{"InChI=1/C/rC/v+11", "is no InChI layer"},
        Refused{"InChI=1S/CH4/h1H4/c1", "'c1' is out of place"},
        Refused{"InChI=1S/CH4/h1H4/q+x", "has 'x' out of place"},
        Refused{"InChI=1S/CH4//h1H4", "the layer after column 13 is empty"},
        // a fixed-H section that disagrees with the main one: the library leaked
        Refused{"InChI=1/fC5/i9-4", "other heavy atoms or components"},
        Refused{"InChI=1/2C7H5NS2.Cu/c2*9-7-8-5-3-1-2-4-6(5)10-7;/h2*1-4H,(H,8,9);/q;;+4/p-2/"
                "fC72H4NS2.Cu/q2*-1;m",
                "other heavy atoms or components"},
        Refused{"InChI=1/2C7H9N.2ClH.Cu/c2*1-2-7-3-5-8-6-4-7;;;/h2*3-6H,2H2,1H3;2*1H;/q;;;;+4/p-2/"
                "f2C7H9N.2Cl.Cu/h;;4*1h;/q;;2*-1;m",
                "more components than the 5"},
        Refused{"InChI=1/2C13H10O3.Cu/c2*14-12-10(9-5-2-1-3-6-9)7-4-8-11(12)13(15)16;/"
                "h2*1-8,13H,(H,15,16);/q;;+4/p-4/f2C13H8O3.Cu/h2*14h;/q2*-2;m",
                "takes 1 hydrogen from atom 14 of component 1, which has 0"},
        // bytes that are no InChI
        Refused{"InChI=1S/CH4/h1H4\x01", "byte 0x01 at column 18"}));

// Every layer the library writes, fixed-H and reconnected sections included, still reads.
class InChICheckValidTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InChICheckValidTest, ReachesTheLibrary) {
  EXPECT_EQ(QZChem::QZFindInChIProblem(GetParam()), "");
  QZChem::QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scope(recorder);
  EXPECT_TRUE(QZChem::QZParseInChI(mol, GetParam()));
  EXPECT_GT(mol.NumAtoms(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, InChICheckValidTest,
    ::testing::Values(
        "InChI=1S/p+1", "InChI=1S/H2/h1H", "InChI=1S/He", "InChI=1S/1024He",
        "InChI=1S/C5H12/c1-5(2,3)4/h1-4H3",
        "InChI=1S/2Na.O4S/c;;1-5(2,3)4/q2*+1;/p-2",
        "InChI=1S/2C2H4O2.Cu/c2*1-2(3)4;/h2*1H3,(H,3,4);/q;;+2/p-2",
        "InChI=1S/C6H12O6/c7-1-2-3(8)4(9)5(10)6(11)12-2/h2-11H,1H2/t2-,3-,4+,5-,6+/m1/s1",
        "InChI=1S/CH4/h1H4/i1D4", "InChI=1S/CH4/h1H4/i1D3H", "InChI=1/H2O/h1H2/i/hD2",
        "InChI=1/C2H4O2.CH4O/c1-2(3)4;1-2/h1H3,(H,3,4);2H,1H3/i;1D2/hD/f/h3H;/i3D;m",
        "InChI=1/C2H4O2.Na/c1-2(3)4;/h1H3,(H,3,4);/q;+1/p-1/fC2H3O2.Na/h;/q-1;m",
        "InChI=1/6ClH.Pt/h6*1H;/q;;;;;;+6/p-6/f6Cl.Pt/h6*1h;/q6*-1;m",
        "InChI=1/2C13H10O3.Cu/c2*14-12-10(9-5-2-1-3-6-9)7-4-8-11(12)13(15)16;/"
        "h2*1-8,14H,(H,15,16);/q;;+4/p-4/f2C13H8O3.Cu/h2*14h;/q2*-2;m",
        "InChI=1/N3.Na/c1-3-2;/q-1;+1/rN3Na/c1-2-3-4",
        "InChI=1/4Fe.4S/rFe4S4/c1-5-2-6(1)4-7(1)3(5)8(2)4",
        "InChI=1/C6H10S/c1-2-3-4-6-5-7-6/h2-3,6H,4-5H2,1H3/b3-2+/t6-/s2",
        // hydrogens joined to two atoms are numbered after the heavy atoms, and the later
        // layers name them too (diborane; molecules our writer made of a disordered crystal and
        // of a hydrogen between a chlorine and a deuterium)
        "InChI=1S/B2H6/c3-1-4-2-3/h1-2H2",
        "InChI=1S/C2H8O2/c5-1-3(5)2-4(1)6-2/h3-4H,1-2H2/q+2",
        "InChI=1S/ClH2.H/c1-2;/h2H;/i2+1D;1+1"));

}  // namespace qzinchicheck_test
