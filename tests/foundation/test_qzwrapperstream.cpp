// Wrapper streams: reading and writing through another stream, seeking through the source's buffer,
// ownership of the wrapped stream, and that bytes written to an output wrapper reach its sink
// however the wrapper lets the sink go.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"
#include "foundation/qzsstream.h"
#include "foundation/qzwrapperstream.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzwrapperstream_test {

using namespace QZPlatform;
using QZStreamTesting::PatternBytes;
using QZStreamTesting::TempPath;
using QZStreamTesting::WriteFile;

namespace {

// A memory input that counts calls of its own Seek and reports its destruction.
class WatchedInput : public qzisstream {
 public:
  // The flag may be left out by tests that only count seeks, hence the null check in the
  // destructor.
  explicit WatchedInput(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~WatchedInput() override {
    if (destroyed_) *destroyed_ = true;
  }
  // Counts and then forwards, so the stream behaves as an ordinary qzisstream. A count that stays
  // at 0 shows that the wrapper moved within the buffer by itself.
  bool Seek(int64_t position) override {
    ++seekCount;
    return qzisstream::Seek(position);
  }
  int seekCount = 0;

 private:
  bool* destroyed_;
};

class WatchedOutput : public qzosstream {
 public:
  explicit WatchedOutput(bool* destroyed) : destroyed_(destroyed) {}
  // There is no null check here, so a flag must be passed, and it must outlive the stream.
  ~WatchedOutput() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

}  // namespace

TEST(QZInputWrapper, ReadsTheSourceInOddPieces) {
  const std::string data = PatternBytes(200000);
  // None of the larger pieces divides 200000: pieces of 7 leave 3 bytes over and pieces of 65537
  // leave 3389. The last filled block is therefore short, and the loop must append the returned
  // count, not the piece size.
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{65537}}) {
    SCOPED_TRACE(piece);
    qzisstream source;
    source.OpenString(data);
    // The second argument says whether the wrapper owns the stream. It is false here because the
    // source is a local variable, which a wrapper must not delete.
    qziwrapperstream wrapper(&source, false);
    std::string got;
    std::vector<char> block(piece);
    while (const uint64_t count = wrapper.Read(block.data(), piece)) got.append(block.data(), count);
    EXPECT_EQ(got, data);
    EXPECT_TRUE(wrapper.AtEnd());
  }
}

TEST(QZInputWrapper, SeekMovesInsideTheSourceBufferWithoutItsSeek) {
  const std::string data = PatternBytes(10);
  WatchedInput source;
  source.OpenString(data);
  qziwrapperstream wrapper(&source, false);
  char block[10];
  ASSERT_EQ(wrapper.Read(block, 6), 6u);
  EXPECT_EQ(wrapper.Size(), 10) << "the source's cached size";

  // Six bytes have been read, and position 0 is still in the source's buffer. Reading all ten
  // again afterwards shows that the move back lost nothing.
  ASSERT_TRUE(wrapper.Seek(0));
  EXPECT_EQ(source.seekCount, 0);
  EXPECT_EQ(wrapper.Tell(), 0);
  ASSERT_EQ(wrapper.Read(block, 10), 10u);
  EXPECT_EQ(std::string(block, 10), data);

  ASSERT_TRUE(wrapper.Seek(7));
  EXPECT_EQ(wrapper.GetChar(), 7);
  // The buffer holds positions 0 to 9, so 10 is the first one outside. The count of 1 below also
  // proves that the move to 7 did not reach the source's Seek.
  EXPECT_FALSE(wrapper.Seek(10)) << "outside the buffer the source's own Seek decides";
  EXPECT_EQ(source.seekCount, 1);
}

TEST(QZInputWrapper, SeekOutsideTheSourceBufferSeeksTheFile) {
  const std::string path = TempPath("wrapped.bin");
  const std::string data = PatternBytes(200000);
  WriteFile(path, data);
  qzifstream file;
  ASSERT_TRUE(file.Open(path));
  qziwrapperstream wrapper(&file, false);
  EXPECT_EQ(wrapper.Size(), 200000);
  ASSERT_TRUE(wrapper.Seek(150000));
  std::string rest;
  wrapper >> rest;
  // The extraction takes all 50000 bytes that are left, not a single word as with the standard
  // streams.
  EXPECT_EQ(rest, data.substr(150000));
  ASSERT_TRUE(wrapper.Seek(1));
  EXPECT_EQ(wrapper.GetChar(), 1);
  ::unlink(path.c_str());
}

TEST(QZInputWrapper, AttachDetachAndOwnership) {
  qziwrapperstream empty;
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(empty.GetChar(), -1);
  EXPECT_FALSE(empty.Seek(0));
  EXPECT_EQ(empty.Size(), 0);

  qzisstream exhausted;
  EXPECT_FALSE(empty.Attach(&exhausted, false)) << "a source with nothing left";

  bool destroyed = false;
  {
    // Passing true hands the object over, so the test must not delete it as well.
    auto* owned = new WatchedInput(&destroyed);
    owned->OpenString("abc");
    qziwrapperstream wrapper(owned, true);
    EXPECT_EQ(wrapper.GetChar(), 'a');
  }
  EXPECT_TRUE(destroyed) << "an owning wrapper destroys its source";

  // The block above set the flag, so it has to be cleared before it can say anything about the
  // next stream.
  destroyed = false;
  WatchedInput borrowed(&destroyed);
  borrowed.OpenString("xyz");
  {
    qziwrapperstream wrapper(&borrowed, false);
    EXPECT_EQ(wrapper.GetChar(), 'x');
    // "yz" is still unread, yet after detaching the wrapper reports its end, because it has no
    // source to read from.
    wrapper.Detach();
    EXPECT_TRUE(wrapper.AtEnd());
    EXPECT_EQ(wrapper.GetChar(), -1);
  }
  EXPECT_FALSE(destroyed) << "a borrowing wrapper leaves it alive";
}

