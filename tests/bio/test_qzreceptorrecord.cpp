// The "Receptor" record: sections written and their order, round trips, and records that are
// short, corrupt or carry sections the reader does not know.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bio/qzmarkedvalue.h"
#include "bio/qzreceptor.h"
#include "bio/qzreceptorrecord.h"
#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBWriteDataLength
#include "foundation/qzsstream.h"            // for QZPlatform::qzisstream, qzosstream
#include "tests/bio/qzdesignunittesting.h"
#include "tests/bio/qzdupayloadtesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzreceptorrecord_test {

namespace {

using QZBio::QZReceptorPvt;
using QZDUPayloadTesting::ExpectSameReceptor;
using QZDUPayloadTesting::ReadReceptor;
using QZDUPayloadTesting::ReceptorBytes;
using QZSystem::QZBReturn;
using Grid = QZReceptorPvt::Grid;

// The explicit length is needed because the first byte is zero: built from the literal alone, the
// string would be empty. Two bytes and eight letters make 10.
const std::string kTag("\x00\x88Receptor", 10);

// Values rise in steps of 0.25, which floats hold exactly, so no two points are equal and a
// shifted or swapped value shows up. MakeGrid(3, 2, 2, -1.0f) runs from -1.0 to 1.75 over 12
// points.
Grid MakeGrid(uint32_t x, uint32_t y, uint32_t z, float first) {
  Grid grid;
  grid.SetDimensions(x, y, z);
  grid.SetSpacing(0.375f);
  grid.SetMid(1.0f, -2.0f, 3.5f);
  for (uint32_t i = 0; i < grid.GetSize(); ++i) grid.GetValues()[i] = first + 0.25f * i;
  return grid;
}

// A valid receptor with one of everything the record carries.
QZReceptorPvt FullReceptor() {
  QZReceptorPvt receptor;
  receptor.SetGrid(MakeGrid(3, 2, 2, -1.0f));
  receptor.SetOuterContourLevel(2.5f);
  receptor.SetInnerContourLevel(0.75f);
  receptor.SetReceptorNumber(-17);
  receptor.SetPredicateText("resn ATP and chain A");
  auto* feature = receptor.AddFeature();
  feature->SetName("donor site");
  QZMath::QZSphere* sphere = receptor.AddSphere(feature);
  sphere->SetRadius(1.25f);
  sphere->SetCenter(0.5f, 1.5f, -2.0f);
  receptor.AddSmarts(feature, "[#7;H1]");
  receptor.AddFeature()->SetEnabled(false);
  QZBio::QZReceptorProteinConstraint constraint;
  QZChem::QZResidue residue = QZDesignUnitTesting::MakeResidue("ASP", 189, "B");
  residue.InsertCode = 'A';
  residue.HetAtom = true;
  residue.SubChainId = "C";
  residue.SequenceId = 12;
  constraint.SetAtomName(" OD1");
  constraint.SetResidue(residue);
  constraint.SetName("salt bridge");
  constraint.SetType(3);
  constraint.SetEnabled(true);
  receptor.AddProteinConstraint(constraint);
  // Set in the order b, a on purpose: the section test expects a before b, which insertion order
  // would not give.
  receptor.SetNamedGrid("b", MakeGrid(2, 2, 1, 10.0f));
  receptor.SetNamedGrid("a", MakeGrid(1, 2, 3, 20.0f));
  return receptor;
}

// Only the grid and the outer level are set, which is enough for a receptor that gets written.
// Several tests append their own sections to this payload.
QZReceptorPvt MinimalReceptor() {
  QZReceptorPvt receptor;
  receptor.SetGrid(MakeGrid(2, 1, 1, 0.0f));
  receptor.SetOuterContourLevel(1.0f);
  return receptor;
}

// The record's data length and the bytes after it.
std::string PayloadOf(const std::string& record) {
  // The record must hold at least the tag: on a shorter one the substr below throws, since its
  // start lies past the end.
  EXPECT_EQ(record.substr(0, kTag.size()), kTag);
  QZPlatform::qzisstream in;
  in.OpenString(record.substr(kTag.size()));
  const uint64_t length = QZSystem::QZBReadDataLength(in);
  std::string payload(length, '\0');
  // Reading fewer bytes than announced fails here; bytes left over after the payload are not
  // checked.
  EXPECT_EQ(in.Read(payload.data(), length), length);
  return payload;
}

// The inverse of PayloadOf. The length is computed from the payload given, so a test that damages
// a section still gets a correct outer length and reaches the section checks.
std::string Frame(const std::string& payload) {
  QZPlatform::qzosstream out;
  out.WriteString(kTag);
  QZSystem::QZBWriteDataLength(out, static_cast<uint32_t>(payload.size()));
  out.WriteString(payload);
  return out.Str();
}

// In the record a section is a marked kind, a marked content size and then the content. A marked
// 4-byte value takes 5 bytes, so the content starts at offset 10.
struct Section {
  int32_t kind;
  std::string content;
};

std::vector<Section> Sections(const std::string& record) {
  const std::string payload = PayloadOf(record);
  QZPlatform::qzisstream in;
  in.OpenString(payload);
  QZBio::QZMarkedReader reader(in, static_cast<uint32_t>(payload.size()));
  std::vector<Section> sections;
  // The budget is the number of payload bytes not yet read, so the loop ends exactly after the
  // last section. The Ok test ends it when a read fails.
  while (reader.Budget() > 0 && reader.Ok()) {
    Section section{0, ""};
    uint32_t size = 0;
    reader(section.kind)(size);
    section.content.resize(size);
    reader.ReadRaw(section.content.data(), size);
    sections.push_back(section);
  }
  EXPECT_TRUE(reader.Ok());
  return sections;
}

std::vector<int32_t> Kinds(const std::string& record) {
  std::vector<int32_t> kinds;
  for (const Section& section : Sections(record)) kinds.push_back(section.kind);
  return kinds;
}

// The size always matches the content; tests that need a false size patch the returned bytes.
std::string SectionBytes(int32_t kind, const std::string& content) {
  QZPlatform::qzosstream out;
  QZBio::QZMarkedWriter writer(out);
  writer(kind)(static_cast<uint32_t>(content.size()));
  writer.WriteRaw(content.data(), content.size());
  return out.Str();
}

std::string Marked(float value) {
  QZPlatform::qzosstream out;
  QZBio::QZMarkedWriter writer(out);
  writer(value);
  return out.Str();
}

TEST(ReceptorRecord, SectionsInTheirOrder) {
  const std::string record = ReceptorBytes(FullReceptor());
  // The order written is not numeric: grid (1), inner level (2), outer level (3), receptor number
  // (6), predicate text (9), features (4), protein constraints (8), then one section 7 for each
  // named grid.
  EXPECT_EQ(Kinds(record), (std::vector<int32_t>{1, 2, 3, 6, 9, 4, 8, 7, 7}));
  const std::vector<Section> sections = Sections(record);
  // 3 ints, 4 floats, the marker and 12 values.
  EXPECT_EQ(sections[0].content.size(), 35u + 4 * 12 + 1);
  EXPECT_EQ(sections[1].content.size(), 5u);
  // Named grids in name order, each with its name.
  EXPECT_EQ(sections[7].content.substr(0, 6), std::string("\x01\x01\x00\x00\x00" "a", 6));
  // The name is a marker, a little-endian length of 1 and the letter. The literal is split because
  // b is a hex digit and would otherwise become part of the preceding escape.
  EXPECT_EQ(sections[8].content.substr(0, 6), std::string("\x01\x01\x00\x00\x00" "b", 6));
  // Length field 5, name 1, grid header 35, six values of 4 bytes and their single marker: 66
  // bytes.
  EXPECT_EQ(sections[7].content.size(), 5u + 1 + 35 + 4 * 6 + 1);
}

TEST(ReceptorRecord, MinimalReceptorWritesThreeSections) {
  // The inner level is written although it was never set; the other sections appear only when
  // there is something to put in them.
  EXPECT_EQ(Kinds(ReceptorBytes(MinimalReceptor())), (std::vector<int32_t>{1, 2, 3}));
}

TEST(ReceptorRecord, InvalidReceptorWritesNothing) {
  // Not even the tag is written, so the result is an empty string rather than an empty record.
  EXPECT_EQ(ReceptorBytes(QZReceptorPvt()), "");
}

TEST(ReceptorRecord, RoundTripKeepsEveryMember) {
  const QZReceptorPvt written = FullReceptor();
  QZReceptorPvt read;
  ASSERT_EQ(ReadReceptor(ReceptorBytes(written), read), QZBReturn::Success);
  ExpectSameReceptor(written, read);
}

// A disabled feature is still a feature: the text of all features is written whenever there is
// one, so a receptor whose only feature is disabled keeps it.
TEST(ReceptorRecord, DisabledFeatureSurvives) {
  QZReceptorPvt receptor = MinimalReceptor();
  std::vector<QZBio::QZReceptorConstraintFeature> features(1);
  features[0].SetName("off");
  features[0].SetEnabled(false);
  receptor.SetFeatures(features);
  const std::string record = ReceptorBytes(receptor);
  EXPECT_EQ(Kinds(record), (std::vector<int32_t>{1, 2, 3, 4}));
  QZReceptorPvt read;
  ASSERT_EQ(ReadReceptor(record, read), QZBReturn::Success);
  ASSERT_EQ(read.GetFeatureList().size(), 1u);
  EXPECT_EQ(read.GetFeatureList()[0].GetName(), "off");
  EXPECT_FALSE(read.GetFeatureList()[0].IsEnabled());
}

TEST(ReceptorRecord, UnknownAndLongerSectionsArePassedOver) {
  const std::string payload = PayloadOf(ReceptorBytes(MinimalReceptor()));
  // Kind 12 of 7 bytes, then an inner level with four bytes more than its float.
  const std::string extended = payload + SectionBytes(12, "1234567") +
                               SectionBytes(2, Marked(4.5f) + "abcd") +
                               SectionBytes(6, std::string("\x01\x09\x00\x00\x00", 5));
  QZReceptorPvt read;
  // The reader must move on by each section's stated size, not by what it used: the number 9 in
  // the last section is found only if the four bytes after the level are skipped. The payload
  // already has a section 2, so 4.5 also shows that a later section replaces an earlier one.
  ASSERT_EQ(ReadReceptor(Frame(extended), read), QZBReturn::Success);
  EXPECT_EQ(read.GetInnerContourLevel(), 4.5f);
  EXPECT_EQ(read.GetReceptorNumber(), 9);
  EXPECT_TRUE(read.IsValid());
}

TEST(ReceptorRecord, SectionLongerThanTheRecordIsIncorrectSize) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  const std::string payload = PayloadOf(ReceptorBytes(MinimalReceptor()));
  const std::string section = SectionBytes(2, Marked(4.5f));
  // The section claims 9 bytes and has 5.
  std::string longer = section;
  // Bytes 0 to 4 are the marked kind and byte 5 is the marker of the size, so byte 6 is the low
  // byte of the size. Changing it from 5 to 9 makes the section reach four bytes past the end of
  // the record.
  longer[6] = 9;
  QZReceptorPvt read;
  EXPECT_EQ(ReadReceptor(Frame(payload + longer), read), QZBReturn::IncorrectSize);
  EXPECT_TRUE(handler.Has("Error reading receptor data"));
}

