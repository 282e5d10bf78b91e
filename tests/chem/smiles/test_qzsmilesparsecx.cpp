// Reactions and the enhanced-stereo extension: reaction roles and the reaction flag, and stereo
// groups read from "|...|" after the SMILES, with the MDL parity flag, the title that follows
// and the texts that stay in the title.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzgroup.h"                 // for QZChem::QZGroupBase, QZChem::QZGroupType
#include "chem/model/qzsddata.h"                // for QZChem::QZMDLParityTag
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse, ...

namespace qzsmilesparsecx_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZGroupBase;
namespace QZGroupType = QZChem::QZGroupType;
using QZChem::QZMDLParityTag;
using QZSmilesTesting::Atoms;
using QZSmilesTesting::Extended;
using QZSmilesTesting::Parse;

using Texts = std::vector<std::string>;

struct RoleRow {
  const char* smiles;
  bool ok;
  std::vector<uint32_t> roles;
};

// Atoms before the first '>' are reactants (1), between the two agents (2), after them products
// (3); explicit stereo hydrogens take the role of their section.
TEST(SmilesParseReaction, RolesAndFlag) {
  const std::vector<RoleRow> rows = {
      {"CC>>CC", true, {1, 1, 3, 3}},
      {"CC>O>CC", true, {1, 1, 2, 3, 3}},
      {">>C", true, {3}},
      {"C.N>>C.O", true, {1, 1, 3, 3}},
      {"[C@@H](F)(Cl)Br>[Pt]>[C@H](F)(Cl)Br", true, {1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3}},
      {"CC>CC", false, {1, 1, 2, 2}},
      {"CC>>CC>O", false, {1, 1, 3, 3}},
  };
  for (const RoleRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    EXPECT_EQ(Parse(mol, row.smiles, QZSmilesTesting::Quiet()).ok, row.ok);
    EXPECT_TRUE(mol.IsRxn());
    std::vector<uint32_t> roles;
    for (const QZAtomBase* atom : Atoms(mol)) roles.push_back(atom->GetRxnRole());
    EXPECT_EQ(roles, row.roles);
  }
  QZGraphMolecule plain;
  ASSERT_TRUE(Parse(plain, "CC.O").ok);
  EXPECT_FALSE(plain.IsRxn());
  for (const QZAtomBase* atom : Atoms(plain)) EXPECT_EQ(atom->GetRxnRole(), 0u);
}

TEST(SmilesParseReaction, Messages) {
  QZGraphMolecule mol;
  EXPECT_EQ(Parse(mol, "CC>CC").warnings,
            (Texts{"Problem parsing SMILES:", "Incorrect reaction role.", "CC>CC", "    ^\n"}));
  QZGraphMolecule ring;
  EXPECT_EQ(Parse(ring, "C1C>>C1").warnings,
            (Texts{"Problem parsing SMILES:", "Unclosed ring.", "C1C>>C1", "   ^\n"}));
}

struct GroupSpec {
  uint32_t type;
  std::vector<uint32_t> atoms;  // positions in the atom list
};

std::vector<GroupSpec> ReadGroups(const QZChem::QZMolBase& mol) {
  std::vector<GroupSpec> groups;
  for (QZSystem::QZIterHandle<QZGroupBase> group(mol.GetGroups()); group; ++group) {
    GroupSpec read{group->GetGroupType(), {}};
    for (QZSystem::QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
      read.atoms.push_back(atom->GetIdx());
    }
    groups.push_back(read);
  }
  return groups;
}

struct GroupRow {
  const char* smiles;
  std::vector<GroupSpec> groups;
  const char* title;
};

// Written positions skip the explicit stereo hydrogens: in C[C@H](F)[C@@H](Cl)O position 3 is
// atom 4, after the hydrogen of atom 1.
TEST(SmilesParseCx, StereoGroups) {
  const std::vector<GroupRow> rows = {
      {"C[C@H](F)O |&1:1| title", {{QZGroupType::And, {1}}}, "title"},
      {"C[C@H](F)O |a:1|", {{QZGroupType::Abs, {1}}}, ""},
      {"C[C@H](F)[C@@H](Cl)O |o1:1,&2:3|", {{QZGroupType::Or, {1}}, {QZGroupType::And, {4}}}, ""},
      {"C[C@H](F)[C@@H](Cl)O |&1:1,3|", {{QZGroupType::And, {1, 4}}}, ""},
      {"C[C@H](F)[C@@H](Cl)O\t|&1:1,&1:3|\tname", {{QZGroupType::And, {1, 4}}}, "name"},
      {"C[C@H](F)[C@@H](Cl)O |o1:1,o2:3|", {{QZGroupType::Or, {1}}, {QZGroupType::Or, {4}}}, ""},
      // Positions past the atoms are ignored.
      {"C[C@H](F)O |&1:1,9,123456789012345|", {{QZGroupType::And, {1}}}, ""},
      {"C[C@H](F)O ||", {}, ""},
  };
  for (const GroupRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles, Extended());
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    const auto groups = ReadGroups(mol);
    ASSERT_EQ(groups.size(), row.groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
      EXPECT_EQ(groups[i].type, row.groups[i].type);
      EXPECT_EQ(groups[i].atoms, row.groups[i].atoms);
    }
    EXPECT_STREQ(mol.GetTitle(), row.title);
    EXPECT_TRUE(mol.HasData(QZMDLParityTag()));
    EXPECT_TRUE(mol.GetBoolData(QZMDLParityTag()));
  }
}

