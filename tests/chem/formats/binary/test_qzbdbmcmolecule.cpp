// Database-backed multi-conformer molecules packed into one gzip-compressed multi-conformer
// record and rebuilt from it: every conformer comes back, packing encodes only when the molecule
// changed through its own slots, the bytes are the plain record's payload as one gzip member, and
// bytes that cannot be read leave an expanded, marked molecule.
#include <gtest/gtest.h>

#include <array>   // for std::array
#include <cmath>   // for std::isnan, std::nan
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/model/qzdbmcmolecule.h"
#include "chem/model/qzdbmolcodec.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "chem/styles/qzstylelist.h"
#include "foundation/qztags.h"
#include "tests/chem/formats/binary/qzbconformerset.h"
#include "tests/chem/formats/binary/qzbmcmoltesting.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/chem/styles/qzstyletesting.h"
#include "tests/foundation/qzcompresstesting.h"

namespace qzbdbmcmolecule_test {

using namespace QZChem;
using QZBMCMolTesting::Confs;
using QZBMCMolTesting::ExpectSameConformers;
using QZBMCMolTesting::PayloadOf;
using QZBMCMolTesting::Written;

constexpr uint8_t kGzipGroupCode = 34;  // "zQZMCMolBase"

std::vector<std::unique_ptr<QZFloatMCMol>> EmbeddedSet() {
  return QZBConformerSet::Read<float>(std::string(QZ_TEST_DATA_DIR) +
                                      "/chem/formats/binary/conformers10.sdf");
}

// The embedded molecule with a conformer title, a flat conformer, molecule data and styles.
std::unique_ptr<QZDBMCMolecule> Dressed(const QZFloatMCMol& source) {
  auto mol = std::make_unique<QZDBMCMolecule>();
  mol->CopyFrom(source, nullptr, nullptr);
  const std::vector<QZConfBase*> confs = Confs(*mol);
  confs[1]->SetTitle("second of " + std::string(source.GetMolTitle()));
  confs[2]->SetDimension(2);
  mol->SetDoubleData(QZSystem::QZGetTag("qzb dbmc weight"), 12.5);
  QZSetStyleList(*mol, {QZStyleTesting::StyleWith(QZStyleProperty::AtomStyle, 4),
                        QZStyleTesting::StyleWith(QZStyleProperty::HydrogenVisibility, 2)});
  return mol;
}

TEST(QZBDBMCMolecule, PackingKeepsEveryConformer) {
  const auto set = EmbeddedSet();
  ASSERT_EQ(set.size(), 3u);
  for (const auto& source : set) {
    SCOPED_TRACE(source->GetMolTitle());
    const auto mol = Dressed(*source);
    const std::unique_ptr<QZMCMolBase> expected(mol->CreateMCMolCopy());
    const std::string styles = QZStyleListToJSONText(*mol);
    ASSERT_TRUE(mol->Compress());
    ASSERT_TRUE(mol->IsCompressed());
    EXPECT_FALSE(mol->IsModified());
    EXPECT_EQ(mol->NumAtoms(), 0u);  // a packed molecule reads as an empty one
    EXPECT_FALSE(static_cast<bool>(*mol));
    EXPECT_FALSE(mol->HasData(QZSystem::QZGetTag("qzb dbmc weight")));
    ASSERT_TRUE(mol->UnCompress());
    EXPECT_FALSE(mol->IsModified());
    EXPECT_EQ(mol->NumConfs(), 10u);
    ExpectSameConformers(*expected, *mol, 0);
    const uint32_t energyKey = QZSystem::QZGetTag("energy");
    EXPECT_EQ(QZGetSDData(*Confs(*mol)[9], energyKey, QZGetSDDataTag()),
              QZGetSDData(*Confs(*expected)[9], energyKey, QZGetSDDataTag()));
    EXPECT_DOUBLE_EQ(mol->GetTypedData<double>(QZSystem::QZGetTag("qzb dbmc weight")), 12.5);
    EXPECT_EQ(QZStyleListToJSONText(*mol), styles);
    // Each datum comes back once. (The record leaves the molecule-level MDL parity flag out.)
    const auto before = QZMolTesting::DataCountsByTag(*expected);
    for (const auto& [tag, count] : QZMolTesting::DataCountsByTag(*mol)) {
      EXPECT_EQ(count, 1u) << QZSystem::QZGetTagName(tag);
      EXPECT_EQ(before.count(tag), 1u) << QZSystem::QZGetTagName(tag);
    }
  }
}

// The bytes are one "zQZMCMolBase" record whose payload Python's gzip module unpacks to exactly
// the payload of the plain record of the same molecule.
TEST(QZBDBMCMolecule, TheBytesAreAGzipMemberOfThePlainRecordPayload) {
  if (!QZCompressTesting::HaveProgram(QZCompressTesting::kPython)) {
    GTEST_SKIP() << "needs " << QZCompressTesting::kPython;
  }
  const auto set = EmbeddedSet();
  ASSERT_FALSE(set.empty());
  const auto mol = Dressed(*set.front());
  const std::string plain = PayloadOf(Written(*mol, false, false));
  ASSERT_TRUE(mol->Compress());
  const std::string& bytes = mol->Bytes();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(uint8_t(bytes[0]), kGzipGroupCode);
  const auto unpacked = QZCompressTesting::PythonGunzip(PayloadOf(bytes));
  ASSERT_TRUE(unpacked.has_value());
  EXPECT_TRUE(*unpacked == plain);
}

// Only the molecule's own slots mark it: an atom renamed directly is not seen (the old name comes
// back), new coordinates and a new conformer are. (Atom edits that invalidate perception reach the
// molecule's perceived flags, which mark it.)
TEST(QZBDBMCMolecule, OnlyMarkedChangesAreEncoded) {
  const auto set = EmbeddedSet();
  ASSERT_FALSE(set.empty());
  const auto mol = Dressed(*set.front());
  ASSERT_TRUE(mol->Compress());
  const std::string packed = mol->Bytes();
  ASSERT_TRUE(mol->UnCompress());
  QZMolTesting::Atoms(*mol)[0]->SetName("renamed");
  EXPECT_FALSE(mol->IsModified());
  ASSERT_TRUE(mol->Compress());
  EXPECT_TRUE(mol->Bytes() == packed);
  ASSERT_TRUE(mol->UnCompress());
  EXPECT_STREQ(QZMolTesting::Atoms(*mol)[0]->GetName(), "");

  QZMCMolTesting::SetXyzDouble(*mol, QZMolTesting::Atoms(*mol)[1], 7, 8, 9);
  EXPECT_TRUE(mol->IsModified());
  ASSERT_TRUE(mol->Compress());
  EXPECT_FALSE(mol->Bytes() == packed);
  ASSERT_TRUE(mol->UnCompress());
  EXPECT_EQ(QZMCMolTesting::XyzOf(*mol, QZMolTesting::Atoms(*mol)[1]),
            (std::array<double, 3>{7, 8, 9}));

  ASSERT_NE(mol->NewConf(Confs(*mol)[0]), nullptr);
  EXPECT_TRUE(mol->IsModified());
  ASSERT_TRUE(mol->Compress());
  ASSERT_TRUE(mol->UnCompress());
  EXPECT_EQ(mol->NumConfs(), 11u);
}

// The empty forms: a new molecule is marked and encodes; one that was never marked and holds no
// atoms and no bytes is only dropped. Either way it comes back with one active conformer.
TEST(QZBDBMCMolecule, EmptyMoleculesComeBackWithOneActiveConformer) {
  std::unique_ptr<QZMCMolBase> made(QZMCMolFactory(5));
  auto* mol = dynamic_cast<QZDBMCMolecule*>(made.get());
  ASSERT_NE(mol, nullptr);
  EXPECT_TRUE(mol->IsModified());
  EXPECT_TRUE(mol->Compress());
  EXPECT_TRUE(mol->Compress());  // nothing more to do
  EXPECT_TRUE(mol->UnCompress());
  EXPECT_TRUE(mol->UnCompress());
  EXPECT_EQ(mol->NumAtoms(), 0u);
  EXPECT_NE(mol->GetActive(), nullptr);

  QZDBMCMolecule never;
  ASSERT_TRUE(never.Compress());  // marked by its conformer: encoded
  ASSERT_TRUE(never.UnCompress());
  EXPECT_FALSE(never.IsModified());
  ASSERT_TRUE(never.Compress());
  ASSERT_TRUE(never.UnCompress());
  EXPECT_EQ(never.NumConfs(), 1u);
  EXPECT_NE(never.GetActive(), nullptr);
}

TEST(QZBDBMCMolecule, CopiesKeepThePackedState) {
  const auto set = EmbeddedSet();
  ASSERT_FALSE(set.empty());
  const auto mol = Dressed(*set.back());
  ASSERT_TRUE(mol->Compress());
  std::unique_ptr<QZDBMCMolecule> copy(mol->CreateMCMolCopy());
  EXPECT_TRUE(copy->IsCompressed());
  EXPECT_EQ(copy->Bytes(), mol->Bytes());
  ASSERT_TRUE(copy->UnCompress());
  ASSERT_TRUE(mol->UnCompress());
  ExpectSameConformers(*mol, *copy, 0);

  std::unique_ptr<QZDBMCMolecule> expanded(mol->CreateMCMolCopy());
  EXPECT_FALSE(expanded->IsCompressed());
  ExpectSameConformers(*mol, *expanded, 0);
  EXPECT_EQ(expanded->GetActive()->GetIdx(), mol->GetActive()->GetIdx());
}

// Clear and the copies into a packed molecule work without unpacking it.
TEST(QZBDBMCMolecule, ClearAndCopiesReplaceAPackedMolecule) {
  const auto set = EmbeddedSet();
  ASSERT_GE(set.size(), 2u);
  const auto mol = Dressed(*set[0]);
  ASSERT_TRUE(mol->Compress());
  mol->Clear();
  EXPECT_FALSE(mol->IsCompressed());
  EXPECT_TRUE(mol->Bytes().empty());
  EXPECT_TRUE(mol->IsModified());
  EXPECT_EQ(mol->NumAtoms(), 0u);
  EXPECT_EQ(mol->NumConfs(), 1u);

  ASSERT_TRUE(mol->Compress());
  ASSERT_TRUE(mol->CopyFrom(*set[1], nullptr, nullptr));
  ExpectSameConformers(*set[1], *mol, 0);
  ASSERT_TRUE(mol->Compress());
  ASSERT_TRUE(mol->AssignFromMolBase(*set[0]));
  EXPECT_EQ(mol->NumConfs(), 1u);
  EXPECT_EQ(mol->NumAtoms(), set[0]->NumAtoms());
}

// The energy is the active conformer's as stored, a NaN too, and 0 without an active conformer;
// none of these speaks.
TEST(QZBDBMCMolecule, EnergyAndDimensionAreSilent) {
  QZDBMCMolecule mol;
  const auto warnings = QZMCMolTesting::WarningsOf([&] {
    EXPECT_TRUE(mol.SetEnergy(std::nan("")));
    EXPECT_TRUE(std::isnan(mol.GetEnergy()));
    mol.ClearConfs();
    EXPECT_EQ(mol.GetEnergy(), 0.0);
    EXPECT_FALSE(mol.SetEnergy(1.0));
    EXPECT_FALSE(mol.SetDimension(2));
    EXPECT_EQ(mol.GetDimension(), 0u);
  });
  EXPECT_TRUE(warnings.empty());
}

TEST(QZBDBMCMolecule, TypeIdentity) {
  EXPECT_EQ(QZSystem::QZTypeName<QZDBMCMolecule>::text.View(),
            "class QZChem::QZDBMCMolTmplt<float,3,class QZChem::QZMolBaseImpl<class "
            "QZChem::QZAtomTmplt<class QZChem::QZAtomBaseImpl>,class QZChem::QZBondTmplt<class "
            "QZChem::QZBondBaseImpl> >,class QZChem::QZMCMolImpl<float,3>,class "
            "QZChem::QZConfTmplt<float,3,class QZChem::QZConfCartImpl<float,3> > >");
  const QZDBMCMolecule mol;
  EXPECT_EQ(mol.GetDataType(), QZSystem::QZTypeId<QZDBMCMolecule>);
  EXPECT_TRUE(mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>));
  EXPECT_TRUE(mol.IsDataType(QZSystem::QZTypeId<QZMolBase>));
  EXPECT_FALSE(mol.IsDataType(QZSystem::QZTypeId<QZFloatMCMol>));
}

