// Buffer discipline of the stream base classes: line and token scanning, skips, raw reads and writes,
// copies between streams and the manipulators, over inputs that refill every 1, 2, 7 or 65536 bytes.
#include <fcntl.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"
#include "foundation/qzsstream.h"
#include "foundation/qzstream.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzstream_test {

using namespace QZPlatform;
using QZStreamTesting::ChunkedInput;
using QZStreamTesting::PatternBytes;
using QZStreamTesting::RecordingOutput;

namespace {

// Chunk sizes that put every byte of a short fixture on a refill edge (1, 2, 7) and one that loads
// it whole.
const size_t kChunkSizes[] = {1, 2, 7, qzstream::kBufferSize};

std::vector<std::string> AllLines(qzistream& in) {
  std::vector<std::string> lines;
  std::string line;
  while (in.GetLine(line)) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(QZStreamLines, LineEndsControlBytesAndTheLastLine) {
  struct Row {
    std::string input;
    std::vector<std::string> lines;
    const char* why;
  };
  const Row rows[] = {
      {"a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}, "CR LF, CR, LF and an empty line"},
      {"a\r\r\nb", {"a", "b"}, "a run of CRs and one LF are one line end"},
      {"a\r\r\n\nb", {"a", "", "b"}, "only one LF belongs to the CR run"},
      {std::string("x\0y\tz\xE9\x7F\x01", 8), {"xy\tz\xE9\x7F"}, "zero and 0x01 dropped, TAB and high bytes kept"},
      {"last", {"last"}, "a last line without a line end"},
      {"\r\r\r", {""}, "only CRs"},
      {"", {}, "no input at all"},
  };
  for (const Row& row : rows) {
    for (const size_t chunk : kChunkSizes) {
      SCOPED_TRACE(std::string(row.why) + ", chunk " + std::to_string(chunk));
      ChunkedInput in(row.input, chunk);
      EXPECT_EQ(AllLines(in), row.lines);
      std::string line = "stale";
      EXPECT_FALSE(in.GetLine(line));
      EXPECT_EQ(line, "");
    }
  }
}

TEST(QZStreamLines, GetLineBufferCutsLongLinesAndSkipsTheirRest) {
  struct Row {
    std::string input;
    size_t size;
    std::vector<std::string> lines;
    const char* why;
  };
  const Row rows[] = {
      {"abcdef\nxyz\n", 4, {"abc", "xyz"}, "cut at size - 1, rest of the line skipped"},
      {"abc\nd", 4, {"abc", "d"}, "a line that fits exactly is not cut"},
      {std::string("ab\0\0c\nd", 7), 4, {"abc", "d"}, "dropped bytes do not count"},
      {"abcdef\r\r\nxyz", 4, {"abc", "xyz"}, "the skipped rest ends at a CR run"},
      {"abc\n", 1, {""}, "size 1 holds only the terminator"},
  };
  for (const Row& row : rows) {
    for (const size_t chunk : kChunkSizes) {
      SCOPED_TRACE(std::string(row.why) + ", chunk " + std::to_string(chunk));
      ChunkedInput in(row.input, chunk);
      std::vector<std::string> lines;
      char buffer[16];
      while (in.GetLineBuffer(buffer, row.size)) lines.emplace_back(buffer);
      EXPECT_EQ(lines, row.lines);
      EXPECT_STREQ(buffer, "") << "the failing call leaves an empty text";
    }
  }
  ChunkedInput in("abc", 7);
  char buffer[4] = "xyz";
  EXPECT_FALSE(in.GetLineBuffer(buffer, 0));
  EXPECT_STREQ(buffer, "xyz") << "size 0 touches nothing";
}

// The line rule byte by byte: LF, CR or a run of CRs with one LF after it end a line; TAB and
// bytes 32-255 are kept, the other control bytes dropped; a line is cut after limit kept bytes.
std::vector<std::string> LinesByTheRule(const std::string& input, size_t limit) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < input.size()) {
    std::string line;
    while (i < input.size() && input[i] != '\n' && input[i] != '\r') {
      const auto c = static_cast<unsigned char>(input[i++]);
      if ((c == '\t' || c >= 32) && line.size() < limit) line += static_cast<char>(c);
    }
    if (i < input.size() && input[i] == '\r') {
      while (i < input.size() && input[i] == '\r') ++i;
    }
    if (i < input.size() && input[i] == '\n') ++i;
    lines.push_back(line);
  }
  return lines;
}

// Lines of many lengths with TABs, control bytes and CRs anywhere in them, and high bytes: the
// whole lines that the buffer holds are copied in one step, eight bytes checked at a time, and must
// come out as the rule makes them, cut or not.
TEST(QZStreamLines, LongLinesWithEveryKindOfByteFollowTheRule) {
  std::mt19937 random(17122026);
  const std::string special("\t\r\n\n\x01\x1F\x7F\xE9\0", 9);
  std::uniform_int_distribution<size_t> pick(0, special.size() - 1);
  std::uniform_int_distribution<int> rare(0, 12);
  std::string input;
  for (int i = 0; i < 4000; ++i) {
    // Mostly letters, so that most lines are long and plain.
    input += rare(random) == 0 ? special[pick(random)] : static_cast<char>('a' + i % 26);
  }
  for (const size_t chunk : {size_t{7}, size_t{100}, qzstream::kBufferSize}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    ChunkedInput whole(input, chunk);
    EXPECT_EQ(AllLines(whole), LinesByTheRule(input, std::string::npos));
    for (const size_t size : {size_t{9}, size_t{81}, size_t{1000}}) {
      SCOPED_TRACE("size " + std::to_string(size));
      ChunkedInput in(input, chunk);
      std::vector<std::string> lines;
      std::vector<char> buffer(size);
      while (in.GetLineBuffer(buffer.data(), size)) lines.emplace_back(buffer.data());
      EXPECT_EQ(lines, LinesByTheRule(input, size - 1));
    }
  }
}

// The length that GetLineBuffer reports is where the text it stored ends, on the whole-line path
// and on the byte-by-byte one (lines that cross a refill, dropped bytes, cut lines), and 0 after
// the call that finds no input.
TEST(QZStreamLines, GetLineBufferReportsTheLengthItStored) {
  const std::string input = std::string("abcdef\nxyz\r\nab\0\0c\n", 18) + std::string(100, 'q') +
                            "\n\tx\x01y\r\r\n\nlast";
  for (const size_t chunk : kChunkSizes) {
    for (const size_t size : {size_t{4}, size_t{81}, size_t{200}}) {
      SCOPED_TRACE("chunk " + std::to_string(chunk) + ", size " + std::to_string(size));
      ChunkedInput in(input, chunk);
      std::vector<char> buffer(size);
      size_t length = 99;
      size_t lines = 0;
      while (in.GetLineBuffer(buffer.data(), size, length)) {
        EXPECT_EQ(length, std::string(buffer.data()).size()) << buffer.data();
        ++lines;
      }
      EXPECT_EQ(lines, 7u);
      EXPECT_EQ(length, 0u);
    }
  }
}

// The line scan takes the buffered bytes in blocks of 32 and 16: a byte that ends or breaks a
// line at every place around the edges of those blocks, in lines that start anywhere in the
// buffer, is found where the byte-by-byte rule finds it.
TEST(QZStreamLines, ALineEndAtEveryPlaceOfTheScanBlocks) {
  for (const char special : {'\n', '\r', '\t', '\x01', '\x1F'}) {
    std::string input;
    for (size_t length = 0; length < 70; ++length) {
      input += std::string(length, static_cast<char>(' ' + length % 90)) + special + "\x7F\xFF\n";
    }
    for (const size_t chunk : kChunkSizes) {
      SCOPED_TRACE("byte " + std::to_string(special) + ", chunk " + std::to_string(chunk));
      ChunkedInput whole(input, chunk);
      EXPECT_EQ(AllLines(whole), LinesByTheRule(input, std::string::npos));
      ChunkedInput in(input, chunk);
      std::vector<std::string> lines;
      char buffer[81];
      while (in.GetLineBuffer(buffer, sizeof buffer)) lines.emplace_back(buffer);
      EXPECT_EQ(lines, LinesByTheRule(input, sizeof buffer - 1));
    }
  }
}

// Whether a TAB is among the text stored, which the scan reports on its way, holds on the
// whole-line path and on the byte-by-byte one (a dropped byte, a CR, a refill inside the line); a
// TAB in the cut-off rest of a long line is not among the text.
TEST(QZStreamLines, GetLineBufferReportsATabInTheTextItStored) {
  std::string input;
  for (size_t length = 1; length < 200; ++length) {
    std::string line(length, static_cast<char>('a' + length % 26));
    if (length % 3 == 0) line[(length * 7 + 3) % length] = '\t';
    if (length % 5 == 0) line[length / 2] = '\x01';
    input += line + (length % 4 == 0 ? "\r\n" : "\n");
  }
  for (const size_t chunk : {size_t{7}, size_t{100}, qzstream::kBufferSize}) {
    for (const size_t size : {size_t{9}, size_t{81}, size_t{1000}}) {
      SCOPED_TRACE("chunk " + std::to_string(chunk) + ", size " + std::to_string(size));
      ChunkedInput in(input, chunk);
      std::vector<char> buffer(size);
      qzistream::StoredLine stored;
      size_t tabs = 0;
      while (in.GetLineBuffer(buffer.data(), size, stored)) {
        const std::string text(buffer.data());
        ASSERT_EQ(stored.length, text.size()) << text;
        ASSERT_EQ(stored.hasTab, text.find('\t') != std::string::npos) << text;
        tabs += stored.hasTab ? 1 : 0;
      }
      EXPECT_GT(tabs, 0u);
      EXPECT_EQ(stored.length, 0u);
      EXPECT_FALSE(stored.hasTab);
    }
  }
}

TEST(QZStreamLines, SkipLine) {
  for (const size_t chunk : kChunkSizes) {
    SCOPED_TRACE(chunk);
    ChunkedInput in("first\r\r\nsecond\nthird", chunk);
    EXPECT_TRUE(in.SkipLine());
    std::string line;
    ASSERT_TRUE(in.GetLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_TRUE(in.SkipLine()) << "the end of the input ends the last line";
    EXPECT_FALSE(in.SkipLine());
  }
}

TEST(QZStreamTokens, WhitespaceEndsATokenAndIsNotSkipped) {
  struct Row {
    std::string input;
    size_t size;
    std::vector<std::string> tokens;
    const char* why;
  };
  const Row rows[] = {
      {" 42", 16, {"", "42"}, "a leading blank gives an empty token"},
      {"ab\r\ncd", 16, {"ab", "", "cd"}, "CR ends a token like any blank; the LF then ends an empty one"},
      {"a\x01" "b\tc\vd\fe", 16, {"ab", "c", "d", "e"}, "0x01 dropped, TAB VT FF end"},
      {"\xE9\xFF" "x", 16, {"\xE9\xFFx"}, "bytes above 127 are kept"},
      {"abcdef ghi\nxyz", 4, {"abc", "xyz"}, "a cut token skips the rest of its line"},
  };
  for (const Row& row : rows) {
    for (const size_t chunk : kChunkSizes) {
      SCOPED_TRACE(std::string(row.why) + ", chunk " + std::to_string(chunk));
      ChunkedInput in(row.input, chunk);
      std::vector<std::string> tokens;
      char buffer[16];
      while (in.ReadToken(buffer, row.size)) tokens.emplace_back(buffer);
      EXPECT_EQ(tokens, row.tokens);
    }
  }
}

TEST(QZStreamSkip, CountsSignsAndTheEnd) {
  for (const size_t chunk : kChunkSizes) {
    SCOPED_TRACE(chunk);
    ChunkedInput in(PatternBytes(100), chunk);
    EXPECT_TRUE(in.Skip(0));
    EXPECT_FALSE(in.Skip(-1));
    EXPECT_TRUE(in.Skip(10));
    EXPECT_EQ(in.GetChar(), 10);
    EXPECT_TRUE(in.Skip(89)) << "up to the last byte exactly";
    EXPECT_EQ(in.GetChar(), -1);

    ChunkedInput shortInput(PatternBytes(100), chunk);
    EXPECT_FALSE(shortInput.Skip(101));
    EXPECT_TRUE(shortInput.AtEnd());
    EXPECT_EQ(shortInput.BufferedBytes(), 0u);
  }
}

TEST(QZStreamRead, LargeReadsInOddPiecesAcrossRefills) {
  const std::string data = PatternBytes(200000);
  for (const size_t chunk : {size_t{7}, size_t{4096}, qzstream::kBufferSize}) {
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{65537}}) {
      SCOPED_TRACE("chunk " + std::to_string(chunk) + ", piece " + std::to_string(piece));
      ChunkedInput in(data, chunk);
      std::string got;
      std::vector<char> block(piece);
      uint64_t count;
      while ((count = in.Read(block.data(), piece)) > 0) {
        EXPECT_EQ(in.LastCount(), count);
        got.append(block.data(), count);
      }
      EXPECT_EQ(in.LastCount(), 0u);
      EXPECT_EQ(got, data);
    }
  }
}

