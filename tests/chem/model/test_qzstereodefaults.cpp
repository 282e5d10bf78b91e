// Tetrahedral and cis/trans stereo of the abstract atom and bond on a real graph molecule: values
// are stored against the order derived from the bond list and read back through the caller's
// reference atoms; requests that do not fit are refused and store nothing.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZFixedTag, QZChem::QZStereo
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom, AddBonded

namespace qzstereodefaults_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;
using QZAtomBuilding::AddAtom;
using QZAtomBuilding::AddBonded;
using QZAtomBuilding::NewGraphMol;
namespace Stereo = QZChem::QZStereo;
namespace Tag = QZChem::QZFixedTag;
using Atoms = std::vector<QZAtomBase*>;

// A carbon centre with heavy neighbours bonded in the order a, b, c (and d when asked for).
struct Centre {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* centre = AddAtom(*mol, 6);
  QZAtomBase* a = AddBonded(*mol, centre, 9);
  QZAtomBase* b = AddBonded(*mol, centre, 17);
  QZAtomBase* c = AddBonded(*mol, centre, 35);
  QZAtomBase* d = nullptr;
  explicit Centre(bool fourth = false) {
    if (fourth) d = AddBonded(*mol, centre, 53);
  }
  uint32_t Stored() const { return centre->GetUIntData(Tag::AtomStereo); }
};

TEST(QZAtomBaseStereo, SwappedReferencesStoreTheOppositeValue) {
  Centre x;
  ASSERT_TRUE(x.centre->SetStereo({x.b, x.a, x.c}, Stereo::Tetrahedral, Stereo::Right));
  EXPECT_EQ(Stereo::Left, x.Stored());
  EXPECT_EQ(Stereo::Right, x.centre->GetStereo({x.b, x.a, x.c}, Stereo::Tetrahedral));
  EXPECT_EQ(Stereo::Left, x.centre->GetStereo({x.a, x.b, x.c}, Stereo::Tetrahedral));
}

TEST(QZAtomBaseStereo, ParityOfTheCallersOrder) {
  struct Row {
    const char* what;
    bool fourth;
    int order[4];  // positions in (a, b, c, d); -1 ends the list
    uint32_t storedForRight;
  };
  const Row rows[] = {
      {"the reference order", false, {0, 1, 2, -1}, Stereo::Right},
      {"a rotation", false, {1, 2, 0, -1}, Stereo::Right},
      {"the other rotation", false, {2, 0, 1, -1}, Stereo::Right},
      {"last two swapped", false, {0, 2, 1, -1}, Stereo::Left},
      {"four neighbours in order", true, {0, 1, 2, 3}, Stereo::Right},
      {"four neighbours, three listed", true, {0, 1, 2, -1}, Stereo::Right},
      {"four neighbours, the first three decide", true, {1, 0, 2, 3}, Stereo::Left},
      {"four neighbours, the fourth left out of the first three", true, {0, 1, 3, 2},
       Stereo::Left},
      {"four neighbours, a rotation of the last three", true, {0, 2, 3, 1}, Stereo::Right},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Centre x(row.fourth);
    QZAtomBase* const neighbours[4] = {x.a, x.b, x.c, x.d};
    Atoms refs;
    for (int position : row.order) {
      if (position >= 0) refs.push_back(neighbours[position]);
    }
    ASSERT_TRUE(x.centre->SetStereo(refs, Stereo::Tetrahedral, Stereo::Right));
    EXPECT_EQ(row.storedForRight, x.Stored());
    EXPECT_EQ(Stereo::Right, x.centre->GetStereo(refs, Stereo::Tetrahedral));
    ASSERT_TRUE(x.centre->SetStereo(refs, Stereo::Tetrahedral, Stereo::Left));
    EXPECT_EQ(Stereo::Left, x.centre->GetStereo(refs, Stereo::Tetrahedral));
  }
}