// Puts its own encoder in place of the installed one for the scope: the bytes it stores are the
// real encoding with damage done to them.
class DamagingCodec {
 public:
  using Damage = std::string (*)(const std::string& bytes);
  explicit DamagingCodec(Damage damage) : saved_(QZGetDBMolCodec()) {
    damage_ = damage;
    real_ = saved_.encodeMC;
    QZDBMolCodec codec = saved_;
    codec.encodeMC = [](const QZMCMolBase& mol, std::string& bytes) {
      std::string real;
      if (!real_(mol, real)) return false;
      bytes = damage_(real);
      return true;
    };
    QZSetDBMolCodec(codec);
  }
  ~DamagingCodec() { QZSetDBMolCodec(saved_); }
  DamagingCodec(const DamagingCodec&) = delete;
  DamagingCodec& operator=(const DamagingCodec&) = delete;

 private:
  static inline Damage damage_ = nullptr;
  static inline bool (*real_)(const QZMCMolBase&, std::string&) = nullptr;
  QZDBMolCodec saved_;
};

// Bytes that cannot be read: UnCompress answers false and the molecule stays expanded with what
// was read, at least one conformer, its mark and its bytes.
TEST(QZBDBMCMolecule, BytesThatCannotBeReadLeaveAMarkedExpandedMolecule) {
  const auto set = EmbeddedSet();
  ASSERT_FALSE(set.empty());
  const struct {
    const char* name;
    DamagingCodec::Damage damage;
  } rows[] = {
      {"cut in half", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
      {"gzip member damaged",
       [](const std::string& bytes) {
         std::string damaged = bytes;
         for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 8; ++i) damaged[i] ^= 0x5A;
         return damaged;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto mol = Dressed(*set.front());
    {
      const DamagingCodec damaging(row.damage);
      ASSERT_TRUE(mol->Compress());
    }
    const std::string damaged = mol->Bytes();
    const QZBTesting::Messages messages;
    EXPECT_FALSE(mol->UnCompress());
    EXPECT_FALSE(mol->IsCompressed());
    EXPECT_TRUE(mol->IsModified());
    EXPECT_EQ(mol->Bytes(), damaged);
    EXPECT_GE(mol->NumConfs(), 1u);
  }
}

}  // namespace qzbdbmcmolecule_test
