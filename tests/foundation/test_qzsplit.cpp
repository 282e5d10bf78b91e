// Splitting and joining: plain pieces both ways, quote-aware fields, CSV quoting checked against
// Python's csv module and by round trips, and the white-space split with its limit.
#include "foundation/qzsplit.h"

#include <list>     // for std::list
#include <random>   // for std::mt19937
#include <sstream>  // for std::ostringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "tests/foundation/qzpythonoracle.h"  // for RunPython

namespace qzsplit_test {

using namespace QZSystem;

using Texts = std::vector<std::string>;

namespace {

// Short names for the two treatments of neighbouring delimiters, as the tables below name one in
// many rows.
constexpr QZDelimiterRuns kKeep = QZDelimiterRuns::KeepEmpty;
constexpr QZDelimiterRuns kCollapse = QZDelimiterRuns::Collapse;

// Bytes as C++ escapes where they are not plain, so a failing row can be read; also the form
// Python's ast.literal_eval reads back.
std::string Escaped(const std::string& text) {
  // Each escaped byte takes exactly two hex digits, high half first: 0xFF becomes \xff and a
  // double quote \x22. Python reads just two digits after \x, so a letter that follows is not
  // taken into the escape.
  static const char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : text) {
    // A plain char may be signed. Without the cast 0xFF could be -1, and the shifted value would
    // index kHex below its start.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\' && c != '"') {
      escaped.push_back(c);
    } else {
      escaped += "\\x";
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 15]);
    }
  }
  return escaped;
}

}  // namespace

