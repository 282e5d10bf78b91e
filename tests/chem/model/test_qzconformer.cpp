// Conformers in the four precisions: capacities and growth, conversions between precisions (half
// overflow to infinity), titles, the size checks and the atom walk of their copies, coordinate
// clearing, the array pointer, and their type names.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmcmolecule.h"
#include "foundation/qzfunctors.h"
#include "foundation/qzhalffloat.h"
#include "foundation/qztypeid.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzconformer_test {

using namespace QZChem;
using namespace QZMCMolTesting;
using QZMolTesting::Atoms;
using QZMolTesting::Build;
using QZPlatform::QZHalfFloat;

namespace {

// The fixture has no state. Its parameter only carries the coordinate type, and each typed test
// below runs once for every type in the list.
template <class T>
class ConformerTest : public ::testing::Test {};
TYPED_TEST_SUITE(ConformerTest, CoordTypes);

std::vector<uint32_t> Carbons(uint32_t count) {
  // The parentheses matter: with braces this would be a list of the two values count and 6, not
  // count copies of 6.
  return std::vector<uint32_t>(count, 6);
}

// The capacity rule belongs to the conformer's array: a conformer made for bound M has M + 32
// slots below 64 atoms, else half again.
TYPED_TEST(ConformerTest, CapacityFollowsTheBoundAtCreation) {
  // The rows trace the rule: 0 + 32 = 32, 63 + 32 = 95, 64 + 32 = 96 and 101 + 50 = 151. The last
  // one shows that half of an odd bound is rounded down.
  const std::vector<std::pair<uint32_t, uint32_t>> rows = {{0, 32}, {63, 95}, {64, 96}, {101, 151}};
  for (const auto& [bound, capacity] : rows) {
    SCOPED_TRACE(bound);
    QZMCMolOf<TypeParam> mol;
    Build(mol, Carbons(bound));
    // The conformer the molecule started with was made before any atom existed. Only a conformer
    // made after Build sees the bound, and it has to be active for ActiveCapacity to read it.
    ASSERT_TRUE(mol.SetActive(mol.NewConf()));
    EXPECT_EQ(ActiveCapacity(mol), capacity);
  }
}

TYPED_TEST(ConformerTest, GrowsOnlyPastItsCapacityKeepingValues) {
  QZMCMolOf<TypeParam> mol;
  EXPECT_EQ(ActiveCapacity(mol), 32u);
  const std::vector<QZAtomBase*> atoms = Build(mol, Carbons(32));
  for (uint32_t i = 0; i < 32; ++i) SetXyzDouble(mol, atoms[i], i, -double(i), 2 * i);
  EXPECT_EQ(ActiveCapacity(mol), 32u);
  // The 33rd atom is the first that does not fit in 32 slots. The new capacity follows the same
  // rule from the new bound, 33 + 32 = 65.
  mol.NewAtom(6);
  EXPECT_EQ(ActiveCapacity(mol), 65u);
  for (uint32_t i = 0; i < 32; ++i) {
    EXPECT_EQ(XyzOf(mol, atoms[i]), (std::array<double, 3>{double(i), -double(i), 2.0 * i}));
  }
  // The slot gained by growth must be zeroed, or the new atom would read whatever the fresh memory
  // held.
  EXPECT_EQ(XyzOf(mol, Atoms(mol).back()), (std::array<double, 3>{0, 0, 0}));
}

TYPED_TEST(ConformerTest, BoundZeroMovesNothing) {
  QZMCMolOf<TypeParam> mol;
  // The 7 is a marker: with no atoms there are zero values to move, so a write into the array
  // would show as a change.
  float none[1] = {7};
  EXPECT_TRUE(mol.GetActive()->SetCoords(none));
  EXPECT_TRUE(mol.GetActive()->GetCoords(none));
  EXPECT_EQ(none[0], 7);
}

// Values that every precision holds exactly, and one beyond the half range (65504).
template <class From, class To>
void ExpectRoundTrip(QZMCMolBase& mol, bool halfStored) {
  const double values[6] = {1.5, -2.25, 1000, 0, 70000, -0.125};
  From in[6];
  // The input is converted before the conformer sees it, so with a half type 70000 is already
  // infinite at this point.
  for (int i = 0; i < 6; ++i) in[i] = QZConvertCoord<From>(values[i]);
  ASSERT_TRUE(mol.SetCoords(in));
  To out[6];
  ASSERT_TRUE(mol.GetCoords(out));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const double read = QZConvertCoord<double>(out[i]);
    // Only the value at index 4 can overflow, and it does so if the input, the storage or the
    // output is half. An infinity stays infinite when widened later, so one half step of the three
    // is enough.
    const bool overflows = i == 4 && (halfStored || std::is_same_v<From, QZHalfFloat> ||
                                      std::is_same_v<To, QZHalfFloat>);
    if (overflows) {
      EXPECT_TRUE(std::isinf(read) && read > 0);
    } else {
      EXPECT_EQ(read, values[i]);
    }
  }
}

