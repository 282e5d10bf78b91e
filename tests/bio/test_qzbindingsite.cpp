// The binding site of a design unit: site residues around the ligand, their tags, near-site marks
// on the other components, and the title.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzdesignunitcomponents.h"       // for QZBio::QZDesignUnitComponents
#include "bio/qzdesignunitimpl.h"             // for QZBio::QZDesignUnitImpl
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "tests/bio/qzsitetesting.h"          // for QZSiteTesting::Residue, AddAtom
#include "tests/chem/model/qzmoltesting.h"    // for QZMolTesting::Atoms
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzbindingsite_test {

namespace {

using QZBio::QZDesignUnitImpl;
using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZSiteTesting::AddAtom;
using QZSiteTesting::Residue;
namespace Components = QZBio::QZDesignUnitComponents;

using Texts = std::vector<std::string>;

const char* const SiteTag = "_binding_site_residue_";
const char* const NearTag = "__near_site__";

// The indices of the atoms of mol that carry tagName.
std::vector<uint32_t> Tagged(const QZMolBase& mol, const char* tagName) {
  std::vector<uint32_t> indices;
  for (const QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    if (atom->HasDataByName(tagName)) indices.push_back(atom->GetIdx());
  }
  return indices;
}

bool HasDebug(const QZErrorTesting::RecordingHandler& handler, const std::string& text) {
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    if (message.level == QZSystem::QZErrorLevel::Debug && message.text == text) return true;
  }
  return false;
}

// A ligand carbon at the origin. Chain A: ALA 12 (carbon at 3.0, hydrogen at 9.0), GLY 13 (carbon
// at -4.0), SER 14 (carbon at 12.0, too far). Residue 13 lists before 12 in the molecule.
void AddProtein(QZGraphMolecule& protein) {
  AddAtom(protein, 6, Residue("GLY", 13, "A"), -4.0f);
  AddAtom(protein, 6, Residue("ALA", 12, "A"), 3.0f);
  AddAtom(protein, 1, Residue("ALA", 12, "A"), 9.0f);
  AddAtom(protein, 6, Residue("SER", 14, "A"), 12.0f);
}

void AddLigand(QZGraphMolecule& ligand) {
  AddAtom(ligand, 6, Residue("ATP", 900, "A"), 0.0f);
  ligand.SetTitle("ATP");
}

// A water: oxygen at (x, 0, 0) with two hydrogens beyond it.
void AddWater(QZGraphMolecule& solvent, int number, float x) {
  QZAtomBase* o = AddAtom(solvent, 8, Residue("HOH", number, "W"), x);
  solvent.NewBond(o, AddAtom(solvent, 1, Residue("HOH", number, "W"), x + 0.6f, 0.7f), 1);
  solvent.NewBond(o, AddAtom(solvent, 1, Residue("HOH", number, "W"), x + 0.6f, -0.7f), 1);
}

TEST(QZBindingSiteTest, TwoResiduesOfChainATouchTheLigand) {
  QZGraphMolecule protein, ligand;
  AddProtein(protein);
  AddLigand(ligand);
  QZDesignUnitImpl impl;
  ASSERT_TRUE(impl.AddComponent(Components::protein, protein));
  ASSERT_TRUE(impl.AddComponent(Components::ligand, ligand));
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scoped(handler);
    const uint32_t level = QZSystem::QZErrorHandler::GetLevel();
    QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Debug);
    const Texts site = impl.FindBindingSiteResidues(5.0);
    EXPECT_EQ(site, (Texts{"ALA:12: :A:0: ", "GLY:13: :A:0: "}));
    impl.SetSiteResidues(site);
    impl.TagSiteResidueAtoms();
    QZSystem::QZErrorHandler::SetLevel(level);
  }
  EXPECT_TRUE(HasDebug(handler, "Found 2 residues that form the binding site residues"));
  EXPECT_TRUE(HasDebug(handler, "Tagged 3 atoms of the site residues"));
  // The hydrogen of ALA 12 far from the ligand is tagged with its residue.
  EXPECT_EQ(Tagged(impl.GetProtein(), SiteTag), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(QZBindingSiteTest, TargetWithoutLigand) {
  QZGraphMolecule protein, solvent;
  AddProtein(protein);
  AddWater(solvent, 1, 1.0f);
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.AddComponent(Components::solvent, solvent);
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scoped(handler);
    const uint32_t level = QZSystem::QZErrorHandler::GetLevel();
    QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Debug);
    EXPECT_TRUE(impl.FindBindingSiteResidues(5.0).empty());
    QZSystem::QZErrorHandler::SetLevel(level);
  }
  EXPECT_TRUE(HasDebug(handler, "Unable to determine binding site residues due to missing ligand"));
  impl.TagSiteResidueAtoms();
  impl.MarkNearSiteAtoms(6.0);
  EXPECT_TRUE(Tagged(impl.GetProtein(), SiteTag).empty());
  EXPECT_TRUE(Tagged(impl.GetComponent(Components::solvent), NearTag).empty());
  EXPECT_EQ(impl.ComposeTitle(""), "(A) > apo()");
}

