// Gzip streams: the member we write, checked byte by byte and by Python's gzip module; round trips
// across buffer and block edges with sources that refill in odd pieces; members written by Python
// with optional header fields; pass-through of plain data; corrupt and truncated members, which
// Python rejects too; seeking and the uncompressed size.
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzcompress.h"
#include "foundation/qzfstream.h"
#include "foundation/qzgzstream.h"
#include "foundation/qzsstream.h"
#include "tests/foundation/qzcompresstesting.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzgzstream_test {

using namespace QZPlatform;
using QZCompressTesting::HaveProgram;
using QZCompressTesting::kPython;
using QZCompressTesting::MixedBytes;
using QZCompressTesting::PythonGunzip;
using QZCompressTesting::PythonGzip;
using QZCompressTesting::RandomBytes;
using QZCompressTesting::RunPython;
using QZStreamTesting::CaptureStandardError;
using QZStreamTesting::ChunkedInput;
using QZStreamTesting::PatternBytes;
using QZStreamTesting::TempPath;
using QZStreamTesting::WriteFile;

namespace {

// Fill errors reach qzerr through the default error handler, as warnings.
const std::string kFillError = "Warning: qzigzstream fill error: ";

// Written in pieces of piece bytes, so writes cross the 65536-byte buffer at odd places.
std::string GzipWithUs(const std::string& data, size_t piece = 65536) {
  qzosstream compressed;
  {
    qzogzstream gzip(&compressed, false);
    for (size_t at = 0; at < data.size(); at += piece) {
      const std::string part = data.substr(at, piece);
      EXPECT_EQ(gzip.Write(part.data(), part.size()), part.size());
    }
  }
  return compressed.Str();
}

struct Decoded {
  std::string data;
  std::string messages;  // what reached qzerr
  bool hasError = false;
};

// Reads everything through a qzigzstream over a source that refills chunk bytes at a time.
Decoded GunzipWithUs(const std::string& compressed, size_t chunk) {
  Decoded result;
  result.messages = CaptureStandardError([&] {
    qzigzstream gzip(new ChunkedInput(compressed, chunk), true);
    char block[3000];
    while (const uint64_t count = gzip.Read(block, sizeof block)) result.data.append(block, count);
    EXPECT_TRUE(gzip.AtEnd());
    result.hasError = gzip.HasError();
  });
  return result;
}

void ExpectCleanDecode(const std::string& compressed, const std::string& expected) {
  for (const size_t chunk : {size_t{1}, size_t{2}, size_t{7}, size_t{65536}}) {
    SCOPED_TRACE("source refills every " + std::to_string(chunk) + " bytes");
    const Decoded decoded = GunzipWithUs(compressed, chunk);
    EXPECT_TRUE(decoded.data == expected) << decoded.data.size() << " bytes, " << expected.size()
                                          << " expected";
    EXPECT_EQ(decoded.messages, "");
    EXPECT_FALSE(decoded.hasError);
  }
}

// A member with the optional header fields that the flags announce, around our deflate data.
std::string WithHeaderFields(const std::string& member, unsigned flags) {
  std::string header = member.substr(0, 10);
  header[3] = static_cast<char>(flags);
  if (flags & 0x04) header += std::string("\x05\x00" "extra", 7);
  if (flags & 0x08) header += std::string("name.mae\0", 9);
  if (flags & 0x10) header += std::string("a comment\0", 10);
  if (flags & 0x02) header += std::string("\x00\x00", 2);  // header CRC, not checked by readers
  return header + member.substr(10);
}

}  // namespace

TEST(QZGzipOutput, WritesTheFixedHeaderAndAValidEmptyMember) {
  const std::string header("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x0B", 10);
  EXPECT_EQ(GzipWithUs("abc").substr(0, 10), header);

  // Empty deflate data is the final fixed block 03 00; CRC-32 and length of nothing are 0.
  qzosstream sink;
  { qzogzstream gzip(&sink, false); }
  const std::string empty = sink.Str();
  EXPECT_EQ(empty, header + std::string("\x03\x00", 2) + std::string(8, '\0'));
  ExpectCleanDecode(empty, "");
  if (!HaveProgram(kPython)) GTEST_SKIP() << "no " << kPython;
  EXPECT_EQ(PythonGunzip(empty), std::optional<std::string>(""));
}

