// Hetero-group perception on fresh work records: dictionary groups with their atom names on the
// right skeleton positions, the "UNL" flood, single atoms by element, waters, the one residue
// counter, and the heavy-atom copy the lookup works on.
#include "chem/perception/residue/qzheterogroups.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <cstring>  // for std::memcpy
#include <map>      // for std::map
#include <memory>   // for std::unique_ptr
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzbondbase.h"                       // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                       // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzgraphmolecule.h"                  // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzheterogrouptable.h"  // for QZChem::QZHeteroGroupTable
#include "chem/perception/residue/qzresiduework.h"       // for QZChem::QZResidueAtomWork
#include "chem/perception/residue/qzskeletongraph.h"     // for QZChem::QZParseSkeletonSmiles
#include "tests/chem/model/qzmoltesting.h"               // for QZMolTesting::Build

namespace qzheterogroups_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZHeteroGroupTable;
using QZChem::QZNumHeteroGroups;
using QZChem::QZResidueAtomWork;
using QZChem::QZSkeletonGraph;
using QZMolTesting::BondSpec;
using QZMolTesting::Build;

// The work records as residue perception hands them over: zero-filled, every name "UNK".
std::vector<QZResidueAtomWork> Perceive(const QZChem::QZMolBase& mol) {
  std::vector<QZResidueAtomWork> work(mol.GetMaxAtomIdx());
  for (QZResidueAtomWork& record : work) std::memcpy(record.residueName, "UNK", 4);
  QZChem::QZPerceiveHeteroGroups(mol, work.data());
  return work;
}

std::string Residue(const QZResidueAtomWork& record) { return record.residueName; }
std::string Name(const QZResidueAtomWork& record) { return record.atomName; }

// Residue name, number and atom name of each atom.
struct Expected {
  const char* residue;
  int32_t number;
  const char* name;
};

void ExpectRecords(const std::vector<QZResidueAtomWork>& work,
                   const std::vector<Expected>& expected) {
  ASSERT_EQ(work.size(), expected.size());
  for (size_t i = 0; i < work.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i));
    EXPECT_EQ(Residue(work[i]), expected[i].residue);
    EXPECT_EQ(work[i].residueNumber, expected[i].number);
    EXPECT_EQ(Name(work[i]), expected[i].name);
    EXPECT_EQ(work[i].code, 0u);
    const char chain = expected[i].number == 0 ? '\0' : ' ';
    EXPECT_EQ(work[i].chain, chain);
  }
}

// Hydrogens (indices from first on) on the given heavy atoms, one each.
void AddHydrogens(QZChem::QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                  const std::vector<uint32_t>& on) {
  for (uint32_t heavy : on) mol.NewBond(atoms[heavy], mol.NewAtom(1), 1);
}

TEST(QZPerceiveHeteroGroups, GlycerolNamesEachCarbonWithItsOxygen) {
  QZGraphMolecule mol;
  // Terminal carbons 2 and 5, middle carbon 3; oxygen 6 sits on carbon 2, oxygen 0 on carbon 5,
  // oxygen 4 on the middle carbon. The lower-numbered end takes " C1 ".
  const auto atoms = Build(mol, {8, 1, 6, 6, 8, 6, 8},
                           {{2, 3, 1}, {3, 5, 1}, {3, 4, 1}, {5, 0, 1}, {2, 6, 1}, {0, 1, 1}});
  AddHydrogens(mol, atoms, {2, 2, 3, 4, 5, 5, 6});
  const auto work = Perceive(mol);
  std::vector<Expected> expected = {
      {"GOL", 1, " O3 "}, {"UNK", 0, ""}, {"GOL", 1, " C1 "}, {"GOL", 1, " C2 "},
      {"GOL", 1, " O2 "}, {"GOL", 1, " C3 "}, {"GOL", 1, " O1 "},
  };
  // The hydrogens take their residue when they are named with their heavy atoms.
  expected.resize(work.size(), {"UNK", 0, ""});
  ExpectRecords(work, expected);
}