// Waters at 5.5 and 6.5 from the ligand carbon; the far one carries a mark of an earlier run.
TEST(QZBindingSiteTest, WatersNearTheLigandAreMarked) {
  QZGraphMolecule protein, ligand, solvent;
  AddProtein(protein);
  AddLigand(ligand);
  AddWater(solvent, 1, 5.5f);
  AddWater(solvent, 2, -6.5f);
  for (QZAtomBase* atom : QZMolTesting::Atoms(solvent)) {
    if (atom->GetIdx() >= 3) atom->SetBoolDataByName(NearTag, true);
  }
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.AddComponent(Components::ligand, ligand);
  impl.AddComponent(Components::solvent, solvent);
  impl.MarkNearSiteAtoms(6.0);
  // The far water's hydrogens lie within 6.0, but only heavy atoms count.
  EXPECT_EQ(Tagged(impl.GetComponent(Components::solvent), NearTag),
            (std::vector<uint32_t>{0, 1, 2}));
  // Neither the target nor the ligand is marked.
  EXPECT_TRUE(Tagged(impl.GetProtein(), NearTag).empty());
  EXPECT_TRUE(Tagged(impl.GetLigand(), NearTag).empty());
}

// The ligand as target: the other components are marked near it, the ligand itself is not.
TEST(QZBindingSiteTest, LigandAsTargetIsNotNearItself) {
  QZGraphMolecule protein, ligand;
  AddProtein(protein);
  AddLigand(ligand);
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.AddComponent(Components::ligand, ligand);
  ASSERT_TRUE(impl.SetTargetComponentId(Components::ligand));
  impl.MarkNearSiteAtoms(6.0);
  EXPECT_TRUE(Tagged(impl.GetLigand(), NearTag).empty());
  EXPECT_EQ(Tagged(impl.GetProtein(), NearTag), (std::vector<uint32_t>{0, 1, 2}));
}

// Without a ligand the stored site stands in for it, with 2.0 instead of the given distance: a
// water 1.5 from the site carbon at 3.0 is marked, one 2.5 from it is not.
TEST(QZBindingSiteTest, StoredSiteWithoutLigandUsesTwoAngstroms) {
  QZGraphMolecule protein, solvent;
  AddProtein(protein);
  AddWater(solvent, 1, 4.5f);
  AddWater(solvent, 2, 0.5f);
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.AddComponent(Components::solvent, solvent);
  impl.SetSiteResidues({"ALA:12: :A:0: "});
  impl.MarkNearSiteAtoms(6.0);
  EXPECT_EQ(Tagged(impl.GetComponent(Components::solvent), NearTag),
            (std::vector<uint32_t>{0, 1, 2}));
}

// Site residues are residue texts: one whose chain is a regular-expression character still tags its
// residue, and only that one.
TEST(QZBindingSiteTest, SiteTextsMatchLiterally) {
  QZGraphMolecule protein;
  AddAtom(protein, 6, Residue("ALA", 12, "("), 0.0f);
  AddAtom(protein, 6, Residue("ALA", 12, "."), 1.0f);
  AddAtom(protein, 6, Residue("ALA", 12, "B"), 2.0f);
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  for (const char* chain : {"(", "."}) {
    SCOPED_TRACE(chain);
    impl.SetSiteResidues({std::string("ALA:12: :") + chain + ":0: "});
    impl.TagSiteResidueAtoms();
    QZGraphMolecule site;
    ASSERT_TRUE(impl.GetSiteResidueAtoms(site));
    EXPECT_EQ(site.NumAtoms(), 1u);
    EXPECT_EQ(Tagged(impl.GetProtein(), SiteTag).size(), 1u);
  }
}

