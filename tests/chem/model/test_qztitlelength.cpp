// Where a long title is cut: at 4091 bytes, or at most 3 bytes earlier at the start of a UTF-8
// character that the cut would split.
#include "chem/model/qztitlelength.h"

#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <string>   // for std::string

namespace qztitlelength_test {

namespace {

using QZChem::QZKeptTitleLength;
using QZChem::QZMaxTitleBytes;

struct Case {
  const char* what;
  std::string title;
  size_t kept;
};

std::string Xs(size_t count) { return std::string(count, 'x'); }

TEST(QZKeptTitleLength, CutsAtTheLimitOrBeforeASplitCharacter) {
  const Case cases[] = {
      {"short titles stay whole", "short", 5},
      {"exactly the limit", Xs(4091), 4091},
      {"ASCII beyond the limit", Xs(5000), 4091},
      {"a character ending at the limit", Xs(4089) + "\xC3\xA9" + Xs(10), 4091},
      {"two bytes across the cut", Xs(4090) + "\xC3\xA9" + Xs(10), 4090},
      {"three bytes across the cut", Xs(4089) + "\xE2\x82\xAC" + Xs(10), 4089},
      {"four bytes across the cut", Xs(4088) + "\xF0\x9F\x98\x80" + Xs(10), 4088},
      {"four bytes, last one cut", Xs(4090) + "\xF0\x9F\x98\x80" + Xs(10), 4090},
      // Not UTF-8: nothing to keep whole, so nothing more is dropped.
      {"only continuation bytes", std::string(5000, '\x80'), 4091},
      {"a stray continuation byte after ASCII", Xs(4091) + "\x80" + Xs(10), 4091},
      {"a stray continuation byte at the cut", Xs(4090) + "\x80\x80" + Xs(10), 4091},
      {"Latin-1 text", std::string(5000, '\xE9'), 4091},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QZKeptTitleLength(c.title.data(), c.title.size()), c.kept);
  }
  EXPECT_EQ(QZMaxTitleBytes, 4091u);
  EXPECT_EQ(QZKeptTitleLength(nullptr, 0), 0u);
}

}  // namespace

}  // namespace qztitlelength_test