template <class From>
void ExpectRoundTrips(QZMCMolBase& mol, bool halfStored) {
  ExpectRoundTrip<From, float>(mol, halfStored);
  ExpectRoundTrip<From, double>(mol, halfStored);
  ExpectRoundTrip<From, long double>(mol, halfStored);
  ExpectRoundTrip<From, QZHalfFloat>(mol, halfStored);
}

TYPED_TEST(ConformerTest, CoordinatesSetInOnePrecisionReadInAnother) {
  QZMCMolOf<TypeParam> mol;
  // Two atoms make six coordinates, the length of the arrays in the round trip. Another atom count
  // would need those arrays changed too.
  Build(mol, {6, 8});
  const bool halfStored = std::is_same_v<TypeParam, QZHalfFloat>;
  {
    // The braces around each block end its trace before the next one starts, so a failure names a
    // single input precision.
    SCOPED_TRACE("float in");
    ExpectRoundTrips<float>(mol, halfStored);
  }
  {
    SCOPED_TRACE("double in");
    ExpectRoundTrips<double>(mol, halfStored);
  }
  {
    SCOPED_TRACE("long double in");
    ExpectRoundTrips<long double>(mol, halfStored);
  }
  {
    SCOPED_TRACE("half in");
    ExpectRoundTrips<QZHalfFloat>(mol, halfStored);
  }
}

TEST(HalfConformer, FloatsBeyondTheHalfRangeReadBackAsInfinities) {
  QZHalfMCMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  // The first value is the largest finite half and must come back unchanged. The other two lie
  // beyond it on either side, so the sign of the infinity is checked as well.
  const float xyz[3] = {65504.0f, 70000.0f, -1e6f};
  ASSERT_TRUE(mol.SetCoords(atom, xyz));
  float back[3];
  ASSERT_TRUE(mol.GetCoords(atom, back));
  EXPECT_EQ(back[0], 65504.0f);
  EXPECT_EQ(back[1], std::numeric_limits<float>::infinity());
  EXPECT_EQ(back[2], -std::numeric_limits<float>::infinity());
}

TYPED_TEST(ConformerTest, AtomsOfOtherMoleculesAreRefused) {
  QZMCMolOf<TypeParam> mol;
  Build(mol, {6});
  QZGraphMolecule other;
  QZAtomBase* stranger = other.NewAtom(6);
  const double xyz[3] = {1, 2, 3};
  EXPECT_FALSE(mol.SetCoords(stranger, xyz));
  EXPECT_FALSE(mol.SetCoords(static_cast<const QZAtomBase*>(nullptr), xyz));
  double out[3];
  EXPECT_FALSE(mol.GetCoords(stranger, out));
}

