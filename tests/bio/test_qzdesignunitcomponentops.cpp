// Storing, finding and listing design-unit components, with the warnings of refused operations.
#include <gtest/gtest.h>

#include <map>        // for std::map
#include <stdexcept>  // for std::out_of_range
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "bio/qzdesignunitcomponents.h"
#include "bio/qzdesignunitimpl.h"
#include "bio/qzhasdatatemp.h"
#include "bio/qzmapat.h"
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag
#include "tests/bio/qzdesignunittesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzdesignunitcomponentops_test {

namespace {

using QZBio::QZDesignUnitComponent;
using QZBio::QZDesignUnitImpl;
using QZDesignUnitTesting::AtomsOf;
using QZDesignUnitTesting::MakeResidue;
using QZDesignUnitTesting::NewMolecule;
using QZDesignUnitTesting::NewResidueMolecule;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
namespace Ids = QZBio::QZDesignUnitComponents;

// Warnings() drops messages recorded at any other level, so the expected lists in these tests pin
// the texts of this level alone.
constexpr uint32_t kWarning = 4;

// Warnings are recorded for the test's lifetime.
class ComponentOps : public ::testing::Test {
 protected:
  // Keeps the texts in the order they were recorded. Nothing is cleared between calls, so a test
  // sees the warnings of all its earlier steps, and comparing the whole vector also proves that no
  // extra warning was raised.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& message : handler_.Messages()) {
      if (message.level == kWarning) texts.push_back(message.text);
    }
    return texts;
  }

  // Walks the iterator from GetComponents and collects name and title pairs in the order given.
  // With tagAtoms true the walk also writes tags onto the stored molecules, so some tests call
  // this for that effect and drop the result.
  std::vector<std::pair<std::string, std::string>> Listed(unsigned int mask, bool tagAtoms) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (QZSystem::QZIterHandle<QZDesignUnitComponent> it(impl_.GetComponents(mask, tagAtoms)); it;
         ++it) {
      rows.emplace_back(it->first, it->second.GetTitle());
    }
    return rows;
  }

  // The order of these members matters. scope_ is given handler_, so handler_ has to be built
  // first, and impl_ comes last so that it is both built and destroyed while scope_ still exists.
  RecordingHandler handler_;
  ScopedHandler scope_{handler_};
  QZDesignUnitImpl impl_;
};

// An individual component has a single slot: the second add succeeds, overwrites the first
// molecule without a warning and leaves one entry in the map.
TEST_F(ComponentOps, SecondLigandReplacesTheFirst) {
  ASSERT_TRUE(impl_.AddComponent(Ids::ligand, *NewMolecule("first", {6})));
  ASSERT_TRUE(impl_.AddComponent(Ids::ligand, *NewMolecule("second", {6, 8})));
  EXPECT_STREQ(impl_.GetLigand().GetTitle(), "second");
  EXPECT_EQ(impl_.GetComponentMap().size(), 1u);
  EXPECT_EQ(impl_.GetComponentTag(Ids::ligand), "ligand");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(ComponentOps, StoredMoleculesAreCopies) {
  auto ligand = NewMolecule("ATP", {6, 8});
  impl_.AddComponent(Ids::ligand, *ligand);
  // Changing the source after the add would show up in the stored ligand if the two shared atoms
  // or title. The stored one must still have its two atoms.
  ligand->NewAtom(7);
  ligand->SetTitle("changed");
  EXPECT_NE(&impl_.GetLigand(), ligand.get());
  EXPECT_EQ(impl_.GetLigand().NumAtoms(), 2u);
  EXPECT_STREQ(impl_.GetLigand().GetTitle(), "ATP");
}

// Without an index a molecule is appended. An index counts from 0 and overwrites in place, so
// index 1 swaps out "second" and leaves its neighbours where they were.
TEST_F(ComponentOps, ListMembersKeepCallOrderAndAreReplacedByIndex) {
  for (const char* title : {"first", "second", "third"}) {
    ASSERT_TRUE(impl_.AddComponent(Ids::cofactors, *NewMolecule(title, {6})));
  }
  ASSERT_TRUE(impl_.AddComponent(Ids::cofactors, *NewMolecule("replacement", {6}), 1));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"cofactors", "first"}, {"cofactors", "replacement"}, {"cofactors", "third"}};
  EXPECT_EQ(Listed(Ids::cofactors, false), expected);
}

