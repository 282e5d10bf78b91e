// Aromatic ring evaluation and the bond passes of 3D bond-order perception on RDKit geometries
// (tests/data/chem/perception/rdkit_geometries.json from make_rdkit_geometries.py beside it), read
// as all-single graphs the way a structure file without bond orders gives them, plus the pi codes
// and distance tests on their own.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <cmath>    // for std::acos
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgeometryhelpers.h"          // for QZChem::QZGetAngle
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"           // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticrings.h"       // for QZChem::QZFindAromaticRings, ...
#include "chem/perception/qzbondorderpasses.h"     // for QZChem::QZFinalBondOrderPass, ...
#include "chem/perception/qzdoublebonddistance.h"  // for QZChem::QZCanBeDoubleBond, ...
#include "chem/perception/qzgeometryclass.h"       // for QZChem::QZGeometryClass, ...
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/chem/model/qzmolbuilding.h"        // for QZTest::AddGraph, QZTest::Built
#include "tests/chem/model/qzmoltesting.h"         // for QZMolTesting::SetXyz
#include "tests/chem/qzfixturetesting.h"           // for QZFixtureTesting::LoadFixture

namespace qzaromaticrings_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
namespace Class = QZChem::QZGeometryClass;
using QZChem::QZUnsaturation::Marked;

constexpr double RadiansToDegrees = 57.29577951308232;

// A fixture molecule with all bonds single, ring flags perceived, and the scratch arrays as the
// earlier steps of the perception leave them for these flat molecules: ring atoms trigonal (the
// ring flattening), other atoms by degree and mean angle; carbons and nitrogens that are not
// tetrahedral and terminal oxygens marked.
struct Fixture {
  QZGraphMolecule mol;
  QZTest::Built built;
  std::vector<uint8_t> classes;
  std::vector<uint8_t> marks;

  QZBondBase* BondBetween(uint32_t a, uint32_t b) const {
    return mol.GetBond(built.atoms[a], built.atoms[b]);
  }
  uint8_t MarkOf(uint32_t atom) const { return marks[built.atoms[atom]->GetIdx()]; }
};

uint8_t ClassByAngles(const QZGraphMolecule& mol, const QZAtomBase& atom) {
  std::vector<const QZAtomBase*> neighbours;
  for (QZSystem::QZIterHandle<QZAtomBase> n(atom.GetAtoms()); n; ++n) neighbours.push_back(*n);
  if (neighbours.size() < 2) return Class::Terminal;
  if (atom.IsInRing()) return Class::Trigonal;
  double sum = 0;
  uint32_t pairs = 0;
  for (size_t i = 0; i < neighbours.size(); ++i) {
    for (size_t j = i + 1; j < neighbours.size(); ++j, ++pairs) {
      sum += QZChem::QZGetAngle(mol, neighbours[i], &atom, neighbours[j]) * RadiansToDegrees;
    }
  }
  const double mean = sum / pairs;
  if (neighbours.size() == 2 && mean > 155) return Class::Linear;
  return mean > 115 ? Class::Trigonal : Class::Tetrahedral;
}

bool Load(const std::string& name, Fixture& fixture) {
  rapidjson::Document document;
  if (!QZFixtureTesting::LoadFixture("chem/perception/rdkit_geometries.json", document)) {
    return false;
  }
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    if (name != entry["name"].GetString()) continue;
    std::vector<uint32_t> elements;
    for (const rapidjson::Value& z : entry["atoms"].GetArray()) elements.push_back(z.GetUint());
    std::vector<QZTest::BondSpec> bonds;
    for (const rapidjson::Value& b : entry["bonds"].GetArray()) {
      bonds.push_back({b[0].GetUint(), b[1].GetUint(), 1});
    }
    fixture.built = QZTest::AddGraph(fixture.mol, elements, bonds);
    const rapidjson::Value& coords = entry["coords"];
    for (uint32_t i = 0; i < elements.size(); ++i) {
      QZMolTesting::SetXyz(fixture.mol, fixture.built.atoms[i], coords[i][0].GetFloat(),
                           coords[i][1].GetFloat(), coords[i][2].GetFloat());
    }
    QZChem::QZPerceiveRings(fixture.mol);
    fixture.classes.assign(fixture.mol.GetMaxAtomIdx(), Class::Terminal);
    fixture.marks.assign(fixture.mol.GetMaxAtomIdx(), 0);
    for (const QZAtomBase* atom : fixture.built.atoms) {
      const uint32_t index = atom->GetIdx();
      fixture.classes[index] = ClassByAngles(fixture.mol, *atom);
      const uint32_t element = atom->GetAtomicNum();
      const bool unsaturated = element == 6 || element == 7;
      fixture.marks[index] = (unsaturated && fixture.classes[index] != Class::Tetrahedral) ||
                             (element == 8 && atom->GetExplicitDegree() == 1);
    }
    return true;
  }
  return false;
}

