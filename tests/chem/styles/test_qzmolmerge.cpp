// Merging one molecule into another: atoms, bonds and coordinates through the maps, titles,
// energies, the perceived bits both had, dimensions, generic data, and gaps in the atom indices.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"        // for QZChem::QZPerceived
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "chem/styles/qzmolmerge.h"
#include "chem/styles/qzstylelist.h"     // for QZChem::QZGetStyleList
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qztags.h"           // for QZSystem::QZGetTag

namespace qzmolmerge_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMergeMolInto;

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this function. The
// calling test then goes on with whatever the parse left in mol.
void Read(QZGraphMolecule& mol, const char* smiles) {
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string(smiles), false, false));
}

TEST(MergeMol, TitlesJoinWithTheSeparatorOnly) {
  struct Row {
    const char* target;
    const char* source;
    const char* separator;
    const char* expected;
  };
  // The separator is written even when the target's title is empty, so "" and "water" give
  // "_water", but two empty titles stay empty. A null separator turns joining off: "a" stays "a"
  // although the source is called "b".
  const Row rows[] = {{"", "water", "_", "_water"},
                      {"", "", "_", ""},
                      {"a", "b", "_", "a_b"},
                      {"a", "b", nullptr, "a"},
                      {"a", "", "", "a"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.target) + "|" + row.source);
    QZGraphMolecule target;
    QZGraphMolecule source;
    // Both titles are set before the source is parsed, so the rows also depend on the parse
    // leaving a title alone.
    target.SetTitle(row.target);
    source.SetTitle(row.source);
    Read(source, "O");
    QZMergeMolInto(target, source, row.separator, nullptr, nullptr);
    EXPECT_STREQ(target.GetTitle(), row.expected);
  }
}

TEST(MergeMol, AtomsBondsAndCoordinatesComeThroughTheMaps) {
  QZGraphMolecule target;
  Read(target, "C");
  QZGraphMolecule source;
  Read(source, "CC=O");
  const float coords[3] = {1.5f, -2.0f, 3.25f};
  // The handle is moved to the last atom, the oxygen, and only that atom gets coordinates.
  // Dereferencing the handle once gives the atom pointer, so the same handle serves later to look
  // up the copy in the map.
  QZSystem::QZIterHandle<QZAtomBase> last(source.GetAtoms());
  last.Get()->ToLast();
  source.SetCoords(*last, coords);
  // The maps are indexed by the source's own indices, so they are sized by the largest index and
  // not by the number of atoms or bonds. The merge gets bare pointers and cannot check their
  // length.
  std::vector<QZAtomBase*> atomMap(source.GetMaxAtomIdx());
  std::vector<QZBondBase*> bondMap(source.GetMaxBondIdx());
  ASSERT_TRUE(QZMergeMolInto(target, source, nullptr, atomMap.data(), bondMap.data()));
  // One atom and no bond in the target plus three atoms and two bonds from the source.
  EXPECT_EQ(target.NumAtoms(), 4u);
  EXPECT_EQ(target.NumBonds(), 2u);
  float read[3] = {0, 0, 0};
  target.GetCoords(atomMap[(*last)->GetIdx()], read);
  EXPECT_EQ(read[1], -2.0f);
  // Begin and end are compared separately, so a copy with its ends swapped fails even though it
  // joins the same atoms.
  for (QZSystem::QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    const QZBondBase* made = bondMap[bond->GetIdx()];
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBgn(), atomMap[bond->GetBgnIdx()]);
    EXPECT_EQ(made->GetEnd(), atomMap[bond->GetEndIdx()]);
    EXPECT_EQ(made->GetOrder(), bond->GetOrder());
  }
}

