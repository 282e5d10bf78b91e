// Lean and graph copies of the same molecules hold the same content, before and after Compress and
// UnCompress and back in a graph molecule: a hand-built molecule with every property set, and the
// RDKit fixture tests/data/chem/model/rdkit_counts.json, whose counts the lean copies must give
// as well.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmoltags.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/chem/qzfixturetesting.h"  // for QZFixtureTesting::LoadFixture

namespace qzminiroundtrip_test {

using namespace QZChem;
using namespace QZMolTesting;

namespace {

// Every property the lean records keep, a deleted atom in the middle (so the copy compacts), an
// enhanced-stereo group over atoms, molecule generic data and a bond with a free end.
void BuildRichMolecule(QZGraphMolecule& mol) {
  std::vector<QZAtomBase*> atoms =
      Build(mol, {6, 6, 7, 8, 17, 6, 1},
            {{0, 1, 2}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {2, 5, 1}, {5, 0, 1}, {5, 6, 1}});
  for (uint32_t i = 0; i < atoms.size(); ++i) {
    SetXyz(mol, atoms[i], 0.5f * i, -1.25f * i, i % 2 ? 0.75f : 0.0f);
  }
  atoms[0]->SetAromatic(true);
  atoms[0]->SetInRing(true);
  atoms[1]->SetImplicitHCount(1);
  atoms[2]->SetFormalCharge(1);
  atoms[2]->SetIsotope(15);
  atoms[2]->SetName("N3");
  atoms[2]->SetType("N.4");
  atoms[3]->SetFormalCharge(-1);
  atoms[3]->SetPartialCharge(-0.37);
  atoms[3]->SetIntType(12);
  atoms[5]->SetMapIdx(3);
  atoms[5]->SetHyb(2);
  atoms[5]->SetSymmetryClass(9);
  atoms[5]->SetChiral(true);
  const std::vector<QZBondBase*> bonds = Bonds(mol);
  bonds[0]->SetAromatic(true);
  bonds[0]->SetInRing(true);
  bonds[0]->SetIntType(5);
  bonds[1]->SetType("am");
  bonds[2]->SetChiral(true);
  mol.NewGroup(1, std::vector<QZAtomBase*>{atoms[5], atoms[2]});
  mol.DeleteAtom(atoms[4]);
  mol.SetTitle("rich");
  mol.SetEnergy(-12.5);
  mol.SetDimension(3);
  mol.SetIntData(3001, 7);
  mol.SetStringData(3002, "kept");
}

// The lean copy, its compressed and uncompressed forms and a graph copy of it all equal expected.
void ExpectLeanRoundTrip(const QZMolBase& expected) {
  QZMiniMol lean(expected);
  {
    SCOPED_TRACE("lean copy");
    ExpectSameMolecule(expected, lean);
  }
  ASSERT_TRUE(lean.Compress());
  {
    SCOPED_TRACE("compressed");
    ExpectSameMolecule(expected, lean);
    QZMiniMol compressedCopy(lean);
    SCOPED_TRACE("copy of the compressed");
    ExpectSameMolecule(expected, compressedCopy);
  }
  ASSERT_TRUE(lean.UnCompress());
  {
    SCOPED_TRACE("uncompressed");
    ExpectSameMolecule(expected, lean);
  }
  QZGraphMolecule back;
  ASSERT_TRUE(back.CopyFrom(lean));
  SCOPED_TRACE("graph copy of the lean");
  ExpectSameMolecule(expected, back);
}

TEST(QZMiniRoundTrip, RichMoleculeSurvivesEveryForm) {
  QZGraphMolecule source;
  BuildRichMolecule(source);
  // The expected content is the compacted graph copy: the source itself still counts its deleted
  // atom in its indices.
  QZGraphMolecule expected;
  expected.CopyFrom(source);
  ASSERT_EQ(6u, expected.NumAtoms());
  ExpectLeanRoundTrip(expected);
}

TEST(QZMiniRoundTrip, SmallEdgeMolecules) {
  QZGraphMolecule single;
  SetXyz(single, single.NewAtom(26), 1, 2, 0);
  single.SetDimension(2);
  QZGraphMolecule withoutCoords;
  Build(withoutCoords, {6, 8}, {{0, 1, 2}});
  QZGraphMolecule halfBond;
  Build(halfBond, {6, 6}, {{0, 1, 1}});
  halfBond.NewBond(Atoms(halfBond)[1], nullptr, 1);
  const struct {
    const char* name;
    const QZMolBase* mol;
  } rows[] = {
      {"single atom", &single}, {"no coordinates", &withoutCoords}, {"free bond end", &halfBond}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectLeanRoundTrip(*row.mol);
  }
}

// The comparison itself must notice each kind of difference, or the round trips above prove little.
TEST(QZMiniRoundTrip, TheComparisonNoticesEachKindOfDifference) {
  QZGraphMolecule source;
  BuildRichMolecule(source);
  QZGraphMolecule expected;
  expected.CopyFrom(source);
  const struct {
    const char* name;
    std::function<void(QZMiniMol&)> change;
  } rows[] = {
      {"charge", [](QZMiniMol& mol) { Atoms(mol)[1]->SetFormalCharge(3); }},
      {"name", [](QZMiniMol& mol) { Atoms(mol)[2]->SetName("X"); }},
      {"coordinates", [](QZMiniMol& mol) { SetXyz(mol, Atoms(mol)[0], 9, 9, 9); }},
      {"bond order", [](QZMiniMol& mol) { Bonds(mol)[1]->SetOrder(3); }},
      {"title", [](QZMiniMol& mol) { mol.SetTitle("other"); }},
      {"energy", [](QZMiniMol& mol) { mol.SetEnergy(1.0); }},
      {"dimension", [](QZMiniMol& mol) { mol.SetDimension(2); }},
      {"generic data", [](QZMiniMol& mol) { mol.SetIntData(3003, 1); }},
      {"groups", [](QZMiniMol& mol) { mol.NewGroup(2, std::vector<QZAtomBase*>{Atoms(mol)[0]}); }},
      {"extra bond", [](QZMiniMol& mol) { mol.NewBond(Atoms(mol)[0], Atoms(mol)[3], 1); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QZMiniMol lean(expected);
    row.change(lean);
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter intercept(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      ExpectSameMolecule(expected, lean);
    }
    EXPECT_GT(failures.size(), 0);
  }
}

TEST(QZMiniRoundTrip, RDKitMoleculesKeepTheirContentAndCounts) {
  rapidjson::Document fixture;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/model/rdkit_counts.json", fixture));
  for (const rapidjson::Value& molecule : fixture["molecules"].GetArray()) {
    SCOPED_TRACE(molecule["smiles"].GetString());
    QZGraphMolecule graph;
    std::vector<QZAtomBase*> atoms;
    for (const rapidjson::Value& atom : molecule["atoms"].GetArray()) {
      QZAtomBase* made = graph.NewAtom(atom["atomic_number"].GetUint());
      made->SetFormalCharge(atom["formal_charge"].GetInt());
      made->SetImplicitHCount(atom["implicit_h"].GetUint());
      atoms.push_back(made);
    }
    for (const rapidjson::Value& bond : molecule["bonds"].GetArray()) {
      QZBondBase* made = graph.NewBond(atoms.at(bond["begin"].GetUint()),
                                       atoms.at(bond["end"].GetUint()), bond["order"].GetUint());
      made->SetInRing(bond["in_ring"].GetBool());
    }
    graph.SetTitle(molecule["smiles"].GetString());
    ExpectLeanRoundTrip(graph);

    QZMiniMol lean(graph);
    lean.Compress();
    const std::vector<QZAtomBase*> leanAtoms = Atoms(lean);
    const rapidjson::Value& expectedAtoms = molecule["atoms"];
    ASSERT_EQ(expectedAtoms.Size(), leanAtoms.size());
    for (rapidjson::SizeType i = 0; i < expectedAtoms.Size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(expectedAtoms[i]["degree"].GetUint(), leanAtoms[i]->GetDegree());
      EXPECT_EQ(expectedAtoms[i]["valence"].GetUint(), leanAtoms[i]->GetValence());
      EXPECT_EQ(expectedAtoms[i]["heavy_degree"].GetUint(), leanAtoms[i]->GetHvyDegree());
      EXPECT_EQ(expectedAtoms[i]["total_h"].GetUint(), leanAtoms[i]->GetTotalHCount());
    }
    uint32_t rotors = 0;
    for (const rapidjson::Value& bond : molecule["bonds"].GetArray()) {
      rotors += bond["rotatable"].GetBool();
    }
    EXPECT_EQ(rotors, lean.Count(QZCountKind::Rotors));
  }
}

}  // namespace

}  // namespace qzminiroundtrip_test
