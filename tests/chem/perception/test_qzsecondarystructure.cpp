// Secondary structure: the packed residue code, the assignment steps on hand-made hydrogen-bond
// lists, and whole perception on ideal backbones.
#include "chem/perception/qzsecondarystructure.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <cmath>      // for std::cos, std::sin
#include <cstdint>    // for uint32_t
#include <memory>     // for std::unique_ptr
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                              // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                               // for QZChem::QZPerceived
#include "chem/perception/qzbackbonehbonds.h"                   // for QZChem::QZBackboneHBondEnergy
#include "chem/perception/qzbackbonepredicates.h"               // for QZChem::QZIsCAlpha
#include "chem/perception/qzsecondarystructureassign.h"         // for QZChem::QZAssignSheets
#include "chem/perception/residue/qzresidue.h"                  // for QZChem::QZGetAtomResidue
#include "tests/chem/perception/qzsecondarystructuretesting.h"  // for AddBackbone

namespace qzsecondarystructure_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZPackResidueCode;
using QZChem::QZPerceiveSecondaryStructure;
using QZChem::QZResidueStructure;
using QZChem::QZSecondaryStructureWork;
using QZConnectivityTesting::Molecule;
using QZSecondaryStructureTesting::AddBackbone;
using QZSecondaryStructureTesting::Angles;

constexpr uint32_t SecondaryStructureBit = QZChem::QZPerceived::SecondaryStructure;

std::vector<uint32_t> Types(const std::vector<QZResidueStructure>& result) {
  std::vector<uint32_t> types;
  for (const QZResidueStructure& residue : result) types.push_back(residue.type);
  return types;
}

// A work record of count residues with hb[acceptor] = donors.
QZSecondaryStructureWork Work(uint32_t count,
                              const std::vector<std::pair<uint32_t, uint32_t>>& bonds) {
  QZSecondaryStructureWork work;
  work.hb.resize(count);
  for (const auto& bond : bonds) work.hb[bond.first].push_back(bond.second);
  for (std::vector<uint32_t>& donors : work.hb) std::sort(donors.begin(), donors.end());
  work.result.assign(count, QZResidueStructure());
  QZChem::QZFindTurns(work);
  return work;
}

int Packed(const QZResidueStructure& residue) {
  return QZPackResidueCode(residue.type, residue.serial, residue.strand);
}

void FindStrands(QZSecondaryStructureWork& work) {
  QZChem::QZFindBridges(work);
  QZChem::QZFindStrandSegments(work);
  QZChem::QZAssignSheets(work);
}

// C-alpha atoms on an ideal alpha-helix path (radius 2.3 A, 100 degrees and 1.5 A per residue),
// right-handed unless mirrored.
std::vector<QZAtomBase*> HelixCAlphas(QZChem::QZGraphMolecule& mol, uint32_t count, bool mirror) {
  std::vector<QZAtomBase*> atoms;
  for (uint32_t i = 0; i < count; ++i) {
    const double angle = i * 100.0 * 3.14159265358979323846 / 180.0;
    const float xyz[3] = {static_cast<float>(2.3 * std::cos(angle)),
                          static_cast<float>((mirror ? -2.3 : 2.3) * std::sin(angle)),
                          static_cast<float>(1.5 * i)};
    atoms.push_back(mol.NewAtom(6));
    mol.SetCoords(atoms.back(), xyz);
  }
  return atoms;
}

TEST(SecondaryStructure, PackResidueCode) {
  EXPECT_EQ(266, QZPackResidueCode(10, 1, 0));
  EXPECT_EQ(50332256, QZPackResidueCode(96, 2, 3));
  EXPECT_EQ(0x12, QZPackResidueCode(0x112, 0, 0)) << "the type keeps its low byte";
  EXPECT_EQ(0xFFFF00, QZPackResidueCode(0, 0x1FFFF, 0)) << "the serial keeps 16 bits";
}

// 4-turns starting at residues 0 to 5 of 12: one helix from residue 1 to 4 + 5 - 1 = 8, code 10
// with serial 1; mirrored C-alpha atoms make it left-handed (138).
TEST(SecondaryStructure, RunOfFourTurnsMakesOneHelix) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "left-handed" : "right-handed");
    QZChem::QZGraphMolecule mol;
    const std::vector<QZAtomBase*> calphas = HelixCAlphas(mol, 12, mirror);
    QZSecondaryStructureWork work = Work(12, {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}});
    QZChem::QZAssignHelices(work, mol, calphas);
    const uint32_t code = mirror ? 138 : 10;
    const std::vector<uint32_t> expected = {0,    code, code, code, code, code,
                                            code, code, code, 0,    0,    0};
    EXPECT_EQ(expected, Types(work.result));
    EXPECT_EQ(1u, work.result[1].serial);
    EXPECT_EQ(1u, work.result[8].serial);
  }
}