// Hydrogen neighbours come after the heavy ones in the reference order, whatever the bond list.
TEST(QZAtomBaseStereo, HydrogensFollowTheHeavyNeighbours) {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* centre = AddAtom(*mol, 6);
  QZAtomBase* h = AddBonded(*mol, centre, 1);
  QZAtomBase* a = AddBonded(*mol, centre, 8);
  QZAtomBase* b = AddBonded(*mol, centre, 7);
  ASSERT_TRUE(centre->SetStereo({a, b, h}, Stereo::Tetrahedral, Stereo::Right));
  EXPECT_EQ(Stereo::Right, centre->GetUIntData(Tag::AtomStereo));
  ASSERT_TRUE(centre->SetStereo({h, a, b}, Stereo::Tetrahedral, Stereo::Right));
  EXPECT_EQ(Stereo::Right, centre->GetUIntData(Tag::AtomStereo));
  ASSERT_TRUE(centre->SetStereo({a, h, b}, Stereo::Tetrahedral, Stereo::Right));
  EXPECT_EQ(Stereo::Left, centre->GetUIntData(Tag::AtomStereo));
}

TEST(QZAtomBaseStereo, RequestsThatDoNotFitAreRefusedAndKeepTheValue) {
  Centre x;
  QZAtomBase* stranger = AddAtom(*x.mol, 6);
  ASSERT_TRUE(x.centre->SetStereo({x.a, x.b, x.c}, Stereo::Tetrahedral, Stereo::Left));
  struct Row {
    const char* what;
    Atoms refs;
    uint32_t kind, value;
  };
  const Row rows[] = {
      {"cis/trans kind", {x.a, x.b, x.c}, Stereo::CisTrans, Stereo::Right},
      {"any kind", {x.a, x.b, x.c}, Stereo::Any, Stereo::Right},
      {"value 4", {x.a, x.b, x.c}, Stereo::Tetrahedral, 4},
      {"value 1", {x.a, x.b, x.c}, Stereo::Tetrahedral, 1},
      {"two atoms", {x.a, x.b}, Stereo::Tetrahedral, Stereo::Right},
      {"five atoms", {x.a, x.b, x.c, x.a, x.b}, Stereo::Tetrahedral, Stereo::Right},
      {"an atom that is no neighbour", {x.a, x.b, stranger}, Stereo::Tetrahedral, Stereo::Right},
      {"a repeated atom", {x.a, x.a, x.b}, Stereo::Tetrahedral, Stereo::Right},
      {"the centre itself", {x.centre, x.a, x.b}, Stereo::Tetrahedral, Stereo::Right},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(x.centre->SetStereo(row.refs, row.kind, row.value));
    EXPECT_EQ(Stereo::Left, x.Stored());
    if (row.value == Stereo::Right) {
      EXPECT_EQ(0u, x.centre->GetStereo(row.refs, row.kind));
    }
  }
}

TEST(QZAtomBaseStereo, CentresWithoutThreeOrFourNeighboursTakeNoValue) {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* centre = AddAtom(*mol, 6);
  QZAtomBase* a = AddBonded(*mol, centre, 8);
  QZAtomBase* b = AddBonded(*mol, centre, 8);
  QZAtomBase* unbonded = AddAtom(*mol, 8);
  EXPECT_FALSE(centre->SetStereo({a, b, unbonded}, Stereo::Tetrahedral, Stereo::Right));
  EXPECT_FALSE(centre->HasStereoSpecified(Stereo::Tetrahedral));
  // A value stored directly still reads as 0 through references that cannot fit.
  centre->SetUIntData(Tag::AtomStereo, Stereo::Right);
  EXPECT_EQ(0u, centre->GetStereo({a, b, unbonded}, Stereo::Tetrahedral));
}

TEST(QZAtomBaseStereo, ValueZeroClearsTheKind) {
  Centre x;
  ASSERT_TRUE(x.centre->SetStereo({x.a, x.b, x.c}, Stereo::Tetrahedral, Stereo::Right));
  ASSERT_TRUE(x.centre->HasStereoSpecified(Stereo::Tetrahedral));
  EXPECT_TRUE(x.centre->SetStereo({}, Stereo::Tetrahedral, Stereo::None));
  EXPECT_FALSE(x.centre->HasStereoSpecified(Stereo::Tetrahedral));
  EXPECT_FALSE(x.centre->HasData(Tag::AtomStereo));
  EXPECT_EQ(0u, x.centre->GetStereo({x.a, x.b, x.c}, Stereo::Tetrahedral));
  // Another kind gets an explicit 0.
  EXPECT_TRUE(x.centre->SetStereo({}, Stereo::CisTrans, Stereo::None));
  EXPECT_TRUE(x.centre->HasData(Tag::BondStereo));
  EXPECT_EQ(0u, x.centre->GetUIntData(Tag::BondStereo));
}