TYPED_TEST(ConformerTest, OwnTitleFallsBackToTheParentsAndIsCut) {
  QZMCMolOf<TypeParam> mol;
  mol.SetTitle("parent");
  QZConfBase* conf = mol.GetActive();
  EXPECT_FALSE(conf->HasOwnTitle());
  EXPECT_STREQ(conf->GetTitle(), "parent");
  EXPECT_TRUE(conf->SetTitle("own"));
  EXPECT_TRUE(conf->HasOwnTitle());
  EXPECT_STREQ(conf->GetTitle(), "own");
  // An empty title is the same as having none, so this is the way to return to the parent's title.
  EXPECT_TRUE(conf->SetTitle(""));
  EXPECT_FALSE(conf->HasOwnTitle());
  EXPECT_STREQ(conf->GetTitle(), "parent");
  EXPECT_TRUE(conf->SetTitle(std::string(5000, 'x')));
  EXPECT_EQ(std::string(conf->GetTitle()), std::string(4091, 'x'));
  // A long title of bytes that are not UTF-8 keeps its first 4091 bytes, not an empty text.
  EXPECT_TRUE(conf->SetTitle(std::string(5000, '\x80')));
  EXPECT_EQ(std::string(conf->GetTitle()), std::string(4091, '\x80'));
  // The text is 4090 bytes plus one character of two bytes, 4092 in all. A cut at 4091 would split
  // that character, so it is dropped whole and 4090 bytes remain.
  EXPECT_TRUE(conf->SetTitle(std::string(4090, 'x') + "\xC3\xA9"));
  EXPECT_EQ(std::string(conf->GetTitle()), std::string(4090, 'x'));
}

TYPED_TEST(ConformerTest, ConformerCopyNeedsEqualAtomIndexBounds) {
  // Equal live counts, unequal bounds: one atom of the three is deleted, not swept.
  QZMCMolOf<TypeParam> first;
  Build(first, {6, 6, 6});
  // The first molecule now has two live atoms but still an index bound of 3, while the second has
  // 2 of both. Coordinates are stored by index, so equal live counts are not enough.
  first.DeleteAtom(Atoms(first)[1]);
  QZMCMolOf<TypeParam> second;
  Build(second, {6, 6});
  QZConfBase* target = second.GetActive();
  target->SetEnergy(4.0);
  bool copied = true;
  EXPECT_EQ(WarningsOf([&] { copied = target->CopyFrom(*first.GetActive()); }),
            (std::vector<std::string>{"Incompatible conformer size, cannot copy."}));
  EXPECT_FALSE(copied);
  // The energy set beforehand is unchanged, so the size check comes before anything is copied and
  // a refusal leaves the target whole.
  EXPECT_EQ(target->GetEnergy(), 4.0);
  // The cast selects the overload that takes a molecule, which makes its own size check and has
  // its own message.
  EXPECT_EQ(WarningsOf([&] { copied = target->CopyFrom(static_cast<const QZMolBase&>(first)); }),
            (std::vector<std::string>{"Incompatible conformer size"}));
  EXPECT_FALSE(copied);
}

TYPED_TEST(ConformerTest, ConformerCopyTakesCoordinatesDataEnergyAndDimension) {
  QZMCMolOf<TypeParam> first;
  const std::vector<QZAtomBase*> atoms = Build(first, {6, 8});
  SetXyzDouble(first, atoms[1], 1, 2, 3);
  first.GetActive()->SetEnergy(-2.5);
  first.GetActive()->SetDimension(3);
  first.GetActive()->SetTitle("first");
  QZMCMolOf<TypeParam> second;
  const std::vector<QZAtomBase*> others = Build(second, {6, 8});
  ASSERT_TRUE(second.GetActive()->CopyFrom(*first.GetActive()));
  EXPECT_EQ(XyzOf(second, others[1]), (std::array<double, 3>{1, 2, 3}));
  // The energy is read through the molecule, which answers from its active conformer, the one just
  // copied into.
  EXPECT_EQ(second.GetEnergy(), -2.5);
  EXPECT_EQ(second.GetDimension(), 3u);
  EXPECT_STREQ(second.GetActive()->GetTitle(), "first");
}

