// Aromaticity under the five models: the rings the models agree and disagree on, the
// model datum and perceived flags, the repeated call, the options (replace, ring-size limit,
// iterate) and the invalid model.
#include "chem/perception/qzaromaticity.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::any_of
#include <cstdint>    // for uint64_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                       // for QZChem::QZFixedTag, QZPerceived
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "foundation/qzerrorhandlerimpl.h"              // for QZSystem::QZErrorLevel
#include "tests/chem/model/qzmoltesting.h"              // for QZMolTesting::Atoms, Bonds
#include "tests/chem/perception/qzperceptiontesting.h"  // for QZPerceptionTesting::Ring
#include "tests/foundation/qzerrortesting.h"            // for RecordingHandler, ScopedHandler
#include "tests/foundation/qzstreamtesting.h"           // for CaptureStandardError

namespace qzaromaticity_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZPerceptionTesting::AtomSpec;
using QZPerceptionTesting::Ring;
using QZPerceptionTesting::Structure;

const AtomSpec CH{6, 0, 0, 1};

const Structure Benzene = Ring({CH, CH, CH, CH, CH, CH}, {2, 1, 2, 1, 2, 1});
const Structure Pyridine = Ring({{7}, CH, CH, CH, CH, CH}, {2, 1, 2, 1, 2, 1});
const Structure Pyridinium = Ring({{7, 1, 0, 1}, CH, CH, CH, CH, CH}, {2, 1, 2, 1, 2, 1});
const Structure Pyrrole = Ring({{7, 0, 0, 1}, CH, CH, CH, CH}, {1, 2, 1, 2, 1});
const Structure Furan = Ring({{8}, CH, CH, CH, CH}, {1, 2, 1, 2, 1});
const Structure Thiophene = Ring({{16}, CH, CH, CH, CH}, {1, 2, 1, 2, 1});
const Structure Tellurophene = Ring({{52}, CH, CH, CH, CH}, {1, 2, 1, 2, 1});
const Structure CyclopentadienylAnion = Ring({{6, -1, 0, 1}, CH, CH, CH, CH}, {1, 2, 1, 2, 1});
const Structure Tropylium = Ring({{6, 1, 0, 1}, CH, CH, CH, CH, CH, CH}, {1, 2, 1, 2, 1, 2, 1});
const Structure Cyclobutadiene = Ring({CH, CH, CH, CH}, {2, 1, 2, 1});
const Structure Cyclooctatetraene = Ring({CH, CH, CH, CH, CH, CH, CH, CH},
                                         {2, 1, 2, 1, 2, 1, 2, 1});
// The carbonyl carbon gives no electron where it may take part, so the ring has six.
Structure Pyridone() {
  Structure ring = Ring({{7, 0, 0, 1}, {6}, CH, CH, CH, CH}, {1, 1, 2, 1, 2, 1});
  ring.atoms.push_back({8});
  ring.bonds.push_back({1, 6, 2});
  return ring;
}
// The Kekule form RDKit writes for azulene: the ten-atom perimeter is aromatic, the 5- and
// 7-rings alone are not, so the fusion bond (last) is not aromatic either.
const Structure Azulene{{CH, CH, CH, {6}, CH, CH, CH, {6}, CH, CH},
                        {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 6, 1},
                         {6, 7, 2}, {7, 8, 1}, {8, 9, 2}, {9, 0, 1}, {7, 3, 1}}};
// A six-ring whose two fusion carbons carry their double bonds into a second ring that is cut by
// two CH2 groups: six electrons on the first search, but the fusion carbons have double bonds that
// stay non-aromatic.
const Structure Quinodimethane{{CH, CH, {6}, CH, {6, 0, 0, 2}, {6, 0, 0, 2}, CH, {6}, CH, CH},
                               {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1},
                                {6, 7, 2}, {7, 8, 1}, {8, 9, 2}, {9, 0, 1}, {7, 2, 1}}};

