// The handler registry of QZB read and write functions, the record dispatch through it, and the
// group, collect, write-one and unknown-data function objects.
#include <gtest/gtest.h>

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/formats/binary/qzbgroupfxn.h"        // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"     // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadContainerRecord
#include "chem/formats/binary/qzbunknown.h"         // for QZSystem::QZUnknownQZBData
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol
#include "foundation/qzcompress.h"                  // for QZPlatform::QZDecompressZstd
#include "foundation/qzbitvector.h"                 // for QZSystem::QZBitVector
#include "foundation/qzcontainer.h"                 // for QZSystem::QZContainer
#include "foundation/qzcountiterator.h"             // for QZSystem::QZCountIterator
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbinaryiohandler_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;
using QZSystem::QZContainer;

namespace {

// Reads a record's payload as text and appends it under "payload", with its own mark under "by".
template <class T>
class MarkingReader : public QZSystem::QZReadFxn<T> {
 public:
  // Both strings are owned, so a reader can be built from literals and temporaries; name_ is what
  // the registry matches a record against, mark_ tells the tests which of several readers ran.
  MarkingReader(std::string name, std::string mark) : name_(std::move(name)), mark_(std::move(mark)) {}
  // The pointer is into name_, so it is good for as long as this reader lives.
  const char* TagName() const override { return name_.c_str(); }
  // A plain copy carries both strings along; the tests register temporaries, so what the handler
  // runs later has to be such a copy.
  MarkingReader* Clone() const override { return new MarkingReader(*this); }
  // The payload is read before the target is touched, so a stream that yields fewer than length
  // bytes gives IncorrectSize and leaves no half entry behind.
  QZBReturn Read(QZPlatform::qzistream& stream, T& target, uint64_t length,
                 QZBinaryIOHandler&) const override {
    std::string text;
    if (stream.ReadString(text, length) != length) return QZBReturn::IncorrectSize;
    target.AddStringData(QZSystem::QZGetTag("payload"), text);
    target.AddStringData(QZSystem::QZGetTag("by"), mark_);
    return QZBReturn::Success;
  }

 private:
  std::string name_;
  std::string mark_;
};

// Writes a fixed record, or fails, or writes nothing.
class FixedWriter : public QZSystem::QZWriteFxn<QZContainer> {
 public:
  // The calls pointer is borrowed and may be null; a counter passed here has to outlive this
  // writer and its clones, which all count into the same int.
  explicit FixedWriter(std::string bytes, bool succeeds = true, int* calls = nullptr)
      : bytes_(std::move(bytes)), succeeds_(succeeds), calls_(calls) {}
  const char* TagName() const override { return "Fixed"; }
  FixedWriter* Clone() const override { return new FixedWriter(*this); }
  bool Write(QZPlatform::qzostream& stream, const QZContainer&,
             QZBinaryIOHandler&) const override {
    // Counted before anything is written, so a call that goes on to return false counts as well.
    if (calls_) ++*calls_;
    // The bytes go out even when succeeds_ is false. A failing writer therefore leaves output
    // behind, which lets the collect test check that the enclosing group throws it away.
    stream.WriteString(bytes_);
    return succeeds_;
  }

 private:
  std::string bytes_;
  bool succeeds_;
  int* calls_;
};

// Joins the string entries under one name with commas in iteration order, so "a" and "b" give
// "a,b" and no entry at all gives "". A test can then check the number, order and content of the
// entries in one comparison.
std::string Strings(const QZSystem::QZBase& object, const char* name) {
  std::string joined;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(
           object.GetDataIter(QZSystem::QZGetTag(name)));
       entry; ++entry) {
    if (!joined.empty()) joined += ",";
    // The cast is unchecked: everything stored under the name has to be std::string data, as
    // MarkingReader stores it.
    joined += static_cast<const QZSystem::QZBaseDataT<std::string>&>(**entry).GetValue();
  }
  return joined;
}

// Gathers the records the dispatch stored because no reader took them. The pointers lead into the
// object's own data, so the object has to outlive the result and its entries must stay in place.
std::vector<const QZSystem::QZUnknownQZBData*> Kept(const QZSystem::QZBase& object) {
  std::vector<const QZSystem::QZUnknownQZBData*> kept;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(
           object.GetDataIter(QZSystem::QZBUnknownDataTag()));
       entry; ++entry) {
    kept.push_back(&static_cast<const QZSystem::QZBaseDataT<QZSystem::QZUnknownQZBData>&>(**entry)
                        .GetValue());
  }
  return kept;
}

