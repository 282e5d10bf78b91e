// Residue-matching predicates: descriptions, identity records (escaped fields), residues near a
// reference molecule, and the water test.
#include "bio/qzresiduepredicates.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <regex>   // for std::regex, std::regex_error
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "tests/bio/qzsitetesting.h"          // for QZSiteTesting::Residue, AddAtom, Accepted
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzresiduepredicates_test {

namespace {

using QZBio::QZAtomMatchResidue;
using QZBio::QZAtomMatchResidueID;
using QZBio::QZIsWater;
using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZResidue;
using QZSiteTesting::Accepted;
using QZSiteTesting::AddAtom;
using QZSiteTesting::AddBareAtom;
using QZSiteTesting::Residue;
using Texts = std::vector<std::string>;

// ALA 12 of chain A, fragment 0, blank insertion code and alternate location.
QZResidue Ala12() { return Residue("ALA", 12, "A"); }

bool AcceptsResidue(const QZAtomMatchResidue& pred, const QZResidue& residue) {
  QZGraphMolecule mol;
  return pred(*AddAtom(mol, 6, residue, 0.0f));
}

std::vector<std::string> WarningTexts(const QZErrorTesting::RecordingHandler& handler) {
  std::vector<std::string> texts;
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    if (message.level == QZSystem::QZErrorLevel::Warning) texts.push_back(message.text);
  }
  return texts;
}

struct DescriptionCase {
  std::vector<std::string> descriptions;
  QZResidue residue;
  bool accepted;
};

TEST(QZAtomMatchResidueTest, DescriptionsMatchTheWholeResidueText) {
  const DescriptionCase cases[] = {
      // Four fields: any fragment and alternate location.
      {{"ALA:12: :A"}, Ala12(), true},
      {{"ALA:12: :A"}, Residue("ALA", 12, "A", 3, ' ', 'B'), true},
      {{"ALA:12: :A:0: "}, Ala12(), true},
      {{"ALA:12: :A:0:B"}, Ala12(), false},
      {{"ALA:12: :A"}, Residue("ALA", 12, "B"), false},
      // Matching is of the whole text: 1 does not match the 12 in it.
      {{"ALA:1: :A"}, Ala12(), false},
      // User-written descriptions are regular expressions.
      {{"A.A:12: :A"}, Ala12(), true},
      {{".*:.*: :A"}, Residue("GLY", 3, "A"), true},
      {{".*:.*: :A"}, Residue("GLY", 3, "A", 0, 'B'), false},
      {{".*:.*: :A"}, Residue("GLY", 3, "B"), false},
      // Trailing blanks pad a name to Maestro's four columns and are no part of it; leading
      // blanks place it in its PDB columns and are.
      {{"HOH:.*:.*:.*"}, Residue("HOH ", 5, "W"), true},
      {{"HOH:.*:.*:.*"}, Residue(" HOH", 5, "W"), false},
      {{" DA:.*:.*:.*"}, Residue(" DA ", 5, "B"), true},
      // Any expression of the list may accept.
      {{"GLY:1: :A", "ALA:12: :A"}, Ala12(), true},
      {{}, Ala12(), false},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.descriptions.empty() ? "(none)" : c.descriptions.front());
    SCOPED_TRACE(QZChem::QZResidueToText(c.residue, ":"));
    EXPECT_EQ(AcceptsResidue(QZAtomMatchResidue(c.descriptions), c.residue), c.accepted);
  }
}

TEST(QZAtomMatchResidueTest, AtomWithoutResidueDataIsNeverAccepted) {
  QZGraphMolecule mol;
  // ".*:.*: :.*" matches the text of the default record, which the atom would read.
  EXPECT_FALSE(QZAtomMatchResidue(Texts{".*:.*: :.*"})(*AddBareAtom(mol, 6, 0.0f)));
}

