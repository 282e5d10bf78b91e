// File streams: round trips through real files, seeking and sizes, opening rules, write failures on
// /dev/full, pieces written together, room set aside ahead of writes, read errors, and positioned
// reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/platform/qzfile.h"
#include "foundation/qzfstream.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzfstream_test {

using namespace QZPlatform;
using QZStreamTesting::PatternBytes;
using QZStreamTesting::ReadFile;
using QZStreamTesting::TempPath;
using QZStreamTesting::WriteFile;

namespace {

// The mask can only be read by setting it, so it is set to 0 for a moment and put back at once.
// Files created between the two calls would get no mask at all.
mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Asking for the descriptor flags fails on a closed descriptor and changes nothing on an open one.
bool DescriptorIsOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

// A file of PatternBytes(size), removed at the end of the test.
class PatternFile {
 public:
  PatternFile(const std::string& name, size_t size) : path(TempPath(name)), data(PatternBytes(size)) {
    WriteFile(path, data);
  }
  ~PatternFile() { ::unlink(path.c_str()); }
  const std::string path;
  const std::string data;
};

}  // namespace

TEST(QZFileStream, WriteThenReadBackInOddPieces) {
  const std::string path = TempPath("roundtrip.bin");
  const std::string data = PatternBytes(200000);
  {
    qzofstream out;
    ASSERT_TRUE(out.Open(path.c_str()));
    for (size_t at = 0; at < data.size(); at += 7) {
      // 200000 is not a multiple of 7: after 28571 full pieces the last write holds 3 bytes, which
      // the minimum provides for.
      out.Write(data.data() + at, std::min<size_t>(7, data.size() - at));
    }
    // Tell counts the bytes accepted so far, including those that have not reached the file yet.
    EXPECT_EQ(out.Tell(), static_cast<int64_t>(data.size()));
  }  // the destructor writes the rest out
  EXPECT_EQ(ReadFile(path), data);

  // None of the larger pieces divides 200000, so their last read is a short one. The loop goes on
  // after it and stops at the read that returns 0.
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{65537}}) {
    SCOPED_TRACE(piece);
    qzifstream in;
    ASSERT_TRUE(in.Open(path));
    std::string got;
    std::vector<char> block(piece);
    while (const uint64_t count = in.Read(block.data(), piece)) got.append(block.data(), count);
    EXPECT_EQ(got, data);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.HasError()) << "the end of a file is no error";
    EXPECT_EQ(in.Tell(), 0) << "Tell is 0 once the end has been reached";
  }
  ::unlink(path.c_str());
}