// Replacing needs an existing position: past the end is refused, the list unchanged.
TEST_F(ComponentOps, ReplacingPastTheEndIsRefused) {
  impl_.AddComponent(Ids::cofactors, *NewMolecule("first", {6}));
  // The list holds one molecule, so 0 is its last valid index and 1 is already refused.
  EXPECT_FALSE(impl_.AddComponent(Ids::cofactors, *NewMolecule("late", {6}), 1));
  // Index 0 fails as well when the list does not exist yet, because there is nothing to replace.
  EXPECT_FALSE(impl_.AddComponent(Ids::excipients, *NewMolecule("none", {6}), 0));
  ASSERT_EQ(Warnings().size(), 2u);
  EXPECT_EQ(Warnings()[0],
            "Component index: '1' is past the end of the cofactors list of 1 molecules");
  EXPECT_EQ(impl_.GetComponentListMap().at(Ids::cofactors).size(), 1u);
  // The refused add must leave neither a tag nor an empty list behind, or the unit would appear to
  // have excipients.
  EXPECT_FALSE(impl_.GetComponentTagMap().count(Ids::excipients));
  EXPECT_FALSE(impl_.GetComponentListMap().count(Ids::excipients));
}

TEST_F(ComponentOps, RefusedIdsLeaveTheRecordUnchanged) {
  const auto molecule = NewMolecule("m", {6});
  // Four kinds of bad id: 3 combines two components (1|2), 0x20000 is a single bit without a name,
  // 0 has no bit set, and 0x10000000 is the bit just above the four user-defined ids.
  EXPECT_FALSE(impl_.AddComponent(3, *molecule));
  EXPECT_FALSE(impl_.AddComponent(0x20000, *molecule));
  EXPECT_FALSE(impl_.AddComponent(0, *molecule));
  EXPECT_FALSE(impl_.AddComponent(0x10000000, *molecule));
  // Four calls give five texts, because the last id is reported twice: first by a tag lookup, in
  // the wording a failed GetComponentTag uses, and then by the refused add itself.
  const std::vector<std::string> expected = {
      "Component ID '3' (protein|nucleic) is not valid, must be from QZDesignUnitComponents "
      "namespace",
      "Component id: '131072' (unknown) is unknown and could not be set on the QZDesignUnit.",
      "Component ID '0' (unknown) is not valid, must be from QZDesignUnitComponents namespace",
      "Requested component id: '268435456' (unknown) is unknown or not an individual component",
      "Component id: '268435456' is unknown and could not be set on the QZDesignUnit.",
  };
  EXPECT_EQ(Warnings(), expected);
  EXPECT_TRUE(impl_.GetComponentTagMap().empty());
  EXPECT_TRUE(impl_.GetComponentMap().empty());
}

