// CCP4 maps through real files: whole-cell maps of odd counts, large enough that the writer hands
// their rows to the file in several writes, read in either byte order and written again; a file cut
// short; and a full disk named in the message.
#include <unistd.h>  // for unlink

#include <algorithm>  // for std::copy
#include <cstdint>    // for int32_t, uint32_t
#include <fstream>    // for std::ifstream, std::ofstream
#include <iterator>   // for std::istreambuf_iterator
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"  // for QZPlatform::qzifstream, QZPlatform::qzofstream
#include "grid/qzccp4map.h"        // for QZSystem::QZCCP4Map, QZSystem::QZReadCCP4Grid, ...
#include "grid/qzgridbyteorder.h"  // for QZSystem::QZSwapByteOrder
#include "grid/qzgridfile.h"       // for QZSystem::QZWriteGridFile, QZSystem::QZGridFileType
#include "tests/grid/qzgridfiletesting.h"  // for QZGridFileTesting::Recorded, ...
#include "tests/qztempfiles.h"

namespace qzccp4files_test {

using namespace QZSystem;
using QZGridFileTesting::Recorded;
using QZGridFileTesting::Writing;

namespace {

std::string TempPath(const std::string& name) { return QZTesting::TempFilePath("qzccp4", name); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

float ValueAt(uint32_t c, uint32_t r, uint32_t s) { return 1000.0f * c + 10.0f * r + s; }

// A map of nc x nr x ns points at grid index 0 that spans its orthogonal cell along every axis,
// holding ValueAt(c, r, s); its bytes in the machine's order.
std::string WholeCellMapBytes(int32_t nc, int32_t nr, int32_t ns) {
  QZCCP4Map map;
  map.nc = map.nx = nc;
  map.nr = map.ny = nr;
  map.ns = map.nz = ns;
  const float cell[6] = {0.5f * nc, 0.5f * nr, 0.5f * ns, 90, 90, 90};
  std::copy(cell, cell + 6, map.cell);
  map.ispg = 1;
  map.amin = -1;
  map.amax = 1e9f;
  map.arms = 1;
  for (int32_t s = 0; s < ns; ++s) {
    for (int32_t r = 0; r < nr; ++r) {
      for (int32_t c = 0; c < nc; ++c) map.values.push_back(ValueAt(c, r, s));
    }
  }
  auto out = Writing();
  EXPECT_TRUE(map.Write(*out));
  return out->Str();
}

// The same map with every number word byte-reversed, as a machine of the other order writes it.
std::string Reversed(std::string bytes) {
  QZSwapByteOrder(&bytes[0], 52, 4);
  QZSwapByteOrder(&bytes[4 * 54], 2, 4);
  QZSwapByteOrder(&bytes[1024], (bytes.size() - 1024) / 4, 4);
  return bytes;
}

bool ReadMapFile(const std::string& path, QZFizzGrid& grid) {
  QZPlatform::qzifstream in;
  return in.Open(path) && QZReadCCP4Grid(in, grid);
}

// Removes the files a test made, whatever its outcome.
struct Files {
  std::vector<std::string> paths;
  ~Files() {
    for (const std::string& path : paths) ::unlink(path.c_str());
  }
  std::string Add(const std::string& name) {
    paths.push_back(TempPath(name));
    return paths.back();
  }
};

}  // namespace

TEST(QZCCP4Files, WholeCellMapsReadInEitherOrderAreWrittenBackToTheByte) {
  struct Row {
    int32_t counts[3];
    const char* what;
  };
  const Row rows[] = {
      {{131, 67, 71}, "rows of 131 values, more than one write takes"},
      {{65537, 3, 5}, "long rows, each larger than the stream's buffer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string native = WholeCellMapBytes(row.counts[0], row.counts[1], row.counts[2]);
    Files files;
    const std::string written = files.Add("written.map");
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "byte-reversed" : "in the machine's order");
      const std::string path = files.Add(reversed ? "reversed.map" : "native.map");
      WriteFile(path, reversed ? Reversed(native) : native);
      QZFizzGrid grid;
      ASSERT_TRUE(ReadMapFile(path, grid));
      const uint32_t x = grid.GetXDim(), y = grid.GetYDim(), z = grid.GetZDim();
      ASSERT_EQ(x, uint32_t(row.counts[0]) + 1);
      ASSERT_EQ(y, uint32_t(row.counts[1]) + 1);
      ASSERT_EQ(z, uint32_t(row.counts[2]) + 1);
      const float* values = grid.GetFloatValues();
      for (uint32_t k = 0; k < z; ++k) {
        for (uint32_t j = 0; j < y; ++j) {
          for (uint32_t i = 0; i < x; ++i) {
            ASSERT_EQ(values[i + x * (j + y * k)], ValueAt(i % (x - 1), j % (y - 1), k % (z - 1)))
                << "point " << i << " " << j << " " << k;
          }
        }
      }
      {
        QZPlatform::qzofstream out;
        ASSERT_TRUE(out.Open(written));
        ASSERT_TRUE(QZWriteCCP4Grid(out, grid));
      }
      const std::string again = ReadFile(written);
      ASSERT_EQ(again.size(), native.size());
      EXPECT_TRUE(again == native) << "the file written is the map read, in the machine's order";
    }
  }
}

TEST(QZCCP4Files, AFileCutWithinItsValuesFails) {
  const std::string bytes = WholeCellMapBytes(131, 67, 71);
  Files files;
  const std::string path = files.Add("cut.map");
  for (const size_t length : {bytes.size() - 1, bytes.size() / 2, size_t{1024 + 4}}) {
    SCOPED_TRACE(length);
    WriteFile(path, bytes.substr(0, length));
    QZFizzGrid grid;
    EXPECT_FALSE(ReadMapFile(path, grid));
    EXPECT_EQ(grid.GetSize(), 1u) << "no grid half filled";
  }
}

// The writer fails within its values, where the file refuses a write of rows.
TEST(QZCCP4Files, AWholeCellMapTheDiskRefusesNamesTheFile) {
  Files files;
  const std::string path = files.Add("full.map");
  WriteFile(path, WholeCellMapBytes(131, 67, 71));
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMapFile(path, grid));
  QZPlatform::qzofstream out;
  if (!out.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Recorded recorded;
  EXPECT_FALSE(QZWriteGridFile(out, grid, QZGridFileType::CCP4));
  EXPECT_EQ(recorded.Texts(),
            std::vector<std::string>(
                {"Unable to write the CCP4 Map to \"/dev/full\": No space left on device."}));
  EXPECT_TRUE(recorded.OnlyWarnings());
}

}  // namespace qzccp4files_test