TEST(MergeMol, EnergiesAddAndOnlySharedPerceptionStays) {
  QZGraphMolecule target;
  QZGraphMolecule source;
  Read(source, "C1CC1");
  target.SetEnergy(1.5);
  source.SetEnergy(2.0);
  // The bits are set after the parse, so the outcome does not rest on what parsing perceived. The
  // target has both bits and the source only Rings, so Rings alone stays.
  target.SetPerceived(QZChem::QZPerceived::Rings | QZChem::QZPerceived::Hybridization, true);
  source.SetPerceived(QZChem::QZPerceived::Rings, true);
  source.SetPerceived(QZChem::QZPerceived::Hybridization, false);
  QZMergeMolInto(target, source, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(target.GetEnergy(), 3.5);
  EXPECT_TRUE(target.HasPerceived(QZChem::QZPerceived::Rings));
  EXPECT_FALSE(target.HasPerceived(QZChem::QZPerceived::Hybridization));
}

TEST(MergeMol, DimensionOnlyFillsAnUnsetOne) {
  // A dimension of 0 counts as unset and takes the source's 3, while a target that already has 2
  // keeps it.
  for (const uint32_t own : {0u, 2u}) {
    QZGraphMolecule target;
    QZGraphMolecule source;
    Read(source, "O");
    target.SetDimension(own);
    source.SetDimension(3);
    QZMergeMolInto(target, source, nullptr, nullptr, nullptr);
    EXPECT_EQ(target.GetDimension(), own == 0 ? 3u : 2u);
  }
}

TEST(MergeMol, GenericDataIsAppendedAndGapsStayNull) {
  QZGraphMolecule target;
  QZGraphMolecule source;
  Read(source, "CCO");
  target.SetUIntDataByName("merge_count", 1);
  source.SetUIntDataByName("merge_count", 2);
  QZSystem::QZIterHandle<QZAtomBase> middle(source.GetAtoms());
  ++middle;
  QZAtomBase* removed = *middle;
  // The index is read before the deletion, so the pointer is not needed afterwards. Deleting the
  // middle atom leaves a hole between the indices of its neighbours.
  const uint32_t removedIdx = removed->GetIdx();
  source.DeleteAtom(removed);
  // The map is filled with a pointer that is not null and is never followed. A null at the gap
  // therefore proves that the merge wrote it there.
  std::vector<QZAtomBase*> atomMap(source.GetMaxAtomIdx(), reinterpret_cast<QZAtomBase*>(1));
  QZMergeMolInto(target, source, nullptr, atomMap.data(), nullptr);
  // This guards the subscript below: the size came from the largest index after the deletion, and
  // it must still cover the hole.
  ASSERT_LT(removedIdx, atomMap.size());
  EXPECT_EQ(atomMap[removedIdx], nullptr);
  EXPECT_EQ(target.NumAtoms(), 2u);
  // Both molecules hold a value under the same tag. Two entries mean that the source's value was
  // added beside the target's own and did not replace it.
  uint32_t entries = 0;
  const uint32_t tag = QZSystem::QZGetTag("merge_count");
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> datum(target.GetDataIter(tag)); datum;
       ++datum) {
    ++entries;
  }
  EXPECT_EQ(entries, 2u);
}

// The source's styles become differences from the target's base, once, and its atoms carry them.
TEST(MergeMol, StylesFollowTheAtoms) {
  namespace Property = QZChem::QZStyleProperty;
  auto style = [](int32_t atomStyle) {
    QZChem::QZ3DMolStyle made;
    made.SetInt(Property::AtomStyle, atomStyle);
    return made;
  };
  QZGraphMolecule target;
  Read(target, "CC");
  QZChem::QZSetStyleList(target, {style(4)});
  QZGraphMolecule source;
  Read(source, "NOS");
  QZChem::QZSetStyleList(source, {style(2), style(3)});
  QZSystem::QZIterHandle<QZAtomBase> last(source.GetAtoms());
  // Two steps lead to the sulfur, the only source atom given an id. The other two have none and so
  // use the source's base style.
  ++last;
  ++last;
  QZChem::QZSetStyleID(**last, 1);
  ASSERT_TRUE(QZMergeMolInto(target, source, nullptr, nullptr, nullptr));
  // The target's base 4 stays first. The source's styles 2 and 3 set the same property, so as
  // differences from that base they keep their values and become ids 1 and 2.
  EXPECT_EQ(QZChem::QZGetStyleList(target),
            (std::vector<QZChem::QZ3DMolStyle>{style(4), style(2), style(3)}));
  std::vector<uint32_t> ids;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom) {
    ids.push_back(QZChem::QZGetStyleID(**atom));
  }
  EXPECT_EQ(ids, (std::vector<uint32_t>{0, 0, 1, 1, 2}));
  // Other generic data is appended by a merge, which would leave two style lists under this tag.
  // The list has to be merged and must not be copied as well.
  size_t lists = 0;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(target.GetDataIter(QZChem::QZStyleListTag()));
       entry; ++entry) {
    ++lists;
  }
  EXPECT_EQ(lists, 1u);
}

}  // namespace

}  // namespace qzmolmerge_test
