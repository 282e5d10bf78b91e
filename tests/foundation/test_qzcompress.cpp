// Whole-buffer compression: round trips by both methods, frames and members checked by the zstd
// command and Python's gzip module in both directions, corrupt, truncated and concatenated input,
// per-thread contexts, argument edge cases; and the current local time.
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzcompress.h"
#include "foundation/qzcurrenttime.h"
#include "tests/foundation/qzcompresstesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzcompress_test {

using namespace QZPlatform;
using QZCompressTesting::HaveProgram;
using QZCompressTesting::kPython;
using QZCompressTesting::kZstd;
using QZCompressTesting::MixedBytes;
using QZCompressTesting::PythonGunzip;
using QZCompressTesting::PythonGzip;
using QZCompressTesting::RandomBytes;
using QZCompressTesting::RunFilter;
using QZStreamTesting::CaptureStandardError;

namespace {

std::string Compressed(const std::string& data, const char* method) {
  std::string text;
  EXPECT_TRUE(QZCompressZstd(text, data.data(), data.size(), method)) << method;
  return text;
}

// A failure gives nullopt, which stays distinct from the empty text that the empty sample rightly
// decompresses to.
std::optional<std::string> Decompressed(const std::string& compressed, const char* method) {
  std::string text;
  if (!QZDecompressZstd(text, compressed.data(), compressed.size(), method)) return std::nullopt;
  return text;
}

// The options keep the command quiet and send its result to standard output. Callers add -d to
// decompress, -3 for a level, or nothing to compress at the default level.
std::optional<std::string> ZstdCommand(const std::string& arguments, const std::string& input) {
  return RunFilter(std::string(kZstd) + " -q -c " + arguments, input);
}

struct Sample {
  const char* what;
  std::string data;
};

// Lengths 0 and 1, exactly one zstd block (the decoder's output block is that size too), and
// several megabytes.
std::vector<Sample> Samples() {
  // 5 << 20 is 5242880 bytes, forty times the block size of 131072, so that sample has to pass
  // through many blocks.
  return {{"empty", ""},
          {"one byte", "x"},
          {"131072 bytes", MixedBytes(131072, 1)},
          {"5 MB", MixedBytes(5 << 20, 2)},
          {"incompressible", RandomBytes(300000, 3)}};
}

}  // namespace

TEST(QZCompress, RoundTripsByBothMethods) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.what);
    for (const char* method : {"zstd", "gz"}) {
      SCOPED_TRACE(method);
      const std::string compressed = Compressed(sample.data, method);
      EXPECT_FALSE(compressed.empty()) << "even empty data makes a frame or member";
      // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes. A nullopt never
      // equals a string, so a failed call fails here too.
      EXPECT_TRUE(Decompressed(compressed, method) == sample.data);
    }
  }
}

TEST(QZCompress, TheZstdCommandReadsOurFramesAndWeReadItsFrames) {
  if (!HaveProgram(kZstd)) GTEST_SKIP() << "no " << kZstd;
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.what);
    EXPECT_TRUE(ZstdCommand("-d", Compressed(sample.data, "zstd")) == sample.data);
    const std::optional<std::string> theirs = ZstdCommand("-3", sample.data);
    // Stops the test before the result is dereferenced below, in case the command failed.
    ASSERT_TRUE(theirs);
    EXPECT_TRUE(Decompressed(*theirs, "zstd") == sample.data);
  }
}

TEST(QZCompress, PythonReadsOurGzipAndWeReadPythons) {
  if (!HaveProgram(kPython)) GTEST_SKIP() << "no " << kPython;
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.what);
    EXPECT_TRUE(PythonGunzip(Compressed(sample.data, "gz")) == sample.data);
    const std::optional<std::string> theirs = PythonGzip(sample.data);
    ASSERT_TRUE(theirs);
    EXPECT_TRUE(Decompressed(*theirs, "gz") == sample.data);
  }
}

