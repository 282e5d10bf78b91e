// Whole-file replacement: an existing file keeps its content until the new one is closed, and
// keeps it for good when the output is abandoned or a write fails; new files, links and devices.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzreplacingfstream.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzreplacingfstream_test {

using namespace QZPlatform;
using QZStreamTesting::ReadFile;
using QZStreamTesting::ReplacementTemporaries;
using QZStreamTesting::TempPath;
using QZStreamTesting::WriteFile;

namespace {

mode_t PermissionBits(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

TEST(QZReplacingFileStream, ExistingFileIsReplacedOnlyAtClose) {
  const std::string path = TempPath("replaced.txt");
  WriteFile(path, "old content\n");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  qzreplacingofstream out;
  ASSERT_TRUE(out.Open(path.c_str()));
  out << "new content\n";
  ASSERT_TRUE(out.Flush());
  EXPECT_EQ(ReadFile(path), "old content\n");
  EXPECT_EQ(ReplacementTemporaries(path).size(), 1u);
  EXPECT_EQ(out.Path(), path);
  out.Close();
  EXPECT_FALSE(out.HasError());
  EXPECT_EQ(ReadFile(path), "new content\n");
  EXPECT_EQ(PermissionBits(path), 0600u) << "the old file's permissions carry over";
  EXPECT_TRUE(ReplacementTemporaries(path).empty());
  ::unlink(path.c_str());
}

TEST(QZReplacingFileStream, AbandonedOutputLeavesTheOldFile) {
  const std::string path = TempPath("abandoned.txt");
  WriteFile(path, "old content\n");
  qzreplacingofstream out;
  ASSERT_TRUE(out.Open(path.c_str()));
  out << std::string(200000, 'x');
  out.Abandon();
  EXPECT_EQ(ReadFile(path), "old content\n");
  EXPECT_TRUE(ReplacementTemporaries(path).empty());
  ::unlink(path.c_str());
}

// Under a file-size limit the write fails with EFBIG: the temporary file goes and the old file
// stays. The limit needs a child process, so that it holds for nothing else.
TEST(QZReplacingFileStream, FailedWriteLeavesTheOldFile) {
  const std::string path = TempPath("limited.txt");
  WriteFile(path, "old content\n");
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
    qzreplacingofstream out;
    if (!out.Open(path.c_str())) ::_exit(1);
    out << std::string(200000, 'x');
    out.Close();
    ::_exit(out.HasError() && out.WriteErrorNumber() == EFBIG ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(path), "old content\n");
  EXPECT_TRUE(ReplacementTemporaries(path).empty());
  ::unlink(path.c_str());
}

// A new file and a device are written in place; a link keeps being a link to the replaced file.
TEST(QZReplacingFileStream, NewFilesDevicesAndLinks) {
  const std::string fresh = TempPath("fresh.txt");
  ::unlink(fresh.c_str());
  {
    qzreplacingofstream out;
    ASSERT_TRUE(out.Open(fresh.c_str()));
    out << "first\n";
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(ReadFile(fresh), "first\n") << "a new file is written where it is named";
  }
  const std::string link = TempPath("link.txt");
  ::unlink(link.c_str());
  ASSERT_EQ(::symlink(fresh.c_str(), link.c_str()), 0);
  {
    qzreplacingofstream out;
    ASSERT_TRUE(out.Open(link.c_str()));
    out << "second\n";
  }
  struct stat info;
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(fresh), "second\n");
  EXPECT_TRUE(ReplacementTemporaries(fresh).empty());
  qzreplacingofstream full;
  ASSERT_TRUE(full.Open("/dev/full"));
  full << "x";
  EXPECT_FALSE(full.Flush());
  EXPECT_EQ(full.WriteErrorNumber(), ENOSPC);
  ::unlink(link.c_str());
  ::unlink(fresh.c_str());
}

}  // namespace qzreplacingfstream_test