struct Mol {
  QZChem::QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms;
  explicit Mol(const Structure& structure)
      : atoms(QZPerceptionTesting::AddStructure(mol, structure)) {}
  std::vector<bool> AtomFlags() const {
    std::vector<bool> flags;
    for (const QZAtomBase* atom : QZMolTesting::Atoms(mol)) flags.push_back(atom->IsAromatic());
    return flags;
  }
  std::vector<bool> BondFlags() const {
    std::vector<bool> flags;
    for (const QZBondBase* bond : QZMolTesting::Bonds(mol)) flags.push_back(bond->IsAromatic());
    return flags;
  }
};

// Whether every ring atom and ring bond is aromatic (true) or none is (false); anything between
// fails.
void ExpectRingAromatic(const Mol& m, bool aromatic) {
  for (const QZAtomBase* atom : QZMolTesting::Atoms(m.mol)) {
    EXPECT_EQ(atom->IsAromatic(), aromatic && atom->IsInRing()) << "atom " << atom->GetIdx();
  }
  for (const QZBondBase* bond : QZMolTesting::Bonds(m.mol)) {
    EXPECT_EQ(bond->IsAromatic(), aromatic && bond->IsInRing()) << "bond " << bond->GetIdx();
  }
}

TEST(QZAssignAromaticFlags, RingsUnderEachModel) {
  struct Row {
    const char* name;
    Structure structure;
    bool aromatic[5];  // models 1 to 5
  };
  const Row rows[] = {
      {"benzene", Benzene, {true, true, true, true, true}},
      {"pyridine", Pyridine, {true, true, true, true, true}},
      {"pyridinium", Pyridinium, {true, true, true, true, true}},
      {"pyrrole", Pyrrole, {true, true, false, true, false}},
      {"furan", Furan, {true, true, false, true, false}},
      {"thiophene", Thiophene, {true, true, false, true, false}},
      {"tellurophene: only model 2 lets tellurium in", Tellurophene,
       {false, true, false, false, false}},
      {"cyclopentadienyl anion", CyclopentadienylAnion, {true, true, false, false, false}},
      {"tropylium", Tropylium, {true, true, false, false, false}},
      {"2-pyridone", Pyridone(), {true, true, false, false, false}},
      {"cyclobutadiene: 4 electrons", Cyclobutadiene, {false, false, false, false, false}},
      {"cyclooctatetraene: 8 electrons", Cyclooctatetraene, {false, false, false, false, false}},
  };
  for (const Row& row : rows) {
    for (uint32_t model = 1; model <= 5; ++model) {
      SCOPED_TRACE(testing::Message() << row.name << ", model " << model);
      Mol m(row.structure);
      EXPECT_TRUE(QZChem::QZAssignAromaticFlags(m.mol, model));
      ExpectRingAromatic(m, row.aromatic[model - 1]);
    }
  }
}

TEST(QZAssignAromaticFlags, AzuleneAromaticOnlyAlongItsPerimeter) {
  Mol m(Azulene);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight);
  EXPECT_EQ(m.AtomFlags(), std::vector<bool>(10, true));
  std::vector<bool> bonds(11, true);
  bonds[10] = false;
  EXPECT_EQ(m.BondFlags(), bonds);
}

// Deleted atoms keep their indices until Sweep: the search must neither read nor mark them.
TEST(QZAssignAromaticFlags, DeletedAtomsAndBondsAreSkipped) {
  QZChem::QZGraphMolecule mol;
  QZAtomBase* gone = mol.NewAtom(8);
  const auto ring = QZPerceptionTesting::AddStructure(mol, Benzene);
  mol.NewBond(gone, ring[0], 1);
  ASSERT_TRUE(mol.DeleteAtom(gone));
  QZChem::QZAssignAromaticFlags(mol, QZChem::QZAroModel::Daylight);
  for (const QZAtomBase* atom : ring) EXPECT_TRUE(atom->IsAromatic());
  EXPECT_FALSE(gone->IsAromatic());
}

