// The golden feature lists of the screen creators (tests/data/screens/<creator>.tsv, extracted from
// the screen tables' reference text by tests/tools/screen_golden_lists.py): one row per registered name, in
// registration order.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENGOLDEN_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENGOLDEN_H

#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <cstdlib>  // for std::strtol
#include <fstream>  // for std::ifstream
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

namespace QZScreenGolden {

struct Row {
  uint32_t index;      // registration index
  std::string name;
  int32_t slot;        // -1: no feature slot
  std::string smarts;  // empty: the name has no pattern
  int32_t threshold;   // 0: a single-bit pattern or a plain slot name
  int32_t bit;         // -1: the document gives no permutation entry for the index
};

inline int32_t FieldNumber(const std::string& field) {
  return field == "-" ? -1 : static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
}

// creator: "molecule", "mdl" or "smarts". Fails the calling test when the file is missing or a
// row does not have its six fields.
inline std::vector<Row> Rows(const std::string& creator) {
  const std::string path = std::string(QZ_TEST_DATA_DIR) + "/screens/" + creator + ".tsv";
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot open " << path;
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() != 6) {
      ADD_FAILURE() << path << ": a row without six fields: " << line;
      continue;
    }
    const int32_t threshold = FieldNumber(fields[4]);
    rows.push_back({static_cast<uint32_t>(FieldNumber(fields[0])), fields[1], FieldNumber(fields[2]),
                    fields[3] == "-" ? std::string() : fields[3], threshold < 0 ? 0 : threshold,
                    FieldNumber(fields[5])});
  }
  return rows;
}

}  // namespace QZScreenGolden

#endif