TEST(QZStreamRead, ReadStringReplacesAndStopsAtTheEnd) {
  ChunkedInput in("abcdefgh", 3);
  std::string text = "old";
  EXPECT_EQ(in.ReadString(text, 5), 5u);
  EXPECT_EQ(text, "abcde");
  EXPECT_EQ(in.ReadString(text, 10), 3u);
  EXPECT_EQ(text, "fgh");
  EXPECT_EQ(in.LastCount(), 3u);
  EXPECT_EQ(in.Read(nullptr, 4), 0u);
}

TEST(QZStreamRead, InPlaceScanningThroughTheBuffer) {
  const std::string data = PatternBytes(1000);
  ChunkedInput in(data, 7);
  std::string got;
  while (in.Refill()) {
    EXPECT_LE(in.BufferedBytes(), 7u);
    got.push_back(*in.BufferCurrent());
    in.Consume(1);
  }
  EXPECT_EQ(got, data);
  EXPECT_EQ(in.Tell(), 1000);
}

TEST(QZStreamRead, TellCountsConsumedBytesAcrossRefills) {
  ChunkedInput in(PatternBytes(100), 7);
  char block[30];
  in.Read(block, 30);
  EXPECT_EQ(in.Tell(), 30);
  in.Skip(20);
  EXPECT_EQ(in.Tell(), 50);
}

