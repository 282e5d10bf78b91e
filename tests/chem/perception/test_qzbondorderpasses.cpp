// The bond passes on hand-placed atoms: which pairs each pass joins by distance and class, and that
// an assignment unmarks both atoms.
#include <gtest/gtest.h>

#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorderpasses.h"  // for QZChem::QZAssignExocyclicDoubleBonds, ...
#include "chem/perception/qzgeometryclass.h"    // for QZChem::QZGeometryClass
#include "tests/chem/model/qzmolbuilding.h"     // for QZTest::AddGraph, QZTest::Built
#include "tests/chem/model/qzmoltesting.h"      // for QZMolTesting::SetXyz

namespace qzbondorderpasses_test {

namespace {

using QZChem::QZGraphMolecule;
namespace Class = QZChem::QZGeometryClass;

// A flat ring of six carbons (atoms 0-5, bonds 0-5) with atom 6 bonded to atom 0 (bond 6) at the
// given distance along x, every atom marked, ring atoms trigonal and atom 6 of the given class.
struct Substituted {
  QZGraphMolecule mol;
  QZTest::Built built;
  std::vector<uint8_t> classes;
  std::vector<uint8_t> marks;

  Substituted(uint32_t element, float distance, uint8_t substituentClass) {
    built = QZTest::AddGraph(
        mol, {6, 6, 6, 6, 6, 6, element},
        {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 0, 1}, {0, 6, 1}});
    const float ring[6][2] = {{0, 0},     {-0.7f, 1.2f},  {-2.1f, 1.2f},
                              {-2.8f, 0}, {-2.1f, -1.2f}, {-0.7f, -1.2f}};
    for (int i = 0; i < 6; ++i)
      QZMolTesting::SetXyz(mol, built.atoms[i], ring[i][0], ring[i][1], 0);
    QZMolTesting::SetXyz(mol, built.atoms[6], distance, 0, 0);
    QZChem::QZPerceiveRings(mol);
    classes.assign(7, Class::Trigonal);
    classes[6] = substituentClass;
    marks.assign(7, 1);
  }
};

TEST(QZAssignExocyclicDoubleBonds, ByElementAndDistance) {
  struct Row {
    std::string name;
    uint32_t element;
    float distance;
    uint8_t substituentClass;
    bool isDouble;
  };
  const std::vector<Row> rows = {
      {"short C-O", 8, 1.22f, Class::Terminal, true},
      {"long C-O", 8, 1.36f, Class::Terminal, false},
      {"C-N is never double", 7, 1.20f, Class::Terminal, false},
      {"short C-C to a trigonal atom", 6, 1.34f, Class::Trigonal, true},
      {"short C-C to a linear atom", 6, 1.34f, Class::Linear, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Substituted s(row.element, row.distance, row.substituentClass);
    QZChem::QZAssignExocyclicDoubleBonds(s.mol, s.classes.data(), s.marks.data());
    EXPECT_EQ(s.built.bonds[6]->GetOrder(), row.isDouble ? 2u : 1u);
    EXPECT_EQ(s.marks[0], row.isDouble ? 0 : 1);
    EXPECT_EQ(s.marks[6], row.isDouble ? 0 : 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.built.bonds[i]->GetOrder(), 1u);
  }
}

TEST(QZAssignExocyclicDoubleBonds, AromaticRingAtomIsLeftAlone) {
  Substituted s(8, 1.22f, Class::Terminal);
  s.built.atoms[0]->SetAromatic(true);
  QZChem::QZAssignExocyclicDoubleBonds(s.mol, s.classes.data(), s.marks.data());
  EXPECT_EQ(s.built.bonds[6]->GetOrder(), 1u);
}

TEST(QZDoubleBondToTerminalPartner, OnlyMarkedTerminalAtomsOfTheElement) {
  Substituted s(16, 1.65f, Class::Terminal);
  EXPECT_FALSE(QZChem::QZDoubleBondToTerminalPartner(s.mol, *s.built.atoms[0], s.classes.data(),
                                                     s.marks.data(), 8));
  EXPECT_TRUE(QZChem::QZDoubleBondToTerminalPartner(s.mol, *s.built.atoms[0], s.classes.data(),
                                                    s.marks.data(), 16));
  EXPECT_EQ(s.built.bonds[6]->GetOrder(), 2u);
  EXPECT_EQ(s.marks[6], 0);
  EXPECT_EQ(s.marks[0], 1) << "the caller unmarks the atom itself";
}

// A seven-membered ring of a nitrogen (atom 0) and six carbons, every atom marked and trigonal,
// not aromatic. With a substituent the nitrogen is settled and the six carbons pair up along the
// chain; without one the seven atoms cannot all get a double bond.
TEST(QZKekulizeMarkedRingBonds, RingNitrogenWithThreeNeighboursIsSettled) {
  for (bool substituted : {true, false}) {
    SCOPED_TRACE(substituted);
    QZGraphMolecule mol;
    std::vector<QZTest::BondSpec> bonds;
    for (uint32_t i = 0; i < 7; ++i) bonds.push_back({i, (i + 1) % 7, 1});
    std::vector<uint32_t> elements = {7, 6, 6, 6, 6, 6, 6};
    if (substituted) {
      elements.push_back(6);
      bonds.push_back({0, 7, 1});
    }
    const QZTest::Built built = QZTest::AddGraph(mol, elements, bonds);
    QZChem::QZPerceiveRings(mol);
    std::vector<uint8_t> classes(elements.size(), Class::Trigonal);
    std::vector<uint8_t> marks(elements.size(), 1);
    if (substituted) {
      classes[7] = Class::Tetrahedral;
      marks[7] = 0;
    }
    EXPECT_EQ(QZChem::QZKekulizeMarkedRingBonds(mol, classes.data(), marks.data()), substituted);
    if (substituted) {
      const std::vector<uint32_t> orders = {1, 2, 1, 2, 1, 2, 1};
      for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(built.bonds[i]->GetOrder(), orders[i]);
      EXPECT_EQ(marks[0], 1) << "a settled atom keeps its mark";
    }
    for (uint32_t i = 1; i < 7; ++i) EXPECT_EQ(marks[i], 0);
  }
}

// Two carbons, both marked, at squared distance between the two triple limits, by class.
TEST(QZFinalBondOrderPass, CarbonPairsByClass) {
  struct Row {
    std::string name;
    uint8_t classA;
    uint8_t classB;
    float distance;
    uint32_t order;
  };
  const std::vector<Row> rows = {
      {"both linear at 1.40", Class::Linear, Class::Linear, 1.40f, 3},
      {"linear and terminal at 1.40", Class::Linear, Class::Terminal, 1.40f, 1},
      {"both terminal at 1.20: double, then triple", Class::Terminal, Class::Terminal, 1.20f, 3},
      {"both trigonal at 1.34", Class::Trigonal, Class::Trigonal, 1.34f, 2},
      {"both trigonal at 1.40", Class::Trigonal, Class::Trigonal, 1.40f, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    const QZTest::Built built = QZTest::AddGraph(mol, {6, 6}, {{0, 1, 1}});
    QZMolTesting::SetXyz(mol, built.atoms[1], row.distance, 0, 0);
    std::vector<uint8_t> classes = {row.classA, row.classB};
    std::vector<uint8_t> marks = {1, 1};
    QZChem::QZFinalBondOrderPass(mol, classes.data(), marks.data());
    EXPECT_EQ(built.bonds[0]->GetOrder(), row.order);
    EXPECT_EQ(marks[0], row.order == 1 ? 1 : 0);
  }
}

}  // namespace

}  // namespace qzbondorderpasses_test
