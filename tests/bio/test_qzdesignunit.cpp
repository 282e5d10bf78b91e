// The design unit and its record: defaults, copying, assignment, clearing and the plain accessors.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzdesignunit.h"
#include "bio/qzdesignunitcomponents.h"
#include "bio/qzreceptor.h"
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZAddPDBData, QZGetPDBDataPairs ...
#include "chem/model/qztransform.h"          // for QZChem::QZTranslation
#include "chem/model/qztransformsequence.h"  // for QZChem::QZTransformSequence
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle
#include "foundation/qztags.h"               // for QZSystem::QZGetTag
#include "tests/bio/qzdesignunittesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzdesignunit_test {

namespace {

using QZBio::QZDesignUnit;
using QZBio::QZDesignUnitImpl;
using QZDesignUnitTesting::NewMolecule;
namespace Ids = QZBio::QZDesignUnitComponents;

// The expected type identifier is spelled out as a literal, so a change in the value the unit
// reports fails these tests instead of moving along with it. The tests also use its neighbours,
// this value plus one and with its lowest bit flipped, which IsType must reject.
constexpr uint64_t kDesignUnitType = 0xA3CA9FC4AE0AC931ull;

// A grid of 2 x 2 x 2 points with its spacing set: enough for a valid receptor.
QZBio::QZReceptorPvt ValidReceptor() {
  QZBio::QZReceptorPvt receptor;
  QZBio::QZReceptorPvt::Grid grid;
  grid.SetDimensions(2, 2, 2);
  grid.SetSpacing(0.5f);
  receptor.SetGrid(grid);
  // The level differs from 0.0, the value expected after Clear, so a test can tell a cleared
  // receptor from an untouched one.
  receptor.SetOuterContourLevel(1.0f);
  return receptor;
}

// Builds a sequence of exactly one transform. It must not be empty, because SetTransforms returns
// false for an empty sequence.
QZChem::QZTransformSequence OneTranslation() {
  const double offset[3] = {1.0, 2.0, 3.0};
  QZChem::QZTransformSequence sequence;
  sequence.Append(QZChem::QZTranslation(offset));
  return sequence;
}

// A unit with something in every field that copies and Clear must handle.
void Fill(QZDesignUnit& unit, const std::string& title) {
  QZDesignUnitImpl& impl = unit.GetImpl();
  impl.SetTitle(title);
  // Component titles are built from the unit title, so "1ABC" gives "1ABC protein" and "1ABC
  // ligand". After an assignment the titles therefore show which unit the molecules came from.
  impl.AddComponent(Ids::protein, *NewMolecule(title + " protein", {7, 6, 6, 8}));
  impl.AddComponent(Ids::ligand, *NewMolecule(title + " ligand", {6, 8}));
  // Two additions under the same id build a list rather than replace each other.
  // ExpectFilledRecord relies on this order: HEM first, then NAD.
  impl.AddComponent(Ids::cofactors, *NewMolecule("HEM", {26}));
  impl.AddComponent(Ids::cofactors, *NewMolecule("NAD", {15}));
  impl.AddUserDefinedComponent("mine", *NewMolecule("user", {1}));
  impl.SetSiteResidues({"ALA:12: :A:0: ", "GLY:13: :A:0: "});
  QZBio::TessiumSiteData quality;
  quality.resolution = 1.8;
  impl.SetSiteQuality(quality);
  // Transforms have to be set before the receptor, since SetTransforms clears any receptor already
  // stored. With the two calls swapped, the HasReceptor check in ExpectFilledRecord would fail.
  impl.SetTransforms(OneTranslation());
  impl.SetReceptor(ValidReceptor());
  impl.SetFlag(true);
  impl.SetSymmetryNumber(2);
  impl.SetAltLocation("A");
  impl.SetWord(77);
  impl.SetStructureData(*NewMolecule("structure", {6}));
  // This datum is attached to the unit itself, not to its record, so it checks that copying,
  // assignment and Clear also deal with the unit's generic data.
  unit.SetIntData(QZSystem::QZGetTag("du test datum"), 5);
}

// Serves both a newly built unit and one that was filled and then cleared, so Clear has to bring
// back the same values that construction gives.
void ExpectDefaultRecord(const QZDesignUnit& unit) {
  const QZDesignUnitImpl& impl = unit.GetImpl();
  EXPECT_EQ(unit.GetTitle(), "");
  EXPECT_TRUE(impl.GetComponentMap().empty());
  EXPECT_TRUE(impl.GetComponentListMap().empty());
  EXPECT_TRUE(impl.GetComponentTagMap().empty());
  EXPECT_FALSE(impl.HasSiteResidues());
  EXPECT_FALSE(impl.HasStructureData());
  EXPECT_FALSE(impl.HasSiteQuality());
  // The default DPI is 20.0 rather than zero, so a reset that merely zeroed the quality data would
  // fail here.
  EXPECT_EQ(impl.GetSiteQuality().DPI, 20.0);
  EXPECT_FALSE(impl.HasTransforms());
  EXPECT_FALSE(unit.HasReceptor());
  EXPECT_FALSE(impl.GetFlag());
  EXPECT_FALSE(impl.HasSymmetryNumber());
  EXPECT_FALSE(impl.HasAltLocation());
  EXPECT_EQ(impl.GetTargetComponentId(), 1u);
  EXPECT_EQ(impl.GetWord(), 0u);
  EXPECT_FALSE(unit.HasData(QZSystem::QZGetTag("du test datum")));
}

// The fields that Fill set, as a copy must show them.
void ExpectFilledRecord(const QZDesignUnit& unit, const std::string& title) {
  const QZDesignUnitImpl& impl = unit.GetImpl();
  EXPECT_EQ(unit.GetTitle(), title);
  EXPECT_STREQ(impl.GetProtein().GetTitle(), (title + " protein").c_str());
  EXPECT_STREQ(impl.GetLigand().GetTitle(), (title + " ligand").c_str());
  // The assertion ends this helper early when the list is absent; otherwise at() on the next line
  // would throw. The size assertion below protects the two indexed reads in the same way.
  ASSERT_EQ(impl.GetComponentListMap().count(Ids::cofactors), 1u);
  const auto& cofactors = impl.GetComponentListMap().at(Ids::cofactors);
  ASSERT_EQ(cofactors.size(), 2u);
  EXPECT_STREQ(cofactors[0]->GetTitle(), "HEM");
  EXPECT_STREQ(cofactors[1]->GetTitle(), "NAD");
  // The tag must still lead to the id given to the one user-defined component that Fill adds.
  EXPECT_EQ(impl.FindComponentIdByTag("mine"), 0x01000000u);
  EXPECT_EQ(impl.GetSiteResidues().size(), 2u);
  EXPECT_EQ(impl.GetSiteQuality().resolution, 1.8);
  EXPECT_EQ(impl.GetTransforms().Size(), 1u);
  EXPECT_TRUE(unit.HasReceptor());
  EXPECT_TRUE(impl.GetFlag());
  EXPECT_EQ(impl.GetSymmetryNumber(), 2u);
  EXPECT_EQ(impl.GetAltLocation(), "A");
  EXPECT_EQ(impl.GetWord(), 77u);
  EXPECT_STREQ(impl.GetStructureData().GetTitle(), "structure");
  EXPECT_EQ(unit.GetTypedData<int>(QZSystem::QZGetTag("du test datum")), 5);
}

TEST(QZDesignUnit, NewUnitHasTheDefaultRecord) {
  const QZDesignUnit unit;
  EXPECT_EQ(unit.GetType(), kDesignUnitType);
  EXPECT_EQ(unit.GetDataType(), kDesignUnitType);
  EXPECT_TRUE(unit.IsType(kDesignUnitType));
  ExpectDefaultRecord(unit);
}

// The match is exact: even the identifier of QZBase is refused, and so are zero and the value next
// to the unit's own.
TEST(QZDesignUnit, TypeTestAcceptsOnlyItsOwnIdentifier) {
  const QZDesignUnit unit;
  EXPECT_FALSE(unit.IsType(QZSystem::QZTypeId<QZSystem::QZBase>));
  EXPECT_FALSE(unit.IsDataType(QZSystem::QZTypeId<QZSystem::QZBase>));
  EXPECT_FALSE(unit.IsType(kDesignUnitType + 1));
  EXPECT_FALSE(unit.IsType(0));
}

TEST(QZDesignUnit, CopyConstructionCopiesEveryField) {
  QZDesignUnit unit;
  Fill(unit, "1ABC");
  const QZDesignUnit copy(unit);
  ExpectFilledRecord(copy, "1ABC");
  // Different addresses show that the copy holds its own protein molecule rather than sharing the
  // source's.
  EXPECT_NE(&copy.GetImpl().GetProtein(), &unit.GetImpl().GetProtein());
}

TEST(QZDesignUnit, SelfAssignmentChangesNothing) {
  QZDesignUnit unit;
  Fill(unit, "1ABC");
  // Both addresses are taken before the assignment. Comparing them afterwards shows that neither
  // the record nor the protein was rebuilt, which equal contents alone would not prove.
  const QZBio::QZDesignUnitImpl* record = &unit.GetImpl();
  const QZChem::QZMolBase* protein = &unit.GetImpl().GetProtein();
  // Assigning through a reference keeps compilers from warning about an obvious self-assignment.
  QZDesignUnit& alias = unit;
  unit = alias;
  EXPECT_EQ(&unit.GetImpl(), record);
  EXPECT_EQ(&unit.GetImpl().GetProtein(), protein);
  ExpectFilledRecord(unit, "1ABC");
}

TEST(QZDesignUnit, AssignmentReplacesTheWholeRecord) {
  QZDesignUnit source;
  Fill(source, "2XYZ");
  QZDesignUnit target;
  target.GetImpl().SetTitle("old");
  // The solvent and the datum below exist only in the target. Fill sets neither, so an assignment
  // that merged instead of replacing would leave them behind.
  target.GetImpl().AddComponent(Ids::solvent, *NewMolecule("HOH", {8}));
  target.SetIntData(QZSystem::QZGetTag("du target datum"), 1);
  target = source;
  ExpectFilledRecord(target, "2XYZ");
  EXPECT_FALSE(target.GetImpl().GetComponentTagMap().count(Ids::solvent));
  EXPECT_FALSE(target.HasData(QZSystem::QZGetTag("du target datum")));
  // Each unit keeps its own placeholder for failed lookups.
  QZErrorTesting::RecordingHandler handler;
  // Neither unit has a nucleic component, so both lookups below fail; the scoped handler receives
  // whatever they report.
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_NE(&target.GetImpl().GetComponent(Ids::nucleic),
            &source.GetImpl().GetComponent(Ids::nucleic));
}

TEST(QZDesignUnit, ClearGivesTheDefaultRecordAndKeepsTheType) {
  QZDesignUnit unit;
  Fill(unit, "1ABC");
  unit.Clear();
  ExpectDefaultRecord(unit);
  EXPECT_EQ(unit.GetType(), kDesignUnitType);
  EXPECT_FALSE(unit.IsType(kDesignUnitType ^ 1));
}

// The receptor clear keeps the predicate text and the named grids.
TEST(QZDesignUnit, ClearKeepsTheReceptorsPredicateAndNamedGrids) {
  QZDesignUnit unit;
  QZBio::QZReceptorPvt receptor = ValidReceptor();
  receptor.SetPredicateText("resi 12");
  // An empty grid is enough here, as HasNamedGrids depends on the entry being present and not on
  // its contents.
  receptor.SetNamedGrid("shape", QZBio::QZReceptorPvt::Grid());
  unit.GetImpl().SetReceptor(receptor);
  unit.Clear();
  EXPECT_EQ(unit.GetReceptor().GetPredicateText(), "resi 12");
  EXPECT_TRUE(unit.GetReceptor().HasNamedGrids());
  // The level falls from 1.0 to 0.0, which proves that Clear did reach the receptor and kept the
  // other two fields selectively.
  EXPECT_EQ(unit.GetReceptor().GetOuterContourLevel(), 0.0f);
}

TEST(QZDesignUnit, CreateCopyIsIndependent) {
  QZDesignUnit unit;
  Fill(unit, "1ABC");
  // CreateCopy returns a raw pointer that the caller must delete, so it goes straight into a
  // unique_ptr.
  std::unique_ptr<QZDesignUnit> copy(unit.CreateCopy());
  ExpectFilledRecord(*copy, "1ABC");
  // Tagging writes into the copy's own molecules only.
  delete copy->GetImpl().GetComponents(Ids::ligand | Ids::cofactors, true);
  // GetComponents, called above with true, leaves this tag on the molecules it gathers. The name
  // here must match the one it uses, or the check on the copy fails.
  const uint32_t tag = QZSystem::QZGetTag("__qzdu_temp_tag__");
  EXPECT_TRUE(copy->GetImpl().GetLigand().HasData(tag));
  EXPECT_FALSE(unit.GetImpl().GetLigand().HasData(tag));
  // Giving the copy a one-atom ligand must leave the original's two-atom ligand and its title as
  // they were.
  copy->GetImpl().AddComponent(Ids::ligand, *NewMolecule("other", {6}));
  EXPECT_STREQ(unit.GetImpl().GetLigand().GetTitle(), "1ABC ligand");
  EXPECT_EQ(unit.GetImpl().GetLigand().NumAtoms(), 2u);
}

// The setters do not share one meaning for their result. For site residues, quality, receptor and
// transforms, false means that the given value counts as unset. The symmetry number and alternate
// location setters return true even for 0 and an empty string, although the matching Has call then
// says false.
TEST(QZDesignUnitImpl, PlainAccessorResults) {
  QZDesignUnitImpl impl;
  EXPECT_FALSE(impl.SetSiteResidues({}));
  EXPECT_TRUE(impl.SetSiteResidues({"ALA:12: :A:0: "}));
  EXPECT_TRUE(impl.HasSiteResidues());
  QZBio::TessiumSiteData quality;
  EXPECT_FALSE(impl.SetSiteQuality(quality));
  // Moving DPI from its default of 20.0 to 19.5 is enough for the quality data to count as set.
  quality.DPI = 19.5;
  EXPECT_TRUE(impl.SetSiteQuality(quality));
  EXPECT_TRUE(impl.HasSiteQuality());
  EXPECT_FALSE(impl.SetReceptor(QZBio::QZReceptorPvt()));
  EXPECT_TRUE(impl.SetReceptor(ValidReceptor()));
  EXPECT_TRUE(impl.HasReceptor());
  EXPECT_FALSE(impl.SetTransforms(QZChem::QZTransformSequence()));
  EXPECT_TRUE(impl.SetSymmetryNumber(0));
  EXPECT_FALSE(impl.HasSymmetryNumber());
  EXPECT_TRUE(impl.SetAltLocation(""));
  EXPECT_FALSE(impl.HasAltLocation());
}

// New transforms make the old receptor meaningless, so it is cleared first.
TEST(QZDesignUnitImpl, SetTransformsClearsTheReceptor) {
  QZDesignUnitImpl impl;
  impl.SetReceptor(ValidReceptor());
  EXPECT_TRUE(impl.SetTransforms(OneTranslation()));
  EXPECT_FALSE(impl.HasReceptor());
  EXPECT_EQ(impl.GetTransforms().Size(), 1u);
  EXPECT_TRUE(impl.HasTransforms());
}

TEST(QZDesignUnitImpl, StructureDataIsCopiedWhenThereIsNone) {
  QZDesignUnitImpl impl;
  // A molecule without atoms is accepted but does not count as structure data, so the next
  // structure is still taken as the first one and copied whole, atoms included.
  EXPECT_TRUE(impl.SetStructureData(*NewMolecule("empty", {})));
  EXPECT_FALSE(impl.HasStructureData());
  auto structure = NewMolecule("4HHB", {6, 7});
  EXPECT_TRUE(impl.SetStructureData(*structure));
  EXPECT_TRUE(impl.HasStructureData());
  EXPECT_NE(&impl.GetStructureData(), structure.get());
  // Later structures contribute only their key/value data; the atoms stay.
  EXPECT_TRUE(impl.SetStructureData(*NewMolecule("other", {8})));
  EXPECT_STREQ(impl.GetStructureData().GetTitle(), "4HHB");
  EXPECT_EQ(impl.GetStructureData().NumAtoms(), 2u);
}

// The key/value data of a later structure replace the earlier ones; the atoms stay.
TEST(QZDesignUnitImpl, LaterStructureReplacesPDBAndCIFData) {
  QZDesignUnitImpl impl;
  auto first = NewMolecule("4HHB", {6, 7});
  QZChem::QZAddPDBData(*first, "HEADER", "OXYGEN TRANSPORT");
  QZChem::QZSetCIFBlockText(*first, "data_4HHB\n");
  impl.SetStructureData(*first);
  auto second = NewMolecule("other", {8});
  QZChem::QZAddPDBData(*second, "COMPND", "HEMOGLOBIN");
  QZChem::QZSetCIFBlockText(*second, "data_2HHB\n");
  impl.SetStructureData(*second);
  // This is a reference to the record's own molecule, not a copy. The last call of the test passes
  // it back in, so source and destination are then the same object.
  const QZChem::QZMolBase& stored = impl.GetStructureData();
  std::vector<std::string> keys;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetPDBDataPairs(stored)); pair;
       ++pair) {
    keys.push_back(pair->key);
  }
  // HEADER from the first structure is gone: the pairs are replaced as a set, not merged key by
  // key.
  EXPECT_EQ(keys, std::vector<std::string>{"COMPND"});
  EXPECT_EQ(QZChem::QZGetCIFBlockText(stored), "data_2HHB\n");
  // Two atoms come from the first structure; the second has only one.
  EXPECT_EQ(stored.NumAtoms(), 2u);
  // Its own data given back change nothing.
  EXPECT_TRUE(impl.SetStructureData(stored));
  // Clearing the old data before reading the new would lose this text, because both belong to the
  // same molecule.
  EXPECT_EQ(QZChem::QZGetCIFBlockText(impl.GetStructureData()), "data_2HHB\n");
}

}  // namespace

}  // namespace qzdesignunit_test