TEST(QZBinaryIOHandler, RegistrationRefusesNamesOf1024Bytes) {
  QZBTesting::Messages messages;
  QZBinaryIOHandler handler;
  // 1024 characters is the first length refused and 1023 the last one accepted, so the limit
  // leaves room for one more byte than the name itself.
  EXPECT_FALSE(handler.AddReader(MarkingReader<QZContainer>(std::string(1024, 'a'), "x"), false));
  EXPECT_TRUE(messages.Has(
      "Attempt to register reader function which has a tag length of > 1024 bytes"));
  EXPECT_TRUE(handler.AddReader(MarkingReader<QZContainer>(std::string(1023, 'a'), "x"), false));
  // The argument is the record to write and not the name; the tag is "Fixed" here too, so the
  // length limit does not come into play.
  FixedWriter longWriter("");
  EXPECT_TRUE(handler.AddWriter(longWriter, false));
  // One reader is left: the refused one made no entry, and the writer is not counted among the
  // readers.
  EXPECT_EQ(QZSystem::QZCountIterator(handler.GetReaders()), 1u);
}

TEST(QZBinaryIOHandler, TheFirstRegisteredReaderWins) {
  QZBinaryIOHandler handler;
  handler.AddReader(MarkingReader<QZContainer>("QZMolTitle", "first"), false);
  handler.AddReader(MarkingReader<QZContainer>("QZMolTitle", "second"), false);
  QZContainer target;
  // The high bit marks the last byte of a length, so 82 is a complete length of 2; the two bytes
  // after it are the payload.
  auto in = Reading(Bytes("19 82 68 69"));  // "QZMolTitle" (code 25), 2 bytes "hi"
  // Both readers match the tag and the class. The search stops at the one registered earlier, so
  // "by" holds a single mark and not "first,second".
  EXPECT_EQ(QZSystem::QZBReadContainerRecord(*in, target, handler), QZBReturn::Success);
  EXPECT_EQ(Strings(target, "by"), "first");
  EXPECT_EQ(Strings(target, "payload"), "hi");

  // Replacing touches only the first; an empty name means the new function's own.
  EXPECT_TRUE(handler.ReplaceReader(MarkingReader<QZContainer>("QZMolTitle", "third"), ""));
  QZContainer again;
  auto second = Reading(Bytes("19 82 68 69"));
  EXPECT_EQ(QZSystem::QZBReadContainerRecord(*second, again, handler), QZBReturn::Success);
  EXPECT_EQ(Strings(again, "by"), "third");
  // Still two: "third" took the place of "first", and "second" stays behind it, unreached.
  EXPECT_EQ(QZSystem::QZCountIterator(handler.GetReaders()), 2u);
  // No reader is registered under "Other", so there is nothing to replace, although the new
  // function's own name would have matched.
  EXPECT_FALSE(handler.ReplaceReader(MarkingReader<QZContainer>("QZMolTitle", "x"), "Other"));
  // The lookup compares the tag and the target class. The mark "any" matches no registered reader
  // and does not matter, while the same tag for QZBase is not found.
  EXPECT_TRUE(handler.HasReader(MarkingReader<QZContainer>("QZMolTitle", "any")));
  EXPECT_FALSE(handler.HasReader(MarkingReader<QZSystem::QZBase>("QZMolTitle", "any")));
}