// Blocks larger than the buffer go to the file past it, after the bytes buffered before them: the
// file holds every piece in order, and a full device fails the block at once.
TEST(QZFileStream, LargeBlocksKeepTheirPlaceAmongSmallPieces) {
  const std::string path = TempPath("blocks.bin");
  // The small pieces leave bytes in the buffer ahead of each large block. If a block overtook
  // them, the order in the file would change although the total of 196621 bytes would still be
  // right.
  const size_t pieces[] = {5, 65536, 3, 65537, 65536 + 2, 2};
  size_t total = 0;
  for (const size_t piece : pieces) total += piece;
  const std::string data = PatternBytes(total);
  {
    qzofstream out;
    ASSERT_TRUE(out.Open(path.c_str()));
    size_t at = 0;
    for (const size_t piece : pieces) {
      EXPECT_EQ(out.Write(data.data() + at, piece), piece);
      at += piece;
      EXPECT_EQ(out.Tell(), static_cast<int64_t>(at));
    }
  }
  EXPECT_EQ(ReadFile(path), data);
  ::unlink(path.c_str());

  qzofstream full;
  if (!full.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The block is too large to be buffered, so the device's refusal shows in the result of Write
  // itself. A small write would report success and fail only at the flush.
  EXPECT_EQ(full.Write(data.data(), data.size()), 0u);
  EXPECT_TRUE(full.Failed());
  EXPECT_EQ(full.WriteErrorNumber(), ENOSPC);
}

// Pieces, few and small or more than one writev takes, keep their place among the other writes;
// a full device fails them at once.
TEST(QZFileStream, PiecesKeepTheirPlaceAmongOtherWrites) {
  const std::string path = TempPath("pieces.bin");
  const std::string data = PatternBytes(200000);
  std::vector<QZBytePiece> small, many;
  // Bytes 0 and 1 go out through a plain Write first, so the pieces start behind them.
  size_t at = 2;
  // The empty piece in the middle must neither stop the call nor shift what follows. The three add
  // up to 8 bytes, which puts manyStart at 10.
  for (const size_t count : {size_t{3}, size_t{0}, size_t{5}}) {
    small.push_back({data.data() + at, count});
    at += count;
  }
  const size_t manyStart = at;
  // A piece has at most 97 bytes, so this bound leaves more than 10 bytes behind the last one for
  // the closing Write.
  for (size_t i = 0; at + 97 < data.size() - 10; ++i) {
    // The length cycles: i = 0 gives 1, i = 96 gives 97 and i = 97 gives 1 again.
    const size_t count = 1 + i % 97;  // pieces of every length to 97 bytes, some 3,000 of them
    many.push_back({data.data() + at, count});
    at += count;
  }
  // Linux takes at most 1024 pieces in one writev, so more than 2048 need at least three calls.
  ASSERT_GT(many.size(), size_t{2048});
  {
    qzofstream out;
    ASSERT_TRUE(out.Open(path.c_str()));
    out.Write(data.data(), 2);
    // The result counts bytes, not pieces: 8 here.
    EXPECT_EQ(out.WritePieces(small.data(), small.size()), manyStart - 2);
    EXPECT_EQ(out.WritePieces(many.data(), many.size()), at - manyStart);
    EXPECT_EQ(out.Tell(), static_cast<int64_t>(at));
    out.Write(data.data() + at, 10);
    EXPECT_EQ(out.WritePieces(nullptr, 0), 0u);
  }
  EXPECT_EQ(ReadFile(path), data.substr(0, at + 10));
  ::unlink(path.c_str());

  // The second piece promises a byte but has no address. The whole call is refused, including the
  // good first piece, and the stream is not marked as failed because the device was never at
  // fault.
  const QZBytePiece missing[] = {{data.data(), 1}, {nullptr, 1}};
  qzofstream full;
  if (!full.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(full.WritePieces(missing, 2), 0u) << "a piece without bytes";
  EXPECT_FALSE(full.Failed());
  EXPECT_EQ(full.WritePieces(many.data(), many.size()), 0u);
  EXPECT_TRUE(full.Failed());
  EXPECT_EQ(full.WriteErrorNumber(), ENOSPC);
}

// A device that takes only part of the pieces (a pipe without room for more) gets them in order,
// one taken in part; the count says how many bytes it took.
TEST(QZFileStream, PiecesAPipeTakesInPart) {
  int ends[2];
  // Nothing reads the pipe until the writing is over, so a blocking write would wait forever once
  // the pipe is full. Without blocking it stops there and reports what went in.
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
  const std::string data = PatternBytes(300000);
  std::vector<iovec> pieces;
  // Makes 300 pieces of 1000 bytes, far more than a pipe holds by default. The cast is needed
  // because iovec has no const form; writing only reads the bytes.
  for (size_t at = 0; at < data.size(); at += 1000)
    pieces.push_back({const_cast<char*>(data.data()) + at, 1000});
  const size_t taken = QZWriteAllPieces(ends[1], pieces.data(), static_cast<int>(pieces.size()));
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, data.size());
  // One byte larger than the reported count, so that a pipe holding more than was reported would
  // show in the result of read.
  std::string got(taken + 1, '\0');
  EXPECT_EQ(::read(ends[0], &got[0], got.size()), static_cast<ssize_t>(taken));
  got.resize(taken);
  EXPECT_TRUE(got == data.substr(0, taken));
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(QZFileStream, SeekInsideAndToTheEnd) {
  const PatternFile file("seek.bin", 200000);
  qzifstream in;
  ASSERT_TRUE(in.Open(file.path));
  EXPECT_TRUE(in.Seek(150001));
  EXPECT_EQ(in.Tell(), 150001);
  char byte = 0;
  in >> byte;
  EXPECT_EQ(byte, file.data[150001]);
  EXPECT_TRUE(in.Seek(3)) << "backwards";
  in >> byte;
  EXPECT_EQ(byte, file.data[3]);

  EXPECT_FALSE(in.Seek(-1));
  // Valid positions run from 0 to 199999. A refused seek leaves the stream at its end, and a later
  // valid seek brings it back.
  EXPECT_FALSE(in.Seek(200000)) << "the length itself holds no byte";
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.GetChar(), -1);
  EXPECT_TRUE(in.Seek(199999));
  // GetChar gives bytes as 0 to 255 and keeps -1 for the end, so a char that may be signed has to
  // be converted before comparing.
  EXPECT_EQ(in.GetChar(), static_cast<unsigned char>(file.data[199999]));
}

TEST(QZFileStream, SizeKeepsTheReadPosition) {
  const PatternFile file("size.bin", 200000);
  qzifstream in;
  ASSERT_TRUE(in.Open(file.path));
  EXPECT_FALSE(in.SizeKnown());
  in.Skip(70000);
  // The first call does the measuring and the length is kept from then on. It has to return to the
  // place reached by the skip.
  EXPECT_EQ(in.Size(), 200000);
  EXPECT_TRUE(in.SizeKnown());
  EXPECT_EQ(in.CachedSize(), 200000);
  EXPECT_EQ(in.Tell(), 70000);
  std::string rest;
  in >> rest;
  // Tell alone could be right while the file position was wrong, so the remaining bytes are
  // compared too.
  EXPECT_EQ(rest, file.data.substr(70000));

  EXPECT_EQ(in.Size(), 200000) << "at the end";
  EXPECT_EQ(in.GetChar(), -1) << "measuring at the end does not start the file over";
}

TEST(QZFileStream, SizeOfAPipeIsZeroAndLosesNothing) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The write end is closed right after this, otherwise reading the rest would wait for more bytes
  // instead of finding the end.
  ASSERT_EQ(::write(ends[1], "abcdef", 6), 6);
  ::close(ends[1]);
  qzifstream in(ends[0]);
  EXPECT_EQ(in.GetChar(), 'a');
  // A pipe has no length and cannot seek, so the answer is 0. The five bytes after the 'a' must
  // survive the attempt.
  EXPECT_EQ(in.Size(), 0);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "bcdef");
}