TEST(QZGzipOutput, RoundTripsAcrossBuffersAndBlocks) {
  const struct {
    const char* what;
    std::string data;
    size_t piece;
  } rows[] = {
      {"one byte", "x", 1},
      {"one buffer less one byte", MixedBytes(65535, 1), 65536},
      {"exactly one buffer", MixedBytes(65536, 2), 65536},
      {"one buffer and a byte, in 7-byte writes", MixedBytes(65537, 3), 7},
      {"several buffers", MixedBytes(300000, 4), 100000},
      {"many full compressed blocks", RandomBytes(1000000, 5), 65536},
  };
  const bool python = HaveProgram(kPython);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string compressed = GzipWithUs(row.data, row.piece);
    ExpectCleanDecode(compressed, row.data);
    if (python) {
      EXPECT_TRUE(PythonGunzip(compressed) == row.data) << "Python reads it back";
    }
  }
  if (!python) GTEST_SKIP() << "no " << kPython << ": checked against our own reader only";
}

// Incompressible data keeps deflate's output pending, so each 65536-byte step ends with the
// compressed block exactly full. That is not a failure: the block goes out at the next step.
TEST(QZGzipOutput, ACompressedBlockThatEndsExactlyFullIsNoFailure) {
  const std::string data = RandomBytes(4 * 65536, 6);
  qzosstream sink;
  {
    qzogzstream gzip(&sink, false);
    for (size_t at = 0; at < data.size(); at += 65536) {
      EXPECT_EQ(gzip.Write(data.data() + at, 65536), 65536u);
      EXPECT_FALSE(gzip.Failed()) << "after " << at + 65536 << " bytes";
    }
    EXPECT_FALSE(gzip.HasError());
  }
  ExpectCleanDecode(sink.Str(), data);
}

TEST(QZGzipOutput, PositionsSinksAndMembers) {
  qzosstream sink;
  qzogzstream gzip(&sink, false);
  gzip << "first member" << qzendl;
  EXPECT_EQ(gzip.Tell(), 13);
  EXPECT_EQ(gzip.Size(), 13) << "uncompressed bytes written";
  EXPECT_FALSE(gzip.Seek(0));
  EXPECT_EQ(sink.Tell(), 0) << "nothing is compressed before the buffer is full or the end";

  // Each attached sink gets a member of its own; members written one after the other into one
  // sink read back as their concatenation.
  qzosstream second;
  ASSERT_TRUE(gzip.Attach(&second, false));
  gzip << "second";
  gzip.Detach();
  EXPECT_TRUE(gzip.Failed());
  {
    qzogzstream more(&sink, false);
    more << "and more";
  }
  ExpectCleanDecode(sink.Str(), "first member\nand more");
  ExpectCleanDecode(second.Str(), "second");
}

namespace {

// Refuses everything once its own buffer is full, as a full disk does.
class RefusingOutput : public qzostream {
 public:
  bool Flush() override {
    endOrFail_ = true;
    ioError_ = true;
    return false;
  }
};

}  // namespace

TEST(QZGzipOutput, ASinkThatRefusesBytesFailsTheStream) {
  const std::string data = RandomBytes(300000, 7);
  RefusingOutput sink;
  qzogzstream gzip(&sink, false);
  EXPECT_EQ(gzip.Write(data.data(), data.size()), 0u) << "the compressed bytes outgrow the sink";
  EXPECT_TRUE(gzip.Failed());
  EXPECT_TRUE(gzip.HasError());
  EXPECT_EQ(gzip.Write("x", 1), 0u);
  const std::string messages = CaptureStandardError([&] { gzip.Detach(); });
  EXPECT_EQ(messages, "") << "a short write is reported by result, not by a message";
  EXPECT_TRUE(gzip.HasError());
}

