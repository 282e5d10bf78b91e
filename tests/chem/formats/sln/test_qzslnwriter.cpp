// The SLN writer: rings and their closure labels, aromatic and Kekule bonds, branches, fragments,
// bracket attributes, hydrogens, the name attribute and the SLN format of the molecule streams.
#include "chem/formats/sln/qzslnwriter.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "chem/formats/qzaromaticitystep.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/perception/qzaromodel.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/inchi/qzinchitesting.h"

namespace qzslnwriter_test {

using QZChem::QZGraphMolecule;
using QZInChITesting::FromSmiles;

// Default of SLN(), so a test that passes no flags gets hydrogens and the name attribute. Passing
// 0 drops the name, as the empty titled molecule shows.
constexpr uint32_t kStreamFlags = QZChem::QZSLNFlag::BondStereoHydrogensAndName;

// The string starts out filled so that a writer which appended to it, or left it alone for an
// empty molecule, would fail the comparisons. TheNameAttribute depends on this when it expects "".
std::string SLN(const QZChem::QZMolBase& mol, uint32_t flags = kStreamFlags) {
  std::string text = "left over";
  QZChem::QZWriteSLN(text, mol, flags);
  return text;
}

// The Tripos model is applied on top of the parsed molecule because the ':' bonds the tests expect
// follow the aromaticity set here.
QZGraphMolecule Aromatic(const std::string& smiles) {
  QZGraphMolecule mol = FromSmiles(smiles);
  QZChem::QZApplyAromaticityStep(mol, QZChem::QZFlavor::PerceiveRings, QZChem::QZAroModel::Tripos);
  return mol;
}

// The pointer refers to an atom inside mol, so callers change it in place and then write the same
// molecule. It needs a molecule with at least one atom.
QZChem::QZAtomBase* FirstAtom(QZChem::QZMolBase& mol) {
  return *QZSystem::QZIterHandle<QZChem::QZAtomBase>(mol.GetAtoms());
}

struct Case {
  const char* smiles;
  const char* sln;
};

// A ring opens with a label on its first atom, C[1], and closes with @1 after the last one.
// Fragments are joined by '.', and the explicit hydrogen of C[H] is folded into the count, giving
// CH4.
TEST(SLNWriterTest, MoleculesInInputOrder) {
  const Case cases[] = {
      {"C1CCCCC1", "C[1]H2CH2CH2CH2CH2CH2@1"},
      {"C.O", "CH4.OH2"},
      {"[NH4+]", "N[+]H4"},
      {"*C", "AnyCH3"},
      {"C[H]", "CH4"},
      {"CC(=O)C#N", "CH3C(=O)C#N"},
      {"C=C", "CH2=CH2"},
  };
  for (const Case& row : cases) EXPECT_EQ(SLN(FromSmiles(row.smiles)), row.sln) << row.smiles;
}

// The Kekule form is checked by counting three '=' and no ':', which leaves open which of the two
// alternating patterns the writer picks.
TEST(SLNWriterTest, AromaticAndKekuleBonds) {
  const QZGraphMolecule benzene = Aromatic("c1ccccc1");
  EXPECT_EQ(SLN(benzene), "C[1]H:CH:CH:CH:CH:CH:@1");
  const std::string kekule = SLN(benzene, QZChem::QZSLNFlag::AtomStereoHydrogensAndKekule);
  EXPECT_EQ(kekule.find(':'), std::string::npos) << kekule;
  EXPECT_EQ(std::count(kekule.begin(), kekule.end(), '='), 3) << kekule;
  // The closure is taken before the chain goes on, so it is written as a branch.
  EXPECT_EQ(SLN(Aromatic("c1ccccc1O")), "C[1]H:CH:CH:CH:CH:C(:@1)OH");
}

// Label and charge share one bracket, separated by ':'. Setting the charge leaves the hydrogen
// count at H2.
TEST(SLNWriterTest, ChargeAfterTheLabel) {
  QZGraphMolecule mol = FromSmiles("C1CC1");
  FirstAtom(mol)->SetFormalCharge(-2);
  EXPECT_EQ(SLN(mol), "C[1:-2]H2CH2CH2@1");
}

// The mass 13 appears only when the isotope flag asks for it. Inside the bracket a ';' separates
// the charge from the partial charge, which has four decimals: 0.25 becomes 0.2500.
TEST(SLNWriterTest, AttributesOfTheFlags) {
  EXPECT_EQ(SLN(FromSmiles("[13CH4]")), "CH4");
  EXPECT_EQ(SLN(FromSmiles("[13CH4]"), QZChem::QZSLNFlag::Isotopes), "C[I=13]H4");
  QZGraphMolecule charged = FromSmiles("[NH4+]");
  FirstAtom(charged)->SetPartialCharge(0.25);
  EXPECT_EQ(SLN(charged, QZChem::QZSLNFlag::MappedHydrogensAndPartialCharges),
            "N[+;fcharge=0.2500]H4");
  // An explicit hydrogen that stays an atom comes after "-".
  EXPECT_EQ(SLN(FromSmiles("C[H]"), QZChem::QZSLNFlag::NoHydrogenFolding), "CH3-H");
}

// Two spellings of one molecule are compared with each other, not with a fixed text, so the test
// does not pin down which order is the canonical one.
TEST(SLNWriterTest, CanonicalOrderIgnoresTheInputOrder) {
  const uint32_t flags = QZChem::QZSLNFlag::CanonicalOrder;
  EXPECT_EQ(SLN(FromSmiles("OCC"), flags), SLN(FromSmiles("CCO"), flags));
  EXPECT_EQ(SLN(FromSmiles("C1CCC1N"), flags), SLN(FromSmiles("NC1CCC1"), flags));
}

// A title with a space or a '>' is quoted; an unquoted '>' would look like the end of the
// attribute.
TEST(SLNWriterTest, TheNameAttribute) {
  QZGraphMolecule empty;
  EXPECT_EQ(SLN(empty), "");
  empty.SetTitle("nothing");
  EXPECT_EQ(SLN(empty), "<name=nothing>");
  EXPECT_EQ(SLN(empty, 0), "");
  QZGraphMolecule methane = FromSmiles("C");
  methane.SetTitle("natural gas");
  EXPECT_EQ(SLN(methane), "CH4<name=\"natural gas\">");
  methane.SetTitle("a>b");
  EXPECT_EQ(SLN(methane), "CH4<name=\"a>b\">");
}

// A chain of 10^5 atoms costs no call depth.
TEST(SLNWriterTest, LongChain) {
  // Two CH3 ends and 99998 CH2 units of three characters each make 300000, so hydrogen counts are
  // written even with flags 0.
  const std::string sln = SLN(FromSmiles(std::string(100000, 'C')), 0);
  EXPECT_EQ(sln.size(), 3u + 99998u * 3u + 3u);
}

// The text after the SMILES becomes the name, and the untitled second molecule gets no attribute
// at all.
TEST(SLNWriterTest, TheStreamFormat) {
  const std::string written =
      QZInChITesting::Convert("c1ccccc1 benzene\nCC\n", QZChem::QZFormat::SMI,
                              QZChem::QZFormat::SLN, QZChem::QZFlavor::PerceiveRings);
  EXPECT_EQ(written, "C[1]H:CH:CH:CH:CH:CH:@1<name=benzene>\nCH3CH3\n");
}

}  // namespace qzslnwriter_test
