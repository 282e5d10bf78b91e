// Canonical ranking without stereo: symmetry classes against RDKit, the atom invariant (isotopes,
// hydrogens, reaction roles, R-group map indices), ring signatures, reordering, and invariance of
// the canonical order under shuffled atom and bond order.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesflavor.h"             // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestraversal.h"          // for QZChem::QZSmilesTraversal, ...
#include "tests/chem/smiles/qzsmilesranktesting.h"  // for QZSmilesRankTesting::FromSmiles, ...
#include "tests/chem/smiles/qzsmilestesting.h"      // for QZSmilesTesting::Atoms

namespace qzsmilesrank_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
namespace QZOFlavor = QZChem::QZOFlavor;
using QZChem::QZSmilesTraversal;
using QZSmilesRankTesting::FromSmiles;
using QZSmilesTesting::Atoms;

using RankCall = void (QZSmilesTraversal::*)();

// Class index of every atom, in creation order, after one of the ranking calls.
std::vector<int32_t> Classes(const QZMolBase& mol, RankCall rank, uint32_t flavor = 0) {
  QZSmilesTraversal traversal(mol);
  traversal.flavor = flavor;
  traversal.InitAtomCounts();
  for (QZAtomBase* atom : Atoms(mol)) traversal.order.push_back(atom);
  (traversal.*rank)();
  std::vector<int32_t> classes;
  for (QZAtomBase* atom : Atoms(mol)) classes.push_back(traversal.atoms[atom->GetIdx()].classIndex);
  return classes;
}

// Two labelings describe the same partition when every pair of atoms is together in both or in
// neither.
template <class A, class B>
void ExpectSamePartition(const std::vector<A>& ours, const std::vector<B>& expected) {
  ASSERT_EQ(ours.size(), expected.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    for (size_t j = i + 1; j < ours.size(); ++j) {
      EXPECT_EQ(ours[i] == ours[j], expected[i] == expected[j]) << "atoms " << i << " and " << j;
    }
  }
}

// Expected classes from RDKit 2022.09 (Debian python3-rdkit):
//   list(Chem.CanonicalRankAtoms(Chem.MolFromSmiles(smiles), breakTies=False))
struct SymmetryRow {
  const char* smiles;
  std::vector<int> rdkitRanks;
};

const std::vector<SymmetryRow> kSymmetryRows = {
    {"CC(C)C(=O)O", {0, 5, 0, 4, 2, 3}}, {"c1ccc2ccccc2c1", {0, 0, 4, 8, 4, 0, 0, 4, 8, 4}},
    {"OCC(O)CO", {0, 3, 5, 2, 3, 0}},    {"C1CC2CCC1CC2", {0, 0, 6, 0, 0, 6, 0, 0}},
    {"CC(C)(C)C", {0, 4, 0, 0, 0}},      {"C1CCC2(CC1)CCCC2", {0, 1, 5, 9, 5, 1, 7, 3, 3, 7}},
    {"[2H]CC([2H])C", {0, 3, 4, 1, 2}},
};

TEST(SmilesRankSymmetry, ClassesMatchRDKit) {
  for (const SymmetryRow& row : kSymmetryRows) {
    SCOPED_TRACE(row.smiles);
    auto mol = FromSmiles(row.smiles);
    ExpectSamePartition(Classes(*mol, &QZSmilesTraversal::RankAtomsForSymmetry), row.rdkitRanks);
  }
}

// The coarse invariant counts every non-aromatic bond alike and ignores hydrogens, so the two
// carboxyl oxygens fall into one class there and not under the full invariant.
TEST(SmilesRankSymmetry, RefineRanksIsCoarser) {
  auto mol = FromSmiles("CC(C)C(=O)O");
  const std::vector<int32_t> full = Classes(*mol, &QZSmilesTraversal::RankAtomsForSymmetry);
  const std::vector<int32_t> coarse = Classes(*mol, &QZSmilesTraversal::RefineRanks);
  EXPECT_NE(full[4], full[5]);
  EXPECT_EQ(coarse[4], coarse[5]);
  EXPECT_EQ(coarse[0], coarse[2]);
  for (size_t i = 0; i < full.size(); ++i) {
    for (size_t j = 0; j < full.size(); ++j) {
      if (full[i] == full[j]) {
        EXPECT_EQ(coarse[i], coarse[j]);
      }
    }
  }
}

// Benzene is one class of six; neopentane a centre and one class of four methyls, ranked first
// (lower traversal degree).
TEST(SmilesRankSymmetry, BenzeneAndNeopentane) {
  auto benzene = FromSmiles("c1ccccc1");
  QZSmilesTraversal ring(*benzene);
  ring.InitAtomCounts();
  ring.order = Atoms(*benzene);
  ring.RankAtoms();
  EXPECT_EQ(ring.atoms[ring.order[0]->GetIdx()].classSize, 6u);
  for (QZAtomBase* atom : ring.order) EXPECT_EQ(ring.atoms[atom->GetIdx()].classIndex, 0);

  auto neopentane = FromSmiles("CC(C)(C)C");
  EXPECT_EQ(Classes(*neopentane, &QZSmilesTraversal::RankAtoms),
            (std::vector<int32_t>{0, 4, 0, 0, 0}));
}