TEST(QZInputWrapper, TheSourcesReadErrorIsRecorded) {
  const std::string folder = TempPath("wrapped_folder");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  qzifstream file;
  // On POSIX systems a folder can be opened for reading, but reading from it fails. The error thus
  // appears at the first GetChar, not at Open.
  ASSERT_TRUE(file.Open(folder));
  qziwrapperstream wrapper(&file, false);
  EXPECT_EQ(wrapper.GetChar(), -1);
  EXPECT_TRUE(wrapper.HasError());
  file.Close();
  ::rmdir(folder.c_str());
}

TEST(QZOutputWrapper, WritesThroughToTheSink) {
  const std::string data = PatternBytes(200000);
  qzosstream sink;
  {
    qzowrapperstream wrapper(&sink, false);
    for (size_t at = 0; at < data.size(); at += 7) {
      // The last piece has only 3 bytes, since 7 * 28571 is 199997. Without the minimum it would
      // read past the end of the data.
      wrapper.Write(data.data() + at, std::min<size_t>(7, data.size() - at));
    }
    EXPECT_EQ(wrapper.Tell(), 200000);
    wrapper.Close();
    // After Close the wrapper takes no more output, which Failed reports even though nothing went
    // wrong.
    EXPECT_TRUE(wrapper.Failed());
  }
  // Checked after the wrapper is gone.
  EXPECT_EQ(sink.Str(), data);
}

TEST(QZOutputWrapper, LettingTheSinkGoLosesNoWrittenBytes) {
  qzosstream destroyedSink;
  {
    qzowrapperstream wrapper(&destroyedSink, false);
    // No Flush follows: the destructor alone must bring these bytes to the sink.
    wrapper << "on destruction";
  }
  EXPECT_EQ(destroyedSink.Str(), "on destruction");

  // Declared before the wrapper, so they outlive it.
  qzosstream detachedSink;
  qzosstream first;
  qzosstream second;
  qzowrapperstream wrapper(&detachedSink, false);
  wrapper << "on detach";
  wrapper.Detach();
  EXPECT_EQ(detachedSink.Str(), "on detach");
  EXPECT_TRUE(wrapper.Failed()) << "no sink, no writing";

  ASSERT_TRUE(wrapper.Attach(&first, false));
  wrapper << "for first";
  // "for first" has not been flushed at this point. It must go to the old sink before the new one
  // takes over, or it would be lost or end up in the wrong stream.
  ASSERT_TRUE(wrapper.Attach(&second, false));
  wrapper << "for second";
  // The wrapper is still alive when the second sink is checked, so its bytes need an explicit
  // Flush.
  wrapper.Flush();
  EXPECT_EQ(first.Str(), "for first") << "attaching another sink hands the pending bytes over";
  EXPECT_EQ(second.Str(), "for second");
}

TEST(QZOutputWrapper, OwnershipSizeAndNoSink) {
  bool destroyed = false;
  { qzowrapperstream wrapper(new WatchedOutput(&destroyed), true); }
  EXPECT_TRUE(destroyed);

  destroyed = false;
  WatchedOutput borrowed(&destroyed);
  { qzowrapperstream wrapper(&borrowed, false); }
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(qzowrapperstream(&borrowed, false).Size(), 0) << "an output sink has no size";

  qzowrapperstream none;
  EXPECT_FALSE(none.Failed()) << "room, but nowhere to go";
  EXPECT_FALSE(none.Flush());
  EXPECT_EQ(none.Size(), 0);
  EXPECT_FALSE(none.Seek(0));
  const std::string data = PatternBytes(70000);
  // The result must be 0, not a partial count for bytes that could have been held for a while.
  EXPECT_EQ(none.Write(data.data(), data.size()), 0u);
}

TEST(QZOutputWrapper, AFailingSinkFailsTheFlushButNotTheWrapper) {
  qzofstream full;
  // On Linux this device opens normally, but every write to it fails as if the disk were full.
  // Systems without it skip the test.
  if (!full.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  qzowrapperstream wrapper(&full, false);
  wrapper << "lost";
  // Four bytes fit in the buffer, so the failure shows only when they are flushed. It is then kept
  // as an error, apart from Failed, which stays false.
  EXPECT_FALSE(wrapper.Flush());
  EXPECT_FALSE(wrapper.Failed());
  EXPECT_TRUE(wrapper.HasError());
  EXPECT_FALSE(wrapper.Seek(0)) << "file output streams do not seek";
}

TEST(QZOutputWrapper, AClosedSinkIsRefused) {
  qzofstream closed(-1);
  qzowrapperstream wrapper(&closed, false);
  // A wrapper without any sink does not report Failed, but one given a closed sink does so at
  // once, before anything is written.
  EXPECT_TRUE(wrapper.Failed());
  EXPECT_EQ(wrapper.Write("x", 1), 0u);
}

}  // namespace qzwrapperstream_test
