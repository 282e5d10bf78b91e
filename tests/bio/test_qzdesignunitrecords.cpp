// The design-unit records: the bytes of an empty unit, round trips of a unit with every field,
// payloads that end early or carry reversed values, unknown nested records, design units held as
// generic data, and truncated or broken input.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <cstring>  // for std::memcpy
#include <string>   // for std::string

#include "bio/qzdesignunit.h"
#include "bio/qzdesignunitmolbytes.h"
#include "bio/qzdesignunitrecords.h"
#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBWriteTag, QZBWriteDataLength
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBWriteGenericData
#include "foundation/qzcontainer.h"              // for QZSystem::QZContainer
#include "foundation/qzsstream.h"                // for QZPlatform::qzisstream, qzosstream
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag
#include "tests/bio/qzdesignunittesting.h"
#include "tests/bio/qzdufixtures.h"
#include "tests/bio/qzdupayloadtesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzdesignunitrecords_test {

namespace {

using QZBio::QZDesignUnit;
using QZDUPayloadTesting::ExpectSameUnit;
using QZDUPayloadTesting::ReadUnit;
using QZSystem::QZBReturn;

const std::string kDataTag = std::string("\x00\x93", 2) + "QZDesignUnitData_v1";
const std::string kGroupTag = std::string("\x00\x8C", 2) + "QZDesignUnit";

// A record of the given name around payload.
std::string Record(const std::string& tag, const std::string& payload) {
  QZPlatform::qzosstream out;
  out.WriteString(tag);
  QZSystem::QZBWriteDataLength(out, static_cast<uint32_t>(payload.size()));
  out.WriteString(payload);
  return out.Str();
}

std::string Group(const std::string& records) { return Record(kGroupTag, records); }

// Payload values written by hand, plain or with the reversal flags of another byte order.
class HandPayload {
 public:
  explicit HandPayload(bool reversed) : reversed_(reversed) {}
  HandPayload& Int(uint32_t value) { return Put(0x41, &value, 4); }
  HandPayload& Real(double value) { return Put(0x81, &value, 8); }
  HandPayload& Flag(bool value) {
    bytes_ += '\x01';
    bytes_ += value ? '\x01' : '\x00';
    return *this;
  }
  HandPayload& Text(const std::string& text) {
    const uint32_t length = static_cast<uint32_t>(text.size());
    Put(0x41, &length, 4);
    bytes_ += text;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  HandPayload& Put(unsigned char flag, const void* value, size_t size) {
    std::string raw(static_cast<const char*>(value), size);
    bytes_ += static_cast<char>(reversed_ ? flag : 0x01);
    bytes_ += reversed_ ? std::string(raw.rbegin(), raw.rend()) : raw;
    return *this;
  }

  bool reversed_;
  std::string bytes_;
};

// Fields 1 to 13 of a unit without components: title, the three empty counts, target 1, no site,
// structure or quality, a transform, the flag, symmetry 3, alternate location "A", the word.
std::string FlagsPayload(bool reversed) {
  HandPayload payload(reversed);
  payload.Text("hand made").Int(0).Int(0).Int(0).Int(1).Flag(false).Flag(false).Flag(false);
  payload.Flag(true);
  for (double value : {0.0, 1.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 4.0, 5.0, -6.5}) {
    payload.Real(value);
  }
  payload.Flag(true).Flag(true).Int(3).Flag(true).Text("A").Int(77);
  return payload.Bytes();
}

TEST(DesignUnitRecords, EmptyUnitIs68Bytes) {
  const std::string group = QZBio::QZDesignUnitToString(QZDesignUnit());
  // The group holds nothing but the payload record: the unit has no generic data.
  ASSERT_EQ(group.substr(0, kGroupTag.size()), kGroupTag);
  EXPECT_EQ(static_cast<unsigned char>(group[kGroupTag.size()]), 0xC4);
  const std::string record = group.substr(kGroupTag.size() + 1);
  ASSERT_EQ(record.size(), 68u);
  const std::string empty("\x01\x00\x00\x00\x00", 5);
  const std::string no("\x01\x00", 2);
  std::string payload = empty + empty + empty + empty + std::string("\x01\x01\x00\x00\x00", 5);
  for (int i = 0; i < 7; ++i) payload += no;
  payload += empty + no;
  ASSERT_EQ(payload.size(), 46u);
  EXPECT_EQ(record, kDataTag + "\xAE" + payload);
}

TEST(DesignUnitRecords, FullUnitRoundTrips) {
  const QZDesignUnit written = QZDUFixtures::FullUnit();
  ASSERT_TRUE(written.HasReceptor());
  const std::string bytes = QZBio::QZDesignUnitToString(written);
  ASSERT_FALSE(bytes.empty());
  QZDesignUnit read;
  ASSERT_EQ(ReadUnit(bytes, read), QZBReturn::Success);
  ExpectSameUnit(written, read);
  EXPECT_EQ(read.GetImpl().GetComponentTag(0x01000000), "my part");
  EXPECT_EQ(QZBio::QZDesignUnitToString(read), bytes);
}

// The sequence [rotation, translation] becomes one rotation and one translation: the same map.
TEST(DesignUnitRecords, TransformsAreFlattened) {
  QZDesignUnit unit;
  QZChem::QZTransformSequence transforms;
  const double shift[3] = {1.0, 0.0, 0.0};
  const double turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  transforms.Append(QZChem::QZTranslation(shift));
  transforms.Append(QZChem::QZRotMatrix(turn));
  unit.GetImpl().SetTransforms(transforms);
  QZDesignUnit read;
  ASSERT_EQ(ReadUnit(QZBio::QZDesignUnitToString(unit), read), QZBReturn::Success);
  // (1, 0, 0) then turned: (0, 1, 0).
  EXPECT_EQ(QZDUPayloadTesting::TransformValues(read.GetImpl().GetTransforms()),
            (std::vector<double>{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  //
                                 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0}));
}

TEST(DesignUnitRecords, PayloadEndingAfterTheWordHasNoReceptor) {
  QZDesignUnit read;
  ASSERT_EQ(ReadUnit(Group(Record(kDataTag, FlagsPayload(false))), read), QZBReturn::Success);
  EXPECT_EQ(read.GetTitle(), "hand made");
  EXPECT_FALSE(read.HasReceptor());
  EXPECT_EQ(read.GetImpl().GetWord(), 77u);
  EXPECT_EQ(read.GetImpl().GetAltLocation(), "A");
  EXPECT_EQ(read.GetImpl().GetSymmetryNumber(), 3u);
  EXPECT_TRUE(read.GetImpl().GetFlag());
}

TEST(DesignUnitRecords, ReversedValuesReadTheSame) {
  QZDesignUnit plain, reversed;
  ASSERT_EQ(ReadUnit(Group(Record(kDataTag, FlagsPayload(false))), plain), QZBReturn::Success);
  ASSERT_EQ(ReadUnit(Group(Record(kDataTag, FlagsPayload(true))), reversed), QZBReturn::Success);
  ExpectSameUnit(plain, reversed);
  EXPECT_EQ(QZDUPayloadTesting::TransformValues(reversed.GetImpl().GetTransforms()),
            QZDUPayloadTesting::TransformValues(plain.GetImpl().GetTransforms()));
}

TEST(DesignUnitRecords, ComponentsByTagAndUserDefinedIds) {
  const QZDesignUnit source = QZDUFixtures::FullUnit();
  const std::string ligand =
      QZDUPayloadTesting::MoleculeBytes(source.GetImpl().GetLigand());
  std::string ligandBytes;
  ASSERT_TRUE(QZBio::QZDesignUnitMoleculeToBytes(ligandBytes, source.GetImpl().GetLigand()));
  struct Row {
    const char* what;
    uint32_t id;
    uint32_t tagId;
    const char* tag;
    bool added;
  };
  const Row rows[] = {
      {"ligand under its name", 4, 4, "ligand", true},
      {"ligand id without a tag", 4, 1, "protein", false},
      {"user-defined id", 1u << 24, 1u << 24, "my part", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    HandPayload payload(false);
    payload.Text("t").Int(1).Int(row.tagId).Text(row.tag).Int(1).Int(row.id).Text(ligandBytes);
    payload.Int(0).Int(1);
    for (int i = 0; i < 7; ++i) payload.Flag(false);
    payload.Int(0).Flag(false);
    QZDesignUnit read;
    EXPECT_EQ(ReadUnit(Group(Record(kDataTag, payload.Bytes())), read), QZBReturn::Success);
    const unsigned int stored = read.GetImpl().FindComponentIdByTag(row.tag);
    EXPECT_EQ(stored != 0, row.added);
    if (row.added) {
      EXPECT_EQ(QZDUPayloadTesting::MoleculeBytes(read.GetImpl().GetComponent(stored)), ligand);
    } else {
      EXPECT_FALSE(handler.Messages().empty());
    }
  }
}

TEST(DesignUnitRecords, EmptyMoleculeBytesAreRefused) {
  const QZDesignUnit source = QZDUFixtures::FullUnit();
  std::string protein;
  ASSERT_TRUE(QZBio::QZDesignUnitMoleculeToBytes(protein, source.GetImpl().GetProtein()));
  HandPayload payload(false);
  payload.Text("t").Int(2).Int(1).Text("protein").Int(4).Text("ligand");
  payload.Int(2).Int(1).Text(protein).Int(4).Text("");
  QZDesignUnit read;
  EXPECT_EQ(ReadUnit(Group(Record(kDataTag, payload.Bytes())), read), QZBReturn::CheckFailed);
  // What came before stays.
  EXPECT_TRUE(read.GetImpl().HasProtein());
  EXPECT_FALSE(read.GetImpl().HasLigand());
}

// A molecule whose record cannot be written (a datum that stands for a code byte above 127)
// fails the unit's write: an empty molecule string would make a payload no reader accepts.
TEST(DesignUnitRecords, MoleculeThatCannotBeWrittenFailsTheWrite) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZDesignUnit unit;
  auto ligand = QZDesignUnitTesting::NewMolecule("bad", {6});
  ligand->SetIntDataByName("UnknownQZB200", 1);
  ASSERT_TRUE(unit.GetImpl().AddComponentByTag("ligand", *ligand, -1));
  QZPlatform::qzosstream out;
  EXPECT_FALSE(QZBio::QZWriteDesignUnitRecord(out, unit));
  EXPECT_EQ(out.Str(), "");
  EXPECT_EQ(QZBio::QZDesignUnitToString(unit), "");
  EXPECT_TRUE(handler.Has("Unable to write DU:  to string"));
}

TEST(DesignUnitRecords, UnknownNestedRecordIsKeptAndWrittenBack) {
  const std::string unknown = Record(std::string("\x00\x85", 2) + "Other", "xyz");
  const std::string payload = Record(kDataTag, FlagsPayload(false));
  QZDesignUnit read;
  ASSERT_EQ(ReadUnit(Group(payload + unknown), read), QZBReturn::Success);
  const std::string again = QZBio::QZDesignUnitToString(read);
  EXPECT_NE(again.find(unknown), std::string::npos);
  QZDesignUnit twice;
  ASSERT_EQ(ReadUnit(again, twice), QZBReturn::Success);
  EXPECT_EQ(QZBio::QZDesignUnitToString(twice), again);
}

TEST(DesignUnitRecords, GenericDataOfTheUnitRoundTrips) {
  QZDesignUnit unit;
  unit.GetImpl().SetTitle("with data");
  unit.SetIntDataByName("answer", 42);
  QZDesignUnit read;
  ASSERT_EQ(ReadUnit(QZBio::QZDesignUnitToString(unit), read), QZBReturn::Success);
  EXPECT_EQ(read.GetTitle(), "with data");
  EXPECT_EQ(read.GetTypedData<int>(QZSystem::QZGetTag("answer")), 42);
}

TEST(DesignUnitRecords, UnitHeldAsGenericDataRoundTrips) {
  QZSystem::QZContainer holder;
  holder.AddTypedData(QZSystem::QZGetTag("unit"), QZDUFixtures::FullUnit());
  QZPlatform::qzosstream out;
  ASSERT_TRUE(QZSystem::QZBWriteGenericData(out, holder, "QZBasePOD",
                                            QZDUPayloadTesting::Handler()));
  EXPECT_NE(out.Str().find("QZBaseQZDesignUnit"), std::string::npos);
  QZPlatform::qzisstream in;
  const std::string bytes = out.Str();
  in.OpenString(bytes);
  QZSystem::QZContainer read;
  ASSERT_EQ(QZSystem::QZBReadBaseRecord(in, read, QZDUPayloadTesting::Handler()),
            QZBReturn::Success);
  ExpectSameUnit(QZDUFixtures::FullUnit(),
                 read.GetTypedData<QZDesignUnit>(QZSystem::QZGetTag("unit")));
}

// Every prefix of a whole unit fails cleanly, and a group whose payload record is broken answers
// the payload's result instead of a unit that looks whole.
TEST(DesignUnitRecords, TruncatedAndBrokenInputFails) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  const std::string bytes = QZBio::QZDesignUnitToString(QZDUFixtures::FullUnit());
  for (size_t length = 0; length < bytes.size(); length += (length < 200 ? 1 : 97)) {
    QZDesignUnit read;
    EXPECT_NE(ReadUnit(bytes.substr(0, length), read), QZBReturn::Success) << length;
  }
  // The group is whole, the payload record inside it is cut.
  const std::string payload = FlagsPayload(false);
  const std::string cut = Record(kDataTag, payload.substr(0, payload.size() - 3));
  QZDesignUnit read;
  EXPECT_EQ(ReadUnit(Group(cut), read), QZBReturn::CheckFailed);
}

}  // namespace

}  // namespace qzdesignunitrecords_test