TEST(QZBinaryIOHandler, ARecordForAnotherTargetIsKeptAndWrittenBackUnchanged) {
  QZBinaryIOHandler handler;
  // This reader has the right tag but serves QZBase, and the record is dispatched for QZMolBase.
  // The tag alone is not enough to select it, so the record falls through to the unknown data.
  handler.AddReader(MarkingReader<QZSystem::QZBase>("QZMolTitle", "base"), false);
  // A multi-conformer molecule read as a QZMolBase: the record belongs to QZMolBase's writer.
  QZChem::QZFloatMCMol mol;
  // The length in a longer form than needed comes back in the shortest one.
  auto in = Reading(Bytes("19 02 80 68 69"));
  ASSERT_EQ(QZChem::QZBReadMolRecord(*in, mol, handler), QZBReturn::Success);
  // No mark means the QZBase reader did not run; the record was stored instead of being handed to
  // a reader for a base class.
  EXPECT_EQ(Strings(mol, "by"), "");
  const auto kept = Kept(mol);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->tagName, "QZMolTitle");
  EXPECT_EQ(kept[0]->tagCode, 25);
  EXPECT_EQ(kept[0]->payload, "hi");
  // The class the record was dispatched for is stored with it. It decides which unknown-data
  // writer puts the record out again.
  EXPECT_EQ(kept[0]->targetType, QZSystem::QZTypeId<QZChem::QZMolBase>);

  auto out = Writing();
  // The header is built anew from the stored code and the payload size, which is why the length
  // comes back as 82 and not as 02 80.
  ASSERT_TRUE(QZSystem::QZUnknownDataWriteFxn<QZChem::QZMolBase>().Write(*out, mol, handler));
  EXPECT_EQ(Hex(out->Str()), "19 82 68 69");
  auto other = Writing();
  // A writer for a different class passes the record over and still succeeds. Otherwise a molecule
  // written through several class writers would carry the record more than once.
  ASSERT_TRUE(QZSystem::QZUnknownDataWriteFxn<QZChem::QZMCMolBase>().Write(*other, mol, handler));
  EXPECT_EQ(other->Str(), "");
}

TEST(QZBinaryIOHandler, AnUnnamedCodeIsKeptByteForByte) {
  QZBinaryIOHandler handler;
  QZChem::QZGraphMolecule mol;
  // Code 7 has no name here, so the record can be identified by its number alone; 83 announces the
  // three payload bytes.
  auto in = Reading(Bytes("07 83 AA BB CC"));
  ASSERT_EQ(QZChem::QZBReadMolRecord(*in, mol, handler), QZBReturn::Success);
  const auto kept = Kept(mol);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->tagCode, 7);
  // With an empty name the code has to be stored, or the record could not be written back under
  // the same tag.
  EXPECT_EQ(kept[0]->tagName, "");
  EXPECT_EQ(Hex(kept[0]->payload), "AA BB CC");
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZUnknownDataWriteFxn<QZChem::QZMolBase>().Write(*out, mol, handler));
  EXPECT_EQ(Hex(out->Str()), "07 83 AA BB CC");
  // A full disk is a failure, not a success.
  auto full = QZBTesting::Refusing();
  EXPECT_FALSE(QZSystem::QZUnknownDataWriteFxn<QZChem::QZMolBase>().Write(*full, mol, handler));
}

TEST(QZBinaryIOHandler, HeaderResults) {
  struct Case {
    const char* what;
    const char* bytes;
    QZBReturn result;
    size_t kept;
  };
  // The rows tell a bad tag, a bad length and a plain end apart. "07 85 AA BB" promises 5 bytes
  // and has 2, and 7F 7F 7F 7F 8F stands for 4294967295 with 4 bytes behind it. A length of 0 is
  // accepted as the end of the file when nothing follows, and is an error otherwise.
  const Case cases[] = {
      {"code 0 with an empty name", "00 80 81 00", QZBReturn::ReadTagFailed, 0},
      {"nothing at all", "", QZBReturn::ReadTagFailed, 0},
      {"a tag that ends the stream", "07", QZBReturn::ReadTagFailed, 0},
      {"length 0 with more after it", "07 80 00", QZBReturn::ReadLengthFailed, 0},
      {"length 0 at the end", "07 80", QZBReturn::EndOfFile, 0},
      {"a payload cut short", "07 85 AA BB", QZBReturn::ReadLengthFailed, 0},
      // A huge length with four bytes behind it allocates nothing near its size.
      {"a huge length over a short payload", "07 7F 7F 7F 7F 8F AA BB CC DD",
       QZBReturn::ReadLengthFailed, 0},
      {"a well-formed record", "07 81 AA", QZBReturn::Success, 1},
  };
  // No readers are registered, so a record with a good header goes to the unknown data, and the
  // number kept shows whether the header was accepted.
  QZBinaryIOHandler handler;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages messages;
    // A new target for each row keeps the records of one row out of the count of the next.
    QZContainer target;
    auto in = Reading(Bytes(row.bytes));
    EXPECT_EQ(QZSystem::QZBReadContainerRecord(*in, target, handler), row.result);
    EXPECT_EQ(Kept(target).size(), row.kept);
  }
}