TEST(QZAtomMatchResidueTest, BadDescriptionMakesThePredicateAcceptNothing) {
  struct Case {
    std::vector<std::string> descriptions;
    std::string warning;
  } cases[] = {
      {{"ALA:12"}, "String input ALA:12 for predicate is invalid"},
      {{"ALA:12:a:b:c:d:e"}, "String input ALA:12:a:b:c:d:e for predicate is invalid"},
      // The valid description before the bad one is discarded, the one after it is not looked at.
      {{"ALA:12: :A", "ALA:12", "AL[A:12: :A"}, "String input ALA:12 for predicate is invalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scoped(handler);
    const QZAtomMatchResidue pred(c.descriptions);
    EXPECT_FALSE(AcceptsResidue(pred, Ala12()));
    EXPECT_EQ(WarningTexts(handler), std::vector<std::string>{c.warning});
  }
}

TEST(QZAtomMatchResidueTest, RegexErrorIsReportedWithTheLibraryText) {
  std::string libraryText;
  try {
    std::regex("AL[A:12: :A:.*:.*", std::regex::ECMAScript);
  } catch (const std::regex_error& e) {
    libraryText = e.what();
  }
  ASSERT_FALSE(libraryText.empty());
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  const QZAtomMatchResidue pred(Texts{"ALA:12: :A", "AL[A:12: :A"});
  EXPECT_FALSE(AcceptsResidue(pred, Ala12()));
  EXPECT_EQ(WarningTexts(handler),
            std::vector<std::string>{"String input " + libraryText + " for predicate is invalid"});
}

TEST(QZAtomMatchResidueIDTest, FieldsOfARecord) {
  const QZAtomMatchResidueID id(Residue("ALA", -3, "B", 2, 'C', 'D'));
  EXPECT_EQ(id.GetPattern(), "ALA:-3:C:B:2:D");
  // The default record: blank chain and fragment 0 become wildcards.
  const QZAtomMatchResidueID defaults{QZResidue()};
  EXPECT_EQ(defaults.Name, "UNL");
  EXPECT_EQ(defaults.ResidueNumber, "1");
  EXPECT_EQ(defaults.InsertCode, " ");
  EXPECT_EQ(defaults.ChainId, ".*");
  EXPECT_EQ(defaults.FragmentNumber, ".*");
  EXPECT_EQ(defaults.AlternateLocation, " ");
}

// Names, chains and codes of a file are matched as written, even when they contain characters that
// regular expressions treat specially.
TEST(QZAtomMatchResidueIDTest, FieldsFromRecordsMatchLiterally) {
  struct Case {
    QZResidue recorded;
    QZResidue other;
    bool otherAccepted;
  } cases[] = {
      {Residue("A.A", 12, "A"), Residue("ALA", 12, "A"), false},
      {Residue("A*", 12, "A"), Residue("AAA", 12, "A"), false},
      {Residue("ALA", 12, "A|B"), Residue("ALA", 12, "B"), false},
      {Residue("ALA", 12, "A", 0, '.'), Residue("ALA", 12, "A", 0, 'B'), false},
      // Unescaped, this chain would be an unbalanced group and reject the whole predicate.
      {Residue("ALA", 12, "("), Residue("ALA", 12, "A"), false},
      {Residue("ALA", 12, "[x"), Residue("ALA", 12, "x"), false},
      // The wildcards of a blank chain and fragment 0 stay wildcards.
      {Residue("ALA", 12, " "), Residue("ALA", 12, "Q", 7), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QZChem::QZResidueToText(c.recorded, ":"));
    const QZAtomMatchResidue pred(
        std::vector<QZAtomMatchResidueID>{QZAtomMatchResidueID(c.recorded)});
    EXPECT_TRUE(AcceptsResidue(pred, c.recorded));
    EXPECT_EQ(AcceptsResidue(pred, c.other), c.otherAccepted);
  }
}

TEST(QZAtomMatchResidueIDTest, EmptyListAcceptsNothing) {
  EXPECT_FALSE(AcceptsResidue(QZAtomMatchResidue(std::vector<QZAtomMatchResidueID>{}), Ala12()));
}

TEST(QZAtomMatchResidueIDTest, HandWrittenFieldsAreExpressions) {
  QZAtomMatchResidueID id(Ala12());
  id.ResidueNumber = "1[0-9]";
  const QZAtomMatchResidue pred(std::vector<QZAtomMatchResidueID>{id});
  EXPECT_TRUE(AcceptsResidue(pred, Residue("ALA", 17, "A")));
  EXPECT_FALSE(AcceptsResidue(pred, Residue("ALA", 27, "A")));

  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  id.Name = "(";
  EXPECT_FALSE(AcceptsResidue(QZAtomMatchResidue(std::vector<QZAtomMatchResidueID>{id}), Ala12()));
  const std::vector<std::string> warnings = WarningTexts(handler);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("QZAtomMatchResidueID input ", 0), 0u);
}

