// The README's table of formats says what the format table does: every extension it lists opens
// the format it names for reading and writing as the row says, and every format is in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chem/io/qzformat.h"

namespace qzreadmeformats_test {

namespace {

using namespace QZChem;

struct TableRow {
  std::string line;
  std::vector<std::string> extensions;
  bool readable;
  bool writable;
};

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream text(line.substr(1));
  std::string cell;
  while (std::getline(text, cell, '|')) cells.push_back(cell);
  return cells;
}

bool YesNo(const std::string& cell) {
  EXPECT_TRUE(cell == " yes " || cell == " no ") << "'" << cell << "'";
  return cell == " yes ";
}

// The rows of the table under "## Formats", after its header and separator lines.
std::vector<TableRow> ReadmeFormatRows() {
  std::ifstream readme(std::string(QZ_TEST_DATA_DIR) + "/../../README.md");
  EXPECT_TRUE(readme) << "README.md not found";
  std::vector<TableRow> rows;
  std::string line;
  bool inSection = false;
  int tableLine = 0;
  const std::regex extension("`\\.([a-z0-9]+)`");
  while (std::getline(readme, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Formats";
    if (!inSection || line.rfind("|", 0) != 0) continue;
    if (++tableLine <= 2) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 4) {
      ADD_FAILURE() << "short row: " << line;
      continue;
    }
    TableRow row{line, {}, YesNo(cells[2]), YesNo(cells[3])};
    for (std::sregex_iterator it(cells[1].begin(), cells[1].end(), extension), end; it != end; ++it)
      row.extensions.push_back((*it)[1]);
    rows.push_back(row);
  }
  return rows;
}

TEST(ReadmeFormats, EveryExtensionOpensItsFormatAsTheRowSays) {
  const std::vector<TableRow> rows = ReadmeFormatRows();
  ASSERT_GE(rows.size(), 20u);
  std::set<uint32_t> listed;
  for (const TableRow& row : rows) {
    ASSERT_FALSE(row.extensions.empty()) << row.line;
    for (const std::string& extension : row.extensions) {
      const uint32_t format = QZGetFormatFromExtension(extension.c_str());
      ASSERT_NE(format, QZFormat::UNDEFINED) << extension;
      EXPECT_EQ(QZIsReadableFormat(format), row.readable) << extension;
      EXPECT_EQ(QZIsWritableFormat(format), row.writable) << extension;
      listed.insert(format);
    }
  }
  // mmCIF has no extension of its own: ".cif" reads and writes it.
  listed.insert(QZFormat::MMCIF);
  for (uint32_t format = QZFormat::UNDEFINED + 1; format < QZFormat::MAXFORMAT; ++format)
    EXPECT_TRUE(listed.count(format)) << QZGetFormatName(format) << " is not in the README";
}

}  // namespace

}  // namespace qzreadmeformats_test
