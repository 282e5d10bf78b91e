// The subset copy: what is selected and in which order, the header, coordinates, stereo through the
// kept neighbours, groups, and a self-copy that must leave the molecule alone; the part copier
// against the predicate copy, part by part.
#include <gtest/gtest.h>

#include <algorithm>  // for std::min
#include <array>      // for std::array
#include <set>        // for std::set
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzgroup.h"              // for QZChem::QZGroupBase, QZChem::QZGroupType
#include "chem/model/qzmoltags.h"            // for QZChem::QZFixedTag, QZPerceived, QZStereo
#include "chem/model/qzsubsetmol.h"          // for QZChem::QZSubsetMol, QZChem::QZPartCopier
#include "foundation/qzfunctors.h"           // for QZSystem::QZIsFalse, QZSystem::QZIsTrue
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph
#include "tests/chem/model/qzmoltesting.h"   // for QZMolTesting::Atoms, Bonds, Collect, ...

namespace qzsubsetmol_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZGroupBase;
using QZMolTesting::Atoms;
using QZMolTesting::Bonds;
using QZMolTesting::Collect;
using QZMolTesting::Indices;
namespace QZStereo = QZChem::QZStereo;

// Accepts the atoms of the source whose indices are not in the left-out set.
class LeavesOut final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit LeavesOut(std::set<uint32_t> indices) : indices_(std::move(indices)) {}
  bool operator()(const QZAtomBase& atom) const override {
    return indices_.count(atom.GetIdx()) == 0;
  }
  LeavesOut* CreateCopy() const override { return new LeavesOut(*this); }

 private:
  std::set<uint32_t> indices_;
};

constexpr uint32_t TestTag = 1500;

// Ethanol with a hydroxyl-bearing second carbon: C0-C1, C1-O2, and a water O3, with coordinates
// x = index, a title, a datum, the reaction mark and dimension 3.
QZTest::Built AddEthanolAndWater(QZGraphMolecule& mol) {
  const QZTest::Built built = QZTest::AddGraph(mol, {6, 6, 8, 8}, {{0, 1, 1}, {1, 2, 1}});
  for (QZAtomBase* atom : built.atoms) {
    QZMolTesting::SetXyz(mol, atom, float(atom->GetIdx()) + 0.25f, 1.0f, -2.0f);
  }
  built.atoms[1]->SetImplicitHCount(2);
  mol.SetTitle("ethanol and water");
  mol.SetIntData(TestTag, 42);
  mol.SetRxn(true);
  mol.SetDimension(3);
  return built;
}

TEST(QZSubsetMol, CopiesSelectedAtomsAndTheBondsBetweenThem) {
  QZGraphMolecule source;
  AddEthanolAndWater(source);
  QZGraphMolecule destination;
  QZTest::AddChain(destination, 7);  // replaced entirely
  ASSERT_TRUE(QZChem::QZSubsetMol(destination, source, LeavesOut({2})));

  EXPECT_EQ(QZMolTesting::AtomicNumbers(destination), (std::vector<uint32_t>{6, 6, 8}));
  EXPECT_EQ(QZMolTesting::Ends(destination), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}}));
  // The atom that lost its bond to the left-out oxygen keeps its implicit hydrogens.
  EXPECT_EQ(Atoms(destination)[1]->GetImplicitHCount(), 2u);
  EXPECT_STREQ(destination.GetTitle(), "ethanol and water");
  EXPECT_EQ(destination.GetTypedData<int>(TestTag), 42);
  EXPECT_TRUE(destination.IsRxn());
  EXPECT_EQ(destination.GetDimension(), 3u);
  EXPECT_EQ(QZMolTesting::CoordsOf(destination, Atoms(destination)[2]),
            (std::array<float, 3>{3.25f, 1.0f, -2.0f}));
  EXPECT_FALSE(destination.HasPerceived(0xFFFFFFFF));
  EXPECT_EQ(Atoms(source).size(), 4u) << "the source stays as it was";
}