// Steps 7 to 10 of the perception after the ring evaluation, in their order.
void RunBondPasses(Fixture& f) {
  QZChem::QZAssignExocyclicDoubleBonds(f.mol, f.classes.data(), f.marks.data());
  QZChem::QZKekulizeMarkedRingBonds(f.mol, f.classes.data(), f.marks.data());
  for (QZAtomBase* atom : f.built.atoms) {
    const uint32_t index = atom->GetIdx();
    if (f.marks[index] != Marked || f.classes[index] != Class::Trigonal) continue;
    for (uint32_t element : {8u, 16u, 7u}) {
      if (QZChem::QZDoubleBondToTerminalPartner(f.mol, *atom, f.classes.data(), f.marks.data(),
                                                element)) {
        f.marks[index] = 0;
        break;
      }
    }
  }
  QZChem::QZFinalBondOrderPass(f.mol, f.classes.data(), f.marks.data());
}

// Positions of the ring atoms (those in a ring) and whether each and each ring bond is aromatic.
void ExpectRingAromatic(const Fixture& f, bool aromatic) {
  for (const QZAtomBase* atom : f.built.atoms) {
    if (atom->IsInRing()) {
      EXPECT_EQ(atom->IsAromatic(), aromatic) << "atom " << atom->GetIdx();
    }
  }
  for (const QZBondBase* bond : f.built.bonds) {
    if (bond->IsInRing()) {
      EXPECT_EQ(bond->IsAromatic(), aromatic) << "bond " << bond->GetIdx();
    }
  }
}

uint32_t DoubleBondCount(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    count += bond->GetOrder() == 2;
  }
  return count;
}

uint32_t FirstOf(const Fixture& f, uint32_t element) {
  for (uint32_t i = 0; i < f.built.atoms.size(); ++i) {
    if (f.built.atoms[i]->GetAtomicNum() == element) return i;
  }
  return UINT32_MAX;
}

void FindRings(Fixture& f) { QZChem::QZFindAromaticRings(f.mol, f.classes.data(), f.marks.data()); }

TEST(QZFindAromaticRings, BenzeneIsAromaticThenAlternates) {
  Fixture f;
  ASSERT_TRUE(Load("benzene", f));
  FindRings(f);
  ExpectRingAromatic(f, true);
  RunBondPasses(f);
  uint32_t doubles = 0;
  for (const QZBondBase* bond : f.built.bonds) doubles += bond->GetOrder() == 2;
  EXPECT_EQ(doubles, 3u);
  for (const QZAtomBase* atom : f.built.atoms) {
    EXPECT_EQ(DoubleBondCount(*atom), 1u);
    EXPECT_NE(f.MarkOf(atom->GetIdx()), Marked);
  }
}

// Code 5 with E = 6: the nitrogen stays marked and takes its double bond in the Kekule pass.
TEST(QZFindAromaticRings, PyridineNitrogenTakesADoubleBondLater) {
  Fixture f;
  ASSERT_TRUE(Load("pyridine", f));
  const uint32_t n = FirstOf(f, 7);
  FindRings(f);
  ExpectRingAromatic(f, true);
  EXPECT_EQ(f.MarkOf(n), Marked);
  EXPECT_EQ(f.built.atoms[n]->GetImplicitHCount(), 0u);
  RunBondPasses(f);
  for (const QZAtomBase* atom : f.built.atoms) EXPECT_EQ(DoubleBondCount(*atom), 1u);
}

// Read without hydrogens the nitrogen has code 5 and E = 5; it gets its hydrogen back.
TEST(QZFindAromaticRings, PyrroleWithoutHydrogensRegainsItsNH) {
  Fixture f;
  ASSERT_TRUE(Load("pyrrole", f));
  const uint32_t n = FirstOf(f, 7);
  FindRings(f);
  ExpectRingAromatic(f, true);
  EXPECT_EQ(f.built.atoms[n]->GetImplicitHCount(), 1u);
  EXPECT_NE(f.MarkOf(n), Marked);
  RunBondPasses(f);
  EXPECT_EQ(DoubleBondCount(*f.built.atoms[n]), 0u);
  for (uint32_t i = 0; i < f.built.atoms.size(); ++i) {
    if (i != n) {
      EXPECT_EQ(DoubleBondCount(*f.built.atoms[i]), 1u) << "atom " << i;
    }
  }
}