TEST(QZPerceiveHeteroGroups, SmallDictionaryGroupsBuiltByHand) {
  const struct {
    const char* shows;
    std::vector<uint32_t> elements;
    std::vector<BondSpec> bonds;
    std::vector<uint32_t> hydrogensOn;
    std::vector<Expected> expected;
  } rows[] = {
      {"sulfate: the oxygens in index order, the sulfur between them",
       {8, 8, 16, 8, 8},
       {{2, 0, 2}, {2, 1, 2}, {2, 3, 1}, {2, 4, 1}},
       {},
       {{"SO4", 1, " O1 "}, {"SO4", 1, " O2 "}, {"SO4", 1, " S  "}, {"SO4", 1, " O3 "},
        {"SO4", 1, " O4 "}}},
      {"formate with a double bond, which the skeleton ignores",
       {8, 6, 8},
       {{1, 0, 2}, {1, 2, 1}},
       {1},
       {{"FMT", 1, " O1 "}, {"FMT", 1, " C  "}, {"FMT", 1, " O2 "}}},
      {"ethylene glycol: each carbon keeps the digit of its oxygen",
       {8, 6, 6, 8},
       {{0, 2, 1}, {2, 1, 1}, {1, 3, 1}},
       {0, 1, 2, 3},
       {{"EDO", 1, " O2 "}, {"EDO", 1, " C1 "}, {"EDO", 1, " C2 "}, {"EDO", 1, " O1 "}}},
      {"dimethyl sulfoxide with S=O",
       {6, 8, 16, 6},
       {{2, 1, 2}, {2, 0, 1}, {2, 3, 1}},
       {0, 0, 0, 3, 3, 3},
       {{"DMS", 1, " C1 "}, {"DMS", 1, " O  "}, {"DMS", 1, " S  "}, {"DMS", 1, " C2 "}}},
      {"phosphate",
       {15, 8, 8, 8, 8},
       {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}},
       {2},
       {{"PO4", 1, " P  "}, {"PO4", 1, " O1 "}, {"PO4", 1, " O2 "}, {"PO4", 1, " O3 "},
        {"PO4", 1, " O4 "}}},
      {"2-mercaptoethanol: the carbon on the oxygen is C1",
       {16, 6, 6, 8},
       {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}},
       {},
       {{"BME", 1, " S2 "}, {"BME", 1, " C2 "}, {"BME", 1, " C1 "}, {"BME", 1, " O1 "}}},
      {"ethanol: the methyl carbon is C1",
       {8, 6, 6},
       {{0, 1, 1}, {1, 2, 1}},
       {},
       {{"EOH", 1, " O  "}, {"EOH", 1, " C2 "}, {"EOH", 1, " C1 "}}},
      {"aluminium fluoride",
       {9, 9, 13, 9, 9},
       {{2, 0, 1}, {2, 1, 1}, {2, 3, 1}, {2, 4, 1}},
       {},
       {{"ALF", 1, " F1 "}, {"ALF", 1, " F2 "}, {"ALF", 1, "AL  "}, {"ALF", 1, " F3 "},
        {"ALF", 1, " F4 "}}},
      {"S-O is \" SX\", O-O peroxide \"PEO\", in one molecule",
       {16, 8, 8, 8},
       {{0, 1, 1}, {2, 3, 1}},
       {},
       {{" SX", 1, " S  "}, {" SX", 1, " O  "}, {"PEO", 2, " O1 "}, {"PEO", 2, " O2 "}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    QZGraphMolecule mol;
    const auto atoms = Build(mol, row.elements, row.bonds);
    AddHydrogens(mol, atoms, row.hydrogensOn);
    const auto work = Perceive(mol);
    std::vector<Expected> expected = row.expected;
    expected.resize(work.size(), {"UNK", 0, ""});
    ExpectRecords(work, expected);
  }
}

// A skeleton graph as a molecule whose atom k is skeleton atom order[k]; bonds are added in the
// shuffled order too, with a hydrogen on every carbon.
std::vector<QZAtomBase*> BuildShuffled(QZChem::QZMolBase& mol, const QZSkeletonGraph& skeleton,
                                       const std::vector<uint32_t>& order) {
  const uint32_t n = skeleton.NumAtoms();
  std::vector<QZAtomBase*> bySkeletonAtom(n);
  for (uint32_t k = 0; k < n; ++k) {
    bySkeletonAtom[order[k]] = mol.NewAtom(skeleton.elements[order[k]]);
  }
  for (uint32_t k = 0; k < n; ++k) {
    for (uint32_t j = 0; j < n; ++j) {
      if (order[k] < j && (skeleton.adjacency[order[k]] >> j & 1)) {
        mol.NewBond(bySkeletonAtom[order[k]], bySkeletonAtom[j], 1);
      }
    }
  }
  for (uint32_t k = 0; k < n; ++k) {
    QZAtomBase* atom = bySkeletonAtom[order[k]];
    if (atom->IsCarbon()) mol.NewBond(atom, mol.NewAtom(1), 1);
  }
  return bySkeletonAtom;
}

