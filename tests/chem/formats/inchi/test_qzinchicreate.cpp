// InChI and InChIKey creation: the key of methane, the limits the library's records set (atom
// count, neighbours, charges, hydrogen isotopes, wild cards), stereo records and the library's
// messages.
#include "chem/formats/inchi/qzinchicreate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/formats/inchi/qzinchiflavors.h"
#include "chem/formats/inchi/qzinchioptions.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmoltags.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/inchi/qzinchitesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzinchicreate_test {

using QZChem::QZGraphMolecule;
using QZChem::QZInChIOptions;
using QZInChITesting::FromSmiles;

// Creates InChIs and InChIKeys for small molecules and checks the returned text together with the
// messages raised on the way. Molecules come from SMILES or are built atom by atom, and several
// tests then set charges, stereo tags or bonds directly to reach states the parsed SMILES does not
// hold. Most calls go through InChIOf, which captures messages for the length of one call, so a
// refusal shows up as an empty text plus a recorded warning. Options built from 0 leave stereo
// out; this constant turns it on where stereo, or the hydrogens it brings along, matters.
constexpr uint32_t kStereoFlavor = QZChem::QZOFlavor::InChI::Stereo;

// The text starts as "left over", so a test that expects "" also proves that a failed creation
// clears its output instead of leaving it untouched. Without a recorder the messages go to a local
// handler and are dropped. That handler is declared before the scope, so it outlives the scope
// that refers to it.
std::string InChIOf(const QZChem::QZMolBase& mol, const QZInChIOptions& options,
                    QZErrorTesting::RecordingHandler* recorder = nullptr) {
  QZErrorTesting::RecordingHandler own;
  QZErrorTesting::ScopedHandler scope(recorder ? *recorder : own);
  std::string text = "left over";
  QZChem::QZCreateInChI(text, mol, options);
  return text;
}

// Dereferences the iterator without a check, so the molecule must have at least one atom.
QZChem::QZAtomBase* FirstAtom(QZChem::QZMolBase& mol) {
  return *QZSystem::QZIterHandle<QZChem::QZAtomBase>(mol.GetAtoms());
}

// Chain(3) parses "CCC". A count of 0 parses an empty SMILES, which gives AtomCountLimits its
// molecule without atoms.
QZGraphMolecule Chain(uint32_t carbons) {
  return FromSmiles(std::string(carbons, 'C'));
}

TEST(InChICreateTest, MethaneAndItsKey) {
  const QZGraphMolecule methane = FromSmiles("C");
  std::string text;
  QZChem::QZCreateInChIWithOptions(text, methane, QZInChIOptions(kStereoFlavor));
  EXPECT_EQ(text, "InChI=1S/CH4/h1H4");
  QZChem::QZCreateInChIForKey(text, methane, QZInChIOptions(kStereoFlavor));
  EXPECT_EQ(text, "VNWKTOKETHGBQD-UHFFFAOYSA-N");
  QZInChIOptions withAux(kStereoFlavor);
  // With both switches on, the key comes first and the auxiliary information follows on a line of
  // its own. Finding the text at position 0 makes this a prefix check, so the rest of the AuxInfo
  // is left open.
  withAux.key = withAux.appendAuxInfo = true;
  EXPECT_EQ(InChIOf(methane, withAux).rfind("VNWKTOKETHGBQD-UHFFFAOYSA-N\nAuxInfo=1/", 0), 0u);
}

TEST(InChICreateTest, AtomCountLimits) {
  const std::string warning = "QZCreateInChI: InChI only supports molecules with between 1 and "
                              "1023 atoms! (note: large molecule support is experimental)";
  // The counts just outside the range at either end: 0 is one too few, 1024 one too many.
  for (const uint32_t carbons : {0u, 1024u}) {
    QZErrorTesting::RecordingHandler recorder;
    EXPECT_EQ(InChIOf(Chain(carbons), QZInChIOptions(0), &recorder), "") << carbons;
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{warning}) << carbons;
  }
  // An open chain of n carbons has 2n+2 hydrogens, here 2048. They do not count towards the limit,
  // or this molecule would be refused.
  EXPECT_EQ(InChIOf(Chain(1023), QZInChIOptions(0)).rfind("InChI=1S/C1023H2048/", 0), 0u);
  // The hydrogens of a stereocentre count: 1022 carbons and one made explicit are 1023 atoms.
  QZGraphMolecule centre = FromSmiles("F[C@H](Cl)" + std::string(1019, 'C'));
  EXPECT_NE(InChIOf(centre, QZInChIOptions(kStereoFlavor)), "");
  // F, C, Cl and 1020 chain carbons are 1023 heavy atoms, which would fit by themselves; the
  // hydrogen of the centre makes 1024, and the molecule is refused.
  centre = FromSmiles("F[C@H](Cl)" + std::string(1020, 'C'));
  EXPECT_EQ(InChIOf(centre, QZInChIOptions(kStereoFlavor)), "");
}

