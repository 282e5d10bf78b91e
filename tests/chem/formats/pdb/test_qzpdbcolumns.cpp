// QZPDBLine read from a stream: the columns past a line's text read as blanks whatever the lines
// before it held (the line blanks only what the stream wrote), and a TAB is reported where the
// stored text holds one.
#include "chem/formats/pdb/qzpdbcolumns.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "foundation/qzsstream.h"  // for QZPlatform::qzisstream

namespace qzpdbcolumns_test {

namespace {

// Each row one line of the input, after lines of other lengths: full, longer than 80 columns,
// empty, short, with a TAB inside or in the cut-off rest, with a control byte the stream drops,
// with CR LF and without an LF at the end.
const std::vector<std::string> kLines = {
    std::string(80, 'a'),
    "TER",
    std::string(120, 'b'),
    "",
    "ATOM      1  N\tALA A   1",
    std::string(79, 'c'),
    std::string(85, 'd') + "\tx",
    "\tlead",
    "x",
    "HETATM\x01\x02   7  O" + std::string(70, 'g'),
    std::string(40, 'e') + "\r",
    std::string(80, 'f'),
    "END",
};

TEST(PDBColumns, ColumnsPastEachLineReadAsBlanks) {
  std::string input;
  for (const std::string& line : kLines) input += line + "\n";
  input += "last";
  QZPlatform::qzisstream in;
  ASSERT_TRUE(in.OpenString(input));
  QZChem::QZPDBLine line;
  std::vector<std::string> expected = kLines;
  expected.emplace_back("last");
  for (const std::string& row : expected) {
    SCOPED_TRACE("line \"" + row + "\"");
    ASSERT_TRUE(line.ReadLine(in));
    // The stream ends the line at its CR LF and drops the control bytes but the TAB.
    std::string text;
    for (const char c : row.substr(0, row.find('\r'))) {
      if (c == '\t' || static_cast<unsigned char>(c) >= 32) text += c;
    }
    text = text.substr(0, QZChem::QZPDBLineColumns);
    EXPECT_EQ(line.Text(), text);
    EXPECT_EQ(line.HasTab(), text.find('\t') != std::string::npos);
    // The same as a line made from the text alone, which blanks all its columns afresh.
    const QZChem::QZPDBLine fresh(text);
    EXPECT_EQ(line.Columns(1, QZChem::QZPDBLineColumns),
              fresh.Columns(1, QZChem::QZPDBLineColumns));
    EXPECT_EQ(line.HasTab(), fresh.HasTab());
  }
  EXPECT_FALSE(line.ReadLine(in));
  EXPECT_EQ(line.Length(), 0u);
  EXPECT_EQ(line.Columns(1, QZChem::QZPDBLineColumns), std::string(80, ' '));
}

}  // namespace

}  // namespace qzpdbcolumns_test