TEST(QZFindAromaticRings, FuranOxygenIsUnmarked) {
  Fixture f;
  ASSERT_TRUE(Load("furan", f));
  FindRings(f);
  ExpectRingAromatic(f, true);
  EXPECT_NE(f.MarkOf(FirstOf(f, 8)), Marked);
}

// N-H code 6, the carbon with the terminal oxygen code 2: E = 7, mended by making C=O.
TEST(QZFindAromaticRings, FourPyridoneGetsItsCarbonyl) {
  Fixture f;
  ASSERT_TRUE(Load("4-pyridone", f));
  const uint32_t o = FirstOf(f, 8);
  FindRings(f);
  ExpectRingAromatic(f, true);
  const QZAtomBase* oxygen = f.built.atoms[o];
  QZSystem::QZIterHandle<QZBondBase> carbonyl(oxygen->GetBonds());
  EXPECT_EQ(carbonyl->GetOrder(), 2u);
  EXPECT_EQ(f.built.atoms[FirstOf(f, 7)]->GetFormalCharge(), 0);
}

// The same ring with 1.22-angstrom C-O bonds is a quinone; at 1.36 angstroms a hydroquinone.
TEST(QZFindAromaticRings, QuinoneAgainstHydroquinone) {
  struct Row {
    std::string name;
    bool aromatic;
    uint32_t carbonylOrder;
  };
  for (const Row& row : {Row{"p-benzoquinone", false, 2}, Row{"hydroquinone", true, 1}}) {
    SCOPED_TRACE(row.name);
    Fixture f;
    ASSERT_TRUE(Load(row.name, f));
    FindRings(f);
    ExpectRingAromatic(f, row.aromatic);
    for (const QZAtomBase* atom : f.built.atoms) {
      if (atom->GetAtomicNum() != 8) continue;
      QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds());
      EXPECT_EQ(bond->GetOrder(), row.carbonylOrder);
    }
    // Either way each ring carbon ends with one double bond and the C-O bonds keep their order.
    RunBondPasses(f);
    for (const QZAtomBase* atom : f.built.atoms) {
      if (atom->GetAtomicNum() == 6) {
        EXPECT_EQ(DoubleBondCount(*atom), 1u);
      } else {
        QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds());
        EXPECT_EQ(bond->GetOrder(), row.carbonylOrder);
      }
    }
  }
}

// The element step has already made the ring carbonyl C=O (code 3); both bare nitrogens (code 5)
// get a hydrogen through the five-ring pattern 5, 3, 5, 1, 1.
TEST(QZFindAromaticRings, ImidazoloneNitrogensGetHydrogens) {
  Fixture f;
  ASSERT_TRUE(Load("imidazol-2-one", f));
  const uint32_t o = FirstOf(f, 8);
  QZSystem::QZIterHandle<QZBondBase> carbonyl(f.built.atoms[o]->GetBonds());
  carbonyl->SetOrder(2);
  f.marks[carbonyl->GetBgn()->GetIdx()] = 0;
  f.marks[carbonyl->GetEnd()->GetIdx()] = 0;
  FindRings(f);
  ExpectRingAromatic(f, true);
  for (const QZAtomBase* atom : f.built.atoms) {
    if (atom->GetAtomicNum() != 7) continue;
    EXPECT_EQ(atom->GetImplicitHCount(), 1u);
    EXPECT_NE(f.MarkOf(atom->GetIdx()), Marked);
  }
}

// The linear carbon and the terminal nitrogen stay marked; the final pass makes the 1.16-angstrom
// bond triple.
TEST(QZFinalBondOrderPass, NitrileBecomesTriple) {
  Fixture f;
  ASSERT_TRUE(Load("propionitrile", f));
  const uint32_t n = FirstOf(f, 7);
  ASSERT_EQ(f.classes[n], Class::Terminal);
  RunBondPasses(f);
  QZSystem::QZIterHandle<QZBondBase> nitrile(f.built.atoms[n]->GetBonds());
  EXPECT_EQ(nitrile->GetOrder(), 3u);
  EXPECT_NE(f.MarkOf(n), Marked);
}

struct PiCodeRow {
  std::string name;
  uint32_t element;
  int charge;
  uint32_t hydrogens;
  uint32_t substituent;  // element of an atom bonded outside the ring, 0 for none
  uint32_t substituentOrder;
  int code;
};