TEST(ReceptorRecord, CorruptValuesFailTheRecord) {
  const std::string payload = PayloadOf(ReceptorBytes(MinimalReceptor()));
  struct Row {
    const char* what;
    std::string extra;
  };
  // The predicate text announces 8 characters and holds 2. The last row ends after the five bytes
  // of a kind, so reading the size finds no bytes left.
  const Row rows[] = {
      {"bad marker in a level", SectionBytes(2, "\x02\x00\x00\x80\x3F")},
      {"predicate text longer than its section", SectionBytes(9, std::string("\x01\x08\x00\x00\x00" "ab", 7))},
      {"a section kind without its length", std::string("\x01\x02\x00\x00\x00", 5)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QZReceptorPvt read;
    EXPECT_EQ(ReadReceptor(Frame(payload + row.extra), read), QZBReturn::CheckFailed);
  }
}

// A grid block whose point counts ask for 4 GB of values in a few bytes fails before anything is
// allocated for them.
TEST(ReceptorRecord, HugeGridCountsAreBoundedByTheSection) {
  QZPlatform::qzosstream content;
  QZBio::QZMarkedWriter writer(content);
  // 1024 * 1024 * 1024 values of 4 bytes are 2^32 bytes, which is 0 in 32-bit arithmetic. A bound
  // computed in 32 bits would let this block pass, although only two floats follow.
  writer(uint32_t{1024})(uint32_t{1024})(uint32_t{1024})(0.5f)(0.0f)(0.0f)(0.0f);
  const unsigned char marker = 1;
  writer.WriteRaw(&marker, 1);
  writer.WriteRaw("abcdabcd", 8);
  QZReceptorPvt read;
  EXPECT_EQ(ReadReceptor(Frame(SectionBytes(1, content.Str())), read), QZBReturn::CheckFailed);
  // One point shows that the announced dimensions were not taken over by the receptor's grid.
  EXPECT_EQ(read.GetGrid().GetSize(), 1u);
}

// A count of a million constraints over the bytes of one stops at the end of those bytes: the one
// read stays, no default constraint is made up, and the record fails.
TEST(ReceptorRecord, CorruptConstraintCountStopsAtTheBytes) {
  const std::vector<Section> sections = Sections(ReceptorBytes(FullReceptor()));
  std::string constraints = sections[6].content;
  // Index 6 relies on the section order of FullReceptor; this stops the test if that order
  // changes.
  ASSERT_EQ(sections[6].kind, 8);
  // Byte 0 is the marker and bytes 1 to 4 are the count. 0x000F4240, lowest byte first, is 1000000
  // in place of 1.
  constraints.replace(1, 4, std::string("\x40\x42\x0F\x00", 4));
  const std::string payload = PayloadOf(ReceptorBytes(MinimalReceptor()));
  QZReceptorPvt read;
  EXPECT_EQ(ReadReceptor(Frame(payload + SectionBytes(8, constraints)), read),
            QZBReturn::CheckFailed);
  // A failed read is not rolled back: what was read before the failure stays in the receptor.
  ASSERT_EQ(read.GetProteinConstraintList().size(), 1u);
  EXPECT_EQ(read.GetProteinConstraintList()[0].GetName(), "salt bridge");
}

TEST(ReceptorRecord, LegacySectionIsSkippedWithAWarning) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  // Marker 0x41: the count and every entry integer are big-endian.
  const std::string legacy("\x41\x00\x00\x00\x01" "\x00\x00\x00\x07" "\x00\x00\x00\x08"
                           "\x00\x00\x00\x02" "hi", 19);
  const std::string payload = PayloadOf(ReceptorBytes(MinimalReceptor()));
  QZReceptorPvt read;
  // The section is dropped as a whole, but the record still succeeds and the sections before it
  // are kept.
  EXPECT_EQ(ReadReceptor(Frame(payload + SectionBytes(5, legacy)), read), QZBReturn::Success);
  EXPECT_TRUE(handler.Has("Ignored invalid protein constraints"));
  EXPECT_TRUE(read.IsValid());
}

