// Memory streams: borrowed and copied input buffers, sizes and positions, and the collected text of
// the output stream through flushes, Clear, Close and ReleaseText.
#include <string>

#include <gtest/gtest.h>

#include "foundation/qzsstream.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzsstream_test {

using namespace QZPlatform;
using QZStreamTesting::PatternBytes;

TEST(QZMemoryInput, NothingToOpen) {
  // A stream that was never opened is already at its end. The refused opens below (no bytes, a
  // null pointer, an empty string) must leave it in that state.
  qzisstream in;
  EXPECT_TRUE(in.AtEnd());
  const char data[] = "abc";
  EXPECT_FALSE(in.OpenBuffer(data, 0, false));
  EXPECT_FALSE(in.OpenBuffer(nullptr, 3, true));
  EXPECT_FALSE(in.OpenString(""));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.GetChar(), -1);
  EXPECT_EQ(in.Tell(), 0);
  EXPECT_EQ(in.Size(), 0);
}

TEST(QZMemoryInput, BorrowedBufferIsReadInPlace) {
  const char data[] = "0123456789";
  qzisstream in;
  // The length 10 leaves out the zero byte that ends the literal. As the stream reads from the
  // array itself, the array has to stay alive and unchanged while it is read.
  ASSERT_TRUE(in.OpenBuffer(data, 10, false));
  EXPECT_EQ(in.BufferCurrent(), data) << "no copy";
  char block[4];
  EXPECT_EQ(in.Read(block, 4), 4u);
  EXPECT_EQ(in.Tell(), 4);
  EXPECT_TRUE(in.SizeKnown());
  EXPECT_EQ(in.CachedSize(), 10);
  EXPECT_EQ(in.Size(), 10);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "456789");
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.Tell(), 10) << "the data is the whole stream";
}

TEST(QZMemoryInput, CopiedBufferOutlivesTheOriginal) {
  std::string original = "line one\nline two";
  qzisstream in;
  ASSERT_TRUE(in.OpenBuffer(original.data(), original.size(), true));
  EXPECT_NE(in.BufferCurrent(), original.data());
  // Overwrites the source before anything is read, so a stream still looking at it would return a
  // line of x.
  original.assign(original.size(), 'x');
  std::string line;
  ASSERT_TRUE(in.GetLine(line));
  EXPECT_EQ(line, "line one");

  // Opens new data while "line two" is still unread. The size is then that of the new text alone.
  ASSERT_TRUE(in.OpenString(std::string("a\0b", 3)));
  EXPECT_EQ(in.Size(), 3) << "embedded zero bytes count";
  in.Reset();
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.Tell(), 0);
  EXPECT_FALSE(in.SizeKnown());
  EXPECT_EQ(in.GetChar(), -1);
}

// Nothing is read before Close, so the end reported afterwards comes from dropping the data, not
// from using it up.
TEST(QZMemoryInput, CloseLetsTheDataGo) {
  qzisstream in;
  ASSERT_TRUE(in.OpenString("abc"));
  in.Close();
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.GetChar(), -1);
  EXPECT_FALSE(in.Open("path")) << "memory streams open no paths";
}

TEST(QZMemoryOutput, CollectsEverythingInOrder) {
  const std::string data = PatternBytes(70000);
  qzosstream out;
  // 70000 bytes in steps of 7 make 10000 small writes.
  for (size_t at = 0; at < data.size(); at += 7) {
    out.Write(data.data() + at, std::min<size_t>(7, data.size() - at));
  }
  EXPECT_EQ(out.Tell(), 70000);
  EXPECT_EQ(out.Str(), data);
  EXPECT_EQ(out.Str(), data) << "Str keeps the text";

  out.Clear();
  EXPECT_EQ(out.Str(), "");
  EXPECT_EQ(out.Tell(), 0);
  out << "again";
  EXPECT_EQ(out.Str(), "again");
}

// Blocks larger than the buffer go to the text past it, after the bytes buffered before them;
// the room made for expected bytes changes nothing that is written.
TEST(QZMemoryOutput, LargeBlocksAndExpectedBytesKeepTheOrder) {
  const std::string data = PatternBytes(300000);
  // The blocks are 5, 140000, 3 and 159992 bytes, 300000 in all. The expected amounts are only
  // hints: the first is far below what follows, the second above the 159995 bytes still to come.
  for (const bool expect : {false, true}) {
    SCOPED_TRACE(expect);
    qzosstream out;
    if (expect) out.ExpectMore(1000);
    out.Write(data.data(), 5);
    out.Write(data.data() + 5, 140000);
    if (expect) out.ExpectMore(200000);
    out.Write(data.data() + 140005, 3);
    out.Write(data.data() + 140008, data.size() - 140008);
    EXPECT_EQ(out.Tell(), 300000);
    EXPECT_EQ(out.Str(), data);
  }
}

TEST(QZMemoryOutput, CloseStopsWritesAndOpenRestoresThem) {
  qzosstream out;
  out << "kept";
  out.Close();
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.Write("more", 4), 0u) << "refused, and the write does not loop on a flush that succeeds";
  out << "dropped";
  EXPECT_EQ(out.Str(), "kept");

  // Open returns false yet clears the failure, so here its result does not tell whether the stream
  // takes writes again. The text collected before Close is kept, and new output goes after it.
  EXPECT_FALSE(out.Open("ignored")) << "there is no path to open";
  EXPECT_FALSE(out.Failed());
  out << "+";
  EXPECT_EQ(out.Str(), "kept+");
}

TEST(QZMemoryOutput, ReleaseTextKeepsTheBufferedBytes) {
  qzosstream out;
  out << "flushed";
  // Flush moves the first word into the collected text, which ReleaseText then drops. The second
  // word is still in the buffer and survives. Tell goes on counting both, 7 + 7 = 14, so it can
  // exceed the length of Str.
  out.Flush();
  out << "pending";
  out.ReleaseText();
  EXPECT_EQ(out.Tell(), 14) << "counters untouched";
  EXPECT_EQ(out.Str(), "pending");
}

}  // namespace qzsstream_test