TEST(InChICreateTest, HydrogenIsotopesUpToTritium) {
  QZErrorTesting::RecordingHandler recorder;
  EXPECT_EQ(InChIOf(FromSmiles("[3H]C"), QZInChIOptions(0), &recorder), "InChI=1S/CH4/h1H4/i1T");
  EXPECT_TRUE(recorder.Texts().empty());
  // The recorder is shared with the tritium case, which was just shown to leave it empty, so the
  // message found next must come from this call.
  InChIOf(FromSmiles("[4H]C"), QZInChIOptions(0), &recorder);
  EXPECT_TRUE(recorder.Has("QZCreateInChI: InChI does not support hydrogen isotopes beyond [3H]!"));
}

// The installed library has no call for wild cards, so they are refused with the flag as well.
TEST(InChICreateTest, WildCardAtomsAreRefused) {
  QZGraphMolecule mol = FromSmiles("CC");
  mol.SetTitle("starred");
  // An atom of atomic number 0 is the wild card; it is bonded to the first carbon.
  mol.NewBond(FirstAtom(mol), mol.NewAtom(0), 1);
  for (const bool wildcards : {false, true}) {
    QZInChIOptions options(0);
    options.wildcards = wildcards;
    QZErrorTesting::RecordingHandler recorder;
    EXPECT_EQ(InChIOf(mol, options, &recorder), "");
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{
                                    "Unable to create InChI from molecule 'starred' with wild card "
                                    "atoms: QZAtomBase::GetAtomicNum() == 0."});
  }
}

TEST(InChICreateTest, AtMostTwentyNeighbours) {
  for (const uint32_t neighbours : {20u, 21u}) {
    QZGraphMolecule mol;
    mol.SetTitle("crowded");
    QZChem::QZAtomBase* centre = mol.NewAtom(26);
    // Fluorines around one iron atom: 20 must pass without the warning and 21 must raise it, which
    // fixes the limit from both sides.
    for (uint32_t i = 0; i < neighbours; ++i) mol.NewBond(centre, mol.NewAtom(9), 1);
    QZErrorTesting::RecordingHandler recorder;
    InChIOf(mol, QZInChIOptions(0), &recorder);
    EXPECT_EQ(recorder.Has("Unable to create InChI from molecule 'crowded' with >20 atom "
                           "neighbors (Fe)"),
              neighbours == 21);
  }
}

struct RangeCase {
  int charge;
  const char* warning;
};

// Both values would turn into plausible charges if they were narrowed to a signed char unchecked:
// -129 would wrap to 127 and 300 to 44.
TEST(InChICreateTest, ChargesOutsideTheFieldAreRefused) {
  const RangeCase cases[] = {
      {-129, "Unable to create InChI because of invalid formal charge: (int)-129 is less than the "
             "minimum (signed char)-128"},
      {300, "Unable to create InChI because of invalid formal charge: (int)300 is greater than the "
            "maximum (signed char)127"},
  };
  for (const RangeCase& row : cases) {
    QZGraphMolecule mol = FromSmiles("C");
    FirstAtom(mol)->SetFormalCharge(row.charge);
    QZErrorTesting::RecordingHandler recorder;
    EXPECT_EQ(InChIOf(mol, QZInChIOptions(0), &recorder), "");
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{row.warning});
  }
}

// Stereo stored on an atom whose neighbour count the library cannot take.
TEST(InChICreateTest, TetrahedralCentresNeedThreeOrFourNeighbours) {
  for (const char* smiles : {"CCC", "CC(C)(C)(C)C"}) {
    QZGraphMolecule mol = FromSmiles(smiles);
    QZChem::QZAtomBase* centre = FirstAtom(mol);
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      // Only the central carbon has more than one neighbour in either SMILES: two in "CCC", five
      // in the other. The loop therefore ends on it.
      if (atom->GetExplicitDegree() > 1) centre = *atom;
    }
    // Propane's middle carbon has two implicit hydrogens, which could bring its two neighbours up
    // to an acceptable four, so they are removed.
    centre->SetImplicitHCount(0);
    centre->SetUIntData(QZChem::QZFixedTag::AtomStereo, QZChem::QZStereo::Right);
    QZErrorTesting::RecordingHandler recorder;
    EXPECT_EQ(InChIOf(mol, QZInChIOptions(kStereoFlavor), &recorder), "") << smiles;
    EXPECT_TRUE(recorder.Has("InChI library can only handle Tetrahedral atom stereo with 3 or 4 "
                             "neighbors"))
        << smiles;
  }
}

