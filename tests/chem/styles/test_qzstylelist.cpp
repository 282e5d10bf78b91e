// Style lists on molecules: storing and clearing, the JSON object with its atom and conformer
// maps by position, refusals that never end the process, adding, merging and compacting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem/model/qzconfbase.h"
#include "chem/styles/qzstylelist.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/styles/qzstyletesting.h"

namespace qzstylelist_test {

using namespace QZChem;
namespace Property = QZChem::QZStyleProperty;
using QZStyleTesting::FromSmiles;
using QZStyleTesting::ReadList;
using QZStyleTesting::StyleWith;
using QZStyleTesting::WithConformers;
using QZSystem::QZIterHandle;

namespace {

// The result is in iteration order, so a subscript is the atom's position and not its index, which
// differ once an atom was deleted. The molecule keeps the atoms, so the pointers must not be used
// after their atom is deleted.
std::vector<QZAtomBase*> Atoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(&**atom);
  return atoms;
}

std::vector<QZConfBase*> Confs(const QZMCMolBase& mol) {
  std::vector<QZConfBase*> confs;
  for (QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) confs.push_back(&**conf);
  return confs;
}

// An atom without an id reads as 0, the base style, so this list cannot tell a missing id from a
// stored 0.
std::vector<uint32_t> AtomIDs(const QZMolBase& mol) {
  std::vector<uint32_t> ids;
  for (QZAtomBase* atom : Atoms(mol)) ids.push_back(QZGetStyleID(*atom));
  return ids;
}

// Looks for the stored datum itself and so also finds an id of 0, which AtomIDs would not show.
bool AnyAtomHasID(const QZMolBase& mol) {
  for (QZAtomBase* atom : Atoms(mol)) {
    if (atom->HasData(QZStyleAtomIDTag())) return true;
  }
  return false;
}

TEST(QZStyleList, MoleculesWithoutAListShareTheEmptyOne) {
  auto mol = FromSmiles("CCO");
  EXPECT_FALSE(QZHasStyleList(*mol));
  EXPECT_TRUE(QZGetStyleList(*mol).empty());
  EXPECT_EQ(QZStyleListToJSONText(*mol), "");
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4)});
  // A molecule made after the first got its list still reads as empty, so setting a list does not
  // write into the shared empty one.
  EXPECT_TRUE(QZGetStyleList(*FromSmiles("C")).empty());
  // An empty list is stored as a list, so the molecule has one although there is nothing in it. A
  // list of one empty style behaves differently, as the next test shows.
  QZSetStyleList(*mol, {});
  EXPECT_TRUE(QZHasStyleList(*mol));
  EXPECT_TRUE(QZGetStyleList(*mol).empty());
}

TEST(QZStyleList, AListOfOneEmptyStyleClearsEverything) {
  auto mol = FromSmiles("CCO");
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 2)});
  QZSetStyleID(*Atoms(*mol)[1], 1);
  // One empty style says nothing, so setting it removes the list and also the atom id that pointed
  // into the old one.
  QZSetStyleList(*mol, {QZ3DMolStyle()});
  EXPECT_FALSE(QZHasStyleList(*mol));
  EXPECT_FALSE(AnyAtomHasID(*mol));

  // The same holds for a list read from JSON. The map names atom 1, but with only the empty base
  // style left no id is stored on it.
  ASSERT_TRUE(ReadList(*mol, R"({"atomstylemap":[{"styleid":0,"atoms":[1]}],"stylelist":[{}]})").ok);
  EXPECT_FALSE(QZHasStyleList(*mol));
  EXPECT_FALSE(AnyAtomHasID(*mol));
}

TEST(QZStyleList, BaseOnlyListsWriteTheStylesAlone) {
  auto mol = FromSmiles("CCO");
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4)});
  // No atom has an id, so no map is written, and reading the text back leaves the atoms without
  // ids.
  EXPECT_EQ(QZStyleListToJSONText(*mol), R"({"stylelist":[{"atomstyle":"stick"}]})");
  auto copy = FromSmiles("CCO");
  ASSERT_TRUE(ReadList(*copy, QZStyleListToJSONText(*mol)).ok);
  EXPECT_FALSE(AnyAtomHasID(*copy));
  EXPECT_EQ(QZGetStyleList(*copy), QZGetStyleList(*mol));
}