// A ligand atom at the origin and target atoms along x. Residues 1 to 4 of chain A: residue 1 has a
// carbon at 3.0; residue 2 only a hydrogen at 3.5 (its carbon at 7.0); residue 3 a carbon exactly
// at 4.0 (not closer than 4.0); residue 4 a carbon at 9.0.
class NearResidueTest : public ::testing::Test {
 protected:
  NearResidueTest() {
    AddAtom(ligand, 6, Residue("LIG", 900, "A"), 0.0f);
    residue1 = AddAtom(target, 6, Residue("ALA", 1, "A"), 3.0f)->GetIdx();
    residue2H = AddAtom(target, 1, Residue("GLY", 2, "A"), 0.0f, 3.5f)->GetIdx();
    residue2C = AddAtom(target, 6, Residue("GLY", 2, "A"), 0.0f, 7.0f)->GetIdx();
    AddAtom(target, 6, Residue("SER", 3, "A"), 0.0f, 0.0f, 4.0f);
    AddAtom(target, 6, Residue("THR", 4, "A"), 9.0f);
    // A second atom of residue 1, far away: accepted with its residue.
    residue1Far = AddAtom(target, 8, Residue("ALA", 1, "A"), 20.0f)->GetIdx();
  }

  QZGraphMolecule target;
  QZGraphMolecule ligand;
  uint32_t residue1, residue2H, residue2C, residue1Far;
};

TEST_F(NearResidueTest, AllAtoms) {
  const QZAtomMatchResidue pred(target, ligand, 4.0, false);
  EXPECT_EQ(Accepted(target, pred),
            (std::vector<uint32_t>{residue1, residue2H, residue2C, residue1Far}));
}

TEST_F(NearResidueTest, HeavyAtomsOnly) {
  const QZAtomMatchResidue pred(target, ligand, 4.0, true);
  EXPECT_EQ(Accepted(target, pred), (std::vector<uint32_t>{residue1, residue1Far}));
  // A hydrogen of the reference does not count either.
  QZGraphMolecule hydrogenLigand;
  AddAtom(hydrogenLigand, 1, Residue("LIG", 900, "A"), 3.0f, 0.5f);
  EXPECT_TRUE(Accepted(target, QZAtomMatchResidue(target, hydrogenLigand, 4.0, true)).empty());
  EXPECT_FALSE(Accepted(target, QZAtomMatchResidue(target, hydrogenLigand, 4.0, false)).empty());
}

TEST_F(NearResidueTest, CopyAcceptsTheSameAtoms) {
  const QZAtomMatchResidue pred(target, ligand, 4.0, false);
  const std::unique_ptr<QZAtomMatchResidue> copy(pred.CreateCopy());
  EXPECT_EQ(Accepted(target, *copy), Accepted(target, pred));
}

TEST_F(NearResidueTest, EmptyReferenceAcceptsNothingQuietly) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  const QZGraphMolecule empty;
  EXPECT_TRUE(Accepted(target, QZAtomMatchResidue(target, empty, 4.0, false)).empty());
  EXPECT_TRUE(WarningTexts(handler).empty());
}

// A residue equal to the default record (UNL 1, blank chain, fragment 0) that touches the
// reference is collected like any other, also as the first hit.
TEST(QZAtomMatchResidueNearTest, ResidueEqualToTheDefaultRecordIsCollected) {
  QZGraphMolecule target, ligand;
  AddAtom(ligand, 6, Residue("LIG", 900, "L"), 0.0f);
  const uint32_t unl = AddAtom(target, 6, QZResidue(), 1.5f)->GetIdx();
  AddAtom(target, 6, Residue("ALA", 7, "A"), 12.0f);
  const QZAtomMatchResidue pred(target, ligand, 5.0, true);
  EXPECT_EQ(Accepted(target, pred), std::vector<uint32_t>{unl});
}

// Both conformers of a residue count when only one of them touches the reference.
TEST(QZAtomMatchResidueNearTest, EveryAlternateLocationOfANearResidue) {
  QZGraphMolecule target, ligand;
  AddAtom(ligand, 6, Residue("LIG", 900, "L"), 0.0f);
  const uint32_t backbone = AddAtom(target, 6, Residue("LYS", 5, "A"), 8.0f)->GetIdx();
  const uint32_t farB = AddAtom(target, 7, Residue("LYS", 5, "A", 0, ' ', 'B'), 9.0f)->GetIdx();
  const uint32_t nearA = AddAtom(target, 7, Residue("LYS", 5, "A", 0, ' ', 'A'), 3.0f)->GetIdx();
  AddAtom(target, 6, Residue("LYS", 6, "A", 0, ' ', 'A'), 12.0f);
  const QZAtomMatchResidue pred(target, ligand, 5.0, true);
  EXPECT_EQ(Accepted(target, pred), (std::vector<uint32_t>{backbone, farB, nearA}));
}

