// The nesting scan read in pieces of any size says what it says read one byte at a time: fed a byte
// per call it never has a block of text to classify at once, so that reading is the reference for
// the block-wise passage over table cells. Texts: the real Maestro files, and seeded
// grammar-shaped entries (quoted cells with escapes, comments, "<>" and braces as values, CRLF and
// tabs), whole, cut short and with bytes changed.
#include <gtest/gtest.h>

#include <algorithm>  // for std::min
#include <cstddef>    // for size_t
#include <ostream>    // for std::ostream
#include <random>     // for std::mt19937
#include <string>     // for std::string, std::to_string
#include <vector>     // for std::vector

#include "maestro/qzmaestroerrors.h"           // for MaestroParseError
#include "maestro/qzmaestronestinglimit.h"     // for QZMaestro::MaestroNestingScan
#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::ReadFile
#include "tests/maestro/qzmaestrotesting.h"    // for QZMaestroTesting::RealPlainMaestroNames
#include "tests/qzrealdata.h"                  // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzmaestronestingscan_test {

namespace nesting_scan_test {

using QZMaestro::MaestroNestingScan;
constexpr size_t kNoSpace = MaestroNestingScan::kNoSpace;

// What the scan says after a piece of text, offsets counted from the text's start.
struct ScanState {
  size_t end = 0;
  size_t line = 0;
  size_t space = kNoSpace;  // just past the last whitespace between tokens so far
  bool stopped = false;
  bool escapes_next = false;
  bool ends_in_escape = false;
  bool escaped = false;  // a backslash escaped a byte in the piece
  bool operator==(const ScanState& o) const {
    return end == o.end && line == o.line && space == o.space && stopped == o.stopped &&
           escapes_next == o.escapes_next && ends_in_escape == o.ends_in_escape &&
           escaped == o.escaped;
  }
};

std::ostream& operator<<(std::ostream& out, const ScanState& s) {
  return out << "{end " << s.end << ", line " << s.line << ", space " << s.space << ", stopped "
             << s.stopped << ", escapes next " << s.escapes_next << ", ends in escape "
             << s.ends_in_escape << ", escaped " << s.escaped << "}";
}

struct Reading {
  std::vector<ScanState> pieces;  // after each piece
  std::vector<size_t> block_ends;  // just past each "}" that closes a top-level block
  std::string error;
};

// The text scanned in pieces of `piece` bytes.
Reading ScanInPieces(const std::string& text, size_t piece) {
  Reading reading;
  MaestroNestingScan scan;
  size_t space = kNoSpace;
  try {
    for (size_t start = 0; start < text.size(); start += piece) {
      const size_t size = std::min(piece, text.size() - start);
      scan.Scan(text.data() + start, size);
      if (scan.SpaceOffset() != kNoSpace) space = start + scan.SpaceOffset();
      reading.pieces.push_back({start + size, scan.Line(), space, scan.Stopped(),
                                scan.EscapesNext(), scan.EndsInEscape(), scan.TakeEscaped()});
    }
  } catch (const QZMaestro::MaestroParseError& error) {
    reading.error = error.what();
  }
  return reading;
}

// The ends of the top-level blocks as ScanToBlockEnd finds them, reading pieces of `piece` bytes.
std::vector<size_t> BlockEnds(const std::string& text, size_t piece) {
  std::vector<size_t> ends;
  MaestroNestingScan scan;
  try {
    for (size_t start = 0; start < text.size(); start += piece) {
      const size_t size = std::min(piece, text.size() - start);
      for (size_t done = 0; done < size;) {
        done += scan.ScanToBlockEnd(text.data() + start + done, size - done);
        if (scan.ClosedBlock()) ends.push_back(start + done);
      }
    }
  } catch (const QZMaestro::MaestroParseError&) {
  }
  return ends;
}

// The byte-by-byte reading seen in pieces of `piece` bytes: the state at each piece's end, the
// escapes of its bytes together.
Reading ExpectedInPieces(const Reading& bytes, size_t size, size_t piece) {
  Reading expected;
  expected.error = bytes.error;
  bool escaped = false;
  for (size_t k = 0; k < bytes.pieces.size(); ++k) {
    escaped |= bytes.pieces[k].escaped;
    const size_t end = bytes.pieces[k].end;
    if (end % piece != 0 && end != size) continue;
    ScanState state = bytes.pieces[k];
    state.escaped = escaped;
    expected.pieces.push_back(state);
    escaped = false;
  }
  // After an error the byte-by-byte reading holds the bytes before the failing one: a piece that
  // holds that byte is never completed.
  return expected;
}

void ExpectSameInPieces(const std::string& text) {
  const Reading bytes = ScanInPieces(text, 1);
  const std::vector<size_t> byte_ends = BlockEnds(text, 1);
  for (size_t piece : {size_t{63}, size_t{64}, size_t{65}, size_t{129}, size_t{1000}, text.size()}) {
    if (piece == 0) continue;
    SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
    const Reading read = ScanInPieces(text, piece);
    const Reading expected = ExpectedInPieces(bytes, text.size(), piece);
    EXPECT_EQ(expected.error, read.error);
    ASSERT_EQ(expected.pieces.size(), read.pieces.size());
    for (size_t k = 0; k < read.pieces.size(); ++k) ASSERT_EQ(expected.pieces[k], read.pieces[k]);
    EXPECT_EQ(byte_ends, BlockEnds(text, piece));
  }
}

// A seeded entry text of the grammar's constructs, with long tables of bare cells between them.
std::string GrammarShapedText(std::mt19937& random) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* const spaces[] = {" ", "  ", "\t", "\n", "\r\n", " \n   "};
  const char* const cells[] = {"1",     "-0.057700", "6",       "<>",      "}",      "{",
                               "\"a b\"", "\"\\\"q\\\"\"", "\"\\\\\"", "x#y",     "\"\"",   "12345678901234567"};
  const auto space = [&]() { return std::string(spaces[pick(6)]); };
  std::string text = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n";
  for (int entry = 0, entries = 1 + pick(4); entry < entries; ++entry) {
    text += "f_m_ct {" + space() + "s_m_title" + space() + "r_m_energy" + space() + ":::" + space();
    text += "\"entry \\\"" + std::to_string(entry) + "\\\"\"" + space() + "-1.5" + space();
    for (int table = 0, tables = 1 + pick(2); table < tables; ++table) {
      const int rows = pick(60);
      const int columns = 1 + pick(8);
      text += "m_atom[" + std::to_string(rows) + "]" + space() + "{" + space();
      // Comments and names longer than the 16 bytes the scan passes at once, some over lines.
      const int comment = pick(3);
      if (comment == 0) text += "# First column is Index #" + space();
      if (comment == 1) text += "# First column\n  is the\r\n Index of \"each\" {row} #" + space();
      for (int c = 0; c < columns; ++c) {
        text += (pick(4) == 0 ? "r_m_a_name_longer_than_thirty_two_bytes_" : "i_m_c") +
                std::to_string(c) + space();
      }
      text += ":::" + space();
      for (int r = 0; r < rows; ++r) {
        text += std::to_string(r + 1);
        for (int c = 0; c < columns; ++c) {
          text += space();
          // Mostly bare numbers, as in real tables, so that many blocks are passed whole.
          text += pick(10) < 8 ? std::string(cells[pick(3)]) : std::string(cells[pick(12)]);
          if (pick(200) == 0) text += space() + "# a comment with \" and { #";
        }
        text += "\n";
      }
      text += ":::" + space() + "}" + space();
    }
    text += "}" + space();
  }
  return text;
}