TEST(QZBinaryIOHandler, BitVectorsDropUnknownRecords) {
  QZBinaryIOHandler handler;
  // The record is skipped with Success and leaves the vector equal to a default one, so the caller
  // cannot learn from the result that something was dropped.
  QZSystem::QZBitVector bits;
  auto in = Reading(Bytes("07 81 AA"));
  EXPECT_EQ(QZSystem::QZBReadBitVectorRecord(*in, bits, handler), QZBReturn::Success);
  EXPECT_EQ(bits, QZSystem::QZBitVector());
}

TEST(QZBinaryIOHandler, GroupsReadTheirChildrenAsTheParentClass) {
  QZBinaryIOHandler handler;
  // The first class is the one the group itself is looked up for, the second the one its children
  // are dispatched as. Both title readers below match the child's tag, and the second class
  // decides between them.
  handler.AddReader(QZSystem::QZGroupReadFxn<QZContainer, QZSystem::QZBase>("Group"), false);
  handler.AddReader(MarkingReader<QZSystem::QZBase>("QZMolTitle", "base"), false);
  handler.AddReader(MarkingReader<QZContainer>("QZMolTitle", "container"), false);
  // "Group" holding a "QZMolTitle" record and an unnamed code 7 record. As a QZBase child the
  // unknown record is a typed data record: kept whole under the entry name it starts with ("n").
  QZContainer target;
  // A tag of 00 is followed by a spelled-out name, here 85 and the five letters of "Group". 8A is
  // the group's length of 10: four bytes of title record and six of the code 7 record, whose
  // payload begins with the name 00 81 6E, "n", and ends with the value AA.
  auto in = Reading(Bytes("00 85 47 72 6F 75 70 8A 19 82 68 69 07 84 00 81 6E AA"));
  ASSERT_EQ(QZSystem::QZBReadContainerRecord(*in, target, handler), QZBReturn::Success);
  EXPECT_EQ(Strings(target, "by"), "base");
  QZSystem::QZIterHandle<QZSystem::QZBaseData> passed(target.GetDataIter(QZSystem::QZGetTag("n")));
  // Checked before the dereference below, which needs an entry to point at.
  ASSERT_TRUE(passed);
  const auto& record =
      static_cast<const QZSystem::QZBaseDataT<QZSystem::QZUnknownQZBData>&>(**passed).GetValue();
  // The record's own header 07 84 is part of this payload, unlike the records under the
  // unknown-data tag, where code and payload are kept apart.
  EXPECT_EQ(Hex(record.payload), "07 84 00 81 6E AA");
  EXPECT_EQ(record.targetType, QZSystem::QZTypeId<QZSystem::QZBase>);

  // A group that ends inside a child's tag: the child before it stays read.
  QZContainer cut;
  // The length 86 covers the title record and two more bytes. Those two, 00 84, announce a
  // four-letter name for which the group has no bytes left.
  auto cutIn = Reading(Bytes("00 85 47 72 6F 75 70 86 19 82 68 69 00 84"));
  EXPECT_EQ(QZSystem::QZBReadContainerRecord(*cutIn, cut, handler), QZBReturn::ReadTagFailed);
  // The error does not undo what earlier children stored, so a caller that sees a failure may hold
  // a partly filled target.
  EXPECT_EQ(Strings(cut, "payload"), "hi");
}

TEST(QZBinaryIOHandler, NestingIsBounded) {
  QZBinaryIOHandler handler;
  // The children are dispatched as QZContainer again, so the same reader is found at the next
  // level and the calls nest as deep as the data does.
  handler.AddReader(QZSystem::QZGroupReadFxn<QZContainer, QZContainer>("QZContainer"), false);
  // Each level: code 53 ("QZContainer") and a length covering the rest.
  std::string record = Bytes("07 81 AA");
  // The record is built from the inside out. The first pass turns 07 81 AA into 35 83 07 81 AA,
  // and 200 passes go well beyond the 64 levels allowed.
  for (int level = 0; level < 200; ++level) {
    std::string framed = Bytes("35");
    auto length = Writing();
    // Taken before the frame is added, since a length covers what follows it and not its own
    // header. Above 127 bytes it takes two bytes instead of one.
    QZSystem::QZBWriteDataLength(*length, static_cast<uint32_t>(record.size()));
    record = framed + length->Str() + record;
  }
  QZBTesting::Messages messages;
  QZContainer target;
  auto in = Reading(record);
  // The whole read fails; the levels within the bound do not turn it into a success.
  EXPECT_EQ(QZSystem::QZBReadContainerRecord(*in, target, handler), QZBReturn::CheckFailed);
  EXPECT_TRUE(messages.Has("QZBinary records nested deeper than 64 levels"));
}

