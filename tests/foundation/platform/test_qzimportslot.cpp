// Redirected library imports: zlib's calls of malloc go to a counting stand-in and back again,
// while a name the library does not import, an address in the program and no address change
// nothing.
#include "foundation/platform/qzimportslot.h"

#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace qzimportslot_test {

using QZPlatform::QZRedirectLibraryImport;

namespace {

std::atomic<int> counted{0};

void* CountingMalloc(size_t bytes) {
  ++counted;
  return std::malloc(bytes);
}

// Compresses a short text, for which zlib allocates its state.
void Compress() {
  const std::string text(1000, 'q');
  Bytef packed[2048];
  uLongf size = sizeof(packed);
  ASSERT_EQ(compress2(packed, &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 6),
            Z_OK);
}

const void* InZlib() { return reinterpret_cast<const void*>(&zlibVersion); }

}  // namespace

TEST(QZRedirectLibraryImport, TheLibrarysCallsGoWhereItsSlotsPoint) {
  ASSERT_TRUE(QZRedirectLibraryImport(InZlib(), "malloc", reinterpret_cast<void*>(&CountingMalloc)));
  Compress();
  const int seen = counted.load();
  EXPECT_GT(seen, 0);
  ASSERT_TRUE(QZRedirectLibraryImport(InZlib(), "malloc", reinterpret_cast<void*>(&::malloc)));
  Compress();
  EXPECT_EQ(counted.load(), seen);
}

TEST(QZRedirectLibraryImport, NothingChangesWithoutALibraryThatImportsTheName) {
  struct Row {
    const char* what;
    const void* inside;
    const char* import;
  };
  const Row rows[] = {
      {"a name zlib does not import", InZlib(), "qz_no_such_function"},
      {"an address in the program", reinterpret_cast<const void*>(&CountingMalloc), "malloc"},
      {"no address", nullptr, "malloc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(QZRedirectLibraryImport(row.inside, row.import,
                                         reinterpret_cast<void*>(&CountingMalloc)));
  }
  const int before = counted.load();
  Compress();
  EXPECT_EQ(counted.load(), before);
}

}  // namespace qzimportslot_test