TEST(MaestroNestingScan, PiecesOfAnySizeReadAsByteByByteOnTheRealFiles) {
  const std::string folder = QZMaestroTesting::RealMaestroDir();
  const std::vector<std::string> names = QZMaestroTesting::RealPlainMaestroNames();
  if (names.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no plain real Maestro files at " << folder);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ExpectSameInPieces(QZStreamTesting::ReadFile(folder + "/" + name));
  }
}

TEST(MaestroNestingScan, PiecesOfAnySizeReadAsByteByByteOnGrammarShapedTexts) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string text = GrammarShapedText(random);
    if (round % 3 == 1) text.resize(random() % (text.size() + 1));
    if (round % 3 == 2) {
      const char changes[] = {'"', '#', '\\', '{', '}', ' ', '\n', ':', 'x', '['};
      for (int k = 0; k < 4 && !text.empty(); ++k) text[random() % text.size()] = changes[random() % 10];
    }
    ExpectSameInPieces(text);
  }
}

// A quote inside a bare cell opens nothing ('a"b' and 'c"' are two cells), and a closing quote may
// have the next cell right after it ('"p"q' is two cells), wherever the 64-byte blocks fall: the
// rows of different lengths put the block edges everywhere in them, and the rows of each kind
// fill whole blocks.
TEST(MaestroNestingScan, QuotesInsideAndRightAfterCellsReadAsByteByByte) {
  std::string text =
      "f_m_ct {\n s_m_title\n :::\n t\n m_atom[90] {\n i_m_a\n s_m_b\n s_m_c\n"
      " s_m_d\n :::\n";
  for (int row = 1; row <= 90; ++row) {
    const std::string padding(static_cast<size_t>(row % 7), 'x');
    text += std::to_string(row) + (row <= 45 ? " 5" + padding + " \"k\" a\"b c\"\n"
                                             : " \"x y" + padding + "\" \"p\"q 7\n");
  }
  text += " :::\n }\n}\nf_m_ct {\n s_m_title\n :::\n after\n}\n";
  ExpectSameInPieces(text);
  EXPECT_EQ(BlockEnds(text, 1).size(), 2u);
}