TEST(ReceptorRecord, ReversedValuesReadTheSame) {
  // A grid block written with both reversal flags.
  QZPlatform::qzosstream content;
  // Writes the marker and then the value's bytes back to front, as a machine of the opposite byte
  // order would store them. The marker tells the reader to turn them round: 0x41 for the integers,
  // 0x81 for the floats.
  const auto put = [&content](unsigned char marker, const void* value, size_t size) {
    std::string bytes(static_cast<const char*>(value), size);
    content.PutByte(static_cast<char>(marker));
    content.WriteString(std::string(bytes.rbegin(), bytes.rend()));
  };
  const uint32_t dims[3] = {2, 1, 1};
  for (uint32_t d : dims) put(0x41, &d, 4);
  const float floats[4] = {0.5f, 1.0f, 2.0f, 3.0f};
  for (float f : floats) put(0x81, &f, 4);
  // The value array has one marker in front of all its values, so put, which writes one for each
  // value, cannot be used. Each float is reversed on its own; reversing the whole array would also
  // swap their order.
  content.PutByte(static_cast<char>(0x81));
  const float values[2] = {7.0f, -8.0f};
  for (float v : values) {
    std::string bytes(reinterpret_cast<const char*>(&v), 4);
    content.WriteString(std::string(bytes.rbegin(), bytes.rend()));
  }
  // This level is in normal byte order, so one record mixes both orders and the reader has to
  // decide at each marker.
  const std::string outer = SectionBytes(3, Marked(1.5f));
  QZReceptorPvt read;
  // No inner level is supplied, and the receptor is still expected to be valid.
  ASSERT_EQ(ReadReceptor(Frame(SectionBytes(1, content.Str()) + outer), read), QZBReturn::Success);
  EXPECT_EQ(read.GetGrid().GetXDim(), 2u);
  EXPECT_EQ(read.GetGrid().GetSpacing(), 0.5f);
  // The floats after the three counts are the spacing and then the x, y and z midpoints, so the
  // fourth, 3.0, is z.
  EXPECT_EQ(read.GetGrid().GetZMid(), 3.0f);
  EXPECT_EQ(read.GetGrid().GetValues()[1], -8.0f);
  EXPECT_TRUE(read.IsValid());
}

}  // namespace

}  // namespace qzreceptorrecord_test