TEST(SmilesRankInvariant, IsotopeSplitsOnlyWhenAsked) {
  auto mol = FromSmiles("[13CH3]CC");
  const std::vector<int32_t> plain = Classes(*mol, &QZSmilesTraversal::RankAtoms);
  EXPECT_EQ(plain[0], plain[2]);
  const std::vector<int32_t> isotopes = Classes(*mol, &QZSmilesTraversal::RankAtomsForSymmetry);
  EXPECT_LT(isotopes[2], isotopes[0]);  // no isotope before 13
}

// Through the writer's order: with WriteIsotopes the labelled methyl ranks after the plain one in
// both input orders; without it the tie is broken by input order.
TEST(SmilesRankInvariant, WriterComparesIsotopesOnlyWithWriteIsotopes) {
  struct Row {
    const char* smiles;
    size_t labelled;  // creation index of the 13C atom
  };
  for (const Row& row : {Row{"[13CH3]CC", 0}, Row{"CC[13CH3]", 2}}) {
    SCOPED_TRACE(row.smiles);
    auto mol = FromSmiles(row.smiles);
    QZAtomBase* labelled = Atoms(*mol)[row.labelled];
    const auto with = QZSmilesRankTesting::CanonicalOrder(
        *mol, QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes);
    EXPECT_EQ(with[1], labelled);
    const auto without =
        QZSmilesRankTesting::CanonicalOrder(*mol, QZOFlavor::SMILES::CanonicalOrder);
    EXPECT_EQ(without[row.labelled == 0 ? 0 : 1], labelled);
  }
}