TEST(QZStyleList, AtomMapsNamePositionsSoStylesFollowDeletions) {
  auto mol = FromSmiles("CCOCN");
  QZAtomBase* deleted = Atoms(*mol)[1];
  // This leaves four atoms whose indices have a gap. The atoms are fetched again below, so
  // positions run from 0 to 3 without one.
  mol->DeleteAtom(deleted);
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 2),
                        StyleWith(Property::AtomStyle, 3)});
  const std::vector<QZAtomBase*> atoms = Atoms(*mol);
  // The ids are set out of order on purpose. The text still sorts the maps by style id and the
  // atoms by position, and position 0 is left out because it uses the base style.
  QZSetStyleID(*atoms[1], 2);
  QZSetStyleID(*atoms[3], 1);
  QZSetStyleID(*atoms[2], 2);
  const std::string text = QZStyleListToJSONText(*mol);
  EXPECT_EQ(text, R"({"atomstylemap":[{"styleid":1,"atoms":[3]},{"styleid":2,"atoms":[1,2]}],)"
                  R"("stylelist":[{"atomstyle":"stick"},{"atomstyle":"cpk"},{"atomstyle":"wireframe"}]})");
  // This molecule has the same four atoms and never had a gap. The ids 0, 2, 2, 1 land on the same
  // atoms only because the map names positions and not indices.
  auto fresh = FromSmiles("COCN");
  ASSERT_TRUE(ReadList(*fresh, text).ok);
  EXPECT_EQ(AtomIDs(*fresh), AtomIDs(*mol));
  EXPECT_EQ(QZStyleListToJSONText(*fresh), text);
}

TEST(QZStyleList, ConformerMapsRoundTripOnceTheConformersExist) {
  auto mol = WithConformers("CCO", 3);
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 2)});
  // Only the last of three conformers gets an id, so the map names position 2, which the smaller
  // molecule below does not have.
  QZSetStyleID(*Confs(*mol)[2], 1);
  const std::string text = QZStyleListToJSONText(*mol);
  EXPECT_EQ(text, R"({"confstylemap":[{"styleid":1,"conformers":[2]}],)"
                  R"("stylelist":[{"atomstyle":"stick"},{"atomstyle":"cpk"}]})");
  auto three = WithConformers("CCO", 3);
  ASSERT_TRUE(ReadList(*three, text).ok);
  EXPECT_EQ(QZGetStyleID(*Confs(*three)[2]), 1u);
  EXPECT_EQ(QZStyleListToJSONText(*three), text);

  // With two conformers the valid positions are 0 and 1, so the whole list is refused and not just
  // the map entry.
  auto two = WithConformers("CCO", 2);
  const auto read = ReadList(*two, text);
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.Said("JSON: styles.confstylemap[0].conformers has an invalid value"));
  EXPECT_FALSE(QZHasStyleList(*two));

  auto single = FromSmiles("CCO");
  ASSERT_TRUE(ReadList(*single, text).ok);  // a single-conformer molecule ignores the map
  EXPECT_EQ(QZGetStyleList(*single).size(), 2u);
}

TEST(QZStyleList, RefusedListsWarnAndLeaveNoStyles) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The molecule has three atoms, so -1 and 3 lie just outside the valid positions, and with two
  // styles the first invalid id is 2. In the row with -1 a valid atom comes first, so an id
  // already given to it must not remain after the refusal.
  const Case cases[] = {
      {R"({"stylelist":[]})", "no styles were defined"},
      {R"({})", "JSON: missing required attribute, key: stylelist"},
      {R"({"stylelist":{}})", "JSON: must be an array type, key: stylelist"},
      {R"({"atomstylemap":[{"styleid":1,"atoms":[0,-1]}],"stylelist":[{},{"atomstyle":"cpk"}]})",
       "JSON: styles.atomstylemap[0].atoms has an invalid value"},
      {R"({"atomstylemap":[{"styleid":1,"atoms":[3]}],"stylelist":[{},{"atomstyle":"cpk"}]})",
       "JSON: styles.atomstylemap[0].atoms has an invalid value"},
      {R"({"atomstylemap":[{"styleid":2,"atoms":[0]}],"stylelist":[{},{"atomstyle":"cpk"}]})",
       "JSON: styles.atomstylemap[0].styleid has an invalid value"},
      {R"({"atomstylemap":[{"atoms":[0]}],"stylelist":[{}]})",
       "JSON: missing required attribute, key: styleid"},
      {R"({"atomstylemap":[7],"stylelist":[{}]})", "JSON: styles.atomstylemap[0] must be an object"},
      {R"({"atomstylemap":{},"stylelist":[{}]})", "JSON: must be an array type, key: atomstylemap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto mol = FromSmiles("CCO");
    // The molecule starts with a list and an id, so the checks at the end show that a refused list
    // also takes away the styles that were there before.
    QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 2)});
    QZSetStyleID(*Atoms(*mol)[0], 1);
    const auto read = ReadList(*mol, c.text);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.Said(c.message));
    for (const auto& message : read.messages) EXPECT_EQ(message.level, 4u);
    EXPECT_FALSE(QZHasStyleList(*mol));
    EXPECT_FALSE(AnyAtomHasID(*mol));
  }
}