std::vector<uint32_t> Shuffled(uint32_t n, uint32_t seed) {
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  std::mt19937 random(seed);
  for (uint32_t i = n - 1; i > 0; --i) std::swap(order[i], order[random() % (i + 1)]);
  return order;
}

// The element an entry's atom name stands for: NAD and FAD put a letter for the half of the
// molecule (A adenosine, N nicotinamide or the flavin half) in front of the element.
uint32_t ElementOfName(const std::string& residue, const std::string& name) {
  std::string symbol;
  if (name[0] == ' ' || residue == "NAD" || residue == "FAD") {
    symbol = name.substr(1, 1);
  } else {
    symbol = name.substr(0, 2);
  }
  return QZChem::QZGetAtomicNumFromSymbol(symbol.c_str());
}

// Every entry, built from its own skeleton with the atoms shuffled, is found as itself (so no
// earlier entry shadows it), and its names give a molecule in which the named atoms are bonded
// exactly as the skeleton's atoms with those names: every name lands on an equivalent atom.
TEST(QZPerceiveHeteroGroups, EveryDictionaryEntryIsFoundWithItsNamesInPlace) {
  for (uint32_t e = 0; e < QZNumHeteroGroups; ++e) {
    const auto& group = QZHeteroGroupTable[e];
    SCOPED_TRACE(group.residueName);
    QZSkeletonGraph skeleton;
    ASSERT_TRUE(QZChem::QZParseSkeletonSmiles(group.skeleton, skeleton));
    const uint32_t n = skeleton.NumAtoms();
    ASSERT_EQ(std::string(group.atomNames).size(), 4 * n);
    std::vector<std::string> names(n);
    for (uint32_t i = 0; i < n; ++i) {
      names[i] = std::string(group.atomNames + 4 * i, 4);
      EXPECT_EQ(ElementOfName(group.residueName, names[i]), skeleton.elements[i]) << names[i];
    }

    QZGraphMolecule mol;
    const auto atoms = BuildShuffled(mol, skeleton, Shuffled(n, e + 1));
    const auto work = Perceive(mol);
    std::map<std::string, uint32_t> skeletonAtomOfName;
    for (uint32_t i = 0; i < n; ++i) skeletonAtomOfName[names[i]] = i;
    ASSERT_EQ(skeletonAtomOfName.size(), n) << "names repeat";
    std::vector<uint32_t> named(n);  // skeleton atom -> the atom that got its name
    for (uint32_t i = 0; i < n; ++i) {
      const QZResidueAtomWork& record = work[atoms[i]->GetIdx()];
      EXPECT_EQ(Residue(record), group.residueName);
      EXPECT_EQ(record.residueNumber, 1);
      ASSERT_EQ(skeletonAtomOfName.count(Name(record)), 1u) << Name(record);
      named[skeletonAtomOfName[Name(record)]] = i;
    }
    for (uint32_t i = 0; i < n; ++i) {
      EXPECT_EQ(skeleton.elements[named[i]], skeleton.elements[i]) << names[i];
      for (uint32_t j = i + 1; j < n; ++j) {
        EXPECT_EQ(skeleton.adjacency[named[i]] >> named[j] & 1, skeleton.adjacency[i] >> j & 1)
            << names[i] << "-" << names[j];
      }
    }
  }
}

