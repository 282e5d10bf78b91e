// The conjugation test on small fragments that exercise each of its rules, and QZInSamePart's
// answers for shared, different and missing parts, with either flag, and for its copies.
#include "chem/perception/qzatompredicates.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"          // for QZChem::QZGraphMolecule
#include "tests/chem/model/qzatomspectesting.h"  // for AtomSpec, AddAtomsAndBonds

namespace qzatompredicates_test {

using namespace QZChem;
using QZMolTesting::AtomSpec;
using QZMolTesting::BondSpec;

namespace {

// Hydrogens are implicit; aromatic atoms are marked as perception would mark them.
AtomSpec Aromatic(uint32_t atomicNumber, int charge, uint32_t hydrogens) {
  return {atomicNumber, charge, 0, hydrogens, true};
}

}  // namespace

TEST(QZAtomIsConjugated, EachRule) {
  struct Row {
    const char* name;
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    bool conjugated;  // of the first atom
  };
  // A benzene ring on atoms first..first+5, attached at first to atom 0.
  const auto ring = [](uint32_t first) {
    std::vector<BondSpec> bonds{{0, first, 1}};
    for (uint32_t i = 0; i < 6; ++i) bonds.push_back({first + i, first + (i + 1) % 6, 1});
    return bonds;
  };
  const std::vector<AtomSpec> phenyl(6, Aromatic(6, 0, 1));
  std::vector<AtomSpec> toluene{{6, 0, 0, 3}};
  toluene.insert(toluene.end(), phenyl.begin(), phenyl.end());
  toluene[1].implicitHydrogens = 0;
  std::vector<AtomSpec> methylpyridinium = toluene;
  methylpyridinium[3] = Aromatic(7, 1, 0);  // N+ two atoms round from the attachment point
  std::vector<AtomSpec> diphenylmethane = toluene;
  diphenylmethane[0].implicitHydrogens = 2;
  diphenylmethane.insert(diphenylmethane.end(), phenyl.begin(), phenyl.end());
  diphenylmethane[7].implicitHydrogens = 0;
  std::vector<BondSpec> diphenylBonds = ring(1);
  for (const BondSpec& bond : ring(7)) diphenylBonds.push_back(bond);
  std::vector<AtomSpec> anilinium = toluene;
  anilinium[0] = {7, 1, 0, 3};
  std::vector<AtomSpec> pyridiniumNeighbour = toluene;
  pyridiniumNeighbour[2] = Aromatic(7, 1, 0);  // N+ next to the attachment point

  const Row rows[] = {
      {"methyl beside a carbonyl carbon", {{6, 0, 0, 3}, {6, 0, 0, 1}, {8}},
       {{0, 1, 1}, {1, 2, 2}}, true},
      {"methyl beside a thiocarbonyl carbon", {{6, 0, 0, 3}, {6, 0, 0, 1}, {16}},
       {{0, 1, 1}, {1, 2, 2}}, true},
      {"methyl beside an imine carbon", {{6, 0, 0, 3}, {6, 0, 0, 1}, {7, 0, 0, 1}},
       {{0, 1, 1}, {1, 2, 2}}, true},
      {"methyl beside one vinyl carbon: one contact", {{6, 0, 0, 3}, {6, 0, 0, 1}, {6, 0, 0, 2}},
       {{0, 1, 1}, {1, 2, 2}}, false},
      {"methylene between two vinyl groups",
       {{6, 0, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 2}},
       {{0, 1, 1}, {1, 2, 2}, {0, 3, 1}, {3, 4, 2}}, true},
      {"methyl beside an allene centre: two contacts through one neighbour",
       {{6, 0, 0, 3}, {6}, {6, 0, 0, 2}, {6, 0, 0, 2}}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}}, true},
      {"the atom's own double bond is not a contact: inner carbon of butadiene",
       {{6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 2}}, {{0, 1, 2}, {0, 2, 1}, {2, 3, 2}},
       false},
      {"nor is an imine nitrogen's own double bond", {{7, 0, 0, 1}, {6, 0, 0, 2}}, {{0, 1, 2}},
       false},
      {"methyl beside a carbocation", {{6, 0, 0, 3}, {6, 1, 0, 2}}, {{0, 1, 1}}, true},
      {"a carbocation of valence 4 is none", {{6, 0, 0, 3}, {6, 1, 0, 3}}, {{0, 1, 1}}, false},
      {"methyl on benzene: one aromatic contact", toluene, ring(1), false},
      {"methylene between two phenyls", diphenylmethane, diphenylBonds, true},
      {"methyl on a ring atom beside N+", pyridiniumNeighbour, ring(1), true},
      {"N+ two bonds away from the attachment is not looked for", methylpyridinium, ring(1),
       false},
      {"the tested atom itself is the N+", anilinium, ring(1), true},
      {"phosphorus is not looked at", {{6, 0, 0, 3}, {15, 0, 0, 0}, {8}, {8, 0, 0, 1}, {8, 0, 0, 1}},
       {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {1, 4, 1}}, false},
      {"sulfur is not looked at", {{6, 0, 0, 3}, {16}, {8}, {8}, {6, 0, 0, 3}},
       {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 1}}, false},
      {"an atom without bonds", {{6, 0, 0, 4}}, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    const std::vector<QZAtomBase*> atoms = QZMolTesting::AddAtomsAndBonds(mol, row.atoms, row.bonds);
    EXPECT_EQ(QZAtomIsConjugated(*atoms[0]), row.conjugated);
  }
}

TEST(QZInSamePart, SharedDifferentAndMissingParts) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::AddAtomsAndBonds(mol, {{6}, {6}, {6}, {6}, {6}}, {});
  // Atom 4 lies beyond the numbering and so is in no part.
  const uint32_t parts[] = {3, 3, 0, 5};
  const QZInSamePart same(parts, 4, true);
  const QZInSamePart different(parts, 4, false);
  struct Row {
    uint32_t first;
    uint32_t second;
    bool same;
  };
  const Row rows[] = {
      {0, 1, true},   // both in part 3
      {1, 0, true},
      {0, 3, false},  // parts 3 and 5
      {0, 0, true},
      {2, 0, false},  // the first atom in no part
      {2, 2, false},
      {0, 2, false},  // the second atom in no part
      {4, 4, false},
      {3, 4, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.first << " and " << row.second);
    EXPECT_EQ(same(*atoms[row.first], *atoms[row.second]), row.same);
    EXPECT_EQ(different(*atoms[row.first], *atoms[row.second]), !row.same);
  }
}

TEST(QZInSamePart, KeepsItsOwnNumberingAndCopiesIt) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = QZMolTesting::AddAtomsAndBonds(mol, {{6}, {6}}, {});
  std::vector<uint32_t> parts{1, 1};
  auto original = std::make_unique<QZInSamePart>(parts.data(), 2, true);
  parts.assign(2, 0);  // the caller's array may change or go away
  std::unique_ptr<QZInSamePart> copy(original->CreateCopy());
  original.reset();
  EXPECT_TRUE((*copy)(*atoms[0], *atoms[1]));
  const QZInSamePart empty(nullptr, 7, true);
  EXPECT_FALSE(empty(*atoms[0], *atoms[1]));
}

}  // namespace qzatompredicates_test
