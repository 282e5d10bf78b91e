// Cutting the atom-site loops out of a CIF text before parsing: gemmi's parser is the oracle. A
// text that is cut must parse, with those categories erased, to the document the whole text
// gives (items, values and line numbers); a text the scan cannot follow is left to the parser.
#include "chem/formats/cif/qzcifcutloops.h"

#include <gtest/gtest.h>

#include <cstddef>    // for std::ptrdiff_t
#include <exception>  // for std::exception
#include <sstream>    // for std::ostringstream
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <fast_float/fast_float.h>  // gemmi's number parsing needs it first
#include <gemmi/to_cif.hpp>         // for gemmi::cif::write_cif_to_stream

#include "chem/formats/cif/qzcifparse.h"  // for QZChem::QZParseCIFText

namespace qzcifcutloops_test {

const std::vector<std::string> kSites = {"_atom_site.", "_atom_site_anisotrop."};

// The first block as written, after the categories are erased, with each item's line number.
std::string Described(const std::string& text) {
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  document.blocks.resize(1, gemmi::cif::Block(""));
  gemmi::cif::Block& block = document.blocks.front();
  for (const std::string& category : kSites) block.find_mmcif_category(category).erase();
  std::ostringstream out;
  gemmi::cif::write_cif_block_to_stream(out, block, gemmi::cif::Style::Pdbx);
  for (const gemmi::cif::Item& item : block.items) {
    if (item.type != gemmi::cif::ItemType::Erased) out << " line " << item.line_number;
  }
  return out.str();
}

// Described, or the parser's message for a text that does not parse (a cut leaves what follows
// the first block as it stands).
std::string DescribedOrFailure(const std::string& text) {
  try {
    return Described(text);
  } catch (const std::exception& error) {
    return std::string("fails: ") + error.what();
  }
}

struct CutCase {
  const char* what;
  std::string text;
  bool cut;
};

const std::string kSitesLoop =
    "loop_\n_atom_site.id\n_atom_site.label_atom_id\n_atom_site.Cartn_x\n"
    "1 N 1.0\n2 \"C A\" 2.0\n3 'O'' 3.0\n";

class CutCategoryLoops : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutCategoryLoops, ParsesAsTheWholeTextWithTheCategoriesErased) {
  const CutCase& row = GetParam();
  std::string cut = "untouched";
  ASSERT_EQ(QZChem::QZCutCategoryLoops(row.text, kSites, cut), row.cut);
  if (!row.cut) {
    EXPECT_EQ(cut, "untouched");
    return;
  }
  EXPECT_LT(cut.size(), row.text.size());
  EXPECT_EQ(Described(cut), Described(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutCategoryLoops,
    ::testing::Values(
        CutCase{"sites and anisotropic factors between other items",
                "data_x\n_entry.id x\n" + kSitesLoop +
                    "loop_\n_atom_site_anisotrop.id\n_atom_site_anisotrop.U11\n1 0.1\n2 0.2\n"
                    "_cell.length_a 10\n",
                true},
        // Reserved words inside a quote, a text field and a comment start no loop.
        CutCase{"reserved words in values and comments",
                "data_x\n_a.b 'loop_ _atom_site.id'\n_a.c\n;loop_\n_atom_site.id 1\n;\n"
                "# loop_ _atom_site.id\n" +
                    kSitesLoop + "_a.d \"x\"#comment\n",
                true},
        CutCase{"tags and reserved words in capitals",
                "DATA_X\nLOOP_\n_ATOM_SITE.ID\n1\n2\n_a.b c\n", true},
        CutCase{"a text field among the sites",
                "data_x\nloop_\n_atom_site.id\n_atom_site.note\n1\n;two\nlines\n;\n2 .\n_a.b c\n",
                true},
        // Rows of plain words are counted a line at a time: whatever else begins on a line of
        // values (a quote, a comment, a tag, a reserved word, a text field) ends that way for it.
        CutCase{"rows with quotes inside words, comments, a tag and a loop after values",
                "data_x\nloop_\n_atom_site.id\n_atom_site.label_atom_id\n1 N\n2 O5'\n"
                "3 \"C A\"\n4 A#B\n# a comment\n5 ;x\n6 'O'\r\n7 C\t\n\n8 D _a.b c\n"
                "loop_\n_d.e\n1 2 loop_\n_f.g\nh\n",
                true},
        CutCase{"a text field opening a line after plain rows",
                "data_x\nloop_\n_atom_site.id\n_atom_site.note\n1 a\n2\n;one\n;\n3 b\n_a.b c\n",
                true},
        CutCase{"words that begin as reserved words",
                "data_x\nloop_\n_atom_site.id\n_atom_site.n\n1 dat\n2 loops\n3 Save\n4 data\n"
                "5 stop\n6 globals\n",
                true},
        CutCase{"the block's end after plain rows",
                "data_x\n" + kSitesLoop + "4 N 4.0\ndata_y\n_a.b c\n", true},
        CutCase{"the last row without a line break", "data_x\n" + kSitesLoop + "4 N 4.0", true},
        CutCase{"a reserved word the parser refuses among plain rows",
                "data_x\n" + kSitesLoop + "4 N 4.0\n5 N stop_\n", false},
        CutCase{"a frame reference among plain rows", "data_x\n" + kSitesLoop + "4 N $a\n", false},
        CutCase{"a byte outside printable ASCII among plain rows",
                "data_x\n" + kSitesLoop + "4 N 4\xc3\xa9\n_a.b c\n", false},
        CutCase{"plain rows that do not fill the last row",
                "data_x\n" + kSitesLoop + "4 N 4.0\n5 N\n_a.b c\n", false},
        CutCase{"a second loop of a category",
                "data_x\n" + kSitesLoop + "_a.b c\nloop_\n_atom_site.type_symbol\nC\n", false},
        CutCase{"a loop in a save frame stays",
                "data_x\nsave_f\n" + kSitesLoop + "save_\n" + kSitesLoop, true},
        CutCase{"only the first block", "data_x\n_a.b c\ndata_y\n" + kSitesLoop, false},
        CutCase{"an empty loop before the end", "data_x\n_a.b c\nloop_\n_atom_site.id\n", true},
        CutCase{"no sites", "data_x\n_a.b c\nloop_\n_d.e\n1\n", false},
        CutCase{"sites as pairs", "data_x\n_atom_site.id 1\n_atom_site.Cartn_x 1.0\n", false},
        // gemmi refuses these, or the whole text: the caller's parse meets the error.
        CutCase{"a tag the sites repeat", "data_x\n_ATOM_SITE.id 0\n" + kSitesLoop, false},
        CutCase{"a foreign tag in the sites", "data_x\nloop_\n_atom_site.id\n_b.c\n1 2\n", false},
        CutCase{"values that do not fill the rows",
                "data_x\nloop_\n_atom_site.id\n_atom_site.x\n1 2 3\n", false},
        CutCase{"an unterminated quote", "data_x\n" + kSitesLoop + "_a.b 'open\n", false},
        CutCase{"an unterminated text field", "data_x\n" + kSitesLoop + "_a.b\n;open\n", false},
        CutCase{"a value with no tag", "data_x\n" + kSitesLoop + "_a.b c d\n", false},
        CutCase{"a byte outside printable ASCII", "data_x\n" + kSitesLoop + "_a.b c\xc3\xa9\n",
                false},
        CutCase{"no block heading", kSitesLoop, false}),
    [](const ::testing::TestParamInfo<CutCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) {
        name += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ? *c : '_';
      }
      return name;
    });

// Lines of plain rows (and of quoted words) are taken sixteen bytes at a time when no value spans
// are asked for, and a byte at a time (or by the scanner) when they are: both ways must agree on
// what they cut and refuse, whatever the place in a long row of a word that ends the plain rows
// or only looks as if it did (each word is put after every count of words of the row, so that it
// falls across each place of a block).
TEST(CutCategoryLoops, RowsTakenWithAndWithoutSpansAgree) {
  const std::vector<std::string> row = {"1", "C", "CA", "ALA", "A", "1", "10.123", "-5.456",
                                        "7.890", "1.00", "20.00", "?", "1", "A", "1"};
  const std::vector<std::string> words = {
      "'q'",  "\"q\"", "_a.b",    "#c",     "$f",   "data_y", "LOOP_", "stop_", "global_",
      "Save_x", "dat", "loops",  "SG",   "GLY",  "s",     "O5'",    "A#B",  "x\ty",  "x\ry",
      "\xc3\xa9", "\x7f", "x\x01", "''",  "'",   "'a''", "'a'#'", "'a'b", "'a\"", "\"a b\"",
      "'a'#", "\"C1'\""};
  for (const std::string& odd : words) {
    for (size_t place = 0; place <= row.size(); ++place) {
      std::vector<std::string> values = row;
      values.insert(values.begin() + static_cast<std::ptrdiff_t>(place), odd);
      std::string text = "data_x\nloop_\n";
      for (size_t i = 0; i < values.size(); ++i) text += "_atom_site.c" + std::to_string(i) + "\n";
      std::string line;
      for (const std::string& value : values) line += (line.empty() ? "" : " ") + value;
      text += "1 a b c d e f g h i j k l m n o\n" + line + "  \n" + line + "\n_a.b c\n";
      SCOPED_TRACE(text);
      std::string fast, spanned;
      std::vector<QZChem::QZCIFCutLoop> loops;
      const bool cutFast = QZChem::QZCutCategoryLoops(text, kSites, fast);
      ASSERT_EQ(cutFast, QZChem::QZCutCategoryLoops(text, kSites, spanned, &loops));
      EXPECT_EQ(fast, spanned);
      if (cutFast) {
        EXPECT_EQ(DescribedOrFailure(fast), DescribedOrFailure(text));
      }
    }
  }
}

}  // namespace qzcifcutloops_test