// The ids cover an individual component, a combination, a list and an unnamed bit. All four yield
// the same single text, which shows that the check for atoms comes before the sorting of ids,
// whose own messages would otherwise appear.
TEST_F(ComponentOps, EmptyMoleculeIsRefusedBeforeTheIdIsExamined) {
  const auto empty = NewMolecule("empty", {});
  for (unsigned int id : {1u, 3u, 8u, 0x20000u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(impl_.AddComponent(id, *empty));
  }
  EXPECT_EQ(Warnings(), std::vector<std::string>(4, "Component molecule is not valid"));
}

// Tags are compared with regard to case, so "Solvent" is no component name. The index -1 means
// that no list position is to be replaced.
TEST_F(ComponentOps, AddByTagTakesComponentNamesOnly) {
  EXPECT_TRUE(impl_.AddComponentByTag("solvent", *NewMolecule("HOH", {8}), -1));
  EXPECT_EQ(impl_.FindComponentIdByTag("solvent"), Ids::solvent);
  EXPECT_FALSE(impl_.AddComponentByTag("Solvent", *NewMolecule("HOH", {8}), -1));
  EXPECT_EQ(Warnings(), std::vector<std::string>{
                            "Component tag: Solvent is unknown or not an individual component, so "
                            "it cannot be set."});
}

TEST_F(ComponentOps, AtMostFourUserDefinedComponents) {
  // The title is set because the warning about a full unit quotes it.
  impl_.SetTitle("1ABC");
  // User-defined ids are the bits 24 to 27, handed out from the lowest up in the order of the
  // calls.
  const unsigned int ids[] = {0x01000000, 0x02000000, 0x04000000, 0x08000000};
  for (int i = 0; i < 4; ++i) {
    const std::string tag = "user" + std::to_string(i);
    ASSERT_TRUE(impl_.AddUserDefinedComponent(tag, *NewMolecule(tag, {6})));
    EXPECT_EQ(impl_.FindComponentIdByTag(tag), ids[i]);
    EXPECT_STREQ(impl_.GetComponent(ids[i]).GetTitle(), tag.c_str());
  }
  // All four ids are taken by now, so a fifth new tag has nowhere to go.
  EXPECT_FALSE(impl_.AddUserDefinedComponent("user4", *NewMolecule("user4", {6})));
  // The unit is still full here, yet the expected warning is about the tag. A built-in component
  // name is therefore turned down before the free ids are looked at.
  EXPECT_FALSE(impl_.AddUserDefinedComponent("ligand", *NewMolecule("l", {6})));
  // An existing tag replaces that molecule and keeps its id.
  EXPECT_TRUE(impl_.AddUserDefinedComponent("user2", *NewMolecule("again", {6})));
  // "user2" was the third tag added and so owns 0x04000000. Replacing it works in a full unit
  // because no new id is needed.
  EXPECT_STREQ(impl_.GetComponent(0x04000000).GetTitle(), "again");
  const std::vector<std::string> expected = {
      "This QZDesignUnit '1ABC' cannot hold any more user-defined components.",
      "Tag 'ligand' cannot be used for a user-defined component."};
  EXPECT_EQ(Warnings(), expected);
}

// A registered user id can also be stored through AddComponent.
TEST_F(ComponentOps, AddComponentStoresARegisteredUserId) {
  // This call registers the first user id, 0x01000000, under "mine". Storing by that id afterwards
  // swaps the molecule and leaves the tag alone.
  impl_.AddUserDefinedComponent("mine", *NewMolecule("one", {6}));
  EXPECT_TRUE(impl_.AddComponent(0x01000000, *NewMolecule("two", {6})));
  EXPECT_STREQ(impl_.GetComponent(0x01000000).GetTitle(), "two");
  EXPECT_EQ(impl_.GetComponentTag(0x01000000), "mine");
}

// GetComponent returns a reference, so a failed lookup still has to refer to something: an empty
// molecule shared by the failures. Callers can't tell the reason from the result, only from the
// warning.
TEST_F(ComponentOps, FailedLookupsGiveThePlaceholder) {
  impl_.AddComponent(Ids::cofactors, *NewMolecule("HEM", {26}));
  const QZChem::QZMolBase& list = impl_.GetComponent(Ids::cofactors);
  const QZChem::QZMolBase& missing = impl_.GetComponent(Ids::protein);
  // Comparing addresses shows that both failures yield the very same object, not two empty ones.
  EXPECT_EQ(&list, &missing);
  EXPECT_EQ(list.NumAtoms(), 0u);
  EXPECT_EQ(impl_.GetComponentTag(Ids::nucleic), "");
  // The first id is present but holds a list, the second is of the right kind but absent, and the
  // third comes from the tag lookup, which answers with an empty string. Each case has its own
  // wording.
  const std::vector<std::string> expected = {
      "Component id: '8' (cofactors) is not a molecule component",
      "Component id: '1' (protein) is unknown or not an individual component",
      "Requested component id: '2' (nucleic) is unknown or not an individual component"};
  EXPECT_EQ(Warnings(), expected);
}

// Cofactors are present but form a list, and the ligand is of the right kind but absent. Both are
// refused, and the target chosen before them, nucleic, stays in force.
TEST_F(ComponentOps, TargetMustBeAPresentMoleculeComponent) {
  impl_.AddComponent(Ids::protein, *NewMolecule("P", {6}));
  impl_.AddComponent(Ids::nucleic, *NewMolecule("N", {6}));
  impl_.AddComponent(Ids::cofactors, *NewMolecule("C", {6}));
  EXPECT_TRUE(impl_.SetTargetComponentId(Ids::nucleic));
  EXPECT_FALSE(impl_.SetTargetComponentId(Ids::cofactors));
  EXPECT_FALSE(impl_.SetTargetComponentId(Ids::ligand));
  EXPECT_EQ(impl_.GetTargetComponentId(), Ids::nucleic);
  EXPECT_STREQ(impl_.GetTargetComponent().GetTitle(), "N");
  const std::vector<std::string> expected = {
      "Component id: '8' (cofactors) is not a molecule component",
      "Component id: '4' (ligand) is unknown or not an individual component"};
  EXPECT_EQ(Warnings(), expected);
}

// Protein is the target of a fresh unit even though no protein is stored, so a target id by itself
// does not prove that the component exists.
TEST_F(ComponentOps, TargetStaysWhenTheNewOneIsMissing) {
  EXPECT_FALSE(impl_.SetTargetComponentId(Ids::nucleic));
  EXPECT_EQ(impl_.GetTargetComponentId(), Ids::protein);
}

// The molecules are added in nearly the reverse of the expected order, so a listing that followed
// the calls would fail. Within the cofactors, the order of the calls is kept.
TEST_F(ComponentOps, ListsInIdOrderThenListOrder) {
  impl_.AddComponent(Ids::excipients, *NewMolecule("GOL", {6}));
  impl_.AddComponent(Ids::cofactors, *NewMolecule("HEM", {26}));
  impl_.AddComponent(Ids::cofactors, *NewMolecule("NAD", {15, 7}));
  impl_.AddComponent(Ids::ligand, *NewMolecule("ATP", {6}));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"cofactors", "HEM"}, {"cofactors", "NAD"}, {"excipients", "GOL"}};
  // The list mask leaves out the ligand, which is an individual component.
  EXPECT_EQ(Listed(QZBio::QZListComponentMask, false), expected);
  const std::vector<std::pair<std::string, std::string>> all = {
      {"ligand", "ATP"}, {"cofactors", "HEM"}, {"cofactors", "NAD"}, {"excipients", "GOL"}};
  // A mask with every bit set is accepted; bits that have no component behind them add no rows.
  EXPECT_EQ(Listed(0xFFFFFFFF, false), all);
}