TEST(QZBinaryIOHandler, CollectWriters) {
  QZBinaryIOHandler handler;
  QZContainer object;
  int calls = 0;
  {
    // With no output from the children the group header is left out too, so an empty group leaves
    // no trace and still counts as success.
    SCOPED_TRACE("children that write nothing");
    QZSystem::QZCollectWriteFxn<QZContainer> writer("Group");
    writer.Add(FixedWriter(""));
    writer.Add(FixedWriter(""));
    auto out = Writing();
    EXPECT_TRUE(writer.Write(*out, object, handler));
    EXPECT_EQ(out->Str(), "");
  }
  {
    // The first child wrote three bytes before failing, yet the output stays empty: what children
    // write is held back until they have succeeded. The second child is not called after the
    // failure.
    SCOPED_TRACE("a first child that fails");
    QZSystem::QZCollectWriteFxn<QZContainer> writer("Group");
    writer.Add(FixedWriter(Bytes("07 81 AA"), false));
    writer.Add(FixedWriter(Bytes("07 81 BB"), true, &calls));
    auto out = Writing();
    EXPECT_FALSE(writer.Write(*out, object, handler));
    EXPECT_EQ(out->Str(), "");
    EXPECT_EQ(calls, 0);
  }
  {
    SCOPED_TRACE("two children, copied with the writer");
    QZSystem::QZCollectWriteFxn<QZContainer> writer("Group");
    writer.Add(FixedWriter(Bytes("07 81 AA")));
    writer.Add(FixedWriter(Bytes("08 81 BB")));
    // The clone has to bring its own children. Its output has the header 00 85 "Group" and the
    // length 86, the sum of two child records of three bytes.
    const std::unique_ptr<QZSystem::QZCollectWriteFxn<QZContainer>> copy(writer.Clone());
    auto out = Writing();
    EXPECT_TRUE(copy->Write(*out, object, handler));
    EXPECT_EQ(Hex(out->Str()), "00 85 47 72 6F 75 70 86 07 81 AA 08 81 BB");
    // FixedWriter reports success whatever the stream does, so the false has to come from the
    // group writer noticing that its own output was refused.
    auto full = QZBTesting::Refusing();
    EXPECT_FALSE(copy->Write(*full, object, handler));
  }
  {
    SCOPED_TRACE("compressed");
    QZSystem::QZCollectWriteFxn<QZContainer> writer("Group", "zstd");
    // These 300 letters are not a framed record; the group packs the output of its children as it
    // comes, without parsing it.
    writer.Add(FixedWriter(std::string(300, 'a')));
    auto out = Writing();
    EXPECT_TRUE(writer.Write(*out, object, handler));
    // Seven bytes are the tag: 00, the length 85 and five letters. What remains starts with the
    // group's length.
    std::string payload = out->Str().substr(7);
    ASSERT_GT(out->Str().size(), 7u);
    std::string unpacked;
    // Tag 00 85 "Group", then the length (one or two bytes) and the zstd frame.
    const std::string frame = payload.substr(payload[0] & 0x80 ? 1 : 2);
    ASSERT_TRUE(QZPlatform::QZDecompressZstd(unpacked, frame.data(), frame.size(), "zstd"));
    EXPECT_EQ(unpacked, std::string(300, 'a'));
  }
}

TEST(QZBinaryIOHandler, WriteOneTakesTheFirstChildThatWrites) {
  QZBinaryIOHandler handler;
  QZContainer object;
  int calls = 0;
  // No name is given, and the output below is the bare child record without a group header.
  QZSystem::QZWriteOneFxn<QZContainer> quietFirst;
  quietFirst.Add(FixedWriter(""));
  quietFirst.Add(FixedWriter(Bytes("08 81 BB")));
  auto out = Writing();
  // A child that returns true but writes nothing does not count as the one chosen, so the search
  // goes on to 08 81 BB.
  EXPECT_TRUE(quietFirst.Write(*out, object, handler));
  EXPECT_EQ(Hex(out->Str()), "08 81 BB");

  QZSystem::QZWriteOneFxn<QZContainer> loudFirst;
  loudFirst.Add(FixedWriter(Bytes("07 81 AA")));
  loudFirst.Add(FixedWriter(Bytes("08 81 BB"), true, &calls));
  auto second = Writing();
  EXPECT_TRUE(loudFirst.Write(*second, object, handler));
  EXPECT_EQ(Hex(second->Str()), "07 81 AA");
  // The second child is not even called once the first has written, so what it would do has no
  // effect on the result.
  EXPECT_EQ(calls, 0);

  QZSystem::QZWriteOneFxn<QZContainer> failing;
  // A failure differs from silence: a child returning false makes the whole write fail, even
  // though it wrote nothing.
  failing.Add(FixedWriter("", false));
  auto third = Writing();
  EXPECT_FALSE(failing.Write(*third, object, handler));
}

