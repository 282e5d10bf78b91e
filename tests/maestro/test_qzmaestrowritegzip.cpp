// Gzip output: byte order across the buffer and direct writes, complete files without an explicit
// flush, open failures, and refused writes that surface.
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "maestro/qzmaestrogzip.h"
#include "maestro/qzmaestrogzipoutput.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrowritegzip_test {

namespace {

// The whole decompressed content, or "<unreadable>" when zlib finds the file damaged.
std::string Gunzip(const std::string& path) {
  // Unlike a plain read, this tells a damaged file from an empty one.
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return "<unreadable>";
  std::string text;
  char chunk[4096];
  int n = 0;
  while ((n = gzread(file, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
  int error = Z_OK;
  // gzread can return 0 at the end of a file that was cut short, and gzerror still tells of it. It
  // must be asked before gzclose, which frees the handle.
  gzerror(file, &error);
  gzclose(file);
  return n < 0 || error != Z_OK ? "<unreadable>" : text;
}

// The letters repeat every 23 bytes, so lost, doubled or shifted bytes change the text. Starting
// at 'a' or 'A' gives two ranges that share no letter.
std::string Pattern(size_t size, char first) {
  std::string text(size, ' ');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(first + i % 23);
  return text;
}

TEST(MaestroGzipOutputTest, BufferedAndDirectWritesKeepTheirOrder) {
  // The sizes step around 8192: 8191 bytes and the 'x' make exactly 8192, and the 2 more go past
  // it. The rows with 10000 put one large write behind none or a few waiting bytes, where a wrong
  // order would show.
  const struct {
    size_t small, large;
  } rows[] = {{0, 10000}, {100, 10000}, {8191, 2}, {8192, 1}, {3, 5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.small);
    const std::string path = QZMaestroTesting::TempMaestroPath("gzip_order.maegz");
    const std::string small = Pattern(row.small, 'a');
    const std::string large = Pattern(row.large, 'A');
    {
      auto out = QZMaestro::MakeGzipOutputStream(path);
      out->write(small.data(), static_cast<std::streamsize>(small.size()));
      *out << 'x';
      out->write(large.data(), static_cast<std::streamsize>(large.size()));
      EXPECT_TRUE(out->good());
    }  // no flush: releasing the last owner completes the file
    EXPECT_EQ(Gunzip(path), small + "x" + large);
    std::remove(path.c_str());
  }
}

TEST(MaestroGzipOutputTest, CloseReportsSuccessAndRefusesLaterWrites) {
  const std::string path = QZMaestroTesting::TempMaestroPath("gzip_close.maegz");
  QZMaestro::GzipOutputStream out(path);
  out << "entry";
  EXPECT_TRUE(out.Close());
  out << "late";
  // The late bytes may only sit in the buffer, so the flush forces the refusal to show in the
  // stream state.
  out.flush();
  EXPECT_TRUE(out.fail());
  // The late text must not reach the file that Close has completed.
  EXPECT_EQ(Gunzip(path), "entry");
}

TEST(MaestroGzipOutputTest, UnopenableFileThrows) {
  try {
    QZMaestro::MakeGzipOutputStream("/nonexistent-dir/x.maegz");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Failed to open gzip file for writing: /nonexistent-dir/x.maegz");
  }
}

TEST(MaestroGzipOutputTest, RefusedBytesFailTheStream) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  QZMaestro::GzipOutputStream out("/dev/full");
  // A megabyte of a repeating pattern compresses to very little, so the device may not see a byte
  // until Close. The checks therefore come after Close.
  const std::string text = Pattern(1 << 20, 'a');
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  const bool closed = out.Close();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(out.fail());
}

}  // namespace

}  // namespace qzmaestrowritegzip_test