// Methane and a methyl radical differ only in hydrogens: more hydrogens rank first.
TEST(SmilesRankInvariant, MoreHydrogensFirst) {
  for (const char* smiles : {"C.[CH3]", "[CH3].C"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    const std::vector<int32_t> classes = Classes(*mol, &QZSmilesTraversal::RankAtoms);
    const size_t methane = smiles[0] == 'C' ? 0 : 1;
    EXPECT_EQ(classes[methane], 0);
    EXPECT_EQ(classes[1 - methane], 1);
  }
}

// Roles 0..5 on six identical carbons: none, reactant, agent, catalyst, then products; role 5
// ranks as a product. Without the reaction flag roles are not compared.
TEST(SmilesRankInvariant, ReactionRolesRankByTheirSection) {
  auto mol = FromSmiles("C.C.C.C.C.C");
  std::vector<QZAtomBase*> atoms = Atoms(*mol);
  for (uint32_t role = 0; role < atoms.size(); ++role) atoms[role]->SetRxnRole(role);
  EXPECT_EQ(Classes(*mol, &QZSmilesTraversal::RankAtoms), (std::vector<int32_t>(6, 0)));
  mol->SetRxn(true);
  EXPECT_EQ(Classes(*mol, &QZSmilesTraversal::RankAtoms), (std::vector<int32_t>{0, 1, 2, 4, 3, 4}));
  for (uint32_t role = 0; role < 6; ++role) {
    SCOPED_TRACE(role);
    EXPECT_EQ(QZChem::QZSmilesRxnRoleRank(role), (std::vector<int32_t>{0, 1, 2, 4, 3, 4})[role]);
  }
}

// R-group atoms (atomic number 0) are told apart by map index under flavour 0 and with
// WriteRGroupLabels, not under other flavours.
TEST(SmilesRankInvariant, RGroupMapIndex) {
  auto mol = FromSmiles("[*:2]C.[*:1]C");
  struct Row {
    uint32_t flavor;
    bool split;
  };
  for (const Row& row : {Row{0, true}, Row{QZOFlavor::SMILES::WriteRGroupLabels, true},
                         Row{QZOFlavor::SMILES::WriteAtomMaps, false}}) {
    SCOPED_TRACE(row.flavor);
    const std::vector<int32_t> classes = Classes(*mol, &QZSmilesTraversal::RankAtoms, row.flavor);
    if (row.split) {
      EXPECT_LT(classes[2], classes[0]);
    } else {
      EXPECT_EQ(classes[2], classes[0]);
    }
  }
}

// Every ring CH2 has two ring CH2 neighbours, so only the ring signature separates ring sizes:
// the shorter signature (smaller ring) first.
TEST(SmilesRankRing, SignatureSeparatesRingSizes) {
  struct Row {
    const char* smiles;
    size_t smallRing;  // atoms 0 .. smallRing-1 form the smaller ring
  };
  for (const Row& row :
       {Row{"C1CCC1.C1CCCCC1", 4}, Row{"C1CCCC1.C1CCCCCC1", 5}, Row{"C1CC1.C1CCC1", 3}}) {
    SCOPED_TRACE(row.smiles);
    auto mol = FromSmiles(row.smiles);
    const std::vector<int32_t> classes = Classes(*mol, &QZSmilesTraversal::RankAtoms);
    for (size_t k = 0; k < classes.size(); ++k) {
      EXPECT_EQ(classes[k], k < row.smallRing ? 0 : static_cast<int32_t>(row.smallRing));
    }
  }
}

// Atoms of a three-membered ring have two-entry signatures, kept in the record itself; equal
// lengths below three compare equal, so two cyclopropanes stay one class.
TEST(SmilesRankRing, ShortSignaturesOfEqualLengthTie) {
  auto mol = FromSmiles("C1CC1.C1CC1");
  EXPECT_EQ(Classes(*mol, &QZSmilesTraversal::RankAtoms), (std::vector<int32_t>(6, 0)));
}

TEST(SmilesReorder, OneAtomIsLeftAlone) {
  auto mol = FromSmiles("[NH4+]");
  QZAtomBase* atom = Atoms(*mol)[0];
  EXPECT_TRUE(QZChem::QZReorderAtomsSmilesOrder(*mol));
  ASSERT_EQ(Atoms(*mol).size(), 1u);
  EXPECT_EQ(Atoms(*mol)[0], atom);
  EXPECT_EQ(atom->GetFormalCharge(), 1);
}

TEST(SmilesReorder, PutsAtomsInRankOrder) {
  auto mol = FromSmiles("OCC");
  ASSERT_TRUE(QZChem::QZReorderAtomsSmilesOrder(*mol));
  std::vector<uint32_t> elements;
  for (QZAtomBase* atom : Atoms(*mol)) elements.push_back(atom->GetAtomicNum());
  EXPECT_EQ(elements, (std::vector<uint32_t>{6, 6, 8}));
  EXPECT_EQ(Atoms(*mol)[0]->GetImplicitHCount(), 3u);  // the methyl: degree 1 before degree 2
}

// Molecules chosen for symmetry (rings, spiro, bridged, fused), charges, isotopes and R groups.
const char* const kInvarianceSmiles[] = {
    "CCO",
    "c1ccccc1",
    "CC(C)(C)C",
    "c1ccc2ccccc2c1",
    "C1CC2CCC1CC2",
    "C1CCC2(CC1)CCCC2",
    "OC(=O)c1ccc(cc1)C(=O)O",
    "C[N+](C)(C)C.[Cl-]",
    "[13CH3]C(C)C[2H]",
    "[*:1]CC[*:2]",
    "c1ccc(cc1)-c1ccccc1",
    "C12C3C4C1C5C2C3C45",
    "CN1C=NC2=C1C(=O)N(C(=O)N2C)C",
    "O=C1CCCCC1.O=C1CCCCC1",
};

// The reordered molecule is the same whatever order its atoms and bonds were created in; its
// ranking does not compare isotopes, so neither does the form.
TEST(SmilesRankInvariance, ReorderIsCanonicalUnderShuffledCopies) {
  std::mt19937 random(17);
  for (const char* smiles : kInvarianceSmiles) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    ASSERT_TRUE(QZChem::QZReorderAtomsSmilesOrder(*mol));
    const std::string expected = QZSmilesRankTesting::FormInOrder(Atoms(*mol), false, false);
    for (int trial = 0; trial < 20; ++trial) {
      auto copy = QZSmilesRankTesting::ShuffledCopy(*mol, random);
      ASSERT_TRUE(QZChem::QZReorderAtomsSmilesOrder(*copy));
      EXPECT_EQ(QZSmilesRankTesting::FormInOrder(Atoms(*copy), false, false), expected) << trial;
    }
  }
}

// OrderAtoms changes only the molecule's atom sequence; the writer's order array follows the
// molecule, not the sequence it was given in.
TEST(SmilesRankInvariance, OrderArrayIgnoresOrderAtoms) {
  std::mt19937 random(5);
  const uint32_t flavor = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes;
  for (const char* smiles : kInvarianceSmiles) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    const std::string expected =
        QZSmilesRankTesting::FormInOrder(QZSmilesRankTesting::CanonicalOrder(*mol, flavor), false);
    for (int trial = 0; trial < 10; ++trial) {
      std::vector<QZAtomBase*> atoms = Atoms(*mol);
      std::shuffle(atoms.begin(), atoms.end(), random);
      ASSERT_TRUE(mol->OrderAtoms(atoms));
      EXPECT_EQ(QZSmilesRankTesting::FormInOrder(QZSmilesRankTesting::CanonicalOrder(*mol, flavor),
                                                 false),
                expected)
          << trial;
    }
  }
}

}  // namespace

}  // namespace qzsmilesrank_test