TEST(QZStyleList, TextsThatAreNoObjectLeaveTheMoleculeAsItWas) {
  // Here nothing was recognised as a style object, so the old styles stay, unlike in the test
  // above. The second text is 13 characters long and breaks off where a value should follow, hence
  // offset 13.
  const std::pair<const char*, const char*> cases[] = {
      {R"([1])", "JSON: Top level document must be an object"},
      // The style text words its parse error without the colon of the JSON documents.
      {R"({"stylelist":)", "JSON parse error offset 13: "},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    auto mol = FromSmiles("CCO");
    QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 2)});
    QZSetStyleID(*Atoms(*mol)[0], 1);
    const auto read = ReadList(*mol, text);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.Said(message));
    // Both the list and the id are checked, since either could be cleared without the other.
    EXPECT_EQ(QZGetStyleList(*mol).size(), 2u);
    EXPECT_EQ(AtomIDs(*mol)[0], 1u);
  }
}

TEST(QZStyleList, ColorMapValuesThatAreNotFiniteReadBack) {
  auto mol = FromSmiles("CCO");
  // Standard JSON has no way to write infinite numbers, so writer and reader have to agree on the
  // spelling. The text that was written is read again and must come out the same.
  ASSERT_TRUE(ReadList(*mol, R"({"stylelist":[{"atomcolorer":{"colorscheme":"bfactor","colormap":[)"
                             R"({"valuetype":"double","value":-Infinity,"color":"#0a0b0c"},)"
                             R"({"valuetype":"double","value":Infinity,"color":"#0d0e0f"}]}}]})")
                  .ok);
  const std::string written = QZStyleListToJSONText(*mol);
  EXPECT_NE(written.find("-Infinity"), std::string::npos);
  auto again = FromSmiles("CCO");
  ASSERT_TRUE(ReadList(*again, written).ok);
  EXPECT_EQ(QZStyleListToJSONText(*again), written);
}

TEST(QZStyleList, InvalidStylesAreDroppedAndShiftTheIds) {
  auto mol = FromSmiles("CCO");
  // A style with an unknown value is dropped with a warning and does not fail the list. The style
  // after it moves up, from id 2 to id 1.
  const auto kept = ReadList(*mol, R"({"stylelist":[{},{"atomstyle":"spacefill"},{"atomstyle":"cpk"}]})");
  ASSERT_TRUE(kept.ok);
  EXPECT_TRUE(kept.Said("stylelist.atomstyle has an invalid value"));
  EXPECT_EQ(QZGetStyleList(*mol).size(), 2u);
  // Ids in the maps are checked against the list after the drop. Two styles remain, so id 2 is out
  // of range, although three were given in the text.
  const auto refused = ReadList(
      *mol, R"({"atomstylemap":[{"styleid":2,"atoms":[0]}],)"
            R"("stylelist":[{},{"atomstyle":"spacefill"},{"atomstyle":"cpk"}]})");
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.Said("JSON: styles.atomstylemap[0].styleid has an invalid value"));
}

TEST(QZStyleList, AddingReturnsExistingIdsForEqualDifferences) {
  auto mol = FromSmiles("CCO");
  // An empty style is no different from having no style, so it gets the base id 0 and no list is
  // created for it.
  EXPECT_EQ(QZAddStyleToList(*mol, QZ3DMolStyle()), 0u);
  EXPECT_FALSE(QZHasStyleList(*mol));
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4)});
  // A style equal to the base leaves no difference, so id 0 is returned and the list does not
  // grow.
  EXPECT_EQ(QZAddStyleToList(*mol, StyleWith(Property::AtomStyle, 4)), 0u);
  EXPECT_EQ(QZGetStyleList(*mol).size(), 1u);
  // The atom style matches the base, so only the hydrogen setting is stored. The second call gives
  // the same difference, finds it and returns id 1 again.
  QZ3DMolStyle style = StyleWith(Property::AtomStyle, 4);
  style.SetInt(Property::HydrogenVisibility, 2);
  EXPECT_EQ(QZAddStyleToList(*mol, style), 1u);
  EXPECT_EQ(QZAddStyleToList(*mol, style), 1u);
  EXPECT_EQ(QZGetStyleList(*mol)[1], StyleWith(Property::HydrogenVisibility, 2));
  // The last argument names the style to build on. Style 1 holds the hydrogen setting, so the new
  // entry has that and the surface type together and becomes id 2.
  EXPECT_EQ(QZAddStyleToList(*mol, StyleWith(Property::SurfaceType, 1), 1), 2u);
  QZ3DMolStyle both = StyleWith(Property::HydrogenVisibility, 2);
  both.SetInt(Property::SurfaceType, 1);
  EXPECT_EQ(QZGetStyleList(*mol)[2], both);
}