TEST_F(ComponentOps, TaggingMarksMoleculesAndAtoms) {
  impl_.AddComponent(Ids::cofactors, *NewMolecule("HEM", {26}));
  impl_.AddComponent(Ids::cofactors, *NewMolecule("NAD", {15, 7}));
  impl_.AddComponent(Ids::ligand, *NewMolecule("ATP", {6, 8}));
  // These two names are the ones the tagging writes under: the first holds the component name, the
  // second the position within a list.
  const uint32_t tagTag = QZSystem::QZGetTag("__qzdu_temp_tag__");
  const uint32_t indexTag = QZSystem::QZGetTag("__qzdu_temp_list_idx_tag__");
  // The untagged listing has to run before the tagged one, since tags stay on the stored molecules
  // once written.
  Listed(QZBio::QZListComponentMask, false);
  EXPECT_FALSE(impl_.GetComponentListMap().at(Ids::cofactors)[1]->HasData(tagTag));

  Listed(Ids::cofactors | Ids::ligand, true);
  const QZChem::QZMolBase& second = *impl_.GetComponentListMap().at(Ids::cofactors)[1];
  // Positions count from 0, so the second cofactor carries 1, on the molecule as well as on its
  // atoms.
  EXPECT_EQ(second.GetTypedData<int>(indexTag), 1);
  for (QZChem::QZAtomBase* atom : AtomsOf(second)) {
    EXPECT_EQ(atom->GetTypedData<int>(indexTag), 1);
    EXPECT_EQ(atom->GetStringDataById(tagTag), "cofactors");
  }
  // Atoms of an individual component get the name but no index, as they have no position in a
  // list.
  for (QZChem::QZAtomBase* atom : AtomsOf(impl_.GetLigand())) {
    EXPECT_EQ(atom->GetStringDataById(tagTag), "ligand");
    EXPECT_FALSE(atom->HasData(indexTag));
  }
  const QZChem::QZHasDataTemp tagged(tagTag);
  EXPECT_TRUE(tagged(*AtomsOf(second)[0]));
  // The caller owns the copy, hence the unique_ptr. It is tried on an untagged atom, so that
  // between them the original and the copy show both answers of the predicate.
  std::unique_ptr<QZChem::QZHasDataTemp> copy(tagged.CreateCopy());
  EXPECT_FALSE((*copy)(*AtomsOf(*NewMolecule("x", {6}))[0]));
}