TEST(QZFileStream, OpenTruncatesWithMode0644) {
  const std::string path = TempPath("truncate.txt");
  WriteFile(path, "a much longer old content");
  {
    qzofstream out;
    ASSERT_TRUE(out.Open(path.c_str()));
    out << "new";
  }
  EXPECT_EQ(ReadFile(path), "new");
  ::unlink(path.c_str());

  // The old file was removed first, because opening an existing file keeps its mode and the
  // permissions would not be tested.
  qzofstream out;
  ASSERT_TRUE(out.Open(path.c_str()));
  struct stat status;
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The process mask still applies: a mask of 022 leaves 0644, and 077 leaves 0600.
  EXPECT_EQ(status.st_mode & 0777, 0644 & ~CurrentUmask());
  out.Close();
  ::unlink(path.c_str());
}

TEST(QZFileStream, OpenFailures) {
  // The byte 0xFF never occurs in UTF-8.
  const std::string invalid = TempPath("bad\xFF.txt");
  qzofstream out;
  EXPECT_FALSE(out.Open(invalid.c_str())) << "not valid UTF-8";
  EXPECT_TRUE(out.Failed());
  // The path is refused before anything is created under that name.
  EXPECT_NE(::access(invalid.c_str(), F_OK), 0);
  EXPECT_FALSE(out.Open(nullptr));
  EXPECT_FALSE(out.Open(TempPath("no/such/folder/file").c_str()));

  // The file exists under that byte name (Linux names are bytes), yet the path is refused.
  WriteFile(invalid, "x");
  qzifstream in;
  EXPECT_FALSE(in.Open(invalid));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_FALSE(in.Open(TempPath("missing.txt")));
  EXPECT_EQ(in.GetChar(), -1);
  EXPECT_FALSE(in.Open(static_cast<const char*>(nullptr)));
  ::unlink(invalid.c_str());
}

TEST(QZFileStream, CloseReleasesOwnedDescriptors) {
  const PatternFile file("close.bin", 10);
  qzifstream in;
  ASSERT_TRUE(in.Open(file.path));
  // Kept in a local variable because the stream reports -1 after Close.
  const int descriptor = in.Descriptor();
  ASSERT_GT(descriptor, 2);
  in.Close();
  EXPECT_EQ(in.Descriptor(), -1);
  EXPECT_FALSE(DescriptorIsOpen(descriptor));
  EXPECT_TRUE(in.AtEnd());
}

TEST(QZFileStream, DescriptorMinusOneStoresNothing) {
  qzofstream none(-1);
  EXPECT_TRUE(none.Failed());
  EXPECT_FALSE(none.HasRoom());
  EXPECT_EQ(none.Write("abc", 3), 0u);
  none << "abc" << 5;
  EXPECT_EQ(none.Tell(), 0);
  EXPECT_FALSE(none.Flush());
}