TEST(QZStyleList, MergingGivesCopiedAtomsTheSourceBaseDifference) {
  auto target = FromSmiles("CC");
  QZSetStyleList(*target, {StyleWith(Property::AtomStyle, 4)});
  auto source = FromSmiles("NO");
  QZSetStyleList(*source, {StyleWith(Property::AtomStyle, 2)});
  // The two atoms are added by hand because the call under test only merges styles and expects the
  // copies to exist. The target's atoms are fetched after this, so positions 2 and 3 are the new
  // ones.
  target->NewAtom(7);
  target->NewAtom(8);
  const std::vector<QZAtomBase*> targetAtoms = Atoms(*target);
  std::vector<QZAtomBase*> map(source->GetMaxAtomIdx(), nullptr);
  const std::vector<QZAtomBase*> sourceAtoms = Atoms(*source);
  map[sourceAtoms[0]->GetIdx()] = targetAtoms[2];
  map[sourceAtoms[1]->GetIdx()] = targetAtoms[3];
  QZMergeStyleLists(*target, *source, map.data());
  // The source atoms have no ids, yet their copies get id 1. Left at 0 they would take on the
  // target's base 4 in place of their own 2.
  EXPECT_EQ(AtomIDs(*target), (std::vector<uint32_t>{0, 0, 1, 1}));
  ASSERT_EQ(QZGetStyleList(*target).size(), 2u);
  EXPECT_EQ(QZGetStyleList(*target)[1], StyleWith(Property::AtomStyle, 2));
}

TEST(QZStyleList, CompactionKeepsReferencedStylesAndRenumbersAtomsAndConformers) {
  auto mol = WithConformers("CCO", 2);
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 1),
                        StyleWith(Property::AtomStyle, 2), StyleWith(Property::AtomStyle, 3),
                        StyleWith(Property::AtomStyle, 5)});
  // The atoms use style 3 and the second conformer style 4, while nothing refers to styles 1 and
  // 2. Those two go, 3 becomes 1 and 4 becomes 2, and the base keeps id 0. Conformers have to be
  // counted as users too, or style 5 of the list would be lost.
  QZSetStyleID(*Atoms(*mol)[0], 3);
  QZSetStyleID(*Atoms(*mol)[2], 3);
  QZSetStyleID(*Confs(*mol)[1], 4);
  QZCompactStyleList(*mol);
  EXPECT_EQ(QZGetStyleList(*mol),
            (std::vector<QZ3DMolStyle>{StyleWith(Property::AtomStyle, 4),
                                       StyleWith(Property::AtomStyle, 3),
                                       StyleWith(Property::AtomStyle, 5)}));
  EXPECT_EQ(AtomIDs(*mol), (std::vector<uint32_t>{1, 0, 1}));
  EXPECT_EQ(QZGetStyleID(*Confs(*mol)[1]), 2u);
}

TEST(QZStyleList, ClearingAConformerTouchesOnlyItsId) {
  auto mol = WithConformers("CCO", 2);
  QZSetStyleList(*mol, {StyleWith(Property::AtomStyle, 4), StyleWith(Property::AtomStyle, 2)});
  QZSetStyleID(*Confs(*mol)[0], 1);
  QZSetStyleID(*Confs(*mol)[1], 1);
  QZSetStyleID(*Atoms(*mol)[0], 1);
  // Clearing a conformer removes only the id stored on it. The list belongs to the molecule and
  // stays, as does the id of the atom.
  QZClearStyles(*Confs(*mol)[0]);
  EXPECT_FALSE(Confs(*mol)[0]->HasData(QZStyleAtomIDTag()));
  EXPECT_TRUE(QZHasStyleList(*mol));
  EXPECT_EQ(AtomIDs(*mol)[0], 1u);
  // Deleting the list leaves the ids in place, so the atom still says 1 with no list behind it.
  // Only clearing the molecule removes the ids from atoms and conformers, which is why that call
  // comes last.
  QZDeleteStyleList(*mol);
  EXPECT_FALSE(QZHasStyleList(*mol));
  EXPECT_EQ(AtomIDs(*mol)[0], 1u);
  QZClearStyles(*mol);
  EXPECT_FALSE(AnyAtomHasID(*mol));
  EXPECT_FALSE(Confs(*mol)[1]->HasData(QZStyleAtomIDTag()));
}

}  // namespace

}  // namespace qzstylelist_test