TEST(QZAssignAromaticFlags, StoresTheModelAndSetsTheFlags) {
  Mol m(Benzene);
  m.mol.SetPerceived(QZChem::QZPerceived::Chirality | QZChem::QZPerceived::Hybridization, true);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::MMFF);
  EXPECT_EQ(m.mol.GetUIntData(QZChem::QZFixedTag::AromaticModel), 4u);
  EXPECT_EQ(QZChem::QZGetAromaticModel(m.mol), 4u);
  EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Rings));
  EXPECT_FALSE(m.mol.HasPerceived(QZChem::QZPerceived::Chirality));
  EXPECT_FALSE(m.mol.HasPerceived(QZChem::QZPerceived::Hybridization));
}

TEST(QZAssignAromaticFlags, EmptyMoleculeGetsTheFlagAndTheModel) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZAssignAromaticFlags(mol, QZChem::QZAroModel::Quorvane));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_EQ(QZChem::QZGetAromaticModel(mol), 2u);
}

TEST(QZAssignAromaticFlags, WithoutRingsEveryFlagIsFalseEvenWithoutReplace) {
  const Structure ethene{{{6, 0, 0, 2, true}, {6, 0, 0, 2, true}}, {{0, 1, 2}}};
  Mol m(ethene);
  ASSERT_TRUE(m.mol.GetBond(m.atoms[0], m.atoms[1])->IsAromatic());
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight, false);
  EXPECT_EQ(m.AtomFlags(), (std::vector<bool>{false, false}));
  EXPECT_EQ(m.BondFlags(), std::vector<bool>{false});
  EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_EQ(QZChem::QZGetAromaticModel(m.mol), 1u);
}

// Ring flags left standing on atoms without bonds (rings already marked perceived) make no ring:
// with replace every aromatic flag ends false, without it the reader's flags stay.
TEST(QZAssignAromaticFlags, BondlessAtomsWithStaleRingFlags) {
  const Structure loose{{{6, 0, 0, 4, true}, {7, 0, 0, 3, true}}, {}};
  for (const bool replace : {true, false}) {
    Mol m(loose);
    m.mol.SetPerceived(QZChem::QZPerceived::Rings, true);
    for (QZAtomBase* atom : m.atoms) atom->SetInRing(true);
    QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane, replace);
    EXPECT_EQ(m.AtomFlags(), std::vector<bool>(2, !replace)) << "replace " << replace;
    EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  }
}

// Ring perception runs where it has not yet: on atoms without bonds it clears their ring flags,
// in the walk that clears their aromatic ones, and marks the rings perceived. Where it ran before,
// the ring flags stay as they were.
TEST(QZAssignAromaticFlags, BondlessAtomsHaveTheirRingFlagsPerceived) {
  const Structure loose{{{6, 0, 0, 4, true}, {7, 0, 0, 3, true}, {8, 0, 0, 2, false}}, {}};
  for (const bool ringsPerceived : {true, false}) {
    SCOPED_TRACE(ringsPerceived ? "rings perceived before" : "rings not perceived");
    Mol m(loose);
    m.mol.SetPerceived(QZChem::QZPerceived::Rings, ringsPerceived);
    m.atoms[1]->SetInRing(true);
    m.atoms[2]->SetInRing(true);
    QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane, true);
    EXPECT_EQ(m.AtomFlags(), std::vector<bool>(3, false));
    std::vector<bool> inRing;
    for (const QZAtomBase* atom : m.atoms) inRing.push_back(atom->IsInRing());
    EXPECT_EQ(inRing, (std::vector<bool>{false, ringsPerceived, ringsPerceived}));
    EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Rings));
  }
}