// A list position tag of another type is left alone, with the generic-data warning.
TEST_F(ComponentOps, TaggingKeepsAnIndexOfAnotherType) {
  auto cofactor = NewMolecule("HEM", {26});
  // The text sits on the molecule and not on its atom, and the add carries it into the stored
  // copy. Tagging then meets a string where it wants to put an int.
  cofactor->SetStringData(QZSystem::QZGetTag("__qzdu_temp_list_idx_tag__"), "text");
  impl_.AddComponent(Ids::cofactors, *cofactor);
  Listed(Ids::cofactors, true);
  const QZChem::QZMolBase& stored = *impl_.GetComponentListMap().at(Ids::cofactors)[0];
  EXPECT_EQ(stored.GetStringDataById(QZSystem::QZGetTag("__qzdu_temp_list_idx_tag__")), "text");
  EXPECT_EQ(Warnings(), std::vector<std::string>{"data type mismatch found when using generic data"});
}

// The output is emptied even when there is no ligand to copy: the three stale atoms are gone
// although the call returns false. A caller must not count on its old content surviving a failure.
TEST_F(ComponentOps, CopyLigandClearsTheOutputFirst) {
  auto out = NewMolecule("stale", {6, 6, 6});
  EXPECT_FALSE(impl_.CopyLigand(*out));
  EXPECT_EQ(out->NumAtoms(), 0u);
  impl_.AddComponent(Ids::ligand, *NewMolecule("ATP", {6, 8}));
  EXPECT_TRUE(impl_.CopyLigand(*out));
  EXPECT_EQ(out->NumAtoms(), 2u);
  EXPECT_STREQ(out->GetTitle(), "ATP");
}

// Nucleic alone is stored, so HasNucleic must turn true while HasProtein stays false.
TEST_F(ComponentOps, HasTestsFollowTheTags) {
  EXPECT_FALSE(impl_.HasProtein() || impl_.HasNucleic() || impl_.HasLigand());
  impl_.AddComponent(Ids::nucleic, *NewMolecule("DNA", {15}));
  EXPECT_TRUE(impl_.HasNucleic());
  EXPECT_FALSE(impl_.HasProtein());
  EXPECT_STREQ(impl_.GetNucleic().GetTitle(), "DNA");
}

// A cofactor without residue information gets UNL 999 in chain Z with the hetero flag.
TEST_F(ComponentOps, UnlabelledCofactorGetsTheDefaultResidue) {
  impl_.AddComponent(Ids::cofactors, *NewMolecule("c1", {6, 8}));
  impl_.AddComponent(Ids::cofactors, *NewMolecule("c2", {6}));
  // Both members are expected to show 999: the label given to the atoms of c1 does not push c2 to
  // another number.
  for (const auto& member : impl_.GetComponentListMap().at(Ids::cofactors)) {
    for (QZChem::QZAtomBase* atom : AtomsOf(*member)) {
      const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*atom);
      EXPECT_EQ(residue.Name, "UNL");
      EXPECT_EQ(residue.ResidueNumber, 999);
      EXPECT_EQ(residue.ChainId, "Z");
      EXPECT_TRUE(residue.HetAtom);
      EXPECT_EQ(residue.BFactor, 20.0f);
    }
  }
}