// Named bonds of a real molecule, written from its chemistry rather than from the skeleton text.
void ExpectNamedBonds(const char* residue,
                      const std::vector<std::pair<const char*, const char*>>& bonds) {
  const QZChem::QZHeteroGroup* group = nullptr;
  for (const auto& entry : QZHeteroGroupTable) {
    if (std::string(entry.residueName) == residue) group = &entry;
  }
  ASSERT_NE(group, nullptr);
  QZSkeletonGraph skeleton;
  ASSERT_TRUE(QZChem::QZParseSkeletonSmiles(group->skeleton, skeleton));
  QZGraphMolecule mol;
  const auto atoms = BuildShuffled(mol, skeleton, Shuffled(skeleton.NumAtoms(), 97));
  const auto work = Perceive(mol);
  std::map<std::string, const QZAtomBase*> atomOfName;
  for (const QZAtomBase* atom : atoms) {
    EXPECT_EQ(Residue(work[atom->GetIdx()]), residue);
    atomOfName[Name(work[atom->GetIdx()])] = atom;
  }
  ASSERT_EQ(atomOfName.size(), atoms.size());
  for (const auto& bond : bonds) {
    SCOPED_TRACE(std::string(bond.first) + "-" + bond.second);
    ASSERT_EQ(atomOfName.count(bond.first), 1u);
    ASSERT_EQ(atomOfName.count(bond.second), 1u);
    EXPECT_NE(mol.GetBond(atomOfName[bond.first], atomOfName[bond.second]), nullptr);
  }
  EXPECT_EQ(bonds.size(), skeleton.NumBonds());
}

TEST(QZPerceiveHeteroGroups, AtpNamesFollowItsChemistry) {
  ExpectNamedBonds("ATP", {
      // adenine
      {" N1 ", " C2 "}, {" C2 ", " N3 "}, {" N3 ", " C4 "}, {" C4 ", " C5 "}, {" C5 ", " C6 "},
      {" C6 ", " N1 "}, {" C6 ", " N6 "}, {" C5 ", " N7 "}, {" N7 ", " C8 "}, {" C8 ", " N9 "},
      {" N9 ", " C4 "}, {" N9 ", " C1*"},
      // ribose
      {" C1*", " C2*"}, {" C2*", " C3*"}, {" C3*", " C4*"}, {" C4*", " O4*"}, {" O4*", " C1*"},
      {" C2*", " O2*"}, {" C3*", " O3*"}, {" C4*", " C5*"}, {" C5*", " O5*"},
      // the phosphate chain, alpha to gamma
      {" O5*", " PA "}, {" PA ", " O1A"}, {" PA ", " O2A"}, {" PA ", " O3A"}, {" O3A", " PB "},
      {" PB ", " O1B"}, {" PB ", " O2B"}, {" PB ", " O3B"}, {" O3B", " PG "}, {" PG ", " O1G"},
      {" PG ", " O2G"}, {" PG ", " O3G"},
  });
}

TEST(QZPerceiveHeteroGroups, HemeNamesFollowItsChemistry) {
  ExpectNamedBonds("HEM", {
      {"FE  ", " N A"}, {"FE  ", " N B"}, {"FE  ", " N C"}, {"FE  ", " N D"},
      // pyrrole A: propionate on C2A, methyl on C3A
      {" N A", " C1A"}, {" C1A", " C2A"}, {" C2A", " C3A"}, {" C3A", " C4A"}, {" C4A", " N A"},
      {" C2A", " CAA"}, {" CAA", " CBA"}, {" CBA", " CGA"}, {" CGA", " O1A"}, {" CGA", " O2A"},
      {" C3A", " CMA"},
      // pyrrole B: methyl on C2B, vinyl on C3B
      {" N B", " C1B"}, {" C1B", " C2B"}, {" C2B", " C3B"}, {" C3B", " C4B"}, {" C4B", " N B"},
      {" C2B", " CMB"}, {" C3B", " CAB"}, {" CAB", " CBB"},
      // pyrrole C: methyl on C2C, vinyl on C3C
      {" N C", " C1C"}, {" C1C", " C2C"}, {" C2C", " C3C"}, {" C3C", " C4C"}, {" C4C", " N C"},
      {" C2C", " CMC"}, {" C3C", " CAC"}, {" CAC", " CBC"},
      // pyrrole D: methyl on C2D, propionate on C3D
      {" N D", " C1D"}, {" C1D", " C2D"}, {" C2D", " C3D"}, {" C3D", " C4D"}, {" C4D", " N D"},
      {" C2D", " CMD"}, {" C3D", " CAD"}, {" CAD", " CBD"}, {" CBD", " CGD"}, {" CGD", " O1D"},
      {" CGD", " O2D"},
      // meso carbons
      {" C4D", " CHA"}, {" CHA", " C1A"}, {" C4A", " CHB"}, {" CHB", " C1B"}, {" C4B", " CHC"},
      {" CHC", " C1C"}, {" C4C", " CHD"}, {" CHD", " C1D"},
  });
}