TEST(QZAssignAromaticFlags, WithoutReplaceOtherFlagsStay) {
  // Benzene with a methyl that a reader flagged aromatic.
  Structure toluene = Benzene;
  toluene.atoms[0].implicitHydrogens = 0;
  toluene.atoms.push_back({6, 0, 0, 3, true});
  toluene.bonds.push_back({0, 6, 1});
  Mol kept(toluene);
  QZChem::QZAssignAromaticFlags(kept.mol, QZChem::QZAroModel::Quorvane, false);
  EXPECT_EQ(kept.AtomFlags(), std::vector<bool>(7, true));

  Mol replaced(toluene);
  QZChem::QZAssignAromaticFlags(replaced.mol, QZChem::QZAroModel::Quorvane, true);
  std::vector<bool> atoms(7, true);
  atoms[6] = false;
  EXPECT_EQ(replaced.AtomFlags(), atoms);
}

TEST(QZAssignAromaticFlags, RepeatedCallChangesNothing) {
  Mol m(Benzene);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane);
  m.atoms[0]->SetAromatic(false);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane);
  EXPECT_FALSE(m.atoms[0]->IsAromatic());

  // Another model recomputes; so does the same model after an edit that clears the flag.
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight);
  EXPECT_TRUE(m.atoms[0]->IsAromatic());
  m.atoms[0]->SetAromatic(false);
  m.atoms[3]->SetImplicitHCount(1);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight);
  EXPECT_TRUE(m.atoms[0]->IsAromatic());
}

TEST(QZAssignAromaticFlags, ModelZeroWithTheFlagSetAndNoDatumChangesNothing) {
  Mol m(Benzene);
  for (QZAtomBase* atom : m.atoms) atom->SetAromatic(true);
  m.mol.SetPerceived(QZChem::QZPerceived::Aromaticity, true);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Undefined);
  EXPECT_EQ(m.AtomFlags(), std::vector<bool>(6, true));
  EXPECT_FALSE(m.mol.HasData(QZChem::QZFixedTag::AromaticModel));
}

TEST(QZAssignAromaticFlags, ModelZeroClearsTheFlagsAndKeepsThePerceivedWord) {
  Mol m(Benzene);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Undefined);
  ExpectRingAromatic(m, false);
  EXPECT_EQ(QZChem::QZGetAromaticModel(m.mol), 0u);
  EXPECT_TRUE(m.mol.HasData(QZChem::QZFixedTag::AromaticModel));
  EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
}

TEST(QZAssignAromaticFlags, SmallRingLimitStillFindsSixMemberedRings) {
  Mol benzene(Benzene);
  QZChem::QZAssignAromaticFlags(benzene.mol, QZChem::QZAroModel::Daylight, true, 3);
  ExpectRingAromatic(benzene, true);
  // The seven-membered ring needs a limit of at least 7.
  Mol small(Tropylium);
  QZChem::QZAssignAromaticFlags(small.mol, QZChem::QZAroModel::Daylight, true, 6);
  ExpectRingAromatic(small, false);
  Mol enough(Tropylium);
  QZChem::QZAssignAromaticFlags(enough.mol, QZChem::QZAroModel::Daylight, true, 7);
  ExpectRingAromatic(enough, true);
}

// The ring search keeps its lists from one molecule to the next on a thread: a larger molecule
// searched in between (five azulenes in one, fifty atoms) must leave nothing that changes the
// flags of the next, smaller one, with or without the repeated search.
TEST(QZAssignAromaticFlags, SearchAfterALargerMoleculeGivesTheSameFlags) {
  QZChem::QZGraphMolecule large;
  for (int copy = 0; copy < 5; ++copy) QZPerceptionTesting::AddStructure(large, Azulene);
  const Structure structures[] = {Benzene, Pyrrole, Tropylium, Pyridone(), Azulene, Quinodimethane};
  for (const bool iterate : {false, true}) {
    for (const Structure& structure : structures) {
      SCOPED_TRACE(testing::Message() << "atoms " << structure.atoms.size() << ", iterate "
                                      << iterate);
      Mol first(structure);
      QZChem::QZAssignAromaticFlags(first.mol, QZChem::QZAroModel::MMFF, true, 6, iterate);
      QZChem::QZClearAromaticFlags(large);
      large.SetPerceived(QZChem::QZPerceived::Aromaticity, false);
      QZChem::QZAssignAromaticFlags(large, QZChem::QZAroModel::Daylight, true, 0, iterate);
      Mol again(structure);
      QZChem::QZAssignAromaticFlags(again.mol, QZChem::QZAroModel::MMFF, true, 6, iterate);
      EXPECT_EQ(again.AtomFlags(), first.AtomFlags());
      EXPECT_EQ(again.BondFlags(), first.BondFlags());
    }
  }
}