// What a sink holds after each Sync decodes to everything written so far, though the member has no
// trailer yet: Python's zlib (which, unlike its gzip module, accepts a member cut short) agrees.
TEST(QZGzipOutput, SyncHandsEverythingWrittenToTheSinkInDecodableForm) {
  qzosstream sink;
  qzogzstream gzip(&sink, false);
  std::string written;
  for (const std::string& piece :
       {std::string("CCO first\n"), MixedBytes(70000, 3), std::string("c1ccccc1 last\n")}) {
    ASSERT_EQ(gzip.Write(piece.data(), piece.size()), piece.size());
    written += piece;
    ASSERT_TRUE(gzip.Sync());
    const std::string held = sink.Str();
    EXPECT_TRUE(QZCompressTesting::RunPython(
                    "sys.stdout.buffer.write(zlib.decompressobj(31).decompress(data))", held) ==
                std::optional<std::string>(written));
  }
  const size_t synced = sink.Str().size();
  EXPECT_TRUE(gzip.Sync());
  EXPECT_EQ(sink.Str().size(), synced) << "a sync without new data adds nothing";
  gzip.Detach();
  EXPECT_EQ(PythonGunzip(sink.Str()), std::optional<std::string>(written)) << "a complete member";
}

TEST(QZGzipOutput, SyncFailsWhenTheSinkRefusesTheBytes) {
  RefusingOutput sink;
  qzogzstream gzip(&sink, false);
  const std::string data = RandomBytes(5000, 8);
  ASSERT_EQ(gzip.Write(data.data(), data.size()), data.size());
  EXPECT_FALSE(gzip.Sync());
  EXPECT_TRUE(gzip.Failed());
  EXPECT_TRUE(gzip.HasError());
}

// The fill error is a warning of the error handler, so a handler the program installed hears of
// it rather than only standard error.
TEST(QZGzipInput, FillErrorsReachTheInstalledErrorHandler) {
  const std::string member = GzipWithUs(MixedBytes(50000, 4));
  QZErrorTesting::RecordingHandler handler;
  std::string messages;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    messages = GunzipWithUs(member.substr(0, member.size() / 2), 65536).messages;
  }
  EXPECT_EQ(messages, "");
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text, "qzigzstream fill error: unexpected end of compressed data");
}

TEST(QZGzipInput, ReadsWhatPythonWrites) {
  if (!HaveProgram(kPython)) GTEST_SKIP() << "no " << kPython;
  const std::string large = MixedBytes(200000, 8);
  for (const std::string& data : {std::string(), std::string("x"), large}) {
    SCOPED_TRACE(data.size());
    const std::optional<std::string> compressed = PythonGzip(data);
    ASSERT_TRUE(compressed);
    ExpectCleanDecode(*compressed, data);
  }

  // A file name in the header, a modification time, and two members: Python's and ours.
  const std::optional<std::string> named = RunPython(
      "out = __import__(\"io\").BytesIO()\n"
      "with gzip.GzipFile(filename=\"mol.mae\", mode=\"wb\", fileobj=out, mtime=123456) as f:\n"
      "    f.write(data)\n"
      "sys.stdout.buffer.write(out.getvalue())",
      large);
  ASSERT_TRUE(named);
  EXPECT_EQ((*named)[3], 0x08) << "the name flag";
  ExpectCleanDecode(*named + GzipWithUs("tail"), large + "tail");
}

TEST(QZGzipInput, SkipsOptionalHeaderFields) {
  const std::string member = GzipWithUs("payload after the header fields");
  const bool python = HaveProgram(kPython);
  for (const unsigned flags : {0x02u, 0x04u, 0x08u, 0x10u, 0x1Eu}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    const std::string withFields = WithHeaderFields(member, flags);
    ExpectCleanDecode(withFields, "payload after the header fields");
    if (python && flags != 0x02u && flags != 0x1Eu) {
      // Python checks a header CRC, which these fixtures leave 0.
      EXPECT_EQ(PythonGunzip(withFields), std::optional<std::string>("payload after the header fields"));
    }
  }
}