TEST(SmilesParseCx, ParityFlag) {
  QZGraphMolecule relative;
  ASSERT_TRUE(Parse(relative, "C[C@H](F)O |r,&1:1|", Extended()).ok);
  EXPECT_TRUE(relative.HasData(QZMDLParityTag()));
  EXPECT_FALSE(relative.GetBoolData(QZMDLParityTag()));

  QZGraphMolecule kept;
  kept.SetBoolData(QZMDLParityTag(), false);
  ASSERT_TRUE(Parse(kept, "C[C@H](F)O |&1:1|", Extended()).ok);
  EXPECT_FALSE(kept.GetBoolData(QZMDLParityTag()));

  QZGraphMolecule none;
  ASSERT_TRUE(Parse(none, "C[C@H](F)O title", Extended()).ok);
  EXPECT_FALSE(none.HasData(QZMDLParityTag()));
}

struct TitleRow {
  const char* smiles;
  const char* title;
  bool unsupported;  // warns that the title looks like an extension it cannot read
};

TEST(SmilesParseCx, TextsThatStayInTheTitle) {
  const std::vector<TitleRow> rows = {
      {"C[C@H](F)O |$R1;;$|", "|$R1;;$|", true},
      {"C[C@H](F)O |&1:1", "|&1:1", true},
      {"C[C@H](F)O |&1:1|x", "|&1:1|x", true},
      {"C[C@H](F)O |x|", "|x|", false},
      {"C[C@H](F)O |", "|", false},
      {"C[C@H](F)O  plain", "plain", false},
  };
  for (const TitleRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles, Extended());
    ASSERT_TRUE(result.ok);
    EXPECT_STREQ(mol.GetTitle(), row.title);
    EXPECT_EQ(mol.NumGroups(), 0u);
    EXPECT_EQ(result.warnings,
              row.unsupported
                  ? Texts{std::string("Problem parsing ambiguous or unsupported CXSMILES-like "
                                      "TITLE: ") +
                          row.title}
                  : Texts{});
  }
  // Without the option the extension is only a title.
  QZGraphMolecule plain;
  ASSERT_TRUE(Parse(plain, "C[C@H](F)O |&1:1| title").ok);
  EXPECT_STREQ(plain.GetTitle(), "|&1:1| title");
  EXPECT_EQ(plain.NumGroups(), 0u);
}

// A group holding an atom without tetrahedral stereo is deleted and reported; the parse stands
// and the title keeps the extension text.
TEST(SmilesParseCx, GroupWithoutStereoIsDropped) {
  QZGraphMolecule mol;
  const auto result = Parse(mol, "CC(F)O |&1:1| name  ", Extended());
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.warnings,
            (Texts{"Problem parsing SMILES:", "Probable enhanced stereogroup definition issue.",
                   "CC(F)O |&1:1| name  "}));
  EXPECT_EQ(mol.NumGroups(), 0u);
  EXPECT_STREQ(mol.GetTitle(), "|&1:1| name");
}

// Groups already in the molecule are neither tested nor joined.
TEST(SmilesParseCx, EarlierGroupsStay) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "C[C@H](F)O |&1:1|", Extended()).ok);
  Parse(mol, "CCO |&1:0|", Extended());
  const auto groups = ReadGroups(mol);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].atoms, std::vector<uint32_t>{1});
}

TEST(SmilesParseCx, FailedExtensionFailsTheParse) {
  for (const char* smiles :
       {"C[C@H](F)O |&1:9|", "C[C@H](F)O |&:1|", "C[C@H](F)O |a1|", "C[C@H](F)O |o:1|"}) {
    SCOPED_TRACE(smiles);
    QZGraphMolecule mol;
    mol.SetTitle("old");
    const auto result = Parse(mol, smiles, Extended());
    EXPECT_FALSE(result.ok);
    ASSERT_FALSE(result.warnings.empty());
    EXPECT_EQ(result.warnings[0], "Problem parsing SMILES:");
    EXPECT_STREQ(mol.GetTitle(), "old");
    EXPECT_EQ(mol.NumAtoms(), 5u);
  }
}

}  // namespace

}  // namespace qzsmilesparsecx_test