// A few ring systems among many atoms in no ring, as a protein file with ligands gives: loose
// atoms (some flagged aromatic by a reader, some with ring flags left standing, one deleted)
// before, between and after the rings, so that the rings lie at high indices. Each ring must come
// out as it does without the loose atoms, and each loose atom false with replace and as it was
// without.
TEST(QZAssignAromaticFlags, RingsAmongManyAtomsInNoRingComeOutAsAlone) {
  const Structure rings[] = {Pyridone(), Azulene, Pyrrole, Quinodimethane, Tropylium, Benzene};
  struct Options {
    uint32_t model;
    bool replace;
    uint32_t maxRingSize;
    bool iterate;
  };
  const Options options[] = {{QZChem::QZAroModel::Daylight, true, 0, false},
                             {QZChem::QZAroModel::Quorvane, false, 0, false},
                             {QZChem::QZAroModel::MMFF, true, 6, true},
                             {QZChem::QZAroModel::MMFF, false, 6, true},
                             {QZChem::QZAroModel::MDL, true, 0, false}};
  constexpr size_t LooseRun = 150;
  constexpr size_t Deleted = LooseRun + 1;
  for (const Options& o : options) {
    SCOPED_TRACE(testing::Message() << "model " << o.model << ", replace " << o.replace);
    QZChem::QZGraphMolecule alone;
    for (const Structure& ring : rings) QZPerceptionTesting::AddStructure(alone, ring);
    QZChem::QZAssignAromaticFlags(alone, o.model, o.replace, o.maxRingSize, o.iterate);

    QZChem::QZGraphMolecule mixed;
    std::vector<QZAtomBase*> ringAtoms;
    std::vector<QZAtomBase*> loose;
    auto addLoose = [&] {
      for (size_t k = 0; k < LooseRun; ++k) loose.push_back(mixed.NewAtom(8));
    };
    for (const Structure& ring : rings) {
      addLoose();
      for (QZAtomBase* atom : QZPerceptionTesting::AddStructure(mixed, ring)) {
        ringAtoms.push_back(atom);
      }
    }
    addLoose();
    ASSERT_TRUE(mixed.DeleteAtom(loose[Deleted]));
    QZChem::QZPerceiveRings(mixed);
    auto flaggedByReader = [](size_t k) { return k % 3 == 0; };
    for (size_t k = 0; k < loose.size(); ++k) {
      if (k == Deleted) continue;
      loose[k]->SetAromatic(flaggedByReader(k));
      if (k % 5 == 0) loose[k]->SetInRing(true);
    }
    QZChem::QZAssignAromaticFlags(mixed, o.model, o.replace, o.maxRingSize, o.iterate);

    const std::vector<QZAtomBase*> aloneAtoms = QZMolTesting::Atoms(alone);
    ASSERT_EQ(ringAtoms.size(), aloneAtoms.size());
    EXPECT_TRUE(std::any_of(aloneAtoms.begin(), aloneAtoms.end(),
                            [](const QZAtomBase* atom) { return atom->IsAromatic(); }));
    for (size_t k = 0; k < ringAtoms.size(); ++k) {
      EXPECT_EQ(ringAtoms[k]->IsAromatic(), aloneAtoms[k]->IsAromatic()) << "ring atom " << k;
    }
    const std::vector<QZBondBase*> aloneBonds = QZMolTesting::Bonds(alone);
    const std::vector<QZBondBase*> mixedBonds = QZMolTesting::Bonds(mixed);
    ASSERT_EQ(mixedBonds.size(), aloneBonds.size());
    for (size_t k = 0; k < mixedBonds.size(); ++k) {
      EXPECT_EQ(mixedBonds[k]->IsAromatic(), aloneBonds[k]->IsAromatic()) << "bond " << k;
    }
    for (size_t k = 0; k < loose.size(); ++k) {
      if (k == Deleted) continue;
      EXPECT_EQ(loose[k]->IsAromatic(), !o.replace && flaggedByReader(k)) << "loose atom " << k;
    }
  }
}

