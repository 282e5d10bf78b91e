// Reference conformers of torsion-coded molecules: the converters over "QZMCMolRotorCart" in each
// precision, the checks that build them, rotor entries from "__rotorTag__" marks, the turn of a
// rotor and the removal of all torsion data.
#include <gtest/gtest.h>

#include <cmath>    // for M_PI
#include <cstring>  // for std::memcmp
#include <memory>   // for std::unique_ptr
#include <numeric>  // for std::iota
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbconverter.h"
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/formats/binary/qzbrotorreference.h"
#include "chem/model/qzconfbase.h"     // for QZChem::QZConfBase, QZCoordType
#include "chem/model/qzmcmolecule.h"   // for QZChem::QZFloatMCMol, QZHalfMCMol
#include "foundation/qzbasedata.h"     // for QZSystem::QZBaseDataTPtr
#include "foundation/qzhalffloat.h"    // for QZPlatform::QZHalfFloat
#include "tests/chem/formats/binary/qzbtesting.h"  // for QZBTesting::Messages
#include "tests/chem/model/qzmoltesting.h"         // for QZMolTesting::Build, Bonds

namespace qzbconverter_test {

using namespace QZChem;
using QZPlatform::QZHalfFloat;

namespace {

// Five atoms in a chain 0-1-2-3-4.
std::unique_ptr<QZFloatMCMol> Chain() {
  // Atom indices 0 to 4 and the bond order follow the two lists, which the rotor cases further
  // down rely on when they pick a bond by its position.
  auto mol = std::make_unique<QZFloatMCMol>();
  QZMolTesting::Build(*mol, {6, 6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  return mol;
}

// Each value equals its own index, so an expected coordinate names the array position it came
// from: conformer c, atom a, axis x sits at (c * atoms + a) * 3 + x.
std::vector<float> Counting(uint32_t count) {
  std::vector<float> values(count);
  std::iota(values.begin(), values.end(), 0.0f);
  return values;
}

TEST(QZBConverter, FloatReferenceConformers) {
  auto mol = Chain();
  // Five atoms take 15 values per conformer, so 30 values make two reference conformers.
  const std::vector<float> values = Counting(30);
  mol->SetArrayData(QZBGetRotorCartTag(), values.data(), 30);
  const QZBConverterHolder holder = QZBMakeRotorOffsetReference(*mol);
  ASSERT_TRUE(holder.IsSet());
  const QZBaseDataConvertorBase& converter = *holder.Converter();
  EXPECT_EQ(converter.GetCoordType(), QZCoordType::Float);
  EXPECT_EQ(converter.NumConfs(), 2u);
  // The fill of -1 appears nowhere in the reference, so a slot left unwritten cannot pass for a
  // coordinate.
  std::vector<double> out(15, -1.0);
  ASSERT_TRUE(converter.GetConf(out.data(), 1));
  EXPECT_EQ(out.front(), 15.0);
  EXPECT_EQ(out.back(), 29.0);
  {
    QZBTesting::Messages messages;
    std::vector<double> untouched(15, -1.0);
    // Index 2 is one past the last conformer; the read must fail with the warning and leave the
    // caller's buffer as it was.
    EXPECT_FALSE(converter.GetConf(untouched.data(), 2));
    EXPECT_TRUE(messages.Has("Attempting to read a reference conformer that doesn't exist"));
    EXPECT_EQ(untouched, std::vector<double>(15, -1.0));
  }
  std::vector<float> atoms;
  ASSERT_TRUE(converter.GetAtomCoords(atoms, {4, 0}));
  // Atoms come in the order asked for, one conformer after the other: atom 4 starts at 4 * 3 = 12
  // and atom 0 at 0, then both again 15 further on, at 27 and 15.
  EXPECT_EQ(atoms, (std::vector<float>{12, 13, 14, 0, 1, 2, 27, 28, 29, 15, 16, 17}));
  // An atom index past the molecule's atoms is refused rather than read beyond the array.
  std::vector<float> refused{7.0f};
  // In conformer 0, atom 5 would start at 15, which is still inside the array but belongs to
  // conformer 1, so the index has to be checked against the atom count and not just the array
  // size.
  EXPECT_FALSE(converter.GetAtomCoords(refused, {5}));
  EXPECT_EQ(refused, std::vector<float>{7.0f});
  std::vector<QZHalfFloat> halves;
  ASSERT_TRUE(converter.GetCoords(halves));
  ASSERT_EQ(halves.size(), 30u);
  EXPECT_EQ(QZHalfFloat::ToFloat(halves[29]), 29.0f);
  // More atoms: fewer, longer reference conformers, still read inside the array.
  mol->NewAtom(6);
  // The converter was made before the atom was added, so its count follows the molecule as it is
  // now: six atoms need 18 values, 30 / 18 gives one conformer, and the 12 values left over are
  // not used.
  EXPECT_EQ(converter.NumConfs(), 1u);
  std::vector<double> longer(18);
  EXPECT_TRUE(converter.GetConf(longer.data(), 0));
  EXPECT_EQ(longer.back(), 17.0);
}

TEST(QZBConverter, HalfFloatsWidenExactly) {
  auto mol = Chain();
  std::vector<QZHalfFloat> values;
  // Three factors times 1 to 5 give 15 values, exactly one conformer for the five atoms.
  for (float v : {0.1f, -3.3f, 1000.7f}) {
    for (int i = 0; i < 5; ++i) values.push_back(QZHalfFloat::FromFloat(v * (i + 1)));
  }
  mol->SetArrayData(QZBGetRotorCartTag(), values.data(), 15);
  const QZBConverterHolder holder = QZBMakeRotorOffsetReference(*mol);
  ASSERT_TRUE(holder.IsSet());
  EXPECT_EQ(holder.Converter()->GetCoordType(), QZCoordType::Half);
  std::vector<double> out(15);
  ASSERT_TRUE(holder.Converter()->GetConf(out.data(), 0));
  for (size_t i = 0; i < values.size(); ++i) {
    // The expectation is widened from the stored half float, not from the original float, so
    // rounding in FromFloat plays no part and only a change made by GetConf would show.
    EXPECT_EQ(out[i], static_cast<double>(QZHalfFloat::ToFloat(values[i])));
  }
}

TEST(QZBConverter, UnusableReferences) {
  struct Case {
    const char* what;
    void (*set)(QZMolBase&);
    const char* warning;
    // Tells whether the holder still hands out the reference data although it has no converter for
    // them; in these rows that is so only when the type is accepted and the count is wrong.
    bool referenceSet;
  };
  const Case cases[] = {
      {"none", [](QZMolBase&) {}, "No reference coordinates for rotor offset compression.", false},
      {"two sets",
       [](QZMolBase& mol) {
         const std::vector<float> values = Counting(15);
         mol.SetArrayData(QZBGetRotorCartTag(), values.data(), 15);
         // AddDataCopy puts a second entry under the same tag beside the first, which is what
         // makes the reference ambiguous.
         mol.AddDataCopy(QZSystem::QZBaseDataTPtr<float*>(QZBGetRotorCartTag(), values.data(), 15));
       },
       "Multiple sets of reference coordinates for rotor offset compression.", false},
      {"integers",
       [](QZMolBase& mol) {
         // The count of 15 fits five atoms, so the type alone is at fault.
         const int values[15] = {};
         mol.SetArrayData(QZBGetRotorCartTag(), values, 15);
       },
       "Reference coordinates are the improper type for rotor offset compression.", false},
      {"one value too many",
       [](QZMolBase& mol) {
         // Doubles are an accepted type, but 16 is not a multiple of 15, so this row gets past the
         // type check and fails on the count.
         const std::vector<double> values(16, 1.0);
         mol.SetArrayData(QZBGetRotorCartTag(), values.data(), 16);
       },
       "Incorrect number of reference coordinates (16), a rotor offset compressed molecule was "
       "probably improperly altered.",
       true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // A new molecule for each row keeps the reference data of one case out of the next.
    auto mol = Chain();
    row.set(*mol);
    QZBTesting::Messages messages;
    const QZBConverterHolder holder = QZBMakeRotorOffsetReference(*mol);
    EXPECT_FALSE(holder.IsSet());
    EXPECT_EQ(holder.Converter(), nullptr);
    EXPECT_TRUE(messages.Has(row.warning));
    EXPECT_EQ(holder.Reference() != nullptr, row.referenceSet);
  }
  QZFloatMCMol empty;
  // With no atoms a conformer has no length to divide the three values by, so this case has its
  // own warning.
  const std::vector<float> values = Counting(3);
  empty.SetArrayData(QZBGetRotorCartTag(), values.data(), 3);
  QZBTesting::Messages messages;
  EXPECT_FALSE(QZBMakeRotorOffsetReference(empty).IsSet());
  EXPECT_TRUE(messages.Has("No atoms found for rotor offset compressed molecule"));
}

TEST(QZBConverter, RotorEntriesFollowTheTaggedSide) {
  auto mol = Chain();
  const std::vector<QZBondBase*> bonds = QZMolTesting::Bonds(*mol);
  struct Case {
    const char* what;
    QZRotorPair pair;
    uint32_t first, second;
    std::vector<uint32_t> moving;
  };
  // The order of the pair picks the side that turns: moving starts at the second atom and takes
  // what lies beyond it, so {1, 2} gives 2, 3, 4 and {2, 1} gives 1, 0. If one atom is missing,
  // both indices become ~0u, even though atom 1 exists.
  const Case cases[] = {
      {"forward", {1, 2}, 1, 2, {2, 3, 4}},
      {"backward", {2, 1}, 2, 1, {1, 0}},
      {"an atom the molecule lacks", {9, 1}, ~0u, ~0u, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    bonds[1]->SetTypedData(QZBGetRotorTag(), row.pair);
    const QZBRotorEntry entry = QZBMakeRotorEntry(*mol, *bonds[1]);
    EXPECT_EQ(entry.first, row.first);
    EXPECT_EQ(entry.second, row.second);
    EXPECT_EQ(entry.moving, row.moving);
  }
  std::vector<QZBRotorEntry> rotors;
  // The bond still carries {9, 1} from the last row, so a tagged bond is counted even when its
  // atoms cannot be found.
  EXPECT_EQ(QZBCollectRotors(rotors, *mol), 1u);
  bonds[1]->DeleteData(QZBGetRotorTag());
  rotors.clear();
  EXPECT_EQ(QZBCollectRotors(rotors, *mol), 0u);
  // An integer under the rotor tag is reported as a type mismatch and reads as the pair 0, 0,
  // unlike the ~0u of a missing atom.
  bonds[2]->SetIntData(QZBGetRotorTag(), 4);
  QZBTesting::Messages messages;
  const QZBRotorEntry mismatch = QZBMakeRotorEntry(*mol, *bonds[2]);
  EXPECT_TRUE(messages.Has("data type mismatch found when using generic data"));
  EXPECT_EQ(mismatch.first, 0u);
  EXPECT_EQ(mismatch.second, 0u);
}

TEST(QZBConverter, RotateRotor) {
  QZBRotorEntry rotor;
  rotor.first = 0;
  rotor.second = 1;
  rotor.moving = {1, 2};
  // The axis runs from atom 0 at (0, 0, 1) to atom 1 at the origin, so it points along -z; a
  // right-handed quarter turn about it takes atom 2 from (1, 0, 0) to (0, -1, 0).
  const std::vector<double> start{0, 0, 1, 0, 0, 0, 1, 0, 0};
  std::vector<double> coords = start;
  EXPECT_TRUE(QZBRotateRotor(rotor, coords.data(), 3, 0.0));
  // Comparing bytes is stricter than comparing values: it would also catch a 0.0 turned into -0.0
  // by a zero turn.
  EXPECT_EQ(std::memcmp(coords.data(), start.data(), sizeof(double) * 9), 0);
  ASSERT_TRUE(QZBRotateRotor(rotor, coords.data(), 3, M_PI / 2));
  EXPECT_NEAR(coords[6], 0.0, 1e-12);
  EXPECT_NEAR(coords[7], -1.0, 1e-12);
  EXPECT_NEAR(coords[8], 0.0, 1e-12);
  EXPECT_EQ(coords[3], 0.0);  // the axis stays
  // Coinciding axis atoms move nothing; an atom index past the coordinates is refused.
  std::vector<double> same{0, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_TRUE(QZBRotateRotor(rotor, same.data(), 3, 1.0));
  EXPECT_EQ(same[6], 1.0);
  // With three atoms, index 3 is one past the end.
  rotor.moving = {1, 3};
  coords = start;
  EXPECT_FALSE(QZBRotateRotor(rotor, coords.data(), 3, 1.0));
  EXPECT_EQ(coords, start);
}

TEST(QZBConverter, FirstConfCoordTypeAndStrip) {
  auto mol = Chain();
  EXPECT_EQ(QZBGetFirstConfCoordType(*mol), QZCoordType::Float);
  QZHalfMCMol half;
  QZMolTesting::Build(half, {6});
  EXPECT_EQ(QZBGetFirstConfCoordType(half), QZCoordType::Half);
  half.ClearConfs();
  // Without a conformer there is no type to report, and the answer is 0.
  EXPECT_EQ(QZBGetFirstConfCoordType(half), 0u);

  const std::vector<float> values = Counting(15);
  mol->SetArrayData(QZBGetRotorCartTag(), values.data(), 15);
  // Torsion data sit on three levels, the molecule, a bond and a conformer, and the strip has to
  // clear each of them.
  QZMolTesting::Bonds(*mol)[1]->SetTypedData(QZBGetRotorTag(), QZRotorPair(1, 2));
  QZConfTorsion torsion;
  torsion.torsions = {1.5};
  torsion.reference = 0;
  mol->GetActive()->SetTypedData(QZBGetConfTorsionTag(), torsion);
  // Reading the torsions back first shows they were stored, so their absence after the strip means
  // removal.
  EXPECT_EQ(mol->GetActive()->GetTypedData<QZConfTorsion>(QZBGetConfTorsionTag()).torsions,
            std::vector<double>{1.5});
  EXPECT_TRUE(QZBHasRotorCartData(*mol));
  EXPECT_TRUE(QZBStripTorsionData(*mol));
  EXPECT_FALSE(QZBHasRotorCartData(*mol));
  EXPECT_FALSE(mol->GetActive()->HasData(QZBGetConfTorsionTag()));
  EXPECT_FALSE(QZMolTesting::Bonds(*mol)[1]->HasData(QZBGetRotorTag()));
  EXPECT_STREQ(QZBGetRotorTagName(), "__rotorTag__");
}

}  // namespace

}  // namespace qzbconverter_test