TEST(QZStreamWrite, NullSourceAndExactlyFullBuffer) {
  RecordingOutput out;
  EXPECT_EQ(out.Write(nullptr, 10), 0u);
  EXPECT_EQ(out.Tell(), 0);

  const std::string data = PatternBytes(qzstream::kBufferSize + 1);
  EXPECT_EQ(out.Write(data.data(), qzstream::kBufferSize), qzstream::kBufferSize);
  EXPECT_EQ(out.flushCount, 0) << "a write that exactly fills the buffer does not flush";
  EXPECT_FALSE(out.HasRoom());
  EXPECT_EQ(out.Write(data.data() + qzstream::kBufferSize, 1), 1u);
  EXPECT_EQ(out.flushCount, 1);
  out.Flush();
  EXPECT_EQ(out.flushed, data);
}

TEST(QZStreamWrite, LargeWritesInOddPieces) {
  const std::string data = PatternBytes(200000);
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{65537}, data.size()}) {
    SCOPED_TRACE(piece);
    RecordingOutput out;
    for (size_t at = 0; at < data.size(); at += piece) {
      const size_t count = std::min(piece, data.size() - at);
      ASSERT_EQ(out.Write(data.data() + at, count), count);
      EXPECT_EQ(out.LastCount(), count);
    }
    out.Flush();
    EXPECT_EQ(out.flushed, data);
    EXPECT_EQ(out.Tell(), static_cast<int64_t>(data.size()));
  }
}

