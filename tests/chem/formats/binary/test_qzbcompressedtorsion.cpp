// Compressed torsion records byte for byte: the Huffman-coded payloads, when the writer declines
// in favour of the plain record, the active position after the padded codes, and readers facing
// reference values that name no reference conformer or codes that end early.
#include <gtest/gtest.h>

#include <limits>  // for std::numeric_limits
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbcompressedtorsion.h"
#include "chem/formats/binary/qzbconfrecords.h"     // for QZChem::QZBSetConfTorsion
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmcmolrecords.h"    // for QZChem::QZMCMolConfTorsions*Fxn
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBReadRecordHeader
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBGetRotorCartTag
#include "chem/formats/binary/qzhuffman.h"          // for QZSystem::QZHuffmanEncoder
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "chem/model/qzhasidx.h"                    // for QZChem::QZHasIdx
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol, QZDoubleMCMol
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::Build, Bonds

namespace qzbcompressedtorsion_test {

using namespace QZChem;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBReturn;

namespace {

// A chain of rotorCount + 3 atoms, rotors on its inner bonds, one reference conformer, and one
// conformer per entry of torsions.
template <class Mol>
std::unique_ptr<Mol> RotorChain(uint32_t rotorCount, const std::vector<QZConfTorsion>& torsions) {
  auto mol = std::make_unique<Mol>();
  const uint32_t atomCount = rotorCount + 3;
  std::vector<QZMolTesting::BondSpec> bonds;
  for (uint32_t i = 0; i + 1 < atomCount; ++i) bonds.push_back({i, i + 1, 1});
  QZMolTesting::Build(*mol, std::vector<uint32_t>(atomCount, 6), bonds);
  std::vector<float> reference;
  for (uint32_t i = 0; i < atomCount; ++i) {
    reference.insert(reference.end(), {static_cast<float>(i), static_cast<float>(i % 2), 0.1f * i});
  }
  mol->SetArrayData(QZBGetRotorCartTag(), reference.data(), 3 * atomCount);
  for (uint32_t r = 0; r < rotorCount; ++r) {
    QZMolTesting::Bonds(*mol)[r + 1]->SetTypedData(QZBGetRotorTag(), QZRotorPair(r + 1, r + 2));
  }
  for (size_t k = 0; k < torsions.size(); ++k) {
    QZConfBase* conf = k == 0 ? mol->GetActive() : mol->NewConf();
    QZBSetConfTorsion(*conf, QZBGetConfTorsionTag(), torsions[k]);
  }
  return mol;
}

QZConfTorsion Turns(int32_t reference, std::vector<double> values) {
  QZConfTorsion torsion;
  torsion.reference = reference;
  torsion.torsions = std::move(values);
  return torsion;
}

// The payload of the record written, empty when nothing was.
template <typename T, class Mol>
std::string CompressedPayload(const Mol& mol, bool expected = true) {
  auto out = Writing();
  EXPECT_EQ(QZBWriteCompressedTorsionRecord<T>(*out, mol, "QZConfTorsionCompressed"), expected);
  if (out->Str().empty()) return "";
  auto in = Reading(out->Str());
  QZSystem::QZBRecordHeader header;
  EXPECT_EQ(QZSystem::QZBReadRecordHeader(*in, header), QZBReturn::Success);
  std::string payload(header.length, '\0');
  in->Read(&payload[0], header.length);
  return payload;
}

TEST(QZBCompressedTorsion, TenDoubleConformersTakeTwentyTwoBytes) {
  auto mol = RotorChain<QZDoubleMCMol>(1, std::vector<QZConfTorsion>(10, Turns(0, {1.5})));
  const std::string payload = CompressedPayload<double>(*mol);
  EXPECT_EQ(Hex(payload),
            "8A 81 A0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F8 3F 55 55 50");
  auto back = RotorChain<QZDoubleMCMol>(1, {});
  auto in = Reading(payload);
  ASSERT_EQ(QZBReadCompressedTorsionRecord<double>(*in, *back, payload.size(), true),
            QZBReturn::Success);
  EXPECT_EQ(back->NumConfs(), 10u);
  EXPECT_EQ(back->GetActive()->GetTypedData<QZConfTorsion>(QZBGetConfTorsionTag()).torsions,
            std::vector<double>{1.5});

  // The third conformer active: its position follows the padded codes and comes back.
  mol->SetActive(mol->GetConf(QZHasIdx<QZConfBase>(2)));
  const std::string third = CompressedPayload<double>(*mol);
  EXPECT_EQ(Hex(third.substr(third.size() - 1)), "82");
  back = RotorChain<QZDoubleMCMol>(1, {});
  in = Reading(third);
  ASSERT_EQ(QZBReadCompressedTorsionRecord<double>(*in, *back, third.size(), false),
            QZBReturn::Success);
  EXPECT_EQ(back->GetActive()->GetIdx(), 2u);
  EXPECT_FALSE(back->GetActive()->HasData(QZBGetConfTorsionTag()));
}

TEST(QZBCompressedTorsion, FloatPayloadWithFourTwoBitCodes) {
  auto mol = RotorChain<QZFloatMCMol>(2, {Turns(0, {0.5, 1.0}), Turns(0, {0.5, -1.0})});
  const std::string payload = CompressedPayload<float>(*mol);
  EXPECT_EQ(Hex(payload), "82 82 24 00 00 80 BF 00 00 00 00 00 00 00 3F 00 00 80 3F 6D 80");
}

TEST(QZBCompressedTorsion, WriterDeclinesOrFails) {
  struct Case {
    const char* what;
    std::vector<QZConfTorsion> torsions;
    bool result;
    const char* warning;
  };
  const Case cases[] = {
      {"one conformer gains nothing", {Turns(0, {1.5})}, true, nullptr},
      {"no torsion data", {Turns(-1, {})}, true, nullptr},
      {"reference above 2048", std::vector<QZConfTorsion>(10, Turns(2049, {1.5})), true, nullptr},
      {"reference past the reference conformers", std::vector<QZConfTorsion>(10, Turns(1, {1.5})),
       true, nullptr},
      {"more torsions than rotors", std::vector<QZConfTorsion>(10, Turns(0, {1.5, 2})), true,
       nullptr},
      {"no torsions",
       {Turns(0, {})},
       false,
       "Corrupted QZConfTorsion data, number of torsions should be greater than zero"},
      {"torsion counts differ",
       {Turns(0, {1.5}), Turns(0, {1.5, 2})},
       false,
       "Corrupted QZConfTorsion data, number of torsions should be consistent"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto mol = RotorChain<QZDoubleMCMol>(1, row.torsions);
    QZBTesting::Messages messages;
    EXPECT_EQ(CompressedPayload<double>(*mol, row.result), "");
    if (row.warning) {
      EXPECT_TRUE(messages.Has(row.warning));
    }
  }
  // The handler's writer serves only its own precision.
  QZSystem::QZBinaryIOHandler handler;
  auto floats = RotorChain<QZFloatMCMol>(1, std::vector<QZConfTorsion>(10, Turns(0, {1.5})));
  auto out = Writing();
  EXPECT_TRUE(QZMCMolConfTorsionsDoubleCompressedWriteFxn().Write(*out, *floats, handler));
  EXPECT_EQ(out->Str(), "");
  EXPECT_TRUE(QZMCMolConfTorsionsCompressedWriteFxn().Write(*out, *floats, handler));
  EXPECT_NE(out->Str(), "");
}

// A payload of conformerCount conformers whose codes are those of values, over a dictionary of
// those values (one rotor).
std::string HandMade(uint32_t conformerCount, const std::vector<float>& values) {
  auto out = Writing();
  out->PutByte(static_cast<char>(0x80 | conformerCount));
  QZSystem::QZHuffmanFrequencies<float> frequencies;
  for (float value : values) ++frequencies[value];
  QZSystem::QZHuffmanEncoder<float> encoder(*out, frequencies);
  for (float value : values) EXPECT_TRUE(encoder.Encode(value));
  EXPECT_TRUE(encoder.Flush());
  return out->Str();
}

TEST(QZBCompressedTorsion, HostileRecords) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::string payload;
    QZBReturn result;
    uint32_t confs;
  };
  const Case cases[] = {
      {"as written", HandMade(2, {0, 0.5f, 0, 1.5f}), QZBReturn::Success, 2},
      {"reference 5 of one", HandMade(2, {0, 0.5f, 5, 1.5f}), QZBReturn::CorruptHeader, 1},
      {"negative reference", HandMade(1, {-1, 0.5f}), QZBReturn::CorruptHeader, 1},
      {"NaN reference", HandMade(1, {nan, 0.5f}), QZBReturn::CorruptHeader, 1},
      {"huge reference", HandMade(1, {3e38f, 0.5f}), QZBReturn::CorruptHeader, 1},
      // The zero padding decodes as three more conformers before the bits run out.
      {"codes end early", HandMade(9, {0, 0.5f}), QZBReturn::EndOfFile, 4},
      {"dictionary cut short", HandMade(9, {0, 0.5f}).substr(0, 10), QZBReturn::EndOfFile, 1},
      {"no conformers", Bytes("80"), QZBReturn::IncorrectSize, 1},
      {"unreadable dictionary", Bytes("81 81 E0 00 00 00 00"), QZBReturn::EndOfFile, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto mol = RotorChain<QZFloatMCMol>(1, {});
    QZBTesting::Messages messages;
    auto in = Reading(row.payload);
    EXPECT_EQ(QZBReadCompressedTorsionRecord<float>(*in, *mol, row.payload.size(), true),
              row.result);
    EXPECT_EQ(mol->NumConfs(), row.confs);
  }
  // The Default reader strips the torsion form whatever the result.
  QZSystem::QZBinaryIOHandler handler;
  auto mol = RotorChain<QZFloatMCMol>(1, {});
  const std::string bad = HandMade(1, {7, 0.5f});
  auto in = Reading(bad);
  QZBTesting::Messages messages;
  EXPECT_EQ(QZMCMolConfTorsionsDefaultCompressedReadFxn().Read(*in, *mol, bad.size(), handler),
            QZBReturn::CorruptHeader);
  EXPECT_FALSE(mol->HasData(QZBGetRotorCartTag()));
}

}  // namespace

}  // namespace qzbcompressedtorsion_test
