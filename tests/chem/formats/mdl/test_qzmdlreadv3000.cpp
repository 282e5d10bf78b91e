// V3000 tables read through the molecule stream: continuation lines, atom numbers out of sequence,
// properties, stereo collections and the group of the centres outside them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chem/formats/mdl/qzmdlflavors.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzgroup.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"

namespace qzmdlreadv3000_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

TEST(MDLReadV3000, ContinuationLinesAndAtomNumbersOutOfSequence) {
  // The dash ending the line of atom 10 joins the next line to it, so RAD=2 belongs to that atom.
  // The numbers 10, 20 and 30 are labels, and the atoms come out at indices 0, 1 and 2.
  const std::string atoms =
      "M  V30 COUNTS 3 2 0 0 0\nM  V30 BEGIN ATOM\nM  V30 10 C 0 0 0 0 CHG=1 -\nM  V30 RAD=2\n"
      "M  V30 20 C 1 0 0 0\nM  V30 30 O 2 0 0 0 MASS=17\nM  V30 END ATOM\n";
  // A bond line gives its own number, the order and two atom labels. Bond 1 joins labels 10 and
  // 30, so a reader taking them as positions would look far beyond the three atoms.
  const std::string bonds =
      "M  V30 BEGIN BOND\nM  V30 1 1 10 30\nM  V30 2 2 20 30\nM  V30 END BOND\n";
  const auto mols = ReadAll(V3000(atoms, bonds, ""), QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  const auto all = Atoms(*mols[0]);
  EXPECT_EQ(1, all[0]->GetFormalCharge());
  // The count is 3 - 1 - 1 = 1. If the continuation were lost, the radical would be missing and
  // the result would be 2.
  EXPECT_EQ(1u, all[0]->GetImplicitHCount()) << "C+ (valence 3), one bond, a doublet radical";
  // MASS is the mass number itself, unlike the difference in a V2000 atom line.
  EXPECT_EQ(17u, all[2]->GetIsotope());
  EXPECT_TRUE(all[0]->IsConnected(all[2]));
  EXPECT_TRUE(all[1]->IsConnected(all[2]));
}

TEST(MDLReadV3000, StereoCollectionsBecomeGroups) {
  std::string atoms = "M  V30 COUNTS 6 0 0 0 0\nM  V30 BEGIN ATOM\n";
  for (int i = 1; i <= 6; ++i) atoms += "M  V30 " + std::to_string(i) + " C " + std::to_string(i) + " 0 0 0\n";
  atoms += "M  V30 END ATOM\n";
  // The first number in the parentheses is a count, so (2 3 5) means the two atoms 3 and 5. The
  // atoms have no bonds and no CFG, so the groups can come from the collections alone.
  const std::string collections =
      "M  V30 BEGIN COLLECTION\nM  V30 MDLV30/STEABS ATOMS=(2 3 5)\n"
      "M  V30 MDLV30/STERAC1 ATOMS=(1 1)\nM  V30 MDLV30/STERAC1 ATOMS=(1 2)\n"
      "M  V30 MDLV30/STEREL2 ATOMS=(1 4)\nM  V30 MDLV30/STEREL2 ATOMS=(1 6)\n"
      "M  V30 MDLV30/HILITE ATOMS=(1 6)\nM  V30 END COLLECTION\n";
  const auto mols = ReadAll(V3000(atoms, "", collections), QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  std::vector<std::pair<uint32_t, uint32_t>> groups;  // type, atoms
  for (QZIterHandle<QZGroupBase> group(mols[0]->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    groups.emplace_back(group->GetGroupType(), group->NumAtoms());
  }
  // The vectors compare in order. Two STERAC1 lines merge into one And group of two atoms, while
  // the two STEREL2 lines stay two Or groups of one atom. HILITE adds no group.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {QZGroupType::Abs, 2}, {QZGroupType::And, 2}, {QZGroupType::Or, 1}, {QZGroupType::Or, 1}};
  EXPECT_EQ(expected, groups);
}

// Chiral flag set; atom 1 is in a STERAC1 collection, atom 5 is a centre outside every collection.
TEST(MDLReadV3000, CentresOutsideTheCollectionsGetAnAbsGroupUnlessFlavor2) {
  // The last number of the COUNTS line is the chiral flag. Each centre carries a CFG and has three
  // halogen neighbours and an implicit hydrogen.
  const std::string atoms =
      "M  V30 COUNTS 8 6 0 0 1\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0 CFG=1\nM  V30 2 F 1 0 0 0\n"
      "M  V30 3 Cl -1 0 0 0\nM  V30 4 Br 0 1 0 0\nM  V30 5 C 5 0 0 0 CFG=2\nM  V30 6 F 6 0 0 0\n"
      "M  V30 7 Cl 4 0 0 0\nM  V30 8 I 5 1 0 0\nM  V30 END ATOM\n";
  const std::string bonds =
      "M  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 1 3\nM  V30 3 1 1 4\nM  V30 4 1 5 6\n"
      "M  V30 5 1 5 7\nM  V30 6 1 5 8\nM  V30 END BOND\n";
  const std::string collections =
      "M  V30 BEGIN COLLECTION\nM  V30 MDLV30/STERAC1 ATOMS=(1 1)\nM  V30 END COLLECTION\n";
  for (const uint32_t flavor :
       {QZFlavor::PerceiveRings, QZFlavor::PerceiveRings | QZIFlavor::MDL::NoV3000StereoGroup}) {
    SCOPED_TRACE(flavor);
    const auto mols = ReadAll(V3000(atoms, bonds, collections), QZFormat::MDL, flavor);
    ASSERT_EQ(1u, mols.size());
    std::vector<std::pair<uint32_t, uint32_t>> groups;  // type, index of the first atom
    for (QZIterHandle<QZGroupBase> group(mols[0]->GetGroups(QZIsMDLStereoGroup())); group; ++group) {
      // The first atom is enough to tell the groups apart. GetIdx counts from 0, so atom 1 gives 0
      // and atom 5 gives 4.
      QZIterHandle<QZAtomBase> atom(group->GetAtoms());
      groups.emplace_back(group->GetGroupType(), atom->GetIdx());
    }
    std::vector<std::pair<uint32_t, uint32_t>> expected = {{QZGroupType::And, 0}};
    // The added Abs group follows the one from the collection. With the flavor bit set, atom 5
    // stays ungrouped, but the And group is still read.
    if (!(flavor & QZIFlavor::MDL::NoV3000StereoGroup)) expected.emplace_back(QZGroupType::Abs, 4);
    EXPECT_EQ(expected, groups);
  }
}

TEST(MDLReadV3000, SelfBondFailsTheTable) {
  const std::string atoms =
      "M  V30 COUNTS 2 1 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1 0 0 0\n"
      "M  V30 END ATOM\n";
  // The bond line asks for a double bond from atom 1 to itself. The table has two good atoms, yet
  // no molecule comes back, not even one without the bond.
  EXPECT_TRUE(ReadAll(V3000(atoms, "M  V30 BEGIN BOND\nM  V30 1 2 1 1\nM  V30 END BOND\n", ""),
                      QZFormat::MDL)
                  .empty());
}


}  // namespace

}  // namespace qzmdlreadv3000_test
