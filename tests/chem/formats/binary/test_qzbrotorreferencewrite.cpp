// Torsion-coded multi-conformer molecules whose rotor reference ("QZMCMolRotorCart") has another
// precision than their conformers, written on molecule streams of the formats 14 and 25: the record
// is the one the molecule would give with its reference in the conformers' precision, the
// molecule keeps its own reference, and the conformers read back from the reference.
#include <gtest/gtest.h>

#include <memory>       // for std::unique_ptr
#include <string>       // for std::string
#include <type_traits>  // for std::is_same_v
#include <utility>      // for std::pair
#include <vector>       // for std::vector

#include "chem/formats/binary/qzbconfrecords.h"     // for QZChem::QZBSetConfTorsion
#include "chem/formats/binary/qzbconverter.h"       // for QZChem::QZConfTorsion
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBGetRotorCartTag
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZMCMolOf
#include "foundation/qzhalffloat.h"                 // for QZPlatform::QZHalfFloat
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qztypeid.h"                    // for QZSystem::QZTypeId
#include "tests/chem/formats/binary/qzbmcmoltesting.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzbrotorreferencewrite_test {

using namespace QZChem;
using QZPlatform::QZHalfFloat;

// A zigzag chain 0-1-2-3-4 whose values every precision holds exactly.
const std::vector<double> kReference{0, 1, 0, 1, 0, 0, 2, 1, 0, 3, 0, 0.25, 4, 1, 0.125};

template <typename U>
std::vector<U> ReferenceAs() {
  std::vector<U> values;
  for (double value : kReference) {
    if constexpr (std::is_same_v<U, QZHalfFloat>) {
      values.push_back(QZHalfFloat::FromDouble(value));
    } else {
      values.push_back(static_cast<U>(value));
    }
  }
  return values;
}

// Conformers of precision T with the torsions (0, 0), (0.5, 1) and (-1, 0.25) about the rotors
// 1-2 and 2-3, on the reference chain kept in precision U.
template <typename T, typename U>
std::unique_ptr<QZMCMolOf<T>> TorsionChain() {
  auto mol = std::make_unique<QZMCMolOf<T>>();
  QZMolTesting::Build(*mol, {6, 6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  mol->SetTitle("chain");
  const std::vector<U> reference = ReferenceAs<U>();
  mol->SetArrayData(QZBGetRotorCartTag(), reference.data(), uint32_t(reference.size()));
  const std::vector<QZBondBase*> bonds = QZMolTesting::Bonds(*mol);
  bonds[1]->SetTypedData(QZBGetRotorTag(), QZRotorPair(1, 2));
  bonds[2]->SetTypedData(QZBGetRotorTag(), QZRotorPair(2, 3));
  const std::vector<std::vector<double>> torsions{{0, 0}, {0.5, 1}, {-1, 0.25}};
  for (size_t k = 0; k < torsions.size(); ++k) {
    QZConfBase* conf = k == 0 ? mol->GetActive() : mol->NewConf(mol->GetActive());
    QZConfTorsion torsion;
    torsion.reference = 0;
    torsion.torsions = torsions[k];
    QZBSetConfTorsion(*conf, QZBGetConfTorsionTag(), torsion);
  }
  return mol;
}

template <typename U>
double AsDouble(U value) {
  if constexpr (std::is_same_v<U, QZHalfFloat>) {
    return QZHalfFloat::ToFloat(value);
  } else {
    return static_cast<double>(value);
  }
}

// The type and the values of every rotor reference datum of the molecule, read as U arrays.
template <typename U>
std::vector<std::pair<uint64_t, std::vector<double>>> References(const QZMolBase& mol) {
  std::vector<std::pair<uint64_t, std::vector<double>>> found;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(mol.GetDataIter(QZBGetRotorCartTag()));
       entry; ++entry) {
    std::vector<double> values;
    if (entry->GetDataType() == QZSystem::QZTypeId<U*>) {
      const auto& array = static_cast<const QZSystem::QZBaseDataTPtr<U*>&>(**entry);
      for (uint32_t i = 0; i < array.GetSize(); ++i) values.push_back(AsDouble(array.GetValues()[i]));
    }
    found.emplace_back(entry->GetDataType(), values);
  }
  return found;
}

template <typename T, typename U>
void ExpectWrittenInConformerPrecision() {
  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    SCOPED_TRACE(format);
    const auto mol = TorsionChain<T, U>();
    const auto converted = TorsionChain<T, T>();
    const std::string bytes = QZBMCMolTesting::WriteSet({mol.get()}, format);
    EXPECT_EQ(QZBTesting::Hex(bytes),
              QZBTesting::Hex(QZBMCMolTesting::WriteSet({converted.get()}, format)));
    // The molecule's own reference is back, once and in its own precision.
    EXPECT_EQ(References<U>(*mol), (std::vector<std::pair<uint64_t, std::vector<double>>>{
                                       {QZSystem::QZTypeId<U*>, kReference}}));

    qzmolistream ims;
    ASSERT_TRUE(ims.openstring(bytes));
    ASSERT_TRUE(ims.SetFormat(format));
    QZMCMolOf<T> back;
    ASSERT_TRUE(QZReadMolecule(ims, back));
    ASSERT_EQ(back.NumConfs(), 3u);
    // The untwisted conformer is the reference itself.
    EXPECT_EQ(QZBMCMolTesting::CoordsOf(*QZBMCMolTesting::Confs(back)[0]), kReference);
  }
}

TEST(QZBRotorReferenceWrite, FloatConformersWithOtherReferences) {
  ExpectWrittenInConformerPrecision<float, double>();
  ExpectWrittenInConformerPrecision<float, QZHalfFloat>();
}

TEST(QZBRotorReferenceWrite, DoubleConformersWithOtherReferences) {
  ExpectWrittenInConformerPrecision<double, float>();
  ExpectWrittenInConformerPrecision<double, QZHalfFloat>();
}

TEST(QZBRotorReferenceWrite, HalfFloatConformersWithOtherReferences) {
  ExpectWrittenInConformerPrecision<QZHalfFloat, float>();
  ExpectWrittenInConformerPrecision<QZHalfFloat, double>();
}

}  // namespace qzbrotorreferencewrite_test