// A lone 3-turn labels residues i to i + 3 as turn 17; a 3-turn inside the helix is not a turn.
TEST(SecondaryStructure, TurnsOutsideHelices) {
  QZChem::QZGraphMolecule mol;
  const std::vector<QZAtomBase*> calphas = HelixCAlphas(mol, 16, false);
  QZSecondaryStructureWork work =
      Work(16, {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {3, 6}, {11, 14}});
  QZChem::QZAssignHelices(work, mol, calphas);
  QZChem::QZAssignTurns(work);
  const std::vector<uint32_t> expected = {0,  10, 10, 10, 10, 10, 10, 10,
                                          10, 0,  0,  17, 17, 17, 17, 0};
  EXPECT_EQ(expected, Types(work.result));
  EXPECT_EQ(1u, work.result[11].serial) << "the first turn";
}

// Antiparallel pairs (1, 13) and (3, 11) bond both ways: bridges at 1-3 and 11-13; the first
// strand is (32, 1, 1), its partner (96, 1, 2).
TEST(SecondaryStructure, AntiparallelStrandsFormOneSheet) {
  QZSecondaryStructureWork work = Work(16, {{1, 13}, {13, 1}, {3, 11}, {11, 3}});
  FindStrands(work);
  ASSERT_EQ(2u, work.segments.size());
  EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), work.segments[0]);
  EXPECT_EQ((std::vector<uint32_t>{11, 12, 13}), work.segments[1]);
  for (uint32_t i : {1u, 2u, 3u}) EXPECT_EQ(QZPackResidueCode(32, 1, 1), Packed(work.result[i]));
  for (uint32_t i : {11u, 12u, 13u}) EXPECT_EQ(QZPackResidueCode(96, 1, 2), Packed(work.result[i]));
  EXPECT_EQ(0u, work.result[0].type);
  EXPECT_EQ(0u, work.result[7].type);
}

// Parallel ladder: C=O(1) to N-H(11) to C=O... N-H(3), and C=O(3) to N-H(13) to N-H(5): bridges
// at 2-4 and 11-13; the partner strand is (32, 1, 2).
TEST(SecondaryStructure, ParallelStrandsFormOneSheet) {
  QZSecondaryStructureWork work = Work(16, {{1, 11}, {11, 3}, {3, 13}, {13, 5}});
  FindStrands(work);
  ASSERT_EQ(2u, work.segments.size());
  EXPECT_EQ((std::vector<uint32_t>{2, 3, 4}), work.segments[0]);
  EXPECT_EQ((std::vector<uint32_t>{11, 12, 13}), work.segments[1]);
  for (uint32_t i : {2u, 3u, 4u}) {
    EXPECT_EQ(QZPackResidueCode(32, 1, 1), Packed(work.result[i]));
  }
  for (uint32_t i : {11u, 12u, 13u}) {
    EXPECT_EQ(QZPackResidueCode(32, 1, 2), Packed(work.result[i]));
  }
}

TEST(SecondaryStructure, HydrogenBondEnergy) {
  const float c[3] = {0, 0, 0}, o[3] = {0, 1.23f, 0};
  // A linear C=O...H-N at 1.9 A: about -3 kcal/mol.
  const float n[3] = {0, 4.14f, 0}, h[3] = {0, 3.13f, 0};
  const double energy = QZChem::QZBackboneHBondEnergy(c, o, n, h);
  const double expected = 27.888 * (1 / 3.13 + 1 / 2.91 - 1 / 1.90 - 1 / 4.14);
  EXPECT_NEAR(expected, energy, 1e-5);
  EXPECT_LT(energy, QZChem::QZHBondEnergyCutoff);
  const float farH[3] = {0, 4.74f, 0}, farN[3] = {0, 5.75f, 0};
  EXPECT_EQ(0.0, QZChem::QZBackboneHBondEnergy(c, o, farN, farH)) << "O-H above 3.5 A";
  EXPECT_EQ(0.0, QZChem::QZBackboneHBondEnergy(c, o, n, n)) << "hydrogen left at its nitrogen";
}

std::vector<int> StoredValues(const Molecule& molecule) {
  std::vector<int> values;
  for (const QZAtomBase* atom : molecule.atoms) {
    if (QZChem::QZIsCAlpha()(*atom))
      values.push_back(QZChem::QZGetAtomResidue(*atom).SecondaryStructure);
  }
  return values;
}