TEST(QZStreamWrite, PlainSinkCountsAndClosedStreamRefuses) {
  qzostream sink;
  const std::string data = PatternBytes(100);
  sink.Write(data.data(), data.size());
  EXPECT_TRUE(sink.Flush());
  EXPECT_EQ(sink.Tell(), 100);

  sink.Close();
  EXPECT_TRUE(sink.Failed());
  EXPECT_EQ(sink.Write(data.data(), 1), 0u);
  EXPECT_FALSE(sink.PutByte('x'));
  EXPECT_FALSE(sink.Open("anything")) << "a plain sink has nothing to open";
  EXPECT_TRUE(sink.Failed());
}

TEST(QZStreamWrite, WriteStringKeepsEmbeddedZeroBytes) {
  qzosstream out;
  const std::string text("ab\0cd", 5);
  EXPECT_EQ(out.WriteString(text), 5u);
  EXPECT_EQ(out.Str(), text);
}

TEST(QZStreamWrite, CopyAsPlainSinkReportsTheSameTell) {
  qzosstream original;
  original << "0123456789";
  const qzostream copy(original);
  EXPECT_EQ(copy.Tell(), 10);
  EXPECT_EQ(copy.Failed(), original.Failed());

  qzostream flushedCopy(original);
  flushedCopy << "abc";
  EXPECT_TRUE(flushedCopy.Flush());
  EXPECT_EQ(flushedCopy.Tell(), 13) << "the copy carries the pending bytes";
  EXPECT_EQ(original.Str(), "0123456789") << "the original is untouched";
}