TEST(QZCompress, ConcatenatedFramesAndMembersReadAsOne) {
  const std::string first = MixedBytes(200000, 4);
  const std::string second = "second part";
  for (const char* method : {"zstd", "gz"}) {
    SCOPED_TRACE(method);
    const std::string both = Compressed(first, method) + Compressed(second, method);
    EXPECT_TRUE(Decompressed(both, method) == first + second);
  }
  // Placed after the loop, so the joins of our own frames and members are checked even where the
  // command is absent.
  if (!HaveProgram(kZstd)) GTEST_SKIP() << "no " << kZstd;
  const std::optional<std::string> theirs = ZstdCommand("", second);
  ASSERT_TRUE(theirs);
  // Our frame comes first and the command's second, so one call has to read frames from two
  // different writers.
  EXPECT_TRUE(Decompressed(Compressed(first, "zstd") + *theirs, "zstd") == first + second);
}

// Each fault returns false and leaves the text as it was. A failed call also leaves the thread's
// context clean for the next one: a truncated frame is followed by a good one in every row.
TEST(QZCompress, CorruptAndTruncatedZstdInputIsRejected) {
  const std::string data = MixedBytes(400000, 5);
  const std::string frame = Compressed(data, "zstd");
  const size_t size = frame.size();
  // XOR with a value other than 0 changes the byte whatever it held, so the damage is certain.
  auto flipped = [&](size_t at) {
    std::string copy = frame;
    copy[at] = static_cast<char>(copy[at] ^ 0x55);
    return copy;
  };
  // The checksum is the last 4 bytes of the frame: size - 4 removes it whole, size - 1 leaves
  // three of its bytes, and size - 2 points inside it. In the last two rows the first frame is
  // intact, yet the call as a whole has to fail and none of that frame's data may reach the text.
  const Sample rows[] = {
      {"cut inside the magic number", frame.substr(0, 2)},
      {"cut inside the frame header", frame.substr(0, 5)},
      {"cut inside the data", frame.substr(0, size / 2)},
      {"cut before the checksum", frame.substr(0, size - 4)},
      {"cut inside the checksum", frame.substr(0, size - 1)},
      {"a data byte flipped", flipped(size / 2)},
      {"a checksum byte flipped", flipped(size - 2)},
      {"a good frame, then a cut one", frame + frame.substr(0, size / 3)},
      {"a good frame, then bytes that are no frame", frame + "trailing"},
  };
  const bool zstd = HaveProgram(kZstd);
  for (const Sample& row : rows) {
    SCOPED_TRACE(row.what);
    std::string text = "kept";
    EXPECT_FALSE(QZDecompressZstd(text, row.data.data(), row.data.size(), "zstd"));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(Decompressed(frame, "zstd") == data) << "the next call starts afresh";
    // Only this cross-check depends on the command, so the rows still run without it.
    if (zstd) {
      EXPECT_FALSE(ZstdCommand("-d", row.data)) << "the zstd command rejects it too";
    }
  }
}

TEST(QZCompress, DecompressionAppends) {
  for (const char* method : {"zstd", "gz"}) {
    SCOPED_TRACE(method);
    const std::string compressed = Compressed("appended", method);
    std::string text = "already here, ";
    ASSERT_TRUE(QZDecompressZstd(text, compressed.data(), compressed.size(), method));
    EXPECT_EQ(text, "already here, appended");
  }
}

