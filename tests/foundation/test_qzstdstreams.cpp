// The standard streams: their descriptors, use from static initialisers, standard input that cannot
// be closed, and the flush at process exit (checked in child processes, so the test process keeps
// its own qzout and qzerr).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/qzstdstreams.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzstdstreams_test {

using namespace QZPlatform;
using QZStreamTesting::CaptureStandardError;
using QZStreamTesting::TempPath;
using QZStreamTesting::WriteFile;

namespace {

// Written to qznull by this file's static initialiser, which may run before any test code.
const int64_t kBytesCountedDuringStaticInit = [] {
  const int64_t before = qznull.Tell();
  qznull << "early";
  return qznull.Tell() - before;
}();

struct ChildResult {
  std::string output;  // what the child wrote to descriptor 1
  int status = -1;     // its exit status, or -1 when it did not exit normally
};

// Runs body in a child process whose descriptor 1 is a pipe; the child ends with body's result.
ChildResult RunInChild(const std::function<int()>& body) {
  // Pending output would otherwise be written twice, once by each process.
  std::fflush(nullptr);
  qzout.Flush();
  qzerr.Flush();
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[1], 1);
    ::close(ends[0]);
    ::close(ends[1]);
    std::exit(body());  // exit runs the static destructors, as a normal process end does
  }
  ::close(ends[1]);
  ChildResult result;
  char block[256];
  ssize_t count;
  while ((count = ::read(ends[0], block, sizeof block)) > 0) result.output.append(block, count);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace

TEST(QZStandardStreams, DescriptorsAndStaticInitialisation) {
  EXPECT_EQ(qzin.Descriptor(), 0);
  EXPECT_EQ(qzout.Descriptor(), 1);
  EXPECT_EQ(qzerr.Descriptor(), 2);
  EXPECT_FALSE(qzout.Failed());
  EXPECT_FALSE(qzerr.Failed());
  EXPECT_EQ(kBytesCountedDuringStaticInit, 5);
}

TEST(QZStandardStreams, NullCountsWhatItDiscards) {
  const int64_t before = qznull.Tell();
  qznull << "12345" << 678;
  EXPECT_TRUE(qznull.Flush());
  EXPECT_EQ(qznull.Tell() - before, 8);
}

TEST(QZStandardStreams, ErrorReachesDescriptorTwo) {
  EXPECT_EQ(CaptureStandardError([] { qzerr << "to stderr " << 42 << qzendl; }), "to stderr 42\n");
}

TEST(QZStandardStreams, StandardInputCannotBeClosedOrReopened) {
  const ChildResult result = RunInChild([] {
    const std::string path = TempPath("stdin.txt");
    const std::string other = TempPath("other.txt");
    WriteFile(path, "from stdin\n");
    WriteFile(other, "from other\n");
    const int input = ::open(path.c_str(), O_RDONLY);
    ::dup2(input, 0);
    ::close(input);
    const bool opened = qzin.Open(other);
    qzin.Close();
    std::string line;
    const bool read = qzin.GetLine(line);
    ::unlink(path.c_str());
    ::unlink(other.c_str());
    qzout << line << qzendl;
    return !opened && read ? 0 : 1;
  });
  EXPECT_EQ(result.status, 0) << "Open refused, GetLine still reading descriptor 0";
  EXPECT_EQ(result.output, "from stdin\n");
}

TEST(QZStandardStreams, ExitFlushesOutput) {
  const ChildResult result = RunInChild([] {
    qzout << "unflushed " << 1.5;
    return 0;
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "unflushed 1.500000");
}

TEST(QZStandardStreams, ClosingOutputWritesPendingBytesAndKeepsDescriptorOne) {
  const ChildResult result = RunInChild([] {
    qzout << "pending";
    qzout.Close();
    const bool stillOpen = ::fcntl(1, F_GETFD) != -1;
    return stillOpen && ::write(1, "|raw", 4) == 4 ? 0 : 1;
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "pending|raw");
}

}  // namespace qzstdstreams_test