// Atom 0 of a ring of five CH carbons joined by single bonds, with one substituent.
TEST(QZRingAtomPiCode, CodesByElementAndBonds) {
  const std::vector<PiCodeRow> rows = {
      {"CH", 6, 0, 1, 0, 0, 1},
      {"C with H atom", 6, 0, 0, 1, 1, 1},
      {"C=O exocyclic", 6, 0, 0, 8, 2, 3},
      {"C-O terminal", 6, 0, 0, 8, 1, 2},
      {"C-CH3", 6, 0, 0, 6, 1, 8},
      {"C=C exocyclic", 6, 0, 0, 6, 2, 1},
      {"C cation", 6, 1, 1, 0, 0, -1},
      {"CH2", 6, 0, 2, 0, 0, -1},
      {"C triple", 6, 0, 0, 6, 3, -1},
      {"bare N", 7, 0, 0, 0, 0, 5},
      {"NH", 7, 0, 1, 0, 0, 6},
      {"N+ H", 7, 1, 1, 0, 0, 4},
      {"N-", 7, -1, 0, 0, 0, -1},
      {"N-O terminal", 7, 0, 0, 8, 1, 7},
      {"N=O exocyclic", 7, 0, 0, 8, 2, 10},
      {"N=C exocyclic", 7, 0, 0, 6, 2, 4},
      {"O", 8, 0, 0, 0, 0, 0},
      {"S", 16, 0, 0, 0, 0, 0},
      {"Te", 52, 0, 0, 0, 0, 0},
      {"O with substituent", 8, 0, 0, 6, 1, -1},
      {"P", 15, 0, 0, 0, 0, -1},
  };
  for (const PiCodeRow& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    std::vector<QZTest::BondSpec> bonds = {{0, 1, 1}, {1, 2, 1}, {2, 3, 1},
                                           {3, 4, 1}, {4, 5, 1}, {5, 0, 1}};
    std::vector<uint32_t> elements = {row.element, 6, 6, 6, 6, 6};
    if (row.substituent) {
      elements.push_back(row.substituent);
      bonds.push_back({0, 6, row.substituentOrder});
    }
    const QZTest::Built built = QZTest::AddGraph(mol, elements, bonds);
    built.atoms[0]->SetFormalCharge(row.charge);
    built.atoms[0]->SetImplicitHCount(row.hydrogens);
    QZChem::QZPerceiveRings(mol);
    EXPECT_EQ(QZChem::QZRingAtomPiCode(*built.atoms[0]), row.code);
    EXPECT_EQ(QZChem::QZFirstNonRingBond(*built.atoms[0]),
              row.substituent ? built.bonds[6] : nullptr);
  }
}

TEST(QZCanBeDoubleBond, LimitsByElementPair) {
  struct Row {
    uint32_t a;
    uint32_t b;
    double squared;
    bool allowed;
  };
  const std::vector<Row> rows = {
      {6, 6, 1.9043, true}, {6, 6, 1.9044, false}, {6, 8, 1.6383, true}, {8, 6, 1.6384, false},
      {6, 16, 2.88, true},  {16, 6, 2.89, false},  {7, 7, 1.7423, true}, {8, 8, 1.6899, true},
      {15, 16, 3.99, true}, {16, 15, 4.0, false},  {6, 7, 1.0, false},   {7, 6, 1.0, false},
      {7, 8, 1.716, true},  {8, 7, 1.7161, false}, {16, 16, 1.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.a) + "-" + std::to_string(row.b) + " " +
                 std::to_string(row.squared));
    QZGraphMolecule mol;
    // Bonded to each other only, so a nitrogen here is a nitroso nitrogen.
    const QZTest::Built built = QZTest::AddGraph(mol, {row.a, row.b}, {{0, 1, 1}});
    EXPECT_EQ(QZChem::QZCanBeDoubleBond(*built.atoms[0], *built.atoms[1], row.squared),
              row.allowed);
  }
}

TEST(QZIsNitrosoNitrogen, ByNeighbours) {
  // 0 N, 1 C (methyl: hydrogen 2), 3 O; 4 N with 5 C that also bears 6 N; 7 N with three carbons.
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(mol, {7, 6, 1, 8, 7, 6, 7, 7, 6, 6, 6},
                                               {{0, 1, 1},
                                                {1, 2, 1},
                                                {0, 3, 1},
                                                {4, 5, 1},
                                                {5, 6, 1},
                                                {4, 3, 1},
                                                {7, 8, 1},
                                                {7, 9, 1},
                                                {7, 10, 1}});
  EXPECT_TRUE(QZChem::QZIsNitrosoNitrogen(*built.atoms[0]));
  EXPECT_TRUE(QZChem::QZIsNitrosoNitrogen(*built.atoms[6]));  // one neighbour
  EXPECT_FALSE(QZChem::QZIsNitrosoNitrogen(*built.atoms[4]));
  EXPECT_FALSE(QZChem::QZIsNitrosoNitrogen(*built.atoms[7]));
}

}  // namespace

}  // namespace qzaromaticrings_test
