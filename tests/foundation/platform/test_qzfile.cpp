// The POSIX file layer: UTF-8 checked paths, positioned reads and deletion.
#include "foundation/platform/qzfile.h"
#include "foundation/platform/qzsystem.h"
#include "tests/qztempfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace qzfile_test {

using namespace QZPlatform;

namespace {

// Runs the file functions against real files in a temporary place and checks the results with
// plain POSIX calls such as stat, lseek and access. Paths are tested for valid UTF-8 before use,
// and failures come back as null, -1 or false. The later tests cover number parsing, thread ids
// and local time.
std::string TempPath(const char* name) { return QZTesting::TempFilePath("qzfile", name); }

}  // namespace

TEST(QZFile, Utf8ToWideConvertsAndRejectsMalformedText) {
  // The caller owns the returned array. U+1F600 lies above U+FFFF, so it becomes the surrogate
  // pair D83D DE00.
  std::unique_ptr<char16_t[]> wide(QZUTF8ToWide("a\xC3\xA9\xF0\x9F\x98\x80"));  // a, e-acute, emoji
  ASSERT_TRUE(wide);
  EXPECT_EQ(std::u16string(wide.get()), (std::u16string{u'a', 0x00E9, 0xD83D, 0xDE00}));

  struct Row { const char* text; const char* why; };
  // C0 AF would decode to 2F, a slash spelled in two bytes; ED A0 80 is U+D800 and F4 90 80 80 is
  // U+110000.
  for (const Row& row : {Row{"\xC3", "cut-off sequence"}, Row{"\xC0\xAF", "overlong slash"},
                         Row{"\xED\xA0\x80", "surrogate"}, Row{"\xF4\x90\x80\x80", "above U+10FFFF"},
                         Row{"\xFF", "invalid lead byte"}}) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QZUTF8ToWide(row.text), nullptr);
    EXPECT_FALSE(QZIsValidUTF8(row.text));
  }
  EXPECT_EQ(QZUTF8ToWide(nullptr), nullptr);
}

TEST(QZFile, OpenReadAtAndRemove) {
  const std::string path = TempPath("\xC3\xA9t\xC3\xA9.txt");
  int fd = QZOpenFileUTF8(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(QZWriteAll(fd, "0123456789", 10), 10u);
  ::close(fd);

  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The umask can only be read by setting it, so the lambda puts the old one back at once. With
  // 022 the expected mode is 0644, with 077 it is 0600.
  EXPECT_EQ(st.st_mode & 0777, 0644 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());

  fd = QZOpenFileUTF8(path.c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  char buf[8] = {};
  // The count comes before the offset: four bytes from offset 3.
  EXPECT_EQ(QZReadAt(fd, buf, 4, 3), 4);
  EXPECT_EQ(std::string(buf, 4), "3456");
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << "a positioned read leaves the file position alone";
  EXPECT_EQ(QZReadAt(fd, buf, 8, 8), 2) << "a read past the end returns what is there";
  ::close(fd);

  EXPECT_EQ(QZReadAt(-1, buf, 1, 0), -1);
  EXPECT_EQ(errno, EBADF);

  EXPECT_TRUE(QZRemoveFile(path));
  EXPECT_FALSE(QZRemoveFile(path));
}

TEST(QZFile, InvalidUtf8PathFailsWithoutTouchingTheFileSystem) {
  const std::string path = TempPath("bad\xFF.txt");
  EXPECT_EQ(QZOpenFileUTF8(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), -1);
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
  EXPECT_FALSE(QZRemoveFile(path));
}

TEST(QZSystem, ParseLong32ChecksTheRange) {
  struct Row { const char* text; int32_t value; };
  // Leading blanks and trailing text are tolerated. A value out of range gives 0 instead of the
  // nearest limit, so 0 alone does not tell a failure from a real zero.
  for (const Row& row : {Row{"42", 42}, Row{"  -17xyz", -17}, Row{"abc", 0}, Row{"99999999999", 0},
                         Row{"2147483647", 2147483647}, Row{"2147483648", 0},
                         Row{"-2147483648", -2147483647 - 1}, Row{"-2147483649", 0}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QZParseLong32(row.text), row.value);
  }
  // The last row is out of range, so a leftover ERANGE would show here.
  EXPECT_EQ(errno, 0) << "the range error does not leak to the next conversion";
}

TEST(QZSystem, ThreadIdsDifferBetweenThreadsAndLocalTimeWorks) {
  const uint32_t mine = QZCurrentThreadId();
  EXPECT_EQ(mine, QZCurrentThreadId());
  uint32_t other = 0;
  // The join makes the write to other visible before it is compared.
  std::thread([&] { other = QZCurrentThreadId(); }).join();
  EXPECT_NE(other, mine);

  struct tm broken {};
  ASSERT_TRUE(QZLocalTime(86400 * 365, broken));
  // 365 days after the epoch is 1 January 1971 in UTC, but still 1970 in zones west of it, hence
  // 70 and not 71.
  EXPECT_GE(broken.tm_year, 70);
}

}  // namespace qzfile_test
