// The multi-conformer child records as a handler holds them: which precision writes for which
// molecule, the keeping and Default torsion readers, and the per-conformer dimensions and energies
// with their size checks.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbconfrecords.h"     // for QZChem::QZBSetConfTorsion
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmcmolrecords.h"
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBGetRotorCartTag
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol and the others
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmcmoltesting.h"  // for QZMCMolTesting::Confs
#include "tests/chem/model/qzmoltesting.h"    // for QZMolTesting::Build, Bonds

namespace qzbmcmolrecords_test {

using namespace QZChem;
using QZBTesting::Bytes;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBReturn;

namespace {

// Two bonded atoms with three conformers. NewConf is called only twice because the molecule
// already has one conformer after Build, as the three dimensions and energies read back below
// show.
template <class Mol>
std::unique_ptr<Mol> ThreeConfs() {
  auto mol = std::make_unique<Mol>();
  QZMolTesting::Build(*mol, {6, 8}, {{0, 1, 1}});
  mol->NewConf();
  mol->NewConf();
  return mol;
}

// Write returns true even when the writer declines the molecule, so an empty output is what tells
// declining from writing. Each call has its own handler and stream, so no bytes of an earlier
// writer can count for this one.
template <class Fxn, class Mol>
bool Writes(const Mol& mol) {
  QZSystem::QZBinaryIOHandler handler;
  auto out = Writing();
  EXPECT_TRUE(Fxn().Write(*out, mol, handler));
  return !out->Str().empty();
}

TEST(QZBMCMolRecords, EachPrecisionWritesForItsConformers) {
  const auto floats = ThreeConfs<QZFloatMCMol>();
  const auto doubles = ThreeConfs<QZDoubleMCMol>();
  const auto longs = ThreeConfs<QZLongDoubleMCMol>();
  const auto halves = ThreeConfs<QZHalfMCMol>();
  EXPECT_TRUE(Writes<QZMCMolCartConfWriteFxn>(*floats));
  EXPECT_TRUE(Writes<QZMCMolCartConfWriteFxn>(*halves));
  // The double writer takes double and long double conformers but declines float ones. Half
  // conformers are taken by two writers, the plain one above and the half one below.
  EXPECT_FALSE(Writes<QZMCMolCartConfDoubleWriteFxn>(*floats));
  EXPECT_TRUE(Writes<QZMCMolCartConfDoubleWriteFxn>(*doubles));
  EXPECT_TRUE(Writes<QZMCMolCartConfDoubleWriteFxn>(*longs));
  EXPECT_FALSE(Writes<QZMCMolCartConfHalfFloatWriteFxn>(*doubles));
  EXPECT_TRUE(Writes<QZMCMolCartConfHalfFloatWriteFxn>(*halves));
  // Without torsion data every torsion writer declines.
  EXPECT_FALSE(Writes<QZMCMolConfTorsionsWriteFxn>(*floats));
  EXPECT_FALSE(Writes<QZMCMolConfTorsionsHalfFloatWriteFxn>(*halves));
  // The torsion record's name lacks the QZMCMol that starts the Cartesian one, so a tag name
  // cannot be derived from the class name by one rule.
  EXPECT_STREQ(QZMCMolConfTorsionsDoubleReadFxn().TagName(), "QZConfTorsionDouble");
  EXPECT_STREQ(QZMCMolCartConfHalfFloatReadFxn().TagName(), "QZMCMolCartConfHalfFloat");
}

TEST(QZBMCMolRecords, DefaultTorsionReaderStripsTheTorsionForm) {
  // A chain of four atoms with the data that the torsion form needs: 4 x 3 = 12 reference
  // coordinates on the molecule and the rotor pair (1, 2) on the middle bond. Each call builds a
  // new molecule without conformer torsions, so torsions found after a read can only come from
  // that read.
  auto torsionMol = [] {
    auto mol = std::make_unique<QZFloatMCMol>();
    QZMolTesting::Build(*mol, {6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
    const std::vector<float> reference{0, 1, 0, 1, 0, 0, 2, 1, 0, 3, 0, 0};
    mol->SetArrayData(QZBGetRotorCartTag(), reference.data(), 12);
    QZMolTesting::Bonds(*mol)[1]->SetTypedData(QZBGetRotorTag(), QZRotorPair(1, 2));
    return mol;
  };
  auto mol = torsionMol();
  QZConfTorsion torsion;
  torsion.reference = 0;
  torsion.torsions = {0.75};
  QZBSetConfTorsion(*mol->GetActive(), QZBGetConfTorsionTag(), torsion);
  QZSystem::QZBinaryIOHandler handler;
  auto out = Writing();
  ASSERT_TRUE(QZMCMolConfTorsionsWriteFxn().Write(*out, *mol, handler));
  const std::string record = out->Str();
  // The readers expect the contents alone, so the code and length bytes are cut off. The check
  // below confirms that the length took one byte, 0x80 plus the size. That form holds at most 127,
  // and a longer payload would make the cut at 2 wrong.
  const std::string payload = record.substr(2);  // one code byte, one length byte
  ASSERT_EQ(static_cast<uint8_t>(record[1]), 0x80 | payload.size());

  auto keeping = torsionMol();
  auto in = Reading(payload);
  EXPECT_EQ(QZMCMolConfTorsionsReadFxn().Read(*in, *keeping, payload.size(), handler),
            QZBReturn::Success);
  EXPECT_TRUE(keeping->GetActive()->HasData(QZBGetConfTorsionTag()));
  EXPECT_TRUE(keeping->HasData(QZBGetRotorCartTag()));

  auto stripped = torsionMol();
  in = Reading(payload);
  EXPECT_EQ(QZMCMolConfTorsionsDefaultReadFxn().Read(*in, *stripped, payload.size(), handler),
            QZBReturn::Success);
  // The rotor tag and the reference coordinates were on the molecule before the read, so this
  // reader removes existing data besides leaving no torsions on the conformer.
  EXPECT_FALSE(stripped->GetActive()->HasData(QZBGetConfTorsionTag()));
  EXPECT_FALSE(stripped->HasData(QZBGetRotorCartTag()));
  EXPECT_FALSE(QZMolTesting::Bonds(*stripped)[1]->HasData(QZBGetRotorTag()));
}

TEST(QZBMCMolRecords, ConformerDimensions) {
  QZSystem::QZBinaryIOHandler handler;
  auto mol = ThreeConfs<QZFloatMCMol>();
  auto in = Reading(Bytes("02 03 00 09"));
  // The payload has one byte per conformer, so length 2 does not fit three conformers. It must be
  // refused before a byte is taken, because the next read uses the same stream and still has to
  // find 02 03 00. The 09 left at the end shows that the good read stopped at its length.
  EXPECT_EQ(QZMCMolConfDimensionReadFxn().Read(*in, *mol, 2, handler), QZBReturn::IncorrectSize);
  EXPECT_EQ(QZMCMolConfDimensionReadFxn().Read(*in, *mol, 3, handler), QZBReturn::Success);
  std::vector<uint32_t> dimensions;
  for (QZConfBase* conf : QZMCMolTesting::Confs(*mol)) dimensions.push_back(conf->GetDimension());
  EXPECT_EQ(dimensions, (std::vector<uint32_t>{2, 3, 0}));
  EXPECT_EQ(in->GetChar(), 0x09);
}

TEST(QZBMCMolRecords, ConformerEnergiesConsumeTheirLength) {
  struct Case {
    const char* what;
    const char* hex;
    uint64_t length;
    QZBReturn result;
    std::vector<double> energies;
  };
  // Energies 1.5, -2, 0.25 after the count 3.
  const char* three = "01 03 00 00 00 3F 00 00 C0 3F 00 00 00 C0 00 00 80 3E";
  // A record here is a leading byte that goes with the byte order, a four-byte count, one more
  // byte and a four-byte float per conformer: 1 + 4 + 1 + 3 x 4 = 18. With count 2 the size 14
  // agrees with itself, and only the molecule's three conformers make it wrong. Length 19 can be
  // met from the stream thanks to the added byte, so that refusal is due to the length and not to
  // the end of input.
  const Case cases[] = {
      {"three conformers", three, 18, QZBReturn::Success, {1.5, -2, 0.25}},
      {"other byte order", "00 00 00 00 03 3E 3F C0 00 00 C0 00 00 00 3E 80 00 00", 18,
       QZBReturn::Success, {1.5, -2, 0.25}},
      {"count 2 for three conformers", "01 02 00 00 00 3F 00 00 C0 3F 00 00 00 C0", 14,
       QZBReturn::IncorrectSize, {0, 0, 0}},
      {"length short of the values", three, 14, QZBReturn::IncorrectSize, {0, 0, 0}},
      {"length past the values", three, 19, QZBReturn::IncorrectSize, {0, 0, 0}},
      {"payload cut short", "01 03 00", 18, QZBReturn::IncorrectSize, {0, 0, 0}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZSystem::QZBinaryIOHandler handler;
    auto mol = ThreeConfs<QZFloatMCMol>();
    // A byte after the record shows where reading stopped.
    auto in = Reading(Bytes(row.hex) + "\x7E");
    EXPECT_EQ(QZMCMolConfEnergyReadFxn().Read(*in, *mol, row.length, handler), row.result);
    std::vector<double> energies;
    // The molecule is new for each row and its energies start at 0, so zeros after a refused read
    // show that no value was stored before the sizes were checked.
    for (QZConfBase* conf : QZMCMolTesting::Confs(*mol)) energies.push_back(conf->GetEnergy());
    EXPECT_EQ(energies, row.energies);
  }
  QZSystem::QZBinaryIOHandler handler;
  auto mol = ThreeConfs<QZFloatMCMol>();
  auto in = Reading(Bytes(three) + "\x7E");
  ASSERT_EQ(QZMCMolConfEnergyReadFxn().Read(*in, *mol, 18, handler), QZBReturn::Success);
  EXPECT_EQ(in->GetChar(), 0x7E);
}

}  // namespace

}  // namespace qzbmcmolrecords_test