// A search that kept what it learnt under the stamp read before sees a new one, as after a setter
// call on every atom and bond, even where every flag held its result already: without bonds, and
// when the same rings are perceived again.
TEST(QZAssignAromaticFlags, MovesTheChangeStampWhenNoFlagChanges) {
  QZChem::QZGraphMolecule loose;
  for (int k = 0; k < 10; ++k) loose.NewAtom(8);
  QZChem::QZPerceiveRings(loose);
  const uint64_t looseBefore = loose.GetChangeStamp();
  QZChem::QZAssignAromaticFlags(loose, QZChem::QZAroModel::Daylight);
  EXPECT_NE(loose.GetChangeStamp(), looseBefore);

  Mol ring(Benzene);
  for (int k = 0; k < 10; ++k) ring.mol.NewAtom(8);
  QZChem::QZAssignAromaticFlags(ring.mol, QZChem::QZAroModel::Daylight);
  ring.mol.SetPerceived(QZChem::QZPerceived::Aromaticity, false);
  const uint64_t ringBefore = ring.mol.GetChangeStamp();
  QZChem::QZAssignAromaticFlags(ring.mol, QZChem::QZAroModel::Daylight);
  EXPECT_NE(ring.mol.GetChangeStamp(), ringBefore);
  ExpectRingAromatic(ring, true);
}

TEST(QZAssignAromaticFlags, IterateExcludesAtomsWithNonAromaticDoubleBonds) {
  Mol once(Quinodimethane);
  QZChem::QZAssignAromaticFlags(once.mol, QZChem::QZAroModel::MMFF, true, 6, false);
  EXPECT_EQ(once.AtomFlags(), (std::vector<bool>{true, true, true, false, false, false, false,
                                                 true, true, true}));
  Mol iterated(Quinodimethane);
  QZChem::QZAssignAromaticFlags(iterated.mol, QZChem::QZAroModel::MMFF, true, 6, true);
  EXPECT_EQ(iterated.AtomFlags(), std::vector<bool>(10, false));
  EXPECT_EQ(iterated.BondFlags(), std::vector<bool>(11, false));
}

// A honeycomb sheet (brick-wall layout, width odd and height even so that no atom hangs off) of
// carbocations with three single bonds: every atom gives 0 electrons, so no ring reaches 4n+2,
// and the seed searches must not walk every path of up to the ring-size limit to learn that.
Structure CarbocationSheet(uint32_t width, uint32_t height) {
  Structure sheet;
  std::vector<uint32_t> degree(width * height, 0);
  auto join = [&](uint32_t a, uint32_t b) {
    sheet.bonds.push_back({a, b, 1});
    ++degree[a];
    ++degree[b];
  };
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      if (x + 1 < width) join(y * width + x, y * width + x + 1);
      if (y + 1 < height && (x + y) % 2 == 0) join(y * width + x, (y + 1) * width + x);
    }
  }
  for (uint32_t d : degree) sheet.atoms.push_back({6, 1, 0, 3 - d});
  return sheet;
}

