// The molecule JSON writer: member order and conditions, the defaults chosen, coordinate rounding,
// stereo names, escaping; and molecule -> JSON -> molecule over the SMILES corpus, with residues,
// SD data, groups, names and coordinates added to some of them.
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "chem/formats/json/qzmoljson.h"
#include "chem/formats/json/qzmoljsonflavors.h"  // for QZChem::QZOFlavor::JSON
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/formats/qzmolannotations.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzsddata.h"
#include "chem/perception/residue/qzresidue.h"
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qziterhandle.h"
#include "foundation/qzjsondocument.h"
#include "tests/chem/formats/json/qzmoljsontesting.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmoljsonwrite_test {

using QZChem::QZGraphMolecule;
namespace JSONFlag = QZChem::QZOFlavor::JSON;

namespace {

// Tests the molecule JSON writer by its text, then by reading that text back. The MolJSONWrite
// tests build small molecules by hand and look for fragments of the output, so a changed member
// order or number format fails them even where the meaning is the same. The MolJSONRoundTrip tests
// start from SMILES, add data, write, read, and compare the result with the source. In the corpus
// test Decorate adds what the format carries, KeepFormatContent then clears what it does not, and
// both must run before the comparison. Random coordinates come from fixed seeds, so a failure can
// be repeated.
std::string Text(const QZChem::QZMolBase& mol, uint32_t flags = JSONFlag::Default) {
  return QZChem::QZMolToJSONString(mol, flags);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(MolJSONWrite, AnEmptyMoleculeIsTypeAndVersionOnly) {
  QZGraphMolecule mol;
  // Every bit of the writer's word, and the first model bit, which it ignores.
  const uint32_t every =
      QZChem::QZFlavor::FormatBits | JSONFlag::Reaction | QZChem::QZFlavor::AromaticMDL;
  // Compares the whole text, so a member written for an empty molecule under one of these flags
  // fails the test.
  EXPECT_EQ(Text(mol, every), R"({"type":"mol","version":"0.91"})");
}

TEST(MolJSONWrite, CoordinatesAreRoundedToFiveDecimals) {
  QZGraphMolecule mol;
  // 1.234567 rounds up to 1.23457, while -0.000004 rounds to zero and has to appear as 0.0,
  // without a minus sign. The z of 0.5 makes the molecule 3D, so the second atom gets three
  // components although all of them are zero.
  const float first[3] = {1.234567f, -0.000004f, 0.5f};
  const float second[3] = {0.0f, 0.0f, 0.0f};
  mol.SetCoords(mol.NewAtom(6), first);
  mol.SetCoords(mol.NewAtom(6), second);
  EXPECT_TRUE(Contains(Text(mol), R"("dimension":3,"coords":[[1.23457,0.0,0.5],[0.0,0.0,0.0]])"))
      << Text(mol);
}

// JSON has no infinity: an overflowed float is written as the largest float of its sign (a NaN as
// 0), which a strict parser takes and our reader reads back as that float.
TEST(MolJSONWrite, CoordinatesThatAreNotFiniteBecomeNumbersEveryReaderTakes) {
  QZGraphMolecule mol;
  const float xyz[3] = {std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()};
  mol.SetCoords(mol.NewAtom(6), xyz);
  QZErrorTesting::RecordingHandler recorder;
  std::string text;
  {
    // The handler is installed for the write alone, so messages of the later read do not mix with
    // those checked here.
    QZErrorTesting::ScopedHandler installed(recorder);
    text = Text(mol);
  }
  std::string said;
  for (const auto& message : recorder.Messages()) said += message.text + "\n";
  EXPECT_TRUE(Contains(said, "JSON: coords[0].x is not a finite number, using 3.40282e+38")) << said;
  EXPECT_TRUE(Contains(said, "JSON: coords[0].y is not a finite number, using -3.40282e+38"))
      << said;
  EXPECT_FALSE(Contains(text, "Infinity")) << text;
  rapidjson::Document strict;
  // RapidJSON's default flags accept neither Infinity nor NaN, which makes it a stricter judge
  // than a parser that allows them.
  strict.Parse(text.c_str());
  EXPECT_FALSE(strict.HasParseError()) << text;
  QZGraphMolecule back;
  ASSERT_TRUE(QZMolJSONTesting::ReadDocument(back, text).ok) << text;
  float read[3] = {0, 0, 0};
  QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(back.GetAtoms());
  ASSERT_TRUE(atom);
  back.GetCoords(*atom, read);
  // Exact equality: the digits in the text must be enough to give back the largest float, although
  // the message shows it shortened to 3.40282e+38.
  EXPECT_EQ(read[0], std::numeric_limits<float>::max());
  EXPECT_EQ(read[1], -std::numeric_limits<float>::max());
  EXPECT_EQ(read[2], 0.0f);
}

TEST(MolJSONWrite, FlatMoleculesHaveTwoComponentsAndUnplacedOnesNoConformer) {
  QZGraphMolecule flat;
  // No dimension is set here: with z at 0 the conformer comes out as 2D and the z component is
  // left out of the text.
  const float xy[3] = {1.0f, 2.0f, 0.0f};
  flat.SetCoords(flat.NewAtom(6), xy);
  EXPECT_TRUE(Contains(Text(flat), R"("conformers":[{"active":true,"dimension":2,"coords":[[1.0,2.0]]}])"));
  QZGraphMolecule unplaced;
  unplaced.NewAtom(6);
  unplaced.NewAtom(6);
  EXPECT_FALSE(Contains(Text(unplaced), "conformers"));
}

// A 3D file may place a molecule flat, every z at 0: it stays 3D through JSON, as a 2D reading
// would take its stereo from wedges instead of from the coordinates.
TEST(MolJSONWrite, AFlatMoleculeStoredAs3DStays3D) {
  QZGraphMolecule flat;
  const float xy[3] = {1.0f, 2.0f, 0.0f};
  flat.SetCoords(flat.NewAtom(6), xy);
  // Set after the coordinates, so that the stored dimension decides and not the zero z. Without
  // this call the same atom is written as 2D, as in the test above.
  flat.SetDimension(3);
  const std::string text = Text(flat);
  EXPECT_TRUE(Contains(text, R"("dimension":3,"coords":[[1.0,2.0,0.0]])")) << text;
  QZGraphMolecule read;
  ASSERT_TRUE(QZMolJSONTesting::ReadDocument(read, text).ok);
  EXPECT_EQ(read.GetDimension(), 3u);
}

TEST(MolJSONWrite, GroupsOfAnUnplacedMoleculeStillGetTheirConformerObject) {
  QZGraphMolecule mol;
  QZChem::QZAtomBase* a = mol.NewAtom(6);
  QZChem::QZAtomBase* b = mol.NewAtom(6);
  mol.NewBond(a, b, 1);
  // The group holds only the second atom, hence "atoms":[1], and its kind 2 is written as "or".
  // The conformer object has neither dimension nor coords, since no atom was placed.
  ASSERT_NE(mol.NewGroup(2, std::vector<QZChem::QZAtomBase*>{b}), nullptr);
  const std::string text = Text(mol);
  EXPECT_TRUE(Contains(text, R"("conformers":[{"active":true,"groups":[{"gtype":"or","atoms":[1]}]}])"))
      << text;
  QZGraphMolecule read;
  ASSERT_TRUE(QZMolJSONTesting::ReadDocument(read, text).ok);
  EXPECT_EQ(QZMolTesting::GroupsOf(read), QZMolTesting::GroupsOf(mol));
}

TEST(MolJSONWrite, TheCommonestImplicitHydrogenCountAndChiralityBecomeDefaults) {
  QZGraphMolecule mol;
  // Hydrogen counts are 1, 1, 1, 0, so 1 becomes the default. Chirality is true, true, false,
  // false: a tie, which goes to true. The first two atoms then need no members, the third differs
  // in chirality only, and the fourth in both.
  for (int i = 0; i < 4; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(6);
    atom->SetImplicitHCount(i < 3 ? 1 : 0);
    atom->SetChiral(i < 2);
  }
  const std::string text = Text(mol);
  EXPECT_TRUE(Contains(text, R"("atomdefaults":{"chiral":true,"imphcount":1})")) << text;
  EXPECT_TRUE(Contains(text, R"("atoms":[{},{},{"chiral":false},{"imphcount":0,"chiral":false}])"))
      << text;
}

TEST(MolJSONWrite, EqualCountsOfOrdersKeepTheSingleBondDefault) {
  // One double and one single bond make a tie, and here the single bond wins: no defaults are
  // written, the double bond states its order and the single bond leaves it out.
  const auto mol = QZMolJSONTesting::FromSmiles("C=CC");
  const std::string text = Text(*mol, JSONFlag::Atoms);
  EXPECT_FALSE(Contains(text, "bonddefaults")) << text;
  EXPECT_TRUE(Contains(text, R"("bonds":[{"atoms":[0,1],"order":2},{"atoms":[1,2]}])")) << text;
}

TEST(MolJSONWrite, RGroupNumbersAndWedgeMarks) {
  QZGraphMolecule mol;
  QZChem::QZAtomBase* r = mol.NewAtom(0);
  r->SetMapIdx(3);
  QZChem::QZAtomBase* c = mol.NewAtom(6);
  QZChem::QZBondBase* bond = mol.NewBond(r, c, 1);
  // The value 2 under this data key is what the writer turns into the "Wedge" mark checked below.
  bond->SetIntData(55, 2);
  EXPECT_TRUE(Contains(Text(mol), R"({"atno":0,"rgroup":[3]})"));
  // The flags decide how the number 3 on an atom of atomic number 0 is written: as an R-group list
  // under the default flags, as a plain map index under Atoms alone.
  EXPECT_TRUE(Contains(Text(mol, JSONFlag::Atoms), R"({"atno":0,"mapidx":3})"));
  EXPECT_TRUE(Contains(Text(mol), R"("stereo":"Wedge")"));
}

// A value beyond what the document holds would read back as another molecule (the reader clamps
// it): the stream write refuses the molecule and says which value.
TEST(MolJSONWrite, ValuesBeyondTheDocumentRangesRefuseTheMolecule) {
  struct Case {
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(QZChem::QZAtomBase&);
    const char* said;
  };
  const Case cases[] = {
      {[](QZChem::QZAtomBase& a) { a.SetIsotope(513); }, "atom 1 has isotope 513"},
      {[](QZChem::QZAtomBase& a) { a.SetImplicitHCount(10); }, "atom 1 has 10 implicit hydrogens"},
      {[](QZChem::QZAtomBase& a) { a.SetFormalCharge(-33); }, "atom 1 has formal charge -33"},
      {[](QZChem::QZAtomBase& a) { a.SetAtomicNum(120); }, "atom 1 has atomic number 120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    QZGraphMolecule mol;
    mol.SetTitle("m");
    c.change(*mol.NewAtom(6));
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(QZChem::QZFormat::JSON);
    QZErrorTesting::RecordingHandler recorder;
    {
      QZErrorTesting::ScopedHandler installed(recorder);
      EXPECT_FALSE(QZChem::QZWriteJSON(oms, mol, JSONFlag::Default));
    }
    EXPECT_TRUE(recorder.Has(std::string("JSON: 'm' is not written: ") + c.said)) << c.said;
    // A refusal must leave the stream empty, not holding the start of a document.
    EXPECT_EQ(oms.GetString(), "");
  }
  // The other side of the isotope limit: 513 is refused above, 512 is written.
  QZGraphMolecule fits;
  fits.NewAtom(6)->SetIsotope(512);
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::JSON);
  EXPECT_TRUE(QZChem::QZWriteJSON(oms, fits, JSONFlag::Default));
}

TEST(MolJSONWrite, AngleBracketsAreEscapedUnderTheirFlag) {
  QZGraphMolecule mol;
  mol.SetTitle("a<b>c");
  EXPECT_TRUE(Contains(Text(mol), R"("title":"a<b>c")"));
  // The default flags leave the brackets as they are, so the escaping flag has to be added to
  // them.
  EXPECT_TRUE(Contains(Text(mol, JSONFlag::Default | JSONFlag::EscapeAngleBrackets),
                       R"("title":"a&lt;b&gt;c")"));
}

TEST(MolJSONWrite, ResiduesAreSharedThroughTheTable) {
  QZGraphMolecule mol;
  QZChem::QZResidue residue;
  for (int i = 0; i < 2; ++i) {
    // The residues differ in occupancy alone, and both atoms still share table entry 0. Occupancy
    // is kept on the atom, and the value 1.0 is left out as the default.
    residue.Occupancy = i == 0 ? 1.0f : 0.5f;
    QZChem::QZSetAtomResidue(*mol.NewAtom(6), residue);
  }
  const std::string text = Text(mol);
  EXPECT_TRUE(Contains(text, R"("residues":[{"resnumber":1}])")) << text;
  EXPECT_TRUE(Contains(text, R"("atoms":[{"resindex":0},{"resindex":0,"occupancy":0.5}])")) << text;
}

// Varies the corpus molecules: SD data with a repeated key, atom names, residues, coordinates
// (3D, or 2D), a group, generic data of several kinds.
void Decorate(QZChem::QZMolBase& mol, size_t i, std::mt19937& random) {
  // The divisors overlap, so the additions also occur together. Molecule 0 meets every divisor;
  // molecule 30 gets SD data, residues and flat coordinates, but no atom names; molecule 9 gets SD
  // data and generic data, but no coordinates.
  const auto atoms = QZMolTesting::Atoms(mol);
  if (i % 3 == 0) {
    QZChem::QZAddSDData(mol, "id", std::to_string(i));
    QZChem::QZAddSDData(mol, "note", "a,\"b\"\nc|d");
    // Repeats the first key with another key in between, so a reader that merges equal keys or
    // reorders the pairs is noticed.
    QZChem::QZAddSDData(mol, "id", "again");
  }
  if (i % 4 == 0) {
    for (QZChem::QZAtomBase* atom : atoms) atom->SetName("A" + std::to_string(atom->GetIdx()));
  }
  if (i % 5 == 0) {
    for (QZChem::QZAtomBase* atom : atoms) {
      QZChem::QZResidue residue;
      // Four atoms in a row share a residue number, and the names alternate by residue: atom 5 is
      // in residue 1, a GLY, and has the hetero flag because its index is odd.
      residue.ResidueNumber = static_cast<int>(atom->GetIdx() / 4);
      residue.Name = atom->GetIdx() % 8 < 4 ? "ALA" : "GLY";
      residue.ChainId = "B";
      residue.BFactor = 12.5f;
      residue.HetAtom = atom->GetIdx() % 2 == 1;
      QZChem::QZSetAtomResidue(*atom, residue);
    }
  }
  if (i % 2 == 0) {
    std::uniform_real_distribution<float> coordinate(-20.0f, 20.0f);
    const bool flat = i % 6 == 0;
    for (QZChem::QZAtomBase* atom : atoms) {
      // Values on the written resolution read back exactly.
      const float xyz[3] = {std::round(coordinate(random) * 100) / 100,
                            std::round(coordinate(random) * 100) / 100,
                            flat ? 0.0f : std::round(coordinate(random) * 100) / 100};
      mol.SetCoords(atom, xyz);
    }
    // Stated outright, so that the dimension does not depend on the z values drawn.
    mol.SetDimension(flat ? 2 : 3);
  }
  // The group takes the second atom, so a molecule of one atom goes without.
  if (i % 7 == 0 && atoms.size() > 1) mol.NewGroup(5, std::vector<QZChem::QZAtomBase*>{atoms[1]});
  if (i % 9 == 0) {
    mol.SetIntDataByName("count", static_cast<int>(i));
    // Multiples of 0.25 in this range are exact in binary, so the value can be compared without a
    // tolerance.
    mol.SetDoubleDataByName("weight", 0.25 * static_cast<double>(i));
    atoms[0]->SetStringDataByName("label", "first<atom>");
  }
}

// The properties the format does not carry (the parser's atom and bond classes, hybridization,
// symmetry classes) set to what a read gives.
void KeepFormatContent(QZChem::QZMolBase& mol) {
  for (QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    // These are cleared on the source molecule, since the comparison would otherwise report values
    // that the text never held.
    atom->SetIntType(0);
    atom->SetHyb(0);
    atom->SetSymmetryClass(0);
  }
  for (QZChem::QZBondBase* bond : QZMolTesting::Bonds(mol)) bond->SetIntType(0);
}

// Gives the stereo, enhanced groups included, as a canonical string. Two molecules can then be
// compared by what their stereo means, apart from how it is stored on atoms and bonds.
std::string StereoSmiles(const QZChem::QZMolBase& mol) {
  std::string smiles;
  QZChem::QZCreateSmilesString(smiles, mol, QZChem::QZOFlavor::SMILES::CanonicalIsomeric | QZChem::QZOFlavor::SMILES::EnhancedStereoGroups);
  return smiles;
}

TEST(MolJSONRoundTrip, CorpusMoleculesReadBackEqual) {
  std::ifstream corpus(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  ASSERT_TRUE(corpus) << "corpus.smi";
  std::mt19937 random(39);
  std::string line;
  size_t count = 0;
  // An EXPECT failure does not leave the loop by itself; HasFailure stops it at the first bad
  // molecule, so the output shows one trace instead of thousands.
  while (std::getline(corpus, line) && !HasFailure()) {
    // Keeps the text before the first blank or tab. On a line without a name find_first_of gives
    // npos, and substr then takes the whole line.
    const std::string smiles = line.substr(0, line.find_first_of(" \t"));
    SCOPED_TRACE(smiles);
    const auto mol = QZMolJSONTesting::FromSmiles(smiles);
    Decorate(*mol, count, random);
    KeepFormatContent(*mol);
    const std::string text = Text(*mol);
    rapidjson::Document document;
    ASSERT_TRUE(QZSystem::QZJSONParseDocument(document, text)) << text;
    QZGraphMolecule read;
    ASSERT_TRUE(QZChem::QZMolFromJSONDocument(read, text)) << text;
    QZMolTesting::ExpectSameMolecule(*mol, read);
    EXPECT_EQ(StereoSmiles(*mol), StereoSmiles(read)) << text;
    // Writing the molecule just read must give the same text again, which also covers the order of
    // members and the defaults chosen.
    EXPECT_EQ(Text(read), text);
    ++count;
  }
  // Guards against a shortened corpus file, with which the loop would pass after checking little
  // or nothing.
  EXPECT_GT(count, 2000u);
}

// Neither has a member of its own: both travel as generic data under their record names.
TEST(MolJSONRoundTrip, TheChiralFlagEitherWayAndTheCommentReadBack) {
  for (const bool chiral : {false, true}) {
    SCOPED_TRACE(chiral ? "absolute" : "racemic");
    const auto mol = QZMolJSONTesting::FromSmiles("C[C@H](N)C(=O)O");
    QZChem::QZSetMDLParity(*mol, chiral);
    QZChem::QZSetMolComment(*mol, "made by hand");
    QZGraphMolecule read;
    ASSERT_TRUE(QZChem::QZMolFromJSONDocument(read, Text(*mol)));
    // A flag of false must still be present after the read: absent and false are different states,
    // and the value check alone might not tell them apart.
    ASSERT_TRUE(QZChem::QZHasMDLParity(read));
    EXPECT_EQ(read.GetBoolData(QZChem::QZMDLParityTag()), chiral);
    EXPECT_STREQ(QZChem::QZGetMolComment(read), "made by hand");
  }
}

TEST(MolJSONRoundTrip, MultiConformerMoleculesKeepEveryConformer) {
  const auto source = QZMolJSONTesting::FromSmiles("C[C@H](N)O");
  QZChem::QZFloatMCMol mol;
  mol.AssignFromMolBase(*source);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  for (int c = 0; c < 3; ++c) {
    // The first pass fills the conformer the molecule already has and the later two add one each,
    // which gives the three expected below, not four.
    QZChem::QZConfBase* conf = c == 0 ? mol.GetActive() : mol.NewConf();
    for (QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
      const float xyz[3] = {std::round(coordinate(random) * 100) / 100,
                            std::round(coordinate(random) * 100) / 100,
                            std::round(coordinate(random) * 100) / 100};
      conf->SetCoords(atom, xyz);
    }
    conf->SetDimension(3);
    // Title and SD data are put on the conformer, not on the molecule, with a different value for
    // each, so exchanged conformers change the text.
    conf->SetTitle("conf" + std::to_string(c));
    QZChem::QZAddSDData(*conf, "energy", std::to_string(c));
  }
  const std::string text = QZChem::QZMolToJSONString(mol, JSONFlag::Default);
  QZChem::QZFloatMCMol read;
  ASSERT_TRUE(QZChem::QZMolFromJSONDocument(read, text)) << text;
  ASSERT_EQ(read.NumConfs(), 3u);
  // Equal texts cover the coordinates, titles and SD data of the conformers and their order in a
  // single comparison.
  EXPECT_EQ(QZChem::QZMolToJSONString(read, JSONFlag::Default), text);
}

}  // namespace

}  // namespace qzmoljsonwrite_test