TEST(QZGzipInput, PassesDataThatIsNotGzipThroughUnchanged) {
  const struct {
    const char* what;
    std::string source;
    std::string expected;
  } rows[] = {
      {"text beyond one compressed block", PatternBytes(100000), PatternBytes(100000)},
      {"one byte", "a", "a"},
      {"the first magic byte alone reads as empty", "\x1F", ""},
      {"the first magic byte and another", "\x1F" "a", "\x1F" "a"},
      {"the magic bytes swapped", "\x8B\x1F\x08", "\x8B\x1F\x08"},
      {"nothing", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ExpectCleanDecode(row.source, row.expected);
  }
}

TEST(QZGzipInput, PaddingOfZeroBytesAfterAMemberIsIgnored) {
  const std::string padded = GzipWithUs("padded") + std::string(100, '\0');
  ExpectCleanDecode(padded, "padded");
  if (!HaveProgram(kPython)) GTEST_SKIP() << "no " << kPython;
  EXPECT_EQ(PythonGunzip(padded), std::optional<std::string>("padded"));
}

TEST(QZGzipInput, CorruptDeflateDataWritesOneFillErrorWithZlibsText) {
  std::string member = GzipWithUs(MixedBytes(50000, 9));
  member[10] = '\xFF';  // block type 3, which does not exist
  const Decoded decoded = GunzipWithUs(member, 65536);
  EXPECT_EQ(decoded.messages, kFillError + "invalid block type\n");
  EXPECT_TRUE(decoded.hasError);
  EXPECT_EQ(decoded.data, "");
}

// Each fault ends the stream with one message and the recorded error. Python's gzip rejects the
// same inputs, except reserved header flags, which it ignores.
TEST(QZGzipInput, CorruptAndTruncatedMembersAreErrors) {
  const std::string data = MixedBytes(100000, 10);
  std::string member = GzipWithUs(data);
  if (HaveProgram(kPython)) {
    const std::optional<std::string> python = PythonGzip(data);
    ASSERT_TRUE(python);
    member = *python;  // a member written by another writer
  }
  const size_t size = member.size();
  auto flipped = [&](size_t at) {
    std::string copy = member;
    copy[at] = static_cast<char>(copy[at] ^ 0x55);
    return copy;
  };
  auto replaced = [&](size_t at, char byte) {
    std::string copy = member;
    copy[at] = byte;
    return copy;
  };
  const std::string truncated = kFillError + "unexpected end of compressed data\n";
  const std::string unknownFormat =
      kFillError + "unknown compression method or reserved header flags\n";
  const struct {
    const char* what;
    std::string input;
    std::string message;  // empty: any one fill error line
    // Only a flipped data byte can change the bytes delivered before the fault is found.
    bool deliversPrefix = true;
    bool pythonRejects = true;
  } rows[] = {
      {"CRC byte flipped", flipped(size - 8), kFillError + "crc mismatch\n"},
      {"length byte flipped", flipped(size - 2), kFillError + "length mismatch\n"},
      {"data byte flipped", flipped(size / 2), "", false},
      {"cut after the magic", member.substr(0, 2), truncated},
      {"cut inside the modification time", member.substr(0, 6), truncated},
      {"cut before the last header byte", member.substr(0, 9), truncated},
      {"cut right after the header", member.substr(0, 10), truncated},
      {"cut inside the deflate data", member.substr(0, size / 2), truncated},
      {"cut before the trailer", member.substr(0, size - 8), truncated},
      {"cut inside the CRC", member.substr(0, size - 6), truncated},
      {"cut before the last length byte", member.substr(0, size - 1), truncated},
      {"unknown method", replaced(2, 7), unknownFormat},
      {"reserved flag", replaced(3, 0x20), unknownFormat, true, false},
      {"bytes after the member", member + "xyz", kFillError + "trailing data is not a gzip member\n"},
      {"a second member cut inside its header", member + member.substr(0, 5), truncated},
  };
  const bool python = HaveProgram(kPython);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    for (const size_t chunk : {size_t{1}, size_t{65536}}) {
      SCOPED_TRACE("source refills every " + std::to_string(chunk) + " bytes");
      const Decoded decoded = GunzipWithUs(row.input, chunk);
      EXPECT_TRUE(decoded.hasError);
      if (row.message.empty()) {
        EXPECT_EQ(decoded.messages.rfind(kFillError, 0), 0u) << decoded.messages;
        EXPECT_EQ(decoded.messages.find('\n'), decoded.messages.size() - 1) << "one line";
      } else {
        EXPECT_EQ(decoded.messages, row.message);
      }
      if (row.deliversPrefix) {
        const std::string delivered = decoded.data.substr(0, data.size());
        EXPECT_TRUE(data.compare(0, delivered.size(), delivered) == 0) << "a prefix of the data";
      }
    }
    std::string text = "kept";
    CaptureStandardError([&] {
      EXPECT_FALSE(QZDecompressZstd(text, row.input.data(), row.input.size(), "gz"));
    });
    EXPECT_EQ(text, "kept");
    if (python && row.pythonRejects) {
      EXPECT_FALSE(PythonGunzip(row.input)) << "Python rejects it too";
    }
  }
}