TEST(QZAssignAromaticFlags, SheetWithoutAny4nPlus2RingEndsWithNoAromaticAtom) {
  Mol m(CarbocationSheet(21, 10));
  ASSERT_EQ(m.atoms.size(), 210u);
  EXPECT_TRUE(QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight));
  EXPECT_EQ(m.AtomFlags(), std::vector<bool>(210, false));
}

TEST(QZAssignAromaticFlags, InvalidModelIsAnErrorAndChangesNothing) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  Mol m(Benzene);
  m.atoms[0]->SetAromatic(true);
  EXPECT_FALSE(QZChem::QZAssignAromaticFlags(m.mol, 6));
  EXPECT_EQ(handler.Messages(),
            (std::vector<QZErrorTesting::Message>{
                {QZSystem::QZErrorLevel::Error,
                 "QZAssignAromaticFlags() called with an invalid aromaticity model value: 6"}}));
  EXPECT_TRUE(m.atoms[0]->IsAromatic());
  EXPECT_FALSE(m.atoms[1]->IsAromatic());
  EXPECT_FALSE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_FALSE(m.mol.HasData(QZChem::QZFixedTag::AromaticModel));
  // The molecule stays usable.
  EXPECT_TRUE(QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight));
  ExpectRingAromatic(m, true);
}

// As inside the Python modules: the default handler with errors not fatal writes the error as a
// warning line and the call comes back.
TEST(QZAssignAromaticFlags, InvalidModelReturnsWhenErrorsAreNotFatal) {
  QZErrorTesting::ScopedErrorsNotFatal notFatal;
  Mol m(Benzene);
  bool result = true;
  const std::string written = QZStreamTesting::CaptureStandardError(
      [&] { result = QZChem::QZAssignAromaticFlags(m.mol, 99); });
  EXPECT_FALSE(result);
  EXPECT_EQ(written,
            "Warning: QZAssignAromaticFlags() called with an invalid aromaticity model value: "
            "99\n");
  EXPECT_FALSE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
}

TEST(QZAssignAromaticFlags, ModelDatumOfAnotherTypeCountsAsNone) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  Mol m(Benzene);
  m.mol.SetStringData(QZChem::QZFixedTag::AromaticModel, "Daylight");
  m.mol.SetPerceived(QZChem::QZPerceived::Aromaticity, true);
  EXPECT_EQ(QZChem::QZGetAromaticModel(m.mol), 0u);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Daylight);
  ExpectRingAromatic(m, true);
  EXPECT_EQ(m.mol.GetStringDataById(QZChem::QZFixedTag::AromaticModel), "Daylight");
  ASSERT_FALSE(handler.Messages().empty());
  EXPECT_EQ(handler.Messages().back().text, "data type mismatch found when using generic data");
}

TEST(QZClearAromaticFlags, ClearsFlagsAndStoresModelZero) {
  Mol m(Benzene);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane);
  QZChem::QZClearAromaticFlags(m.mol);
  ExpectRingAromatic(m, false);
  EXPECT_EQ(QZChem::QZGetAromaticModel(m.mol), 0u);
  EXPECT_TRUE(m.mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
}

TEST(QZAroModel, NamesOfTheCodes) {
  const char* names[] = {"Undefined", "Daylight", "Quorvane", "Tripos", "MMFF", "MDL"};
  for (uint32_t code = 0; code <= 5; ++code) {
    SCOPED_TRACE(code);
    EXPECT_STREQ(QZChem::QZAroModelName(code), names[code]);
    uint32_t parsed = 99;
    EXPECT_TRUE(QZChem::QZAroModelFromName(names[code], parsed));
    EXPECT_EQ(parsed, code);
  }
  EXPECT_EQ(QZChem::QZAroModelName(6), nullptr);
  uint32_t untouched = 7;
  EXPECT_FALSE(QZChem::QZAroModelFromName("mmff", untouched));
  EXPECT_FALSE(QZChem::QZAroModelFromName(nullptr, untouched));
  EXPECT_EQ(untouched, 7u);
}

}  // namespace

}  // namespace qzaromaticity_test
