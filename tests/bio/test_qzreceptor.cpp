// Receptor records: defaults, clearing, copies, validity, grids and the constraint lists.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzreceptor.h"
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/bio/qzdesignunittesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzreceptor_test {

namespace {

using QZBio::QZReceptorProteinConstraint;
using QZBio::QZReceptorPvt;
using Grid = QZReceptorPvt::Grid;
using QZDesignUnitTesting::AtomsOf;
using QZDesignUnitTesting::MakeResidue;

// Builds a grid whose values count up from firstValue in storage order, so a test can work out any
// value: size 3 from 5 holds 5, 6, 7. The middle is fixed at (1, 2, 3).
Grid MakeGrid(uint32_t x, uint32_t y, uint32_t z, float spacing, float firstValue) {
  Grid grid;
  // The dimensions come first because they fix GetSize, which bounds the fill loop below.
  grid.SetDimensions(x, y, z);
  grid.SetSpacing(spacing);
  grid.SetMid(1.0f, 2.0f, 3.0f);
  for (uint32_t i = 0; i < grid.GetSize(); ++i) grid.GetValues()[i] = firstValue + i;
  return grid;
}

// Leaves the type at 0 and the constraint disabled, as a new one starts; a test that needs an
// enabled constraint has to switch it on.
QZReceptorProteinConstraint MakeConstraint(const std::string& atomName,
                                           const QZChem::QZResidue& residue, const std::string& name) {
  QZReceptorProteinConstraint constraint;
  constraint.SetAtomName(atomName);
  constraint.SetResidue(residue);
  constraint.SetName(name);
  return constraint;
}

// Gives the names in list order, so that one comparison checks both which constraints are held and
// where they stand.
std::vector<std::string> ConstraintNames(const QZReceptorPvt& receptor, bool enabledOnly) {
  std::vector<std::string> names;
  for (QZSystem::QZIterHandle<const QZReceptorProteinConstraint> it(
           receptor.GetProteinConstraints(enabledOnly));
       it; ++it) {
    names.push_back(it->GetName());
  }
  return names;
}

TEST(QZReceptorPvt, NewReceptorDefaults) {
  const QZReceptorPvt receptor;
  EXPECT_EQ(receptor.GetInnerContourLevel(), -1.0f);
  EXPECT_EQ(receptor.GetOuterContourLevel(), -1.0f);
  EXPECT_EQ(receptor.GetReceptorNumber(), 0);
  // A new receptor has a one-point grid and not an empty one, which is why reading value 0 on the
  // next line is allowed. One point is still too few for IsValid.
  EXPECT_EQ(receptor.GetGrid().GetSize(), 1u);
  EXPECT_EQ(receptor.GetGrid().GetValues()[0], 0.0f);
  EXPECT_FALSE(receptor.IsValid());
  EXPECT_FALSE(receptor.HasFeatures(false));
  EXPECT_FALSE(receptor.HasProteinConstraints(false));
  EXPECT_FALSE(receptor.HasNamedGrids());
}

TEST(QZReceptorPvt, ClearKeepsPredicateAndNamedGrids) {
  QZReceptorPvt receptor;
  receptor.SetReceptorNumber(7);
  receptor.SetPredicateText("chain A");
  receptor.SetGrid(MakeGrid(2, 2, 2, 0.5f, 1.0f));
  receptor.SetInnerContourLevel(0.5f);
  receptor.SetOuterContourLevel(1.0f);
  receptor.AddFeature();
  receptor.AddProteinConstraint(MakeConstraint(" N  ", MakeResidue("ALA", 1, "A"), "a"));
  receptor.SetNamedGrid("shape", MakeGrid(3, 1, 1, 1.0f, 5.0f));
  // Validity is asserted before clearing, so that the later false is known to come from Clear.
  ASSERT_TRUE(receptor.IsValid());
  EXPECT_TRUE(receptor.Clear());
  EXPECT_EQ(receptor.GetReceptorNumber(), 0);
  // Clear sets both contour levels to 0, not to the -1 of a new receptor. Neither makes the
  // receptor valid, but code that compares a level with -1 will see a difference.
  EXPECT_EQ(receptor.GetInnerContourLevel(), 0.0f);
  EXPECT_EQ(receptor.GetOuterContourLevel(), 0.0f);
  EXPECT_EQ(receptor.GetGrid().GetSize(), 1u);
  EXPECT_FALSE(receptor.HasFeatures(false));
  EXPECT_FALSE(receptor.HasProteinConstraints(false));
  EXPECT_FALSE(receptor.IsValid());
  EXPECT_EQ(receptor.GetPredicateText(), "chain A");
  Grid shape;
  EXPECT_TRUE(receptor.GetNamedGrid("shape", shape));
  // The named grid was filled with 5, 6, 7, so its last value shows that the contents survived,
  // not just the name.
  EXPECT_EQ(shape.GetValues()[2], 7.0f);
}

TEST(QZReceptorPvt, SameAtomOfTheSameResidueReplacesAndMovesToTheEnd) {
  QZReceptorPvt receptor;
  const QZChem::QZResidue residue = MakeResidue("SER", 12, "A");
  // Differs from residue in occupancy, B-factor and serial number only. These take no part in
  // deciding whether two constraints mean the same atom.
  QZChem::QZResidue otherCrystalValues = residue;
  otherCrystalValues.Occupancy = 0.5f;
  otherCrystalValues.BFactor = 40.0f;
  otherCrystalValues.SerialNumber = 99;
  receptor.AddProteinConstraint(MakeConstraint(" N1 ", residue, "A"));
  receptor.AddProteinConstraint(MakeConstraint(" N2 ", residue, "B"));
  receptor.AddProteinConstraint(MakeConstraint(" N1 ", residue, "A'"));
  // Adding A' removes A and appends the new one: [A, B] becomes [B, A'], not [A', B].
  EXPECT_EQ(ConstraintNames(receptor, false), (std::vector<std::string>{"B", "A'"}));
  receptor.AddProteinConstraint(MakeConstraint(" N2 ", otherCrystalValues, "B'"));
  EXPECT_EQ(ConstraintNames(receptor, false), (std::vector<std::string>{"A'", "B'"}));
  // Another residue number or atom name is another constraint.
  receptor.AddProteinConstraint(MakeConstraint(" N1 ", MakeResidue("SER", 13, "A"), "C"));
  // " N1" lacks the trailing blank of " N1 ". Atom names are compared exactly, blanks included, so
  // it is a fourth constraint and replaces nothing.
  receptor.AddProteinConstraint(MakeConstraint(" N1", residue, "D"));
  EXPECT_EQ(ConstraintNames(receptor, false), (std::vector<std::string>{"A'", "B'", "C", "D"}));
}

// Re-adding a held constraint through a reference into the list must not read freed storage.
TEST(QZReceptorPvt, ReaddingAHeldConstraintKeepsIt) {
  QZReceptorPvt receptor;
  receptor.AddProteinConstraint(MakeConstraint(" N  ", MakeResidue("ALA", 1, "A"), "first"));
  receptor.AddProteinConstraint(MakeConstraint(" CA ", MakeResidue("ALA", 1, "A"), "second"));
  receptor.AddProteinConstraint(receptor.GetProteinConstraintList()[0]);
  // A held constraint follows the same rule as a new one for the same atom and moves from the
  // front to the end.
  EXPECT_EQ(ConstraintNames(receptor, false), (std::vector<std::string>{"second", "first"}));
}

TEST(QZReceptorPvt, FeaturesWithSpheresSurviveACopy) {
  QZReceptorPvt receptor;
  QZBio::QZReceptorConstraintFeature* first = receptor.AddFeature();
  first->SetName("donor");
  // The sphere and the SMARTS are added through the pointer to the first feature before the second
  // feature is appended, so the test doesn't depend on that pointer outlasting growth of the list.
  QZMath::QZSphere* sphere = receptor.AddSphere(first);
  EXPECT_TRUE(sphere->SetCenter(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(sphere->SetRadius(4.0f));
  EXPECT_TRUE(receptor.AddSmarts(first, "[#7;H1]"));
  receptor.AddFeature();
  const QZReceptorPvt copy(receptor);
  ASSERT_EQ(copy.GetFeatureList().size(), 2u);
  // Nobody enabled these features: they start enabled, unlike protein constraints, which start
  // disabled.
  EXPECT_TRUE(copy.GetFeatureList()[0].IsEnabled());
  EXPECT_TRUE(copy.GetFeatureList()[1].IsEnabled());
  QZSystem::QZIterHandle<const QZMath::QZSphere> spheres(copy.GetFeatureList()[0].GetSpheres());
  ASSERT_TRUE(spheres);
  EXPECT_EQ(spheres->GetX(), 1.0f);
  EXPECT_EQ(spheres->GetY(), 2.0f);
  EXPECT_EQ(spheres->GetZ(), 3.0f);
  EXPECT_EQ(spheres->GetRadius(), 4.0f);
  ++spheres;
  // Stepping past the first sphere ends the iteration, so the copy holds exactly one and has not
  // doubled it.
  EXPECT_FALSE(spheres);
  QZSystem::QZIterHandle<const std::string> smarts(copy.GetFeatureList()[0].GetSmarts());
  ASSERT_TRUE(smarts);
  EXPECT_EQ(*smarts.Get()->Current(), "[#7;H1]");
  EXPECT_EQ(copy.GetFeatureList()[0].GetName(), "donor");
}

TEST(QZReceptorPvt, EnabledOnlyListsAndTests) {
  QZReceptorPvt receptor;
  // Features start enabled, so the one meant to be left out has to be switched off. For the
  // constraints below it is the other way round.
  receptor.AddFeature()->SetEnabled(false);
  EXPECT_TRUE(receptor.HasFeatures(false));
  EXPECT_FALSE(receptor.HasFeatures(true));
  receptor.AddFeature()->SetName("on");
  std::vector<std::string> names;
  for (QZSystem::QZIterHandle<const QZBio::QZReceptorConstraintFeature> it(receptor.GetFeatures(true));
       it; ++it) {
    names.push_back(it->GetName());
  }
  EXPECT_EQ(names, std::vector<std::string>{"on"});

  QZReceptorProteinConstraint on = MakeConstraint(" OG ", MakeResidue("SER", 1, "A"), "on");
  on.SetEnabled(true);
  receptor.AddProteinConstraint(MakeConstraint(" N  ", MakeResidue("SER", 1, "A"), "off"));
  // The list is not empty here, but its one constraint is disabled, so the enabled-only test must
  // still say no.
  EXPECT_FALSE(receptor.HasProteinConstraints(true));
  receptor.AddProteinConstraint(on);
  EXPECT_TRUE(receptor.HasProteinConstraints(true));
  EXPECT_EQ(ConstraintNames(receptor, true), std::vector<std::string>{"on"});
  EXPECT_EQ(ConstraintNames(receptor, false), (std::vector<std::string>{"off", "on"}));

  // An empty list is answered with false, yet it is stored: the features held before are gone. The
  // result therefore doesn't mean that nothing changed.
  EXPECT_FALSE(receptor.SetFeatures({}));
  EXPECT_FALSE(receptor.HasFeatures(false));
  // Clearing succeeds even though the list is already empty.
  EXPECT_TRUE(receptor.ClearFeatures());
}

TEST(QZReceptorPvt, ValidityNeedsPointsSpacingAndAnOuterLevel) {
  QZReceptorPvt receptor;
  EXPECT_TRUE(receptor.SetGrid(MakeGrid(2, 1, 1, 0.5f, 0.0f)));
  // The result tells whether the level is above zero: -1 and 0 give false, 0.1 gives true. With a
  // two-point grid in place, the level alone decides validity here.
  EXPECT_FALSE(receptor.SetOuterContourLevel(-1.0f));
  EXPECT_FALSE(receptor.IsValid());
  EXPECT_FALSE(receptor.SetOuterContourLevel(0.0f));
  EXPECT_FALSE(receptor.IsValid());
  EXPECT_TRUE(receptor.SetOuterContourLevel(0.1f));
  // Valid although no inner level has been set yet; only the outer one counts.
  EXPECT_TRUE(receptor.IsValid());
  // A one-point grid gives false but still replaces the old grid, as the loss of validity on the
  // next line shows.
  EXPECT_FALSE(receptor.SetGrid(MakeGrid(1, 1, 1, 0.5f, 0.0f)));
  EXPECT_FALSE(receptor.IsValid());
  EXPECT_FALSE(receptor.SetInnerContourLevel(-1.0f));
  EXPECT_TRUE(receptor.SetInnerContourLevel(2.0f));
  EXPECT_TRUE(receptor.HasInnerContourLevel());
}

TEST(QZReceptorPvt, NamedGridsAdoptTheStoredGeometryAndValues) {
  QZReceptorPvt receptor;
  receptor.SetNamedGrid("zeta", MakeGrid(2, 3, 1, 0.25f, 10.0f));
  receptor.SetNamedGrid("alpha", MakeGrid(1, 1, 2, 1.0f, 0.0f));
  // Starts with another shape, spacing and title, so the checks can tell what GetNamedGrid
  // overwrites (dimensions, spacing, middle, values) from what it leaves, the title.
  Grid out = MakeGrid(4, 4, 4, 2.0f, 0.0f);
  out.SetTitle("mine");
  ASSERT_TRUE(receptor.GetNamedGrid("zeta", out));
  EXPECT_EQ(out.GetXDim(), 2u);
  EXPECT_EQ(out.GetYDim(), 3u);
  EXPECT_EQ(out.GetZDim(), 1u);
  EXPECT_EQ(out.GetSpacing(), 0.25f);
  EXPECT_EQ(out.GetZMid(), 3.0f);
  // The stored grid has 2 * 3 * 1 = 6 points, so index 5 is the last one: 10 + 5 = 15.
  EXPECT_EQ(out.GetValues()[5], 15.0f);
  EXPECT_EQ(out.GetTitle(), "mine");
  // A name that isn't held gives false and leaves out as the previous call filled it.
  EXPECT_FALSE(receptor.GetNamedGrid("beta", out));
  EXPECT_EQ(out.GetXDim(), 2u);
  std::vector<std::string> names;
  for (QZSystem::QZIterHandle<std::string> it(receptor.GetNamedGridNames()); it; ++it) {
    names.push_back(*it.Get()->Current());
  }
  // Names come back in alphabetical order, not in the order of adding, which was zeta first.
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "zeta"}));
}

TEST(QZReceptorPvt, CopiedNamedGridsAreIndependent) {
  QZReceptorPvt receptor;
  receptor.SetNamedGrid("a", MakeGrid(2, 1, 1, 1.0f, 1.0f));
  receptor.SetNamedGrid("b", MakeGrid(1, 2, 1, 1.0f, 3.0f));
  const QZReceptorPvt copy(receptor);
  // Replaces the grid in the original only after the copy was made. If the two shared storage, a's
  // value 1 would read 101 below instead of 2.
  receptor.SetNamedGrid("a", MakeGrid(2, 1, 1, 1.0f, 100.0f));
  Grid a;
  Grid b;
  ASSERT_TRUE(copy.GetNamedGrid("a", a));
  ASSERT_TRUE(copy.GetNamedGrid("b", b));
  EXPECT_EQ(a.GetValues()[1], 2.0f);
  EXPECT_EQ(b.GetValues()[1], 4.0f);
}

TEST(QZReceptorProteinConstraint, FreshConstraintAndTypeRange) {
  QZReceptorProteinConstraint constraint;
  EXPECT_EQ(constraint.GetType(), 0u);
  EXPECT_FALSE(constraint.IsEnabled());
  EXPECT_EQ(constraint.GetName(), "");
  EXPECT_EQ(constraint.GetAtomName(), "");
  // 0 is the type of a new constraint but can't be set, so a constraint that has been given a type
  // can't return to 0 through SetType. A refused value leaves the type as it was.
  EXPECT_FALSE(constraint.SetType(0));
  EXPECT_FALSE(constraint.SetType(6));
  EXPECT_EQ(constraint.GetType(), 0u);
  EXPECT_TRUE(constraint.SetType(5));
  EXPECT_EQ(constraint.GetType(), 5u);
}

TEST(QZReceptorProteinConstraint, SetAtomTakesNameAndResidueOfAProteinAtom) {
  const QZChem::QZResidue residue = MakeResidue("HIS", 57, "B");
  auto protein = QZDesignUnitTesting::NewResidueMolecule("protein", {7}, residue);
  QZChem::QZAtomBase* atom = AtomsOf(*protein)[0];
  atom->SetName(" NE2");
  QZReceptorProteinConstraint constraint;
  // The type is set first to show that SetAtom replaces the atom name and the residue but leaves
  // the type alone.
  constraint.SetType(2);
  constraint.SetAtom(*atom);
  EXPECT_EQ(constraint.GetAtomName(), " NE2");
  EXPECT_EQ(constraint.GetResidue().Name, "HIS");
  EXPECT_EQ(constraint.GetResidue().ResidueNumber, 57);
  EXPECT_EQ(constraint.GetResidue().ChainId, "B");
  EXPECT_EQ(constraint.GetType(), 2u);

  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  auto plain = QZDesignUnitTesting::NewMolecule("plain", {8});
  // The atom has a name of its own, so the old name surviving below shows that SetAtom refuses the
  // atom before it takes anything over, and doesn't end up with a new name beside an old residue.
  AtomsOf(*plain)[0]->SetName("O1");
  constraint.SetAtom(*AtomsOf(*plain)[0]);
  EXPECT_EQ(constraint.GetAtomName(), " NE2");
  EXPECT_EQ(constraint.GetResidue().Name, "HIS");
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text, "Protein constraint atom must be a protein atom");
}

}  // namespace

}  // namespace qzreceptor_test