TEST(QZSplit, PiecesBothWays) {
  struct Row {
    std::string text;
    std::string delimiters;
    Texts kept;
    Texts collapsed;
  };
  // Kept pieces number one more than the delimiter bytes: "a,,b," has three commas and gives four
  // pieces, and an empty text gives one empty piece. The delimiters are a set of single bytes, not
  // one string, so "; " cuts "a; b" twice and leaves an empty piece between. An empty set leaves
  // the text whole.
  const Row rows[] = {
      {"a,,b,", ",", {"a", "", "b", ""}, {"a", "b"}},
      {"", ",", {""}, {}},
      {",,", ",", {"", "", ""}, {}},
      {",a", ",", {"", "a"}, {"a"}},
      {"a;b c", "; ", {"a", "b", "c"}, {"a", "b", "c"}},
      {"a; b", "; ", {"a", "", "b"}, {"a", "b"}},
      {"abc", "", {"abc"}, {"abc"}},
      {"a\xFF"
       "b",
       "\xFF",
       {"a", "b"},
       {"a", "b"}},
      {std::string("a\0b", 3), std::string("\0", 1), {"a", "b"}, {"a", "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Escaped(row.text));
    // The stale entry must vanish, which shows that a call replaces the contents of its output and
    // does not append. The later calls start from the pieces of the call before.
    Texts pieces = {"stale"};
    EXPECT_TRUE(QZSplit(pieces, row.text, row.delimiters, kKeep));
    EXPECT_EQ(pieces, row.kept);
    EXPECT_TRUE(QZSplit(pieces, row.text, row.delimiters, kCollapse));
    EXPECT_EQ(pieces, row.collapsed);
    std::list<std::string> list = {"stale"};
    EXPECT_TRUE(QZSplitToList(list, row.text, row.delimiters, kKeep));
    EXPECT_EQ(Texts(list.begin(), list.end()), row.kept);
    EXPECT_TRUE(QZSplitToList(list, row.text, row.delimiters, kCollapse));
    EXPECT_EQ(Texts(list.begin(), list.end()), row.collapsed);
  }
}

TEST(QZSplitQuoted, QuotedFieldsKeepTheirDelimitersAndQuotes) {
  struct Row {
    std::string text;
    QZDelimiterRuns runs;
    Texts fields;
    const char* why;
  };
  // All rows are split at commas and semicolons, with both quote characters in force. A quote
  // opens a quoted field only as the field's first byte, and the quotes stay in the result. In the
  // third row the doubled quote after a keeps the field open, so the comma before b does not split
  // it.
  const Row rows[] = {
      {"a,\"b,c\",d", kKeep, {"a", "\"b,c\"", "d"}, "a quoted delimiter"},
      {"'x;y';z", kKeep, {"'x;y'", "z"}, "either quote character"},
      {"\"a\"\",b\",c", kKeep, {"\"a\"\",b\"", "c"}, "a doubled quote does not close"},
      {"\"ab\"cd,e", kKeep, {"\"ab\"cd", "e"}, "the field runs on to the delimiter"},
      {"\"a,b", kKeep, {"\"a,b"}, "no closing quote: to the end"},
      {"a,\"", kKeep, {"a", "\""}, "a quote as the last byte is plain"},
      {"a\"b,c", kKeep, {"a\"b", "c"}, "a quote inside a field is plain"},
      {",a,,b,", kKeep, {"", "a", "", "b", ""}, "empty fields"},
      {",,", kKeep, {"", "", ""}, "delimiters only: one field more than delimiters"},
      {",", kKeep, {"", ""}, "one delimiter: two empty fields"},
      {",,a,,\"b,\",,", kCollapse, {"a", "\"b,\""}, "collapsed"},
      {",,", kCollapse, {}, "collapsed delimiters only"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Texts fields = {"stale"};
    EXPECT_TRUE(QZSplitQuoted(fields, row.text, ",;", "\"'", row.runs));
    EXPECT_EQ(fields, row.fields);
  }
  // Unlike QZSplit, which gives one empty piece for an empty text, this gives no field even when
  // empty ones are kept. It also succeeds without delimiters there, while a text that is not empty
  // needs at least one.
  Texts fields = {"stale"};
  EXPECT_TRUE(QZSplitQuoted(fields, "", "", "\"", kKeep));
  EXPECT_TRUE(fields.empty());
  EXPECT_FALSE(QZSplitQuoted(fields, "a", "", "\"", kKeep)) << "no delimiters";
  EXPECT_TRUE(fields.empty());
}

TEST(QZSplitFields, CsvFields) {
  struct Row {
    std::string line;
    Texts fields;
  };
  // Here enclosing quotes are removed and doubled ones inside become single, so "a""b" in quotes
  // reads as a"b. A field whose closing quote is followed by more text, as in the sixth row, comes
  // back unchanged, quotes included.
  const Row rows[] = {
      {"a,\"b,c\",d", {"a", "b,c", "d"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"\"", {""}},
      {"\"\"\"\"", {"\""}},
      {"x,\"\",y", {"x", "", "y"}},
      {"\"a\"x,b", {"\"a\"x", "b"}},
      {",", {"", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    Texts fields;
    EXPECT_TRUE(QZSplitFields(fields, row.line, ',', '"'));
    EXPECT_EQ(fields, row.fields);
  }
}

TEST(QZCollapseQuotes, OnlyEnclosedFieldsOfMoreThanThreeBytes) {
  // The enclosing quotes stay and only the pairs between them shrink. In the next check four inner
  // quotes become two, so each pair is taken once and the result is not collapsed again.
  EXPECT_EQ(QZCollapseQuotes("\"a\"\"b\"", "\""), "\"a\"b\"");
  EXPECT_EQ(QZCollapseQuotes("'a''''b'", "'\""), "'a''b'");
  EXPECT_EQ(QZCollapseQuotes("\"\"\"", "\""), "\"\"\"") << "three bytes";
  EXPECT_EQ(QZCollapseQuotes("a\"\"b", "\""), "a\"\"b") << "not enclosed";
  EXPECT_EQ(QZCollapseQuotes("\"a\"\"b'", "\"'"), "\"a\"\"b'") << "different ends";
  EXPECT_EQ(QZCollapseQuotes("", "\""), "");
}

TEST(QZQuoteField, QuotesWhenTheFieldNeedsIt) {
  EXPECT_EQ(QZQuoteField("a,b", ',', '"'), "\"a,b\"");
  EXPECT_EQ(QZQuoteField("ab", ',', '"'), "ab");
  EXPECT_EQ(QZQuoteField("", ',', '"'), "");
  // A leading quote is enough to need quoting. The three quotes at the front are the enclosing one
  // and the field's own, doubled.
  EXPECT_EQ(QZQuoteField("\"a", ',', '"'), "\"\"\"a\"");
  EXPECT_EQ(QZQuoteField("a\"b", ',', '"'), "a\"b") << "an inner quote alone needs none";
  EXPECT_EQ(QZQuoteField("a\",b", ',', '"'), "\"a\"\",b\"");
}

TEST(QZJoin, SeparatorsBetweenAndAfter) {
  EXPECT_EQ(QZJoin({"a", "b", "c"}, ", ", QZSeparatorAfterLast::No), "a, b, c");
  EXPECT_EQ(QZJoin({"a", "b"}, ";", QZSeparatorAfterLast::Yes), "a;b;");
  // Empty fields still count: two of them have one separator between. An empty list gives no
  // separator at all, even with one asked for after the last field.
  EXPECT_EQ(QZJoin({"", ""}, ",", QZSeparatorAfterLast::No), ",");
  EXPECT_EQ(QZJoin({}, ",", QZSeparatorAfterLast::Yes), "");
  const std::list<std::string> fields = {"a", "b,c", "\"d"};
  EXPECT_EQ(QZJoinQuoted(fields.begin(), fields.end(), ',', '"'), "a,\"b,c\",\"\"\"d\"");
  const Texts none;
  EXPECT_EQ(QZJoinQuoted(none.begin(), none.end(), ',', '"'), "");
}

// Random rows of fields made of the bytes that matter to quoting: what QZJoinQuoted writes
// QZSplitFields reads back, and Python's csv module reads the same fields from it; the lines
// Python's csv writer makes (which quotes more fields) QZSplitFields reads too. A row of one empty
// field is left out: its line is empty, which holds no field.
TEST(QZSplitFields, RoundTripsAndAgreesWithPythonsCsv) {
  // The fixed seed gives the same rows in every run, so a failure can be repeated.
  std::mt19937 random(5);
  const std::string alphabet = "a,\" ";
  std::vector<Texts> rows;
  for (int i = 0; i < 2000; ++i) {
    Texts row(1 + random() % 5);
    for (std::string& field : row) {
      // Lengths run from 0 to 5, so empty fields turn up among the others.
      const size_t length = random() % 6;
      for (size_t j = 0; j < length; ++j) field.push_back(alphabet[random() % alphabet.size()]);
    }
    if (row.size() == 1 && row[0].empty()) continue;
    rows.push_back(row);
  }
  std::ostringstream input;
  for (const Texts& row : rows) {
    // This round trip needs no Python, so it stands before the skip, which leaves the test at
    // once.
    const std::string line = QZJoinQuoted(row.begin(), row.end(), ',', '"');
    Texts fields;
    EXPECT_TRUE(QZSplitFields(fields, line, ',', '"'));
    EXPECT_EQ(fields, row) << Escaped(line);
    // Escaped turns the quotes of the line into \x22, so the literal cannot end early and each row
    // takes exactly one line of the script's input.
    input << '"' << Escaped(line) << "\"\n";
  }
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no Python";
  // For each of our lines: the fields Python reads from it, then the line Python writes for them.
  const std::string script = R"(import ast, csv, io, sys
for line in sys.stdin:
    ours = ast.literal_eval(line)
    fields = next(csv.reader([ours]))
    out = io.StringIO()
    csv.writer(out, lineterminator="").writerow(fields)
    print(repr(fields))
    print(out.getvalue().encode("unicode_escape").decode())
)";
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(script, input.str(), lines));
  // The script prints two lines for each row: the fields it read at 2 * i and the line it wrote at
  // 2 * i + 1. The loop below indexes on that basis, so a wrong count has to end the test here.
  ASSERT_EQ(lines.size(), 2 * rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Builds the list as Python's repr prints it: the fields a and an empty one give ['a', ''].
    std::string expected = "[";
    for (size_t j = 0; j < rows[i].size(); ++j) {
      std::string quoted = rows[i][j];
      // Python's repr uses single quotes unless the text holds one; the alphabet has none.
      expected += (j ? ", '" : "'") + quoted + "'";
    }
    expected += "]";
    EXPECT_EQ(lines[2 * i], expected) << "Python reads our line";
    Texts fields;
    // The script's unicode_escape leaves the four characters of the alphabet as they are, so the
    // line can be split without undoing it.
    EXPECT_TRUE(QZSplitFields(fields, lines[2 * i + 1], ',', '"'));
    EXPECT_EQ(fields, rows[i]) << "we read Python's line " << lines[2 * i + 1];
  }
}

TEST(QZSplitWhitespace, FieldsEmptyFieldsAndTheLimit) {
  struct Row {
    std::string text;
    QZDelimiterRuns runs;
    size_t limit;
    Texts fields;
    size_t consumed;
  };
  // A limit of 0 means no limit. When the limit is reached, the consumed length also covers the
  // white space after the last field, so the rest of the text starts at its next word: "key  value
  // rest of it" with limit 2 gives 3 + 2 + 5 + 1 = 11.
  const Row rows[] = {
      {" a\tb\r\nc ", kCollapse, 0, {"a", "b", "c"}, 8},
      {"", kCollapse, 0, {}, 0},
      {" \t ", kCollapse, 0, {}, 3},
      {"a b", kKeep, 0, {"a", "b"}, 3},
      {" a", kKeep, 0, {"", "a"}, 2},
      {"  a  b ", kKeep, 0, {"", "", "a", "", "b", ""}, 7},
      {"a   b", kKeep, 0, {"a", "", "b"}, 5},
      {"", kKeep, 0, {""}, 0},
      {"key  value rest of it", kCollapse, 2, {"key", "value"}, 11},
      {"key value", kCollapse, 2, {"key", "value"}, 9},
      {"key value  ", kCollapse, 2, {"key", "value"}, 11},
      {"a b c", kCollapse, 1, {"a"}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Escaped(row.text) + " limit " + std::to_string(row.limit));
    Texts fields = {"stale"};
    // No row expects 12345, so a call that left consumed unset would fail, also where the answer
    // is 0.
    size_t consumed = 12345;
    EXPECT_TRUE(QZSplitWhitespace(fields, row.text, row.runs, row.limit, &consumed));
    EXPECT_EQ(fields, row.fields);
    EXPECT_EQ(consumed, row.consumed);
    // The consumed length is optional: a null pointer is accepted and the fields are the same.
    EXPECT_TRUE(QZSplitWhitespace(fields, row.text, row.runs, row.limit, nullptr));
    EXPECT_EQ(fields, row.fields) << "without the consumed length";
  }
}

}  // namespace qzsplit_test
