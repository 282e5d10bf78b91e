// The compressed-name test, the gzip input stream (including the read errors zlib reports only
// through its error state) and the adapter over a toolkit input stream.
#include <cstdint>    // for uint64_t
#include <istream>    // for std::istream
#include <memory>     // for std::shared_ptr
#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string

#include <gtest/gtest.h>

#include "foundation/qzstream.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrogzip.h"
#include "tests/foundation/qzstreamtesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrogzip_test {

namespace {

using QZMaestro::IsCompressedMaestroName;
using QZMaestro::MaestroParseError;
using QZMaestro::MakeGzipInputStream;
using QZMaestro::MakeStreamAdapter;
using QZMaestroTesting::MaestroFileKind;
using QZMaestroTesting::WriteTempMaestro;

TEST(MaestroGzip, CompressedNamesByTheirSuffixAlone) {
  const struct {
    const char* name;
    bool compressed;
  } cases[] = {
      {"a.mae.gz", true},        {"a.maegz", true},  {".mae.gz", true},   {".maegz", true},
      {"dir.mae/b.maegz", true}, {"a.MAEGZ", false}, {"a.mae.GZ", false}, {"a.gz", false},
      {"a.mae", false},          {"maegz", false},   {"", false},         {"a.maegz ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsCompressedMaestroName(c.name), c.compressed);
  }
}

// Reads through the std::istream interface, as maeparser does, in blocks that do not divide the
// stream's own buffer size.
std::string ReadAll(std::istream& stream) {
  std::string text;
  char block[1000];
  while (stream.read(block, sizeof block) || stream.gcount() > 0) {
    text.append(block, static_cast<size_t>(stream.gcount()));
  }
  return text;
}

// Over 4096 bytes, so reads cross the buffer's edge, with no repeating period that would hide a
// block read twice.
std::string SampleText() {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += std::to_string(i * 7919 % 10007) + "\n";
  return text;
}

TEST(MaestroGzip, GzipInputGivesBackWhatWasCompressed) {
  const std::string path = WriteTempMaestro("sample.maegz", SampleText(), MaestroFileKind::kGzip);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(ReadAll(*MakeGzipInputStream(path)), SampleText());
}

// gzread passes data without the gzip signature through unchanged.
TEST(MaestroGzip, PlainTextUnderACompressedNameReadsUnchanged) {
  const std::string path = WriteTempMaestro("plain.mae.gz", SampleText());
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(ReadAll(*MakeGzipInputStream(path)), SampleText());
}

TEST(MaestroGzip, EmptyFileIsAnEmptyInput) {
  const std::string path = WriteTempMaestro("empty.maegz", "");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(ReadAll(*MakeGzipInputStream(path)), "");
}

// A second, empty gzip member after the first is a normal end (some real files have one).
TEST(MaestroGzip, EmptySecondMemberIsANormalEnd) {
  const std::string first = WriteTempMaestro("member1.maegz", SampleText(), MaestroFileKind::kGzip);
  const std::string second = WriteTempMaestro("member2.maegz", "", MaestroFileKind::kGzip);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const std::string path = QZMaestroTesting::TempMaestroPath("members.maegz");
  QZStreamTesting::WriteFile(path,
                             QZStreamTesting::ReadFile(first) + QZStreamTesting::ReadFile(second));
  EXPECT_EQ(ReadAll(*MakeGzipInputStream(path)), SampleText());
}

TEST(MaestroGzip, MissingFileFailsAtOnce) {
  const std::string path = QZMaestroTesting::TempMaestroPath("missing.maegz");
  try {
    MakeGzipInputStream(path);
    FAIL() << "opened a missing file";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to open gzip file for reading: " + path);
  }
}

// A cut-off or corrupted gzip file must not pass for a shorter complete one.
TEST(MaestroGzip, DamagedGzipRaisesInsteadOfEnding) {
  const std::string good = WriteTempMaestro("good.maegz", SampleText(), MaestroFileKind::kGzip);
  ASSERT_FALSE(good.empty());
  const std::string bytes = QZStreamTesting::ReadFile(good);
  ASSERT_GT(bytes.size(), 100u);
  std::string corrupted = bytes;
  for (size_t i = 30; i < 40; ++i) corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5a);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut in the compressed data", bytes.substr(0, bytes.size() / 2)},
      {"cut before the trailer", bytes.substr(0, bytes.size() - 4)},
      {"corrupted compressed data", corrupted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = QZMaestroTesting::TempMaestroPath("damaged.maegz");
    QZStreamTesting::WriteFile(path, c.bytes);
    const std::shared_ptr<std::istream> stream = MakeGzipInputStream(path);
    try {
      ReadAll(*stream);
      FAIL() << "read to a quiet end";
    } catch (const MaestroParseError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("Failed to read gzip file '" + path + "': ", 0), 0u)
          << error.what();
    }
  }
}

TEST(MaestroGzip, AdapterGivesBackTheToolkitStream) {
  // Chunks of 7 bytes make the toolkit stream refill inside one adapter block.
  QZStreamTesting::ChunkedInput input(SampleText(), 7);
  EXPECT_EQ(ReadAll(*MakeStreamAdapter(&input)), SampleText());
}

TEST(MaestroGzip, AdapterOverAnEndedStreamIsAtItsEnd) {
  QZStreamTesting::ChunkedInput input("", 7);
  const std::shared_ptr<std::istream> adapter = MakeStreamAdapter(&input);
  EXPECT_EQ(adapter->get(), std::char_traits<char>::eof());
  EXPECT_TRUE(adapter->eof());
  EXPECT_EQ(ReadAll(*MakeStreamAdapter(nullptr)), "");
}

// A toolkit stream that stops with a device error after its first chunk.
class FailingInput : public QZStreamTesting::ChunkedInput {
 public:
  FailingInput() : ChunkedInput("first", 5) {}

 protected:
  bool Fill() override {
    if (filled_) {
      ioError_ = true;
      endOrFail_ = true;
      return false;
    }
    filled_ = true;
    return ChunkedInput::Fill();
  }

 private:
  bool filled_ = false;
};

TEST(MaestroGzip, AdapterRaisesOnADeviceError) {
  FailingInput input;
  const std::shared_ptr<std::istream> adapter = MakeStreamAdapter(&input);
  EXPECT_THROW(ReadAll(*adapter), MaestroParseError);
}

}  // namespace

}  // namespace qzmaestrogzip_test