TEST(QZSubsetMol, NothingSelectedLeavesOnlyTheHeader) {
  QZGraphMolecule source;
  const QZTest::Built built = AddEthanolAndWater(source);
  source.NewGroup(QZChem::QZGroupType::User, std::vector<QZAtomBase*>{built.atoms[0]});
  QZGraphMolecule destination;
  ASSERT_TRUE(QZChem::QZSubsetMol(destination, source, QZSystem::QZIsFalse<QZAtomBase>()));
  EXPECT_EQ(destination.NumAtoms(), 0u);
  EXPECT_EQ(destination.NumBonds(), 0u);
  EXPECT_STREQ(destination.GetTitle(), "ethanol and water");
  EXPECT_EQ(destination.GetTypedData<int>(TestTag), 42);
  EXPECT_TRUE(destination.IsRxn());
  EXPECT_EQ(destination.GetDimension(), 3u);
  EXPECT_EQ(destination.NumGroups(), 0u);
}

// Clearing the destination first would wipe the source when both are one molecule.
TEST(QZSubsetMol, SelfCopyChangesNothingAndReportsFailure) {
  QZGraphMolecule mol;
  AddEthanolAndWater(mol);
  EXPECT_FALSE(QZChem::QZSubsetMol(mol, mol, LeavesOut({0})));
  EXPECT_EQ(QZMolTesting::AtomicNumbers(mol), (std::vector<uint32_t>{6, 6, 8, 8}));
  EXPECT_EQ(mol.NumBonds(), 2u);
  EXPECT_STREQ(mol.GetTitle(), "ethanol and water");
  EXPECT_EQ(QZMolTesting::CoordsOf(mol, Atoms(mol)[3]), (std::array<float, 3>{3.25f, 1.0f, -2.0f}));

  QZChem::QZCopyMolHeader(mol, mol);
  EXPECT_EQ(mol.GetTypedData<int>(TestTag), 42);
}

// Every copied atom lists its bonds in its source atom's order, even when that differs from the
// molecule's bond order.
TEST(QZSubsetMol, CopiesListBondsInSourceOrder) {
  QZGraphMolecule source;
  const QZTest::Built built =
      QZTest::AddGraph(source, {6, 7, 8, 9}, {{0, 1, 1}, {0, 2, 2}, {0, 3, 1}});
  built.atoms[0]->OrderBonds({built.bonds[2], built.bonds[0], built.bonds[1]});
  QZGraphMolecule destination;
  ASSERT_TRUE(QZChem::QZSubsetMol(destination, source, QZSystem::QZIsTrue<QZAtomBase>()));
  std::vector<uint32_t> neighbourElements;
  for (QZAtomBase* neighbour : QZMolTesting::Neighbours(*Atoms(destination)[0])) {
    neighbourElements.push_back(neighbour->GetAtomicNum());
  }
  EXPECT_EQ(neighbourElements, (std::vector<uint32_t>{9, 7, 8}));
  EXPECT_EQ(Bonds(destination)[1]->GetOrder(), 2u);
}