TEST(QZStreamCopy, BothDirectionsMoveEverything) {
  const std::string data = PatternBytes(200000);
  for (const size_t chunk : {size_t{7}, qzstream::kBufferSize}) {
    SCOPED_TRACE(chunk);
    ChunkedInput in(data, chunk);
    qzosstream out;
    in >> out;
    EXPECT_EQ(out.Str(), data);
    EXPECT_EQ(in.LastCount(), data.size()) << "the copy's total";

    ChunkedInput in2(data, chunk);
    qzosstream out2;
    out2 << in2;
    EXPECT_EQ(out2.Str(), data);
  }
}

TEST(QZStreamCopy, StopsWhenTheOutputRefuses) {
  qzofstream closed(-1);
  ChunkedInput untouched(PatternBytes(100), 7);
  untouched >> closed;
  EXPECT_EQ(untouched.LastCount(), 0u) << "nothing is read for an output that has failed";

  qzofstream full;
  if (!full.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ChunkedInput in(PatternBytes(200000), qzstream::kBufferSize);
  in >> full;
  EXPECT_FALSE(in.AtEnd()) << "the input is not drained into an output that refuses it";
  // Sixteen 4096-byte blocks fill the output's buffer; the seventeenth needs a flush, which fails.
  EXPECT_EQ(in.LastCount(), 17u * 4096);
}

TEST(QZStreamManipulators, EndlEndsAndFlushFlush) {
  RecordingOutput out;
  out << "x" << qzendl;
  EXPECT_EQ(out.flushed, "x\n");
  EXPECT_EQ(out.flushCount, 1);
  out << "y" << qzends;
  EXPECT_EQ(out.flushCount, 1) << "qzends does not flush";
  out << qzflush;
  EXPECT_EQ(out.flushed, std::string("x\ny\0", 4));
  EXPECT_EQ(out.flushCount, 2);
}

TEST(QZStreamOpen, AFailedOpenLeavesTheInputAtItsEnd) {
  ChunkedInput in("abc", 7);
  EXPECT_FALSE(in.Open("ignored"));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.GetChar(), -1);
}

}  // namespace qzstream_test