TEST(QZCompress, MethodAndArgumentEdgeCases) {
  // Method names are matched with their case, so "GZ" is refused. The cast is needed because a
  // bare nullptr has a type of its own and the list's element type could not be deduced.
  for (const char* method : {"lz4", "", "GZ", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(method ? method : "null");
    std::string text = "not empty";
    EXPECT_FALSE(QZCompressZstd(text, "abc", 3, method));
    // An unknown method empties the text, whereas null data with a length, tested below, leaves it
    // alone.
    EXPECT_EQ(text, "");
    text = "not empty";
    EXPECT_FALSE(QZDecompressZstd(text, "abc", 3, method));
    EXPECT_EQ(text, "");
  }
  for (const char* method : {"zstd", "gz"}) {
    SCOPED_TRACE(method);
    std::string text = "kept";
    EXPECT_FALSE(QZCompressZstd(text, nullptr, 10, method)) << "null data with a length";
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(QZDecompressZstd(text, nullptr, 10, method));
    EXPECT_EQ(text, "kept");

    // Compression replaces the text rather than appending: with "kept" still in front, the result
    // would not decompress to an empty text.
    ASSERT_TRUE(QZCompressZstd(text, nullptr, 0, method)) << "null data without a length";
    EXPECT_EQ(Decompressed(text, method), std::optional<std::string>(""));
    text = "kept";
    EXPECT_TRUE(QZDecompressZstd(text, nullptr, 0, method)) << "nothing decompresses to nothing";
    EXPECT_EQ(text, "kept");
  }
}

TEST(QZCompress, GzipDataThatIsNotGzipComesBackUnchanged) {
  const std::string plain = "not compressed at all";
  // Input that does not start with the gzip magic bytes is passed through and counts as success.
  EXPECT_EQ(Decompressed(plain, "gz"), std::optional<std::string>(plain));
  std::string text;
  // Here the magic bytes 1F 8B are present, so the input is taken as gzip, and its end after the
  // third byte is a failure with a warning.
  const std::string messages = CaptureStandardError(
      [&] { EXPECT_FALSE(QZDecompressZstd(text, "\x1F\x8B\x08", 3, "gz")) << "a cut header"; });
  EXPECT_EQ(messages, "Warning: qzigzstream fill error: unexpected end of compressed data\n");
}

// Each thread's frames must equal those made on the main thread: the output of one level is
// deterministic, so a context shared by mistake would show as a different or broken frame.
TEST(QZCompress, ThreadsCompressAtTheSameTime) {
  const std::vector<std::string> inputs = {MixedBytes(700000, 6), MixedBytes(500000, 7)};
  std::vector<std::string> expected;
  for (const std::string& input : inputs) expected.push_back(Compressed(input, "zstd"));
  // Each thread writes only its own element, so no lock is needed; the main thread reads them
  // after the joins. A vector<bool> would not do, since its elements share bytes.
  std::vector<int> mismatches(inputs.size(), 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < inputs.size(); ++t) {
    // t is captured by value because the loop changes it while the threads run. The vectors
    // captured by reference outlive the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        // Both texts are new in each round; decompression appends, so a reused back would hold the
        // data twice.
        std::string frame;
        std::string back;
        const bool ok = QZCompressZstd(frame, inputs[t].data(), inputs[t].size(), "zstd") &&
                        QZDecompressZstd(back, frame.data(), frame.size(), "zstd");
        if (!ok || frame != expected[t] || back != inputs[t]) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < inputs.size(); ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(QZCurrentTime, GivesTheLocalTimeOfNow) {
  const time_t before = std::time(nullptr);
  struct tm now = {};
  ASSERT_TRUE(QZCurrentTime(now));
  const time_t after = std::time(nullptr);
  // mktime may adjust the structure it is given, so it works on a copy and now stays as
  // QZCurrentTime filled it.
  struct tm local = now;
  const time_t back = std::mktime(&local);  // mktime reads local broken-down time
  EXPECT_GE(back, before);
  EXPECT_LE(back, after);
  // tm_year counts from 1900, so 120 is the year 2020.
  EXPECT_GE(now.tm_year, 120) << "a year after 2020";
}

// A few compressed bytes can stand for gigabytes, so a caller can bound what it takes.
TEST(QZCompress, DecompressionStopsPastTheLimit) {
  const std::string data = MixedBytes(200000, 4);
  for (const char* method : {"gz", "zstd"}) {
    SCOPED_TRACE(method);
    const std::string compressed = Compressed(data, method);
    std::string text = "kept";
    // The limit is one byte short, 199999 for 200000 bytes of data, and the call fails without
    // leaving partial output in the text.
    EXPECT_FALSE(QZDecompressZstd(text, compressed.data(), compressed.size(), method,
                                  data.size() - 1));
    EXPECT_EQ(text, "kept");
    // A limit equal to the data's size is enough. It counts only the bytes this call adds: the
    // text ends with 200004, including the 4 of "kept".
    EXPECT_TRUE(QZDecompressZstd(text, compressed.data(), compressed.size(), method, data.size()));
    EXPECT_TRUE(text == "kept" + data);
  }
}

}  // namespace qzcompress_test