// Property names are passed a name and its whitespace at a time: names ended by each kind of
// whitespace, by the ":::" right after them and by a '{' (which stops the scan), a '#' inside a
// name and one that opens a comment between names, with names of every length so that the piece
// edges fall everywhere in them.
TEST(MaestroNestingScan, PropertyNamesEndedByAnyByteReadAsByteByByte) {
  const char* const endings[] = {" ", "\t", "\n", "\r\n", "  \n\n    ", ""};
  for (const char* last : {":::", "{"}) {
    SCOPED_TRACE(std::string("names end at ") + last);
    std::string text = "f_m_ct {\n";
    for (int name = 0; name < 40; ++name) {
      text +=
          "s_m_" + std::string(static_cast<size_t>(name % 23), 'n') + (name % 9 == 4 ? "#x" : "");
      text += endings[name % 5];
      if (name % 11 == 7) text += "# a comment with s_m_names #\n";
    }
    text += std::string("s_m_last") + endings[5] + last + "\n";
    for (int value = 0; value < 41; ++value) text += " " + std::to_string(value);
    text += "\n}\nf_m_ct {\n s_m_title\n :::\n after\n}\n";
    ExpectSameInPieces(text);
    EXPECT_EQ(BlockEnds(text, 1).size(), std::string(last) == ":::" ? 2u : 0u);
  }
}

// The nesting limit is met at the same place, with the same line, in pieces and byte by byte.
TEST(MaestroNestingScan, DeepNestingIsRefusedAtTheSameLineInPieces) {
  std::string text = "f_m_ct {\n s_m_title\n :::\n t\n m_atom[40] {\n i_m_a\n :::\n";
  for (int row = 1; row <= 40; ++row) text += std::to_string(row) + " 5\n";
  text += " :::\n }\n";
  for (int level = 0; level < 70; ++level) text += "m_b" + std::to_string(level) + " {\n :::\n";
  ExpectSameInPieces(text);
  EXPECT_NE(ScanInPieces(text, 64).error.find("nested deeper than 64 levels at line 176"),
            std::string::npos);
}

}  // namespace nesting_scan_test

}  // namespace qzmaestronestingscan_test