TEST(QZFileStream, WriteFailuresOnADeviceThatIsFull) {
  qzofstream full;
  if (!full.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Three bytes only go into the buffer, so the full device is noticed at the flush.
  EXPECT_EQ(full.Write("abc", 3), 3u) << "buffered, not yet written";
  EXPECT_FALSE(full.Flush());
  EXPECT_TRUE(full.Failed());
  EXPECT_TRUE(full.HasError());
  const std::string data = PatternBytes(70000);
  EXPECT_EQ(full.Write(data.data(), data.size()), 0u) << "the write needs a flush, which fails";
  EXPECT_FALSE(full.Flush()) << "the fail flag stays until the stream is reopened";
  full.Close();
  EXPECT_TRUE(full.HasError()) << "the error outlives Close, where the last flush happens";

  const std::string path = TempPath("reopened.txt");
  ASSERT_TRUE(full.Open(path.c_str()));
  // A successful Open clears both the fail flag and the recorded error of the earlier file.
  EXPECT_FALSE(full.Failed());
  EXPECT_FALSE(full.HasError());
  full.Close();
  ::unlink(path.c_str());
}

// Room set aside for bytes that never come is given back at Close: the file keeps the length and
// about the blocks of what was written. Room for what does come changes nothing a reader sees.
TEST(QZFileStream, PreallocatedRoomLeftOverIsGivenBack) {
  const std::string path = TempPath("preallocated.bin");
  const std::string data = PatternBytes(300000);
  // The first promise matches the bytes that follow; the second, 64 MiB, is far more than ever
  // arrives.
  for (const uint64_t promised : {uint64_t{300000}, uint64_t{64} << 20}) {
    SCOPED_TRACE(promised);
    qzofstream out;
    ASSERT_TRUE(out.Open(path.c_str()));
    out.Write("ab", 2);
    out.Preallocate(promised);
    EXPECT_EQ(out.Write(data.data(), data.size()), data.size());
    // The room left over is released here, so the blocks can be measured only afterwards.
    out.Close();
    EXPECT_FALSE(out.HasError());
    EXPECT_EQ(ReadFile(path), "ab" + data);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // Blocks are counted in units of 512 bytes. The data needs about 586 of them and the
    // unreturned 64 MiB would be 131072; the limit of 8192 leaves space for the file system's own
    // rounding.
    EXPECT_LT(static_cast<uint64_t>(status.st_blocks) * 512, uint64_t{4} << 20);
  }
  ::unlink(path.c_str());
  // A device has no room to set aside, and the promise costs it nothing.
  qzofstream full;
  if (full.Open("/dev/full")) {
    full.Preallocate(uint64_t{1} << 20);
    EXPECT_FALSE(full.HasError());
  }
}

TEST(QZFileStream, AReadErrorEndsTheInputAndIsRecorded) {
  const std::string folder = TempPath("folder");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  qzifstream in;
  ASSERT_TRUE(in.Open(folder)) << "a folder opens read-only, but reading it fails";
  // The failed read looks like the end of the input, and only HasError tells the two apart.
  EXPECT_EQ(in.GetChar(), -1);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(in.HasError());
  in.Close();
  ::rmdir(folder.c_str());
}

TEST(QZFileStream, ReadWriteStreamAndPositionedReads) {
  const std::string path = TempPath("scratch.bin");
  const std::string data = PatternBytes(100000);
  qziofstream scratch;
  EXPECT_FALSE(scratch.Failed()) << "room before it is opened";
  EXPECT_EQ(scratch.Write("x", 1), 1u);
  EXPECT_FALSE(scratch.Flush()) << "but nowhere to write";

  // Opening drops the "x" buffered before: the file position checked below is exactly 100000, not
  // 100001.
  ASSERT_TRUE(scratch.Open(path.c_str()));
  scratch.Write(data.data(), data.size());
  // Positioned reads go to the descriptor and would miss bytes still waiting in the stream's
  // buffer.
  ASSERT_TRUE(scratch.Flush());
  char record[16];
  EXPECT_EQ(QZFileReadAt(scratch, record, sizeof record, 70000), 16);
  EXPECT_EQ(std::string(record, 16), data.substr(70000, 16));
  EXPECT_EQ(::lseek(scratch.Descriptor(), 0, SEEK_CUR), 100000) << "the file position is untouched";
  // Ten bytes remain from 99990 to the end at 100000, so the count is short and no error is
  // reported.
  EXPECT_EQ(QZFileReadAt(scratch, record, sizeof record, 99990), 10) << "cut at the end of the file";
  scratch.Close();

  qzifstream in;
  ASSERT_TRUE(in.Open(path));
  EXPECT_EQ(in.GetChar(), 0);
  EXPECT_EQ(QZFileReadAt(in, record, 4, 251), 4);
  // The length is given because the expected bytes begin with a zero, which would otherwise end
  // the literal at once.
  EXPECT_EQ(std::string(record, 4), std::string("\0\1\2\3", 4));
  EXPECT_EQ(in.GetChar(), 1) << "the stream's buffer is untouched";
  in.Close();
  EXPECT_EQ(QZFileReadAt(in, record, 4, 0), -1);
  // Checked right after the failed read, before another system call can change errno.
  EXPECT_EQ(errno, EBADF);
  ::unlink(path.c_str());
}

}  // namespace qzfstream_test