// A blank chain of a residue near the ligand matches that residue number in every chain.
TEST(QZAtomMatchResidueNearTest, BlankChainMatchesEveryChain) {
  QZGraphMolecule target, ligand;
  AddAtom(ligand, 6, Residue("LIG", 900, "L"), 0.0f);
  const uint32_t near = AddAtom(target, 6, Residue("ALA", 12, " "), 2.0f)->GetIdx();
  const uint32_t chainB = AddAtom(target, 6, Residue("ALA", 12, "B"), 30.0f)->GetIdx();
  AddAtom(target, 6, Residue("ALA", 13, "B"), 32.0f);
  const QZAtomMatchResidue pred(target, ligand, 5.0, true);
  EXPECT_EQ(Accepted(target, pred), (std::vector<uint32_t>{near, chainB}));
}

TEST(QZIsWaterTest, Table) {
  struct Case {
    const char* what;
    bool water, withHydrogens, withIons;
  };
  QZGraphMolecule mol;
  auto oxygen = [&mol](uint32_t hydrogens, int charge) {
    QZAtomBase* o = AddBareAtom(mol, 8, 0.0f);
    o->SetImplicitHCount(hydrogens);
    o->SetFormalCharge(charge);
    return o;
  };
  QZAtomBase* hohNoH = AddAtom(mol, 8, Residue("HOH", 1, "W"), 0.0f);
  QZAtomBase* watNoH = AddAtom(mol, 8, Residue("WAT", 2, "W"), 0.0f);
  QZAtomBase* serOxygen = AddAtom(mol, 8, Residue("SER", 3, "A"), 0.0f);
  QZAtomBase* bareWater = oxygen(2, 0);
  QZAtomBase* hydroxide = oxygen(1, -1);
  QZAtomBase* hydronium = oxygen(3, 1);
  QZAtomBase* hydroxyl = oxygen(1, 0);
  QZAtomBase* explicitWater = oxygen(0, 0);
  QZAtomBase* waterH1 = mol.NewAtom(1);
  QZAtomBase* waterH2 = mol.NewAtom(1);
  mol.NewBond(explicitWater, waterH1, 1);
  mol.NewBond(explicitWater, waterH2, 1);
  QZAtomBase* methanolO = oxygen(1, 0);
  mol.NewBond(methanolO, AddBareAtom(mol, 6, 0.0f), 1);
  QZAtomBase* methanolH = mol.NewAtom(1);
  mol.NewBond(methanolH, methanolO, 1);
  QZAtomBase* loneH = mol.NewAtom(1);
  const std::vector<std::pair<QZAtomBase*, Case>> cases = {
      {hohNoH, {"HOH oxygen without hydrogens", true, true, true}},
      {watNoH, {"WAT is a water name", true, true, true}},
      {serOxygen, {"oxygen of another residue", false, false, false}},
      {bareWater, {"two implicit hydrogens", true, true, true}},
      {explicitWater, {"two explicit hydrogens", true, true, true}},
      {hydroxide, {"hydroxide", false, false, true}},
      {hydronium, {"hydronium", false, false, true}},
      {hydroxyl, {"neutral OH", false, false, false}},
      {waterH1, {"hydrogen of a water", false, true, false}},
      {methanolO, {"oxygen with a heavy neighbour", false, false, false}},
      {methanolH, {"hydrogen of methanol", false, false, false}},
      {loneH, {"hydrogen without neighbours", false, false, false}},
  };
  for (const auto& [atom, c] : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QZIsWater()(*atom), c.water);
    EXPECT_EQ(QZIsWater(true, false)(*atom), c.withHydrogens);
    EXPECT_EQ(QZIsWater(false, true)(*atom), c.withIons);
    const std::unique_ptr<QZIsWater> copy(QZIsWater(true, false).CreateCopy());
    EXPECT_EQ((*copy)(*atom), c.withHydrogens);
  }
}

}  // namespace

}  // namespace qzresiduepredicates_test