// A site text names its residue in every alternate location.
TEST(QZBindingSiteTest, SiteTextsTagEveryAlternateLocation) {
  QZGraphMolecule protein;
  AddAtom(protein, 6, Residue("LYS", 5, "A", 0, ' ', 'A'), 0.0f);
  AddAtom(protein, 6, Residue("LYS", 5, "A"), 1.0f);
  AddAtom(protein, 6, Residue("LYS", 5, "A", 0, ' ', 'B'), 2.0f);
  AddAtom(protein, 6, Residue("LYS", 6, "A", 0, ' ', 'A'), 3.0f);
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.SetSiteResidues({"LYS:5: :A:0:A"});
  impl.TagSiteResidueAtoms();
  EXPECT_EQ(Tagged(impl.GetProtein(), SiteTag), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(QZComposeTitleTest, TargetChainsSymmetryAltLocationAndLigand) {
  QZGraphMolecule protein, ligand;
  AddAtom(protein, 6, Residue("ALA", 1, "B"), 0.0f);
  AddAtom(protein, 6, Residue("ALA", 2, "A"), 10.0f);
  protein.SetTitle("1ABC(something)");
  AddLigand(ligand);
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.AddComponent(Components::ligand, ligand);
  impl.SetSymmetryNumber(2);
  impl.SetAltLocation("A");
  EXPECT_EQ(impl.ComposeTitle(""), "1ABC(AB)sym2altA > ATP");
}

TEST(QZComposeTitleTest, Parts) {
  struct Case {
    const char* what;
    const char* proteinTitle;
    std::vector<std::string> proteinChains;
    std::vector<std::string> nucleicChains;
    Texts site;
    std::string siteName;
    std::string title;
  } cases[] = {
      {"title without parenthesis, blank chain", "1XYZ", {" "}, {}, {}, "", "1XYZ(0) > apo()"},
      {"title starting with a parenthesis", "(x)", {"A"}, {}, {}, "", "(A) > apo()"},
      {"nucleic chains after protein chains, once",
       "2DNA",
       {"C", "A"},
       {"B", "A"},
       {},
       "",
       "2DNA(ACB) > apo()"},
      {"site name", "1XYZ", {"A"}, {}, {"ALA:1: :A:0: "}, "pocket", "1XYZ(A) > apo(pocket)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QZGraphMolecule protein, nucleic;
    int number = 0;
    for (const std::string& chain : c.proteinChains) {
      ++number;
      AddAtom(protein, 6, Residue("ALA", number, chain), float(number));
    }
    for (const std::string& chain : c.nucleicChains) {
      ++number;
      AddAtom(nucleic, 6, Residue(" DA", number, chain), float(number));
    }
    protein.SetTitle(c.proteinTitle);
    QZDesignUnitImpl impl;
    impl.AddComponent(Components::protein, protein);
    if (nucleic.NumAtoms() != 0) impl.AddComponent(Components::nucleic, nucleic);
    impl.SetSiteResidues(c.site);
    EXPECT_EQ(impl.ComposeTitle(c.siteName), c.title);
  }
}

// A unit without its target component (a ligand or waters alone, as a design-unit reader makes from
// an entry without protein) composes its title quietly: the missing target reads as untitled.
TEST(QZComposeTitleTest, MissingTargetIsQuiet) {
  QZGraphMolecule ligand, solvent;
  AddLigand(ligand);
  AddWater(solvent, 1, 1.0f);
  for (bool withLigand : {true, false}) {
    SCOPED_TRACE(withLigand ? "ligand" : "waters");
    QZDesignUnitImpl impl;
    if (withLigand) impl.AddComponent(Components::ligand, ligand);
    impl.AddComponent(Components::solvent, solvent);
    QZErrorTesting::RecordingHandler handler;
    std::string title;
    {
      QZErrorTesting::ScopedHandler scoped(handler);
      title = impl.ComposeTitle("");
    }
    EXPECT_EQ(title, withLigand ? "() > ATP" : "() > apo()");
    EXPECT_TRUE(handler.Messages().empty()) << handler.Messages().front().text;
  }
}

// Without a ligand or site name, the apo title names the site residue nearest the centre of the
// site's box: GLY 13 at 1.0 lies between ALA 12 at -4.0 and SER 14 at 5.0.
TEST(QZComposeTitleTest, ApoSiteNamesTheCentralResidue) {
  QZGraphMolecule protein;
  AddAtom(protein, 6, Residue("ALA", 12, "A"), -4.0f);
  AddAtom(protein, 6, Residue("GLY", 13, "A"), 1.0f);
  AddAtom(protein, 6, Residue("SER", 14, "A"), 5.0f);
  AddAtom(protein, 6, Residue("THR", 15, "A"), 0.5f);
  protein.SetTitle("1XYZ");
  QZDesignUnitImpl impl;
  impl.AddComponent(Components::protein, protein);
  impl.SetSiteResidues({"ALA:12: :A:0: ", "GLY:13: :A:0: ", "SER:14: :A:0: "});
  EXPECT_EQ(impl.ComposeTitle(""), "1XYZ(A) > apo(GLY_A-13)");
}

}  // namespace

}  // namespace qzbindingsite_test