TYPED_TEST(ConformerTest, AtomWalkFromASmallerMoleculeWarnsAndCopiesTheLeadingAtoms) {
  QZGraphMolecule small;
  const std::vector<QZAtomBase*> smallAtoms = Build(small, {6, 8});
  QZMolTesting::SetXyz(small, smallAtoms[0], 1, 1, 1);
  QZMolTesting::SetXyz(small, smallAtoms[1], 2, 2, 2);
  QZMCMolOf<TypeParam> mol;
  const std::vector<QZAtomBase*> atoms = Build(mol, {6, 8, 7});
  QZConfBase* conf = nullptr;
  // Unlike CopyFrom between conformers, a size mismatch here only warns. The conformer is still
  // made, the two atoms present are copied in order, and the third stays at zero.
  EXPECT_EQ(WarningsOf([&] { conf = mol.NewConf(static_cast<const QZMolBase*>(&small)); }),
            (std::vector<std::string>{
                "Unequal number of atoms when copying conformer coordinates: 2 != 3"}));
  ASSERT_NE(conf, nullptr);
  EXPECT_EQ(XyzOf(*conf, atoms[0]), (std::array<double, 3>{1, 1, 1}));
  EXPECT_EQ(XyzOf(*conf, atoms[1]), (std::array<double, 3>{2, 2, 2}));
  EXPECT_EQ(XyzOf(*conf, atoms[2]), (std::array<double, 3>{0, 0, 0}));
}