TEST(QZBinaryIOHandler, WritingGoesToTheFirstWriterOfTheClass) {
  QZBinaryIOHandler handler;
  QZContainer object;
  auto nothing = Writing();
  // An object without a registered writer is no error; the write succeeds and leaves the stream
  // empty.
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZContainer>(*nothing, object, handler));
  EXPECT_EQ(nothing->Str(), "");
  handler.AddWriter(FixedWriter(Bytes("07 81 AA")), false);
  handler.AddWriter(FixedWriter(Bytes("08 81 BB")), false);
  auto out = Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZContainer>(*out, object, handler));
  EXPECT_EQ(Hex(out->Str()), "07 81 AA");
  // The match goes by tag and class, so a writer with other bytes is found as well.
  EXPECT_TRUE(handler.HasWriter(FixedWriter("")));
  // A null name stands for the new function's own tag, "Fixed". The first match is replaced, which
  // the next write shows: 09 81 CC comes out and not 08 81 BB.
  EXPECT_TRUE(handler.ReplaceWriter(FixedWriter(Bytes("09 81 CC")), nullptr));
  auto replaced = Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZContainer>(*replaced, object, handler));
  EXPECT_EQ(Hex(replaced->Str()), "09 81 CC");

  // Taken after the replacement, so the copy has to write the replaced record. The caller owns the
  // returned handler, hence the unique_ptr.
  const std::unique_ptr<QZBinaryIOHandler> copy(handler.CreateCopy());
  auto copied = Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZContainer>(*copied, object, *copy));
  EXPECT_EQ(Hex(copied->Str()), "09 81 CC");
  handler.Clear();
  EXPECT_EQ(QZSystem::QZCountIterator(handler.GetWriters()), 0u);
  // The default writer can still be asked for after Clear; its tag name is then the empty string
  // and not a null pointer.
  EXPECT_STREQ(handler.GetDefaultWriter().TagName(), "");
}

// Fails on its first call in the process and succeeds on every later one.
bool FailsOnce(QZBinaryIOHandler&) {
  // Static, so the count carries over between handlers: the first call compares 1 > 1 and fails,
  // the second 2 > 1 and succeeds.
  static int calls = 0;
  return ++calls > 1;
}

bool AlwaysFails(QZBinaryIOHandler&) { return false; }

TEST(QZBinaryIOHandler, DefaultInitializersGetASecondChance) {
  // The list belongs to the process and may already hold other initializers, so the count is
  // compared with its earlier value and not with a fixed number.
  const size_t before = QZSystem::QZBGetInitializerCount();
  QZSystem::QZBAddDefaultInitializer(&FailsOnce);
  EXPECT_EQ(QZSystem::QZBGetInitializerCount(), before + 1);
  {
    QZBTesting::Messages messages;
    QZBinaryIOHandler handler;
    // FailsOnce returns false and then true on its second try. No message may appear, as a failure
    // is reported after the retry and not before it.
    QZBinaryIOHandler::RunDefaultInitializers(handler);
    EXPECT_FALSE(messages.Has("Default Initializer failed during setup."));
  }
  // Added after the block above, because the list is shared: from here on each run in this process
  // meets an initializer that fails twice.
  QZSystem::QZBAddDefaultInitializer(&AlwaysFails);
  QZBTesting::Messages messages;
  QZBinaryIOHandler handler;
  QZBinaryIOHandler::RunDefaultInitializers(handler);
  // The whole list is compared, so two failed tries have to give one message, and FailsOnce, which
  // succeeds by now, must add none.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Default Initializer failed during setup."});
}

}  // namespace

}  // namespace qzbinaryiohandler_test