// Kind 65 reads the tetrahedral tag on atoms and the cis/trans tag on bonds, never the other one.
TEST(QZStereoSpecified, AnyKindReadsTheOwnersOwnTag) {
  Centre x;
  QZBondBase* bond = x.centre->GetBond(x.a);
  ASSERT_NE(nullptr, bond);
  x.centre->SetUIntData(Tag::BondStereo, Stereo::Cis);
  bond->SetUIntData(Tag::AtomStereo, Stereo::Right);
  EXPECT_FALSE(x.centre->HasStereoSpecified(Stereo::Any));
  EXPECT_TRUE(x.centre->HasStereoSpecified(Stereo::CisTrans));
  EXPECT_FALSE(bond->HasStereoSpecified(Stereo::Any));
  EXPECT_TRUE(bond->HasStereoSpecified(Stereo::Tetrahedral));
  x.centre->SetUIntData(Tag::AtomStereo, Stereo::Left);
  bond->SetUIntData(Tag::BondStereo, Stereo::Trans);
  EXPECT_TRUE(x.centre->HasStereoSpecified(Stereo::Any));
  EXPECT_TRUE(bond->HasStereoSpecified(Stereo::Any));
}

// a1, a2 - B = E - d1: B's reference neighbour is a1 (its first other bond), E's is d1.
struct DoubleBond {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* a1 = AddAtom(*mol, 6, 3);
  QZAtomBase* begin = AddBonded(*mol, a1, 6);
  QZAtomBase* end = AddBonded(*mol, begin, 6, 0, 2);
  QZAtomBase* d1 = AddBonded(*mol, end, 6, 3);
  QZAtomBase* a2 = AddBonded(*mol, begin, 8, 1);
  QZBondBase* bond = mol->GetBond(begin, end);
  uint32_t Stored() const { return bond->GetUIntData(Tag::BondStereo); }
};

TEST(QZBondBaseStereo, ValuesFollowTheReferenceNeighbours) {
  struct Row {
    const char* what;
    bool useA2, swapped;
    uint32_t storedForCis;
  };
  const Row rows[] = {
      {"both reference neighbours", false, false, Stereo::Cis},
      {"both, listed end first", false, true, Stereo::Cis},
      {"the other neighbour of the begin atom", true, false, Stereo::Trans},
      {"the other neighbour, listed end first", true, true, Stereo::Trans},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DoubleBond x;
    ASSERT_NE(nullptr, x.bond);
    QZAtomBase* beside = row.useA2 ? x.a2 : x.a1;
    const Atoms refs = row.swapped ? Atoms{x.d1, beside} : Atoms{beside, x.d1};
    ASSERT_TRUE(x.bond->SetStereo(refs, Stereo::CisTrans, Stereo::Cis));
    EXPECT_EQ(row.storedForCis, x.Stored());
    EXPECT_EQ(Stereo::Cis, x.bond->GetStereo(refs, Stereo::CisTrans));
    ASSERT_TRUE(x.bond->SetStereo(refs, Stereo::CisTrans, Stereo::Trans));
    EXPECT_EQ(Stereo::Trans, x.bond->GetStereo(refs, Stereo::CisTrans));
    // Read through the other neighbour of the begin atom, the value flips.
    const Atoms other = {row.useA2 ? x.a1 : x.a2, x.d1};
    EXPECT_EQ(Stereo::Cis, x.bond->GetStereo(other, Stereo::CisTrans));
  }
}