struct StereoCase {
  const char* smiles;
  const char* inchi;
};

// The answers are Open Babel's for the same SMILES, made by the same library from its own records.
TEST(InChICreateTest, StereoRecords) {
  // The first four rows are two mirror-image pairs, whose InChIs differ only in /m0 against /m1.
  // In the last two, substituents on opposite sides of the double bond give "+" and those on the
  // same side give "-".
  const StereoCase cases[] = {
      {"N[C@@H](C)C(=O)O", "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1"},
      {"N[C@H](C)C(=O)O", "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m1/s1"},
      // three neighbours: the sulfur stands in for its lone pair
      {"C[S@@](=O)CC", "InChI=1S/C3H8OS/c1-3-5(2)4/h3H2,1-2H3/t5-/m1/s1"},
      {"C[S@](=O)CC", "InChI=1S/C3H8OS/c1-3-5(2)4/h3H2,1-2H3/t5-/m0/s1"},
      {"C/C=C/C", "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+"},
      {"F/C=C\\F", "InChI=1S/C2H2F2/c3-1-2-4/h1-2H/b2-1-"},
  };
  for (const StereoCase& row : cases) {
    EXPECT_EQ(InChIOf(FromSmiles(row.smiles), QZInChIOptions(kStereoFlavor)), row.inchi)
        << row.smiles;
  }
}

TEST(InChICreateTest, TheMoleculeIsNotChanged) {
  const QZGraphMolecule mol = FromSmiles("N[C@H](C)C(=O)O");
  const uint32_t atoms = mol.NumAtoms();
  const uint32_t hydrogens = FirstAtom(const_cast<QZGraphMolecule&>(mol))->GetTotalHCount();
  // A stereocentre's hydrogen counts as an atom during creation, so adding it to the caller's
  // molecule instead of to the library's input would show in the counts compared below.
  InChIOf(mol, QZInChIOptions(kStereoFlavor));
  EXPECT_EQ(mol.NumAtoms(), atoms);
  EXPECT_EQ(FirstAtom(const_cast<QZGraphMolecule&>(mol))->GetTotalHCount(), hydrogens);
}

// A cis/trans mark on a bond whose end has no other neighbour gives no record and no warning (the
// library's own note on the undefined stereo comes at debug level).
TEST(InChICreateTest, DoubleBondWithoutReferenceAtom) {
  QZGraphMolecule mol = FromSmiles("CC=N");
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    // The nitrogen end carries only an implicit hydrogen, so no atom there can serve as the
    // reference for Cis.
    if (bond->GetOrder() == 2) bond->SetUIntData(QZChem::QZFixedTag::BondStereo, QZChem::QZStereo::Cis);
  }
  QZErrorTesting::RecordingHandler recorder;
  EXPECT_EQ(InChIOf(mol, QZInChIOptions(kStereoFlavor), &recorder), "InChI=1S/C2H5N/c1-2-3/h2-3H,1H3");
  for (const QZErrorTesting::Message& message : recorder.Messages()) {
    EXPECT_EQ(message.level, QZSystem::QZErrorLevel::Debug) << message.text;
  }
}

TEST(InChICreateTest, LibraryMessagesByTheirWeight) {
  // A warning of the library ("Accepted unusual valence(s)") only at debug level.
  QZErrorTesting::RecordingHandler warned;
  // The central carbon has five carbon neighbours; the library warns but still returns an InChI.
  EXPECT_NE(InChIOf(FromSmiles("C(C)(C)(C)(C)C"), QZInChIOptions(0), &warned), "");
  ASSERT_EQ(warned.Messages().size(), 1u);
  EXPECT_EQ(warned.Messages()[0].level, QZSystem::QZErrorLevel::Debug);
  // An error of the library as a warning, then the missing InChI.
  QZErrorTesting::RecordingHandler failed;
  EXPECT_EQ(InChIOf(FromSmiles("[Og]"), QZInChIOptions(0), &failed), "");
  // The order matters: the library's own error is reported first, then the creator's note that no
  // string came back.
  EXPECT_EQ(failed.Texts(), (std::vector<std::string>{"Unknown element(s): Og",
                                                      "QZCreateInChI: No InChI string generated!"}));
}

}  // namespace qzinchicreate_test