// An individual component that shows the label pushes the cofactor to the next number.
TEST_F(ComponentOps, LabelShownByAComponentIsSkipped) {
  // The ligand carries the default label in full, hetero flag included. The search for a free
  // number goes downwards, so the cofactor gets 998.
  QZChem::QZResidue shown = MakeResidue("UNL", 999, "Z");
  shown.HetAtom = true;
  impl_.AddComponent(Ids::ligand, *NewResidueMolecule("LIG", {6}, shown));
  impl_.AddComponent(Ids::cofactors, *NewMolecule("c1", {6}));
  const auto& member = *impl_.GetComponentListMap().at(Ids::cofactors)[0];
  EXPECT_EQ(QZChem::QZGetAtomResidue(*AtomsOf(member)[0]).ResidueNumber, 998);
}

// A list member titled with the label counts as showing it, the new member itself included.
TEST_F(ComponentOps, ListTitlesTakePartInTheLabelSearch) {
  QZChem::QZResidue label = MakeResidue("UNL", 999, "Z");
  label.HetAtom = true;
  // The label as text, with a blank as separator, serves as a molecule title below.
  const std::string text = QZChem::QZResidueToText(label, " ");
  impl_.AddComponent(Ids::cofactors, *NewMolecule("first", {6}));
  // No other molecule has this title. The new member blocks 999 for itself and so receives 998.
  impl_.AddComponent(Ids::cofactors, *NewMolecule(text, {6}));
  const auto& member = *impl_.GetComponentListMap().at(Ids::cofactors)[1];
  EXPECT_EQ(QZChem::QZGetAtomResidue(*AtomsOf(member)[0]).ResidueNumber, 998);
}

TEST_F(ComponentOps, ResiduesAreKeptWhenPresentAndNeverSetOnIndividualsOrReplacements) {
  const QZChem::QZResidue heme = MakeResidue("HEM", 201, "A");
  impl_.AddComponent(Ids::cofactors, *NewResidueMolecule("HEM", {26}, heme));
  // Index 0 overwrites the labelled heme with a molecule without residue data. The default residue
  // is for appended members, so this one stays bare, as does the individual ligand.
  impl_.AddComponent(Ids::cofactors, *NewMolecule("bare", {6}), 0);
  impl_.AddComponent(Ids::ligand, *NewMolecule("bare ligand", {6}));
  const auto& member = *impl_.GetComponentListMap().at(Ids::cofactors)[0];
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*AtomsOf(member)[0]));
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*AtomsOf(impl_.GetLigand())[0]));

  // The replacement left the list at one molecule, so this one lands at position 1. It brings its
  // own residue, which the default must not overwrite.
  impl_.AddComponent(Ids::cofactors, *NewResidueMolecule("HEM", {26}, heme));
  const auto& labelled = *impl_.GetComponentListMap().at(Ids::cofactors)[1];
  EXPECT_EQ(QZChem::QZGetAtomResidue(*AtomsOf(labelled)[0]).Name, "HEM");
}

// Callers catch the map error by its text, whatever standard library the toolkit is built with.
TEST(QZMapAt, MissingKeyThrowsTheMapKeyText) {
  // The map holds key 4 alone, so looking up 4 returns its value and looking up 8 has to throw.
  const std::map<unsigned int, std::string> map = {{4, "ligand"}};
  EXPECT_EQ(QZBio::QZMapAt(map, 4u), "ligand");
  try {
    QZBio::QZMapAt(map, 8u);
    // Reached when nothing was thrown. Without it the test would pass silently, as the catch block
    // would simply be skipped.
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "invalid map<K, T> key");
  }
}

}  // namespace

}  // namespace qzdesignunitcomponentops_test