TEST(QZPerceiveHeteroGroups, ComponentsOfSixtyAtomsAreUnl) {
  for (uint32_t length : {59u, 60u}) {
    SCOPED_TRACE(length);
    QZGraphMolecule mol;
    std::vector<QZAtomBase*> chain;
    for (uint32_t i = 0; i < length; ++i) {
      chain.push_back(mol.NewAtom(6));
      if (i > 0) mol.NewBond(chain[i - 1], chain[i], 1);
    }
    QZAtomBase* hydrogen = mol.NewAtom(1);
    mol.NewBond(chain[0], hydrogen, 1);
    const auto work = Perceive(mol);
    for (const QZResidueAtomWork& record : work) {
      EXPECT_EQ(Residue(record), "UNL");
      EXPECT_EQ(record.residueNumber, 1);
      EXPECT_EQ(record.chain, ' ');
      EXPECT_EQ(Name(record), "");
    }
  }
}

TEST(QZPerceiveHeteroGroups, UnknownLigandIsFloodedWithItsHydrogens) {
  QZGraphMolecule mol;
  // Methylamine, then a sodium: the ligand is residue 1, the ion 2.
  const auto atoms = Build(mol, {1, 6, 7, 1, 11}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  const auto work = Perceive(mol);
  ExpectRecords(work, {{"UNL", 1, ""}, {"UNL", 1, ""}, {"UNL", 1, ""}, {"UNL", 1, ""},
                       {" NA", 2, ""}});
}

TEST(QZPerceiveHeteroGroups, IonsComeBeforeWatersWhateverTheAtomOrder) {
  QZGraphMolecule mol;
  const auto atoms = Build(mol, {8, 8, 11});
  mol.NewBond(atoms[1], mol.NewAtom(1), 1);
  mol.NewBond(atoms[1], mol.NewAtom(1), 1);
  const auto work = Perceive(mol);
  ExpectRecords(work, {{"HOH", 2, ""}, {"HOH", 3, ""}, {" NA", 1, ""}, {"UNK", 0, ""},
                       {"UNK", 0, ""}});
}

TEST(QZPerceiveHeteroGroups, SingleAtomsAreNamedByElement) {
  const struct {
    uint32_t element;
    const char* residue;
  } rows[] = {
      {1, "  H"},  {6, "CH4"},  {7, "NH4"}, {15, "PH4"}, {33, "ARS"}, {39, " Y1"},
      {53, "IOD"}, {92, " U1"}, {11, " NA"}, {19, "  K"}, {17, " CL"}, {26, " FE"},
      {12, " MG"}, {9, "  F"},  {16, "  S"},  {0, "UNK"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.element);
    QZGraphMolecule mol;
    mol.NewAtom(row.element);
    ExpectRecords(Perceive(mol), {{row.residue, 1, ""}});
  }
}

TEST(QZPerceiveHeteroGroups, OneCounterRunsThroughGroupsAtomsAndWaters) {
  QZGraphMolecule mol;
  // A water, a sulfate, a hydrogen molecule (its atoms stand alone: no heavy neighbour), a
  // chloride and an unknown ligand, in that atom order.
  const auto atoms = Build(mol, {8, 16, 8, 8, 8, 8, 1, 1, 17, 6, 9},
                           {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {6, 7, 1}, {9, 10, 1}});
  const auto work = Perceive(mol);
  ExpectRecords(work, {{"HOH", 6, ""},
                       {"SO4", 1, " S  "},
                       {"SO4", 1, " O1 "},
                       {"SO4", 1, " O2 "},
                       {"SO4", 1, " O3 "},
                       {"SO4", 1, " O4 "},
                       {"  H", 3, ""},
                       {"  H", 4, ""},
                       {" CL", 5, ""},
                       {"UNL", 2, ""},
                       {"UNL", 2, ""}});
}

TEST(QZPerceiveHeteroGroups, AtomsWithResiduesAreLeftAlone) {
  QZGraphMolecule mol;
  // A glycerol skeleton whose oxygen 5 a traced chain already named. The dictionary name would
  // overwrite that atom, so the group is flooded "UNL" and the flood stops at the chain atom.
  Build(mol, {6, 6, 6, 8, 8, 8}, {{0, 1, 1}, {1, 2, 1}, {0, 3, 1}, {1, 4, 1}, {2, 5, 1}});
  std::vector<QZResidueAtomWork> work(mol.GetMaxAtomIdx());
  for (QZResidueAtomWork& record : work) std::memcpy(record.residueName, "UNK", 4);
  std::memcpy(work[5].residueName, "SER", 4);
  std::memcpy(work[5].atomName, " OG ", 5);
  work[5].code = 7;
  work[5].residueNumber = 12;
  work[5].chain = 'A';
  QZChem::QZPerceiveHeteroGroups(mol, work.data());
  EXPECT_EQ(Residue(work[5]), "SER");
  EXPECT_EQ(work[5].residueNumber, 12);
  EXPECT_EQ(work[5].chain, 'A');
  EXPECT_EQ(Name(work[5]), " OG ");
  EXPECT_EQ(work[5].code, 7u);
  for (uint32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Residue(work[i]), "UNL");
    EXPECT_EQ(work[i].residueNumber, 1);
    EXPECT_EQ(work[i].chain, ' ');
    EXPECT_EQ(Name(work[i]), "");
  }
}