TYPED_TEST(ConformerTest, ClearCoordsKeepsTheEnergyClearResetsIt) {
  QZMCMolOf<TypeParam> mol;
  QZAtomBase* atom = mol.NewAtom(6);
  QZConfBase* conf = mol.GetActive();
  SetXyzDouble(*conf, atom, 1, 2, 3);
  conf->SetEnergy(5.0f);
  conf->SetDimension(3);
  EXPECT_TRUE(conf->ClearCoords());
  EXPECT_EQ(XyzOf(*conf, atom), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(conf->GetDimension(), 0u);
  EXPECT_EQ(conf->GetEnergy(), 5.0);
  // Clearing the conformer reaches beyond it: the molecule loses its atoms as well. One conformer
  // remains, and the pointer is still used after the call.
  conf->Clear();
  EXPECT_EQ(conf->GetEnergy(), 0.0);
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_EQ(mol.NumConfs(), 1u);
}

TYPED_TEST(ConformerTest, CoordsPointerIsTheArrayItself) {
  QZMCMolOf<TypeParam> mol;
  QZAtomBase* atom = Build(mol, {6, 6})[1];
  void* raw = nullptr;
  const uint32_t type = mol.GetActive()->GetCoordsPtr(&raw);
  const uint32_t expected = std::is_same_v<TypeParam, float>         ? QZCoordType::Float
                            : std::is_same_v<TypeParam, double>      ? QZCoordType::Double
                            : std::is_same_v<TypeParam, long double> ? QZCoordType::LongDouble
                                                                     : QZCoordType::Half;
  EXPECT_EQ(type, expected);
  ASSERT_NE(raw, nullptr);
  // Coordinates lie three to an atom by index, so 3 * 1 + 2 = 5 is the z value of atom 1. Reading
  // it back through the molecule shows that the pointer is no copy.
  static_cast<TypeParam*>(raw)[3 * 1 + 2] = QZConvertCoord<TypeParam>(8.0);
  EXPECT_EQ(XyzOf(mol, atom), (std::array<double, 3>{0, 0, 8}));
}

TYPED_TEST(ConformerTest, ArrayConformerGivesANewAtomZeros) {
  QZMCMolOf<TypeParam> mol;
  Build(mol, {6, 6});
  const double coords[6] = {1, 1, 1, 2, 2, 2};
  QZConfBase* conf = mol.NewConf(coords);
  ASSERT_NE(conf, nullptr);
  EXPECT_EQ(conf->GetDimension(), 3u);
  // The caller's array covers only the two atoms present at creation. The atom added later must
  // get zeros and not values read from past the end of that array.
  QZAtomBase* added = mol.NewAtom(8);
  EXPECT_EQ(XyzOf(*conf, added), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(mol.NewConf(static_cast<const double*>(nullptr)), nullptr);
  // The count is the conformer the molecule started with plus the one from the array. The null
  // array gave no conformer and left nothing behind.
  EXPECT_EQ(mol.NumConfs(), 2u);
}

TYPED_TEST(ConformerTest, ConfCopyIsOutsideTheStoreWithIndexZero) {
  QZMCMolOf<TypeParam> mol;
  QZAtomBase* atom = Build(mol, {6, 6})[0];
  mol.NewConf();
  QZConfBase* second = Confs(mol)[1];
  SetXyzDouble(*second, atom, 4, 5, 6);
  second->SetEnergy(1.25);
  ASSERT_TRUE(second->NewGroup(3, std::vector<QZAtomBase*>{atom}));
  std::unique_ptr<QZConfBase> copy(second->CreateConfCopy());
  EXPECT_EQ(copy->GetDataType(), second->GetDataType());
  // The original has index 1. The copy belongs to the caller and not to the molecule's store, so
  // its index is 0 and the molecule still counts two conformers, though the copy names it as its
  // parent.
  EXPECT_EQ(copy->GetIdx(), 0u);
  EXPECT_EQ(copy->GetMCMol(), &mol);
  EXPECT_EQ(mol.NumConfs(), 2u);
  EXPECT_EQ(XyzOf(*copy, atom), (std::array<double, 3>{4, 5, 6}));
  EXPECT_EQ(copy->GetEnergy(), 1.25);
  // The copy's groups are its own, over the same atoms.
  ASSERT_EQ(copy->NumGroups(), 1u);
  const QZGroupBase* copied = copy->GetGroup(QZSystem::QZIsTrue<QZGroupBase>());
  const QZGroupBase* original = second->GetGroup(QZSystem::QZIsTrue<QZGroupBase>());
  EXPECT_NE(copied, original);
  EXPECT_EQ(QZMolTesting::Collect(copied->GetAtoms()), std::vector<QZAtomBase*>{atom});
}

TEST(ConformerTypes, NameTextsAndTypeTests) {
  // The texts are compared character by character, including the words class and struct and the
  // space between closing angle brackets, so renaming a type or changing its template arguments
  // shows up here.
  EXPECT_EQ(QZSystem::QZTypeName<QZConfBase>::text.View(), "class QZChem::QZConfBase");
  EXPECT_EQ(QZSystem::QZTypeName<QZFloatConf>::text.View(),
            "class QZChem::QZConfTmplt<float,3,class QZChem::QZConfCartImpl<float,3> >");
  EXPECT_EQ(
      QZSystem::QZTypeName<QZLongDoubleConf>::text.View(),
      "class QZChem::QZConfTmplt<long double,3,class QZChem::QZConfCartImpl<long double,3> >");
  EXPECT_EQ(QZSystem::QZTypeName<QZHalfConf>::text.View(),
            "class QZChem::QZConfTmplt<struct QZPlatform::QZHalfFloat,3,class "
            "QZChem::QZConfCartImpl<struct QZPlatform::QZHalfFloat,3> >");
  EXPECT_EQ(QZSystem::QZTypeName<QZFloatMCMol>::text.View(),
            "class QZChem::QZMCMolTmplt<float,3,class QZChem::QZMolBaseImpl<class "
            "QZChem::QZAtomTmplt<class QZChem::QZAtomBaseImpl>,class QZChem::QZBondTmplt<class "
            "QZChem::QZBondBaseImpl> >,class QZChem::QZMCMolImpl<float,3>,class "
            "QZChem::QZConfTmplt<float,3,class QZChem::QZConfCartImpl<float,3> > >");
  QZDoubleMCMol mol;
  const QZConfBase* conf = mol.GetActive();
  EXPECT_EQ(conf->GetDataType(), QZSystem::QZTypeId<QZDoubleConf>);
  // The test answers for the object's own type and for its bases, up to the molecule base. A
  // conformer of another precision is a sibling and not a base, so it gives false.
  EXPECT_TRUE(conf->IsDataType(QZSystem::QZTypeId<QZConfBase>));
  EXPECT_TRUE(conf->IsDataType(QZSystem::QZTypeId<QZMolBase>));
  EXPECT_FALSE(conf->IsDataType(QZSystem::QZTypeId<QZFloatConf>));
  EXPECT_EQ(mol.GetDataType(), QZSystem::QZTypeId<QZDoubleMCMol>);
  EXPECT_TRUE(mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>));
  EXPECT_TRUE(mol.IsDataType(QZSystem::QZTypeId<QZMolBase>));
}

}  // namespace

}  // namespace qzconformer_test