// An ideal alpha helix of 10 residues (phi -57, psi -47): 4-turns at residues 0 to 5 give helix
// code 10, serial 1, on residues 1 to 8, stored on every atom of each residue.
TEST(SecondaryStructure, IdealAlphaHelix) {
  Molecule molecule;
  AddBackbone(molecule, std::vector<Angles>(10, {-57.0, -47.0}));
  ASSERT_TRUE(QZPerceiveSecondaryStructure(molecule.mol, false));
  EXPECT_TRUE(molecule.mol.HasPerceived(SecondaryStructureBit));
  const int helix = QZPackResidueCode(10, 1, 0);
  EXPECT_EQ((std::vector<int>{0, helix, helix, helix, helix, helix, helix, helix, helix, 0}),
            StoredValues(molecule));
  for (const QZAtomBase* atom : molecule.atoms) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*atom);
    const bool inHelix = residue.ResidueNumber >= 2 && residue.ResidueNumber <= 9;
    EXPECT_EQ(inHelix ? helix : 0, residue.SecondaryStructure) << atom->GetName();
  }
  EXPECT_EQ(molecule.atoms.size(), molecule.mol.NumAtoms()) << "hydrogens go to the copy only";
}

// An extended chain has no hydrogen bond: false, nothing stored, no bit.
TEST(SecondaryStructure, NoHydrogenBondLeavesTheMoleculeUnchanged) {
  Molecule molecule;
  AddBackbone(molecule, std::vector<Angles>(8, {-120.0, 120.0}));
  QZChem::QZResidue marked = QZChem::QZGetAtomResidue(*molecule.atoms[1]);
  marked.SecondaryStructure = 7;
  QZChem::QZSetAtomResidue(*molecule.atoms[1], marked);
  EXPECT_FALSE(QZPerceiveSecondaryStructure(molecule.mol, true));
  EXPECT_FALSE(molecule.mol.HasPerceived(SecondaryStructureBit));
  EXPECT_EQ(7, QZChem::QZGetAtomResidue(*molecule.atoms[1]).SecondaryStructure);
}

// A C-alpha is a carbon with a residue record named " CA "; calcium of the same name is not.
TEST(SecondaryStructure, BackbonePredicates) {
  Molecule molecule;
  const QZChem::QZResidue residue = QZConnectivityTesting::Residue("ALA", 1);
  const QZChem::QZResidue calcium = QZConnectivityTesting::Residue(" CA", 2);
  const QZAtomBase* calpha = molecule.Add(6, 0, 0, 0, " CA ", residue);
  const QZAtomBase* bare = molecule.Add(6, 2, 0, 0, " CA ");
  const QZAtomBase* ion = molecule.Add(20, 4, 0, 0, "CA  ", calcium);
  const QZAtomBase* beta = molecule.Add(6, 6, 0, 0, " CB ", residue);
  const QZAtomBase* oxygen = molecule.Add(8, 8, 0, 0, " O  ", residue);
  const std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> isCAlpha(
      QZChem::QZIsCAlpha().CreateCopy());
  EXPECT_TRUE((*isCAlpha)(*calpha));
  EXPECT_FALSE((*isCAlpha)(*bare)) << "no residue record";
  EXPECT_FALSE((*isCAlpha)(*ion));
  EXPECT_FALSE((*isCAlpha)(*beta));
  EXPECT_TRUE(QZChem::QZIsOxygen()(*oxygen));
  EXPECT_FALSE(QZChem::QZIsOxygen()(*calpha));
}

TEST(SecondaryStructure, MoleculeWithoutCAlphas) {
  Molecule molecule;
  molecule.Add(6, 0, 0, 0, " CA ");  // no residue record
  EXPECT_FALSE(QZPerceiveSecondaryStructure(molecule.mol, false));
}

// A second call without force returns at once, even after the stored values were changed; with
// force the perception runs again.
TEST(SecondaryStructure, SecondCallWithoutForceReturnsAtOnce) {
  Molecule molecule;
  const std::vector<QZAtomBase*> calphas =
      AddBackbone(molecule, std::vector<Angles>(10, {-57.0, -47.0}));
  ASSERT_TRUE(QZPerceiveSecondaryStructure(molecule.mol, false));
  QZChem::QZResidue changed = QZChem::QZGetAtomResidue(*calphas[3]);
  changed.SecondaryStructure = 0;
  QZChem::QZSetAtomResidue(*calphas[3], changed);
  EXPECT_TRUE(QZPerceiveSecondaryStructure(molecule.mol, false));
  EXPECT_EQ(0, QZChem::QZGetAtomResidue(*calphas[3]).SecondaryStructure);
  EXPECT_TRUE(QZPerceiveSecondaryStructure(molecule.mol, true));
  EXPECT_EQ(QZPackResidueCode(10, 1, 0), QZChem::QZGetAtomResidue(*calphas[3]).SecondaryStructure);
}

}  // namespace

}  // namespace qzsecondarystructure_test