TEST(QZGzipInput, SeekAndSizeCountUncompressedBytes) {
  const std::string data = MixedBytes(300000, 11);
  const std::string compressed = GzipWithUs(data);
  const std::string path = TempPath("seek.gz");
  WriteFile(path, compressed);

  qzisstream memory;
  ASSERT_TRUE(memory.OpenString(compressed));
  qzifstream file;
  ASSERT_TRUE(file.Open(path));
  qzisstream plain;
  ASSERT_TRUE(plain.OpenString(data));
  const struct {
    const char* what;
    qzistream* source;
  } rows[] = {{"memory source", &memory}, {"file source", &file}, {"plain data", &plain}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    qzigzstream gzip(row.source, false);
    std::string block;
    ASSERT_EQ(gzip.ReadString(block, 100000), 100000u);
    EXPECT_EQ(gzip.Size(), 300000);
    EXPECT_EQ(gzip.Tell(), 100000) << "Size keeps the position";
    ASSERT_EQ(gzip.ReadString(block, 10), 10u);
    EXPECT_EQ(block, data.substr(100000, 10));

    ASSERT_TRUE(gzip.Seek(5)) << "backwards: from the beginning again";
    EXPECT_EQ(gzip.Tell(), 5);
    ASSERT_EQ(gzip.ReadString(block, 70000), 70000u);
    EXPECT_TRUE(block == data.substr(5, 70000));
    ASSERT_TRUE(gzip.Seek(250000)) << "forwards";
    EXPECT_EQ(gzip.GetChar(), static_cast<unsigned char>(data[250000]));
    ASSERT_TRUE(gzip.Seek(70010)) << "backwards again";
    EXPECT_EQ(gzip.GetChar(), static_cast<unsigned char>(data[70010]));
    ASSERT_TRUE(gzip.Seek(299999));
    EXPECT_EQ(gzip.GetChar(), static_cast<unsigned char>(data[299999]));
    EXPECT_EQ(gzip.GetChar(), -1);
    EXPECT_FALSE(gzip.Seek(300000)) << "no byte there";
    EXPECT_FALSE(gzip.Seek(-1));
    ASSERT_TRUE(gzip.Seek(0));
    std::string all;
    gzip >> all;
    EXPECT_TRUE(all == data);
    EXPECT_FALSE(gzip.HasError());
  }
  ::unlink(path.c_str());
}

TEST(QZGzipInput, SizeBeforeReadingAndOwnership) {
  const std::string data = MixedBytes(90000, 12);
  auto* source = new qzisstream;
  ASSERT_TRUE(source->OpenString(GzipWithUs(data)));
  qzigzstream gzip(source, true);  // deleted by the gzip stream
  EXPECT_EQ(gzip.Size(), 90000);
  EXPECT_EQ(gzip.Tell(), 0);
  std::string all;
  gzip >> all;
  EXPECT_TRUE(all == data);
  EXPECT_EQ(gzip.Size(), 90000) << "cached";

  qzigzstream none;
  EXPECT_TRUE(none.AtEnd());
  EXPECT_EQ(none.GetChar(), -1);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_FALSE(none.Seek(0));
}

}  // namespace qzgzstream_test