// A stereocentre C0 with neighbours 1, 2, 3, 4; its stereo is set for (1, 2, 3) and read back on
// the copy through the copies of the same kept neighbours.
TEST(QZSubsetMol, AtomStereoIsReexpressedOnKeptNeighbours) {
  struct Row {
    std::set<uint32_t> leftOut;
    std::vector<uint32_t> refs;  // source indices, at least three kept
  };
  for (const Row& row : {Row{{}, {1, 2, 3}}, Row{{4}, {1, 2, 3}}, Row{{1}, {2, 3, 4}},
                         Row{{2}, {4, 3, 1}}}) {
    SCOPED_TRACE(row.refs[0] * 100 + row.refs[1] * 10 + row.refs[2]);
    QZGraphMolecule source;
    const QZTest::Built built = QZTest::AddGraph(
        source, {6, 9, 17, 35, 1}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
    ASSERT_TRUE(built.atoms[0]->SetStereo({built.atoms[1], built.atoms[2], built.atoms[3]},
                                          QZStereo::Tetrahedral, QZStereo::Right));
    std::vector<QZAtomBase*> sourceRefs;
    for (uint32_t i : row.refs) sourceRefs.push_back(built.atoms[i]);
    const uint32_t expected = built.atoms[0]->GetStereo(sourceRefs, QZStereo::Tetrahedral);
    ASSERT_NE(expected, 0u);

    QZGraphMolecule destination;
    ASSERT_TRUE(QZChem::QZSubsetMol(destination, source, LeavesOut(row.leftOut)));
    // Copies keep the source order, so a source index maps to its rank among the kept atoms.
    std::vector<QZAtomBase*> copyRefs;
    for (uint32_t i : row.refs) {
      uint32_t rank = 0;
      for (uint32_t j = 0; j < i; ++j) rank += row.leftOut.count(j) == 0;
      copyRefs.push_back(Atoms(destination)[rank]);
    }
    EXPECT_EQ(Atoms(destination)[0]->GetStereo(copyRefs, QZStereo::Tetrahedral), expected);
  }
}

TEST(QZSubsetMol, AtomStereoWithTwoKeptNeighboursIsDropped) {
  QZGraphMolecule source;
  const QZTest::Built built =
      QZTest::AddGraph(source, {6, 9, 17, 35, 1}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
  ASSERT_TRUE(built.atoms[0]->SetStereo({built.atoms[1], built.atoms[2], built.atoms[3]},
                                        QZStereo::Tetrahedral, QZStereo::Left));
  QZGraphMolecule destination;
  ASSERT_TRUE(QZChem::QZSubsetMol(destination, source, LeavesOut({3, 4})));
  EXPECT_FALSE(Atoms(destination)[0]->HasStereoSpecified(QZStereo::Any));
  EXPECT_FALSE(Atoms(destination)[0]->HasData(QZChem::QZFixedTag::AtomStereo));
}

// 2-butene C0-C1=C2-C3 with a fluorine F4 on C2: cis for (C0, C3) survives when C3 is left out,
// re-expressed for F4 (trans to C0); with both C3 and F4 left out it is dropped.
TEST(QZSubsetMol, BondStereoFollowsTheKeptSubstituents) {
  QZGraphMolecule source;
  const QZTest::Built built = QZTest::AddGraph(source, {6, 6, 6, 6, 9},
                                               {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {2, 4, 1}});
  const auto& a = built.atoms;
  ASSERT_TRUE(built.bonds[1]->SetStereo({a[0], a[3]}, QZStereo::CisTrans, QZStereo::Cis));

  QZGraphMolecule all;
  ASSERT_TRUE(QZChem::QZSubsetMol(all, source, QZSystem::QZIsTrue<QZAtomBase>()));
  EXPECT_EQ(Bonds(all)[1]->GetStereo({Atoms(all)[0], Atoms(all)[3]}, QZStereo::CisTrans),
            QZStereo::Cis);

  QZGraphMolecule withoutC3;
  ASSERT_TRUE(QZChem::QZSubsetMol(withoutC3, source, LeavesOut({3})));
  EXPECT_EQ(Bonds(withoutC3)[1]->GetStereo({Atoms(withoutC3)[0], Atoms(withoutC3)[3]},
                                           QZStereo::CisTrans),
            QZStereo::Trans);

  QZGraphMolecule bare;
  ASSERT_TRUE(QZChem::QZSubsetMol(bare, source, LeavesOut({3, 4})));
  EXPECT_FALSE(Bonds(bare)[1]->HasData(QZChem::QZFixedTag::BondStereo));
}

TEST(QZSubsetMol, GroupsKeepTheirCopiedMembersOnly) {
  QZGraphMolecule source;
  const QZTest::Built built = AddEthanolAndWater(source);
  const auto& a = built.atoms;
  source.NewGroup(QZChem::QZGroupType::User, std::vector<QZAtomBase*>{a[0], a[2], a[3]});
  source.NewGroup(QZChem::QZGroupType::Comp, std::vector<QZAtomBase*>{a[2]});
  QZGraphMolecule destination;
  ASSERT_TRUE(QZChem::QZSubsetMol(destination, source, LeavesOut({2})));
  const std::vector<QZGroupBase*> groups = Collect(destination.GetGroups());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->GetGroupType(), QZChem::QZGroupType::User);
  EXPECT_EQ(Indices(Collect(groups[0]->GetAtoms())), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(groups[0]->GetParent(), &destination);
}

// Accepts the atoms whose entry in a part numbering (by atom index) is one part.
class InPart final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  InPart(const std::vector<uint32_t>& parts, uint32_t part) : parts_(parts), part_(part) {}
  bool operator()(const QZAtomBase& atom) const override { return parts_[atom.GetIdx()] == part_; }
  InPart* CreateCopy() const override { return new InPart(*this); }

 private:
  std::vector<uint32_t> parts_;
  uint32_t part_;
};

// What a copy holds, as far as the two copy forms must agree.
struct CopySummary {
  std::vector<uint32_t> elements;
  std::vector<std::pair<uint32_t, uint32_t>> ends;
  std::vector<std::array<float, 3>> coords;
  std::vector<uint32_t> atomStereo;  // tetrahedral value over each atom's first three neighbours
  std::vector<std::vector<uint32_t>> groups;
  std::string title;
  bool operator==(const CopySummary& other) const {
    return elements == other.elements && ends == other.ends && coords == other.coords &&
           atomStereo == other.atomStereo && groups == other.groups && title == other.title;
  }
};

CopySummary Summarise(const QZGraphMolecule& mol) {
  CopySummary summary{QZMolTesting::AtomicNumbers(mol), QZMolTesting::Ends(mol), {}, {}, {},
                      mol.GetTitle()};
  for (QZAtomBase* atom : Atoms(mol)) {
    summary.coords.push_back(QZMolTesting::CoordsOf(mol, atom));
    std::vector<QZAtomBase*> refs = QZMolTesting::Neighbours(*atom);
    refs.resize(std::min<size_t>(refs.size(), 3));
    summary.atomStereo.push_back(refs.size() == 3 ? atom->GetStereo(refs, QZStereo::Tetrahedral)
                                                  : QZStereo::None);
  }
  for (QZGroupBase* group : Collect(mol.GetGroups())) {
    summary.groups.push_back(Indices(Collect(group->GetAtoms())));
  }
  return summary;
}

// Two parts interleaved in atom order: C0, N1, F3 and Cl5 in part 1 (C0 a stereocentre over the
// other three and O2), O2 and Br6 in part 2, S4 in none; the bonds C0-O2 and S4-Br6 join parts, so
// no copy may keep them; a group spans both parts.
TEST(QZPartCopier, EveryPartMatchesThePredicateCopyInAnyOrder) {
  QZGraphMolecule source;
  const QZTest::Built built = QZTest::AddGraph(
      source, {6, 7, 8, 9, 16, 17, 35},
      {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 5, 1}, {2, 6, 1}, {4, 6, 1}});
  const auto& a = built.atoms;
  for (QZAtomBase* atom : a) {
    QZMolTesting::SetXyz(source, atom, 0.1f * float(atom->GetIdx()), 2.0f, -1.0f);
  }
  ASSERT_TRUE(a[0]->SetStereo({a[1], a[3], a[5]}, QZStereo::Tetrahedral, QZStereo::Left));
  source.NewGroup(QZChem::QZGroupType::User, std::vector<QZAtomBase*>{a[1], a[2], a[6]});
  source.SetTitle("parts");
  const std::vector<uint32_t> parts = {1, 1, 2, 1, 0, 1, 2};
  QZChem::QZPartCopier copier(source, parts.data(), 2);

  for (const uint32_t part : {2u, 1u, 2u, 1u}) {
    QZGraphMolecule expected;
    ASSERT_TRUE(QZChem::QZSubsetMol(expected, source, InPart(parts, part)));
    QZGraphMolecule copied;
    QZTest::AddChain(copied, 3);  // replaced entirely
    ASSERT_TRUE(copier.Copy(copied, part));
    EXPECT_TRUE(Summarise(copied) == Summarise(expected)) << "part " << part;
  }
  EXPECT_EQ(source.NumAtoms(), 7u) << "the source stays as it was";
}

TEST(QZPartCopier, UnknownPartCopiesNoAtomAndSelfCopyFails) {
  QZGraphMolecule source;
  AddEthanolAndWater(source);
  const std::vector<uint32_t> parts = {1, 1, 1, 2};
  QZChem::QZPartCopier copier(source, parts.data(), 2);
  for (const uint32_t part : {0u, 3u}) {
    QZGraphMolecule copied;
    ASSERT_TRUE(copier.Copy(copied, part));
    EXPECT_EQ(copied.NumAtoms(), 0u);
    EXPECT_STREQ(copied.GetTitle(), "ethanol and water");
  }
  EXPECT_FALSE(copier.Copy(source, 1));
  EXPECT_EQ(source.NumAtoms(), 4u);
  EXPECT_EQ(source.NumBonds(), 2u);
}

}  // namespace

}  // namespace qzsubsetmol_test