TEST(QZCopyFragment, CopiesHeavyAtomsDepthFirstWithSingleBonds) {
  QZGraphMolecule mol;
  // Acetic acid with hydrogens, bonded in an order that makes the depth-first order visible, and
  // a separate methane that the copy must not reach.
  const auto atoms = Build(mol, {8, 6, 1, 6, 8, 1, 6},
                           {{1, 3, 1}, {3, 0, 2}, {3, 4, 1}, {4, 5, 1}, {1, 2, 1}});
  std::vector<QZAtomBase*> scratchAtoms(mol.GetMaxAtomIdx(), nullptr);
  std::unique_ptr<bool[]> visited(new bool[mol.GetMaxBondIdx()]());
  QZGraphMolecule scratch;
  const uint32_t added =
      QZChem::QZCopyFragment(*atoms[1], scratch, scratchAtoms.data(), visited.get());
  EXPECT_EQ(added, 3u);
  std::vector<uint32_t> originals;
  std::vector<uint32_t> elements;
  for (const QZAtomBase* copy : QZMolTesting::Atoms(scratch)) {
    originals.push_back(copy->GetMapIdx());
    elements.push_back(copy->GetAtomicNum());
  }
  EXPECT_EQ(originals, (std::vector<uint32_t>{1, 3, 0, 4}));
  EXPECT_EQ(elements, (std::vector<uint32_t>{6, 6, 8, 8}));
  for (uint32_t original : {1u, 3u, 0u, 4u}) {
    ASSERT_NE(scratchAtoms[original], nullptr);
    EXPECT_EQ(scratchAtoms[original]->GetMapIdx(), original);
  }
  EXPECT_EQ(scratchAtoms[2], nullptr);
  EXPECT_EQ(scratchAtoms[5], nullptr);
  EXPECT_EQ(scratchAtoms[6], nullptr);
  ASSERT_EQ(scratch.NumBonds(), 3u);
  for (const QZChem::QZBondBase* bond : QZMolTesting::Bonds(scratch)) {
    EXPECT_EQ(bond->GetOrder(), 1u);
  }
  EXPECT_EQ(std::vector<bool>(visited.get(), visited.get() + mol.GetMaxBondIdx()),
            (std::vector<bool>{true, true, true, false, false}));
}

// A chain far longer than any call stack could follow recursively.
TEST(QZCopyFragment, FollowsLongChainsWithoutRecursion) {
  constexpr uint32_t length = 100000;
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> chain;
  chain.reserve(length);
  for (uint32_t i = 0; i < length; ++i) {
    chain.push_back(mol.NewAtom(6));
    if (i > 0) mol.NewBond(chain[i - 1], chain[i], 1);
  }
  std::vector<QZAtomBase*> scratchAtoms(mol.GetMaxAtomIdx(), nullptr);
  std::unique_ptr<bool[]> visited(new bool[mol.GetMaxBondIdx()]());
  QZGraphMolecule scratch;
  EXPECT_EQ(
      QZChem::QZCopyFragment(*chain[length / 2], scratch, scratchAtoms.data(), visited.get()),
      length - 1);
  EXPECT_EQ(scratch.NumBonds(), length - 1);
  const auto work = Perceive(mol);
  EXPECT_EQ(Residue(work[0]), "UNL");
  EXPECT_EQ(Residue(work[length - 1]), "UNL");
}

}  // namespace

}  // namespace qzheterogroups_test