// A hydrogen is the reference neighbour only when the end has no heavy one.
TEST(QZBondBaseStereo, HydrogenIsReferenceOnlyWithoutAHeavyNeighbour) {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* begin = AddAtom(*mol, 6);
  QZAtomBase* hBegin = AddBonded(*mol, begin, 1);
  QZAtomBase* heavyBegin = AddBonded(*mol, begin, 9);
  QZAtomBase* end = AddBonded(*mol, begin, 6, 0, 2);
  QZAtomBase* hEnd = AddBonded(*mol, end, 1);
  QZBondBase* bond = mol->GetBond(begin, end);
  ASSERT_NE(nullptr, bond);
  ASSERT_TRUE(bond->SetStereo({heavyBegin, hEnd}, Stereo::CisTrans, Stereo::Cis));
  EXPECT_EQ(Stereo::Cis, bond->GetUIntData(Tag::BondStereo));
  ASSERT_TRUE(bond->SetStereo({hBegin, hEnd}, Stereo::CisTrans, Stereo::Cis));
  EXPECT_EQ(Stereo::Trans, bond->GetUIntData(Tag::BondStereo));
}

// Two atoms beside neither end: the request is refused (false) rather than reported as stored,
// and whatever was stored stays.
TEST(QZBondBaseStereo, AtomsBesideNeitherEndAreRefused) {
  DoubleBond x;
  ASSERT_NE(nullptr, x.bond);
  QZAtomBase* far1 = AddAtom(*x.mol, 6);
  QZAtomBase* far2 = AddBonded(*x.mol, far1, 6);
  EXPECT_FALSE(x.bond->SetStereo({far1, far2}, Stereo::CisTrans, Stereo::Cis));
  EXPECT_FALSE(x.bond->HasData(Tag::BondStereo));
  EXPECT_EQ(0u, x.bond->GetStereo({far1, far2}, Stereo::CisTrans));
  // One atom beside the begin atom and one beside nothing is no arrangement either.
  EXPECT_FALSE(x.bond->SetStereo({x.a1, far2}, Stereo::CisTrans, Stereo::Cis));
  // Both atoms beside the same end are no arrangement.
  EXPECT_FALSE(x.bond->SetStereo({x.a1, x.a2}, Stereo::CisTrans, Stereo::Cis));
  EXPECT_FALSE(x.bond->HasData(Tag::BondStereo));

  ASSERT_TRUE(x.bond->SetStereo({x.a1, x.d1}, Stereo::CisTrans, Stereo::Trans));
  EXPECT_FALSE(x.bond->SetStereo({far1, far2}, Stereo::CisTrans, Stereo::Cis));
  EXPECT_EQ(Stereo::Trans, x.Stored());
  EXPECT_EQ(0u, x.bond->GetStereo({far1, far2}, Stereo::CisTrans));
}

TEST(QZBondBaseStereo, RequestsThatDoNotFitAreRefused) {
  DoubleBond x;
  ASSERT_NE(nullptr, x.bond);
  ASSERT_TRUE(x.bond->SetStereo({x.a1, x.d1}, Stereo::CisTrans, Stereo::Cis));
  struct Row {
    const char* what;
    Atoms refs;
    uint32_t kind, value;
  };
  const Row rows[] = {
      {"tetrahedral kind", {x.a1, x.d1}, Stereo::Tetrahedral, Stereo::Cis},
      {"value 2", {x.a1, x.d1}, Stereo::CisTrans, 2},
      {"value 5", {x.a1, x.d1}, Stereo::CisTrans, 5},
      {"one atom", {x.a1}, Stereo::CisTrans, Stereo::Trans},
      {"three atoms", {x.a1, x.d1, x.a2}, Stereo::CisTrans, Stereo::Trans},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(x.bond->SetStereo(row.refs, row.kind, row.value));
    EXPECT_EQ(Stereo::Cis, x.Stored());
  }
  EXPECT_EQ(0u, x.bond->GetStereo({x.a1, x.d1}, Stereo::Tetrahedral));
  EXPECT_EQ(0u, x.bond->GetStereo({x.a1}, Stereo::CisTrans));
  EXPECT_EQ(0u, x.bond->GetStereo({x.a1, x.d1, x.a2}, Stereo::CisTrans));
  EXPECT_TRUE(x.bond->SetStereo({}, Stereo::CisTrans, Stereo::None));
  EXPECT_FALSE(x.bond->HasData(Tag::BondStereo));
  EXPECT_EQ(0u, x.bond->GetStereo({x.a1, x.d1}, Stereo::CisTrans));
}

}  // namespace

}  // namespace qzstereodefaults_test
