// The threaded Maestro reader's pieces: the text cut at entry ends, wherever a piece's end falls in
// an entry and however the source's reads fall, and errors in the first, middle or last entry of a
// piece; every thread count reads what one thread reads (the oracle), plain and gzip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroentrysplitter.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestropiecereader.h"
#include "maestro/qzmaestroreader.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestroreaderpieces_test {

namespace {

using QZMaestro::MaestroEntrySplitter;
using QZMaestro::MaestroTextPiece;
using QZMaestroReaderTesting::ConfigWithThreads;
using QZMaestroTesting::MaestroFileKind;

// A text source that gives at most `most` bytes per read, so that the reads end anywhere.
class ShortReadBuf : public std::stringbuf {
 public:
  ShortReadBuf(const std::string& text, std::streamsize most) : std::stringbuf(text), most_(most) {}

 protected:
  std::streamsize xsgetn(char* out, std::streamsize wanted) override {
    return std::stringbuf::xsgetn(out, std::min(wanted, most_));
  }

 private:
  std::streamsize most_;
};

class ShortReadStream : public std::istream {
 public:
  ShortReadStream(const std::string& text, std::streamsize most)
      : std::istream(nullptr), buffer_(text, most) {
    rdbuf(&buffer_);
  }

 private:
  ShortReadBuf buffer_;
};

// Entries whose braces, quotes and comments a count of braces misreads, between good ones.
std::vector<std::string> TrickyEntries() {
  return {QZMaestroReaderTesting::GoodEntryText(0),
          "f_m_ct {\n  s_m_title\n  s_m_note\n  :::\n  \"} { \\\" }\"\n  }\n}\n",
          "f_m_ct { # } } # s_m_title ::: \"comment\" }",
          "f_m_ct {\n  s_m_title\n  :::\n  tables\n  m_depend[2] {\n    s_m_a\n    :::\n"
          "    1 \"}}\"\n    2 {\n    :::\n  }\n}\n\n",
          QZMaestroReaderTesting::GoodEntryText(4)};
}

// The offsets just past each top-level block of the file text of `entries`.
std::vector<size_t> BlockEnds(const std::vector<std::string>& entries) {
  std::vector<size_t> ends = {QZMaestroReaderTesting::MaestroHeader().find('}') + 1};
  size_t offset = QZMaestroReaderTesting::MaestroHeader().size();
  for (const std::string& entry : entries) {
    ends.push_back(offset + entry.rfind('}') + 1);
    offset += entry.size();
  }
  return ends;
}

// Where pieces of at least `target` bytes end: at the first block end that far from the last cut,
// and at the end of the text.
std::vector<size_t> ExpectedCuts(const std::vector<size_t>& ends, size_t size, size_t target) {
  std::vector<size_t> cuts;
  size_t start = 0;
  for (size_t end : ends) {
    if (end - start >= target) cuts.push_back(start = end);
  }
  if (start < size) cuts.push_back(size);
  return cuts;
}

// The pieces' ends in the text and their text, which must add up to the text.
std::vector<size_t> CutText(const std::string& text, size_t target, std::streamsize read_bytes) {
  MaestroEntrySplitter splitter(std::make_shared<ShortReadStream>(text, read_bytes));
  MaestroTextPiece piece;
  std::string joined;
  std::vector<size_t> cuts;
  for (;;) {
    const MaestroEntrySplitter::Outcome outcome = splitter.Next(target, piece);
    if (outcome != MaestroEntrySplitter::Outcome::kPiece) {
      EXPECT_EQ(MaestroEntrySplitter::Outcome::kEnd, outcome);
      break;
    }
    joined += piece.text.view();
    cuts.push_back(joined.size());
  }
  EXPECT_EQ(text, joined);
  return cuts;
}

// Every piece length from one byte to the whole text, with reads of one byte, a few bytes and a
// full buffer: each piece ends at the first entry end past its length (so the length limit falls
// on every byte of every entry), and the pieces add up to the text.
TEST(MaestroReaderPieces, SplitterCutsAtTheFirstEntryEndPastEveryLength) {
  const std::vector<std::string> entries = TrickyEntries();
  const std::string text = QZMaestroReaderTesting::MaestroFileText(entries);
  const std::vector<size_t> ends = BlockEnds(entries);
  for (std::streamsize read_bytes : {1, 7, 16384}) {
    for (size_t target = 1; target <= text.size() + 1; ++target) {
      SCOPED_TRACE("reads of " + std::to_string(read_bytes) + ", pieces of " +
                   std::to_string(target));
      ASSERT_EQ(ExpectedCuts(ends, text.size(), target), CutText(text, target, read_bytes));
    }
  }
}

// Each piece of one entry parses to that entry alone; the longest block is the entry's.
TEST(MaestroReaderPieces, PieceOfOneEntryParsesToThatEntry) {
  const std::vector<std::string> entries = TrickyEntries();
  const std::string text = QZMaestroReaderTesting::MaestroFileText(entries);
  MaestroEntrySplitter splitter(std::make_shared<std::istringstream>(text));
  MaestroTextPiece piece;
  ASSERT_EQ(MaestroEntrySplitter::Outcome::kPiece, splitter.Next(1, piece));  // the version block
  EXPECT_EQ(nullptr, QZMaestro::MaestroPieceReader(piece).Next());
  const char* titles[] = {"entry 0", "} { \" }", "comment", "tables", "entry 4"};
  for (const char* title : titles) {
    SCOPED_TRACE(title);
    ASSERT_EQ(MaestroEntrySplitter::Outcome::kPiece, splitter.Next(1, piece));
    EXPECT_EQ(piece.text.view().rfind('}') + 1, piece.longest_block);
    // Only the quoted title with the escaped quote holds an escape.
    EXPECT_EQ(std::string(title).find('"') != std::string::npos, piece.escapes);
    QZMaestro::MaestroPieceReader blocks(piece);
    const auto block = blocks.Next();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(title, block->getStringProperty("s_m_title"));
    EXPECT_EQ(nullptr, blocks.Next());
  }
  ASSERT_EQ(MaestroEntrySplitter::Outcome::kPiece, splitter.Next(1, piece));
  EXPECT_EQ("\n\n", piece.text.view());  // the white space after the last entry
  EXPECT_EQ(MaestroEntrySplitter::Outcome::kEnd, splitter.Next(1, piece));
}

// A text that ends on a block's "}" leaves no byte after the cut: each piece, a fresh one or one
// handed out before, takes its block, and nothing is copied back (the sanitizer builds check the
// copy of no bytes).
TEST(MaestroReaderPieces, TextEndingOnABlockEndLeavesNothingAfterTheCut) {
  const std::string good = QZMaestroReaderTesting::GoodEntryText(1);
  const std::string text =
      QZMaestroReaderTesting::MaestroHeader() + good.substr(0, good.rfind('}') + 1);
  for (size_t target : {size_t{1}, text.size()}) {
    SCOPED_TRACE(target);
    MaestroEntrySplitter splitter(std::make_shared<std::istringstream>(text));
    std::string joined;
    for (;;) {
      MaestroTextPiece piece;
      if (splitter.Next(target, piece) != MaestroEntrySplitter::Outcome::kPiece) break;
      joined += piece.text.view();
    }
    EXPECT_EQ(text, joined);
  }
}

// A text that leaves maeparser's grammar has no block end after that place: the blocks before it
// are handed out, then the text is uncuttable, also on every later call, and the rest of it is not
// read.
TEST(MaestroReaderPieces, TextOutsideTheGrammarIsUncuttable) {
  const std::string good = QZMaestroReaderTesting::GoodEntryText(1);
  const std::string text = QZMaestroReaderTesting::MaestroFileText({good, "f_m_ct [ 1 }\n", good});
  MaestroEntrySplitter splitter(std::make_shared<std::istringstream>(text));
  MaestroTextPiece piece;
  ASSERT_EQ(MaestroEntrySplitter::Outcome::kPiece, splitter.Next(text.size(), piece));
  EXPECT_EQ(QZMaestroReaderTesting::MaestroHeader() + good.substr(0, good.rfind('}') + 1),
            piece.text.view());
  EXPECT_EQ(MaestroEntrySplitter::Outcome::kUncuttable, splitter.Next(text.size(), piece));
  EXPECT_EQ(MaestroEntrySplitter::Outcome::kUncuttable, splitter.Next(1, piece));
}

// The buffer of small entries, up to an eighth of a large one, never more than the text.
TEST(MaestroReaderPieces, ParseBufferFollowsTheLongestBlock) {
  const struct {
    size_t text;
    size_t longest;
    size_t buffer;
  } rows[] = {{0, 0, 1},          {900, 900, 900},          {65536, 4000, 4096},
              {65536, 32000, 4096}, {140000, 131000, 16376}, {8000000, 8000000, 1000001}};
  for (const auto& row : rows) {
    MaestroTextPiece piece;
    piece.text = QZMaestro::MaestroTextBytes(std::string(row.text, ' '));
    piece.longest_block = row.longest;
    EXPECT_EQ(row.buffer, QZMaestro::MaestroPieceBufferBytes(piece)) << row.text;
  }
}

// What a reader of `threads` gave for each call, and the molecules it read.
struct ReadsOfOneReader {
  std::vector<std::string> outcomes;
  std::vector<QZChem::QZGraphMol> molecules;
};

ReadsOfOneReader ReadRun(const std::string& path, unsigned threads) {
  ReadsOfOneReader run;
  QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(threads));
  QZChem::QZGraphMol mol;
  while (run.outcomes.size() < 1000) {
    run.outcomes.push_back(QZMaestroReaderTesting::ReadOutcome(reader, mol));
    if (run.outcomes.back().rfind("mol ", 0) == 0) run.molecules.emplace_back(mol);
    // Once false, always false.
    if (run.outcomes.back() == "false") {
      run.outcomes.push_back(QZMaestroReaderTesting::ReadOutcome(reader, mol));
      break;
    }
  }
  return run;
}

// The text read from a plain file on one thread (`one`), and from a plain and a gzip file on 2, 4
// and 8 threads, which must read the same.
void ReadOnEveryThreadCount(const std::string& name, const std::string& text, ReadsOfOneReader& one) {
  const std::string plain = QZMaestroTesting::WriteTempMaestro(name + ".mae", text);
  ASSERT_FALSE(plain.empty());
  one = ReadRun(plain, 1);
  for (MaestroFileKind kind : {MaestroFileKind::kPlain, MaestroFileKind::kGzip}) {
    const std::string path =
        kind == MaestroFileKind::kPlain
            ? plain
            : QZMaestroTesting::WriteTempMaestro(name + ".maegz", text, kind);
    ASSERT_FALSE(path.empty());
    for (unsigned threads : {2u, 4u, 8u}) {
      SCOPED_TRACE(path + " on " + std::to_string(threads) + " threads");
      const ReadsOfOneReader many = ReadRun(path, threads);
      // The file's name is in the parse errors' texts.
      std::vector<std::string> expected = one.outcomes;
      for (std::string& outcome : expected) {
        const size_t at = outcome.find(" (file '");
        if (at != std::string::npos) outcome = outcome.substr(0, at) + " (file '" + path + "')";
      }
      ASSERT_EQ(expected, many.outcomes);
      ASSERT_EQ(one.molecules.size(), many.molecules.size());
      for (size_t i = 0; i < one.molecules.size(); ++i) {
        QZMolTesting::ExpectSameMolecule(one.molecules[i], many.molecules[i]);
      }
    }
  }
}

// Enough entries for that many pieces.
std::vector<std::string> GoodEntries(size_t pieces) {
  const size_t count =
      pieces * QZMaestro::kMaestroPieceBytes / QZMaestroReaderTesting::GoodEntryText(0).size() + 1;
  std::vector<std::string> entries;
  for (size_t number = 0; number < count; ++number) {
    entries.push_back(QZMaestroReaderTesting::GoodEntryText(static_cast<int>(number)));
  }
  return entries;
}

// The first piece's end falls on bytes spread over a whole entry: a title of growing length in
// the first entry moves the entries behind it past the piece length.
TEST(MaestroReaderPieces, PieceEndsAnywhereInAnEntryReadTheSame) {
  std::vector<std::string> entries = GoodEntries(2);
  const std::string first = entries[0];
  const size_t entryBytes = entries[1].size();
  const size_t title = first.find("\"entry 0\"") + 1;
  ASSERT_NE(0u, title);
  constexpr size_t kShifts = 16;
  for (size_t shift = 0; shift < kShifts; ++shift) {
    const std::string padding(shift * entryBytes / kShifts, 'x');
    SCOPED_TRACE("title longer by " + std::to_string(padding.size()));
    entries[0] = first;
    entries[0].insert(title, padding);
    ReadsOfOneReader one;
    ReadOnEveryThreadCount("pieces_shift", QZMaestroReaderTesting::MaestroFileText(entries), one);
    ASSERT_EQ(entries.size() + 2, one.outcomes.size());
    EXPECT_EQ("mol " + padding + "entry 0", one.outcomes[0]);
    for (size_t i = 1; i < entries.size(); ++i) {
      QZMaestroReaderTesting::ExpectGeneratedMolecule(
          QZMaestroReaderTesting::MakeGeneratedEntry(static_cast<int>(i)), one.molecules[i]);
    }
  }
}

// Titles of escaped quotes, so that maeparser's reads of a piece end on escaping backslashes
// (which the guard moves on) however the pieces fall.
TEST(MaestroReaderPieces, EscapesInAPieceReadTheSame) {
  std::vector<std::string> entries = GoodEntries(2);
  for (size_t i = 3; i < entries.size(); i += 17) {
    const size_t title = entries[i].find("\"entry ");
    std::string escaped;
    for (size_t quote = 0; quote < 9000 + i; ++quote) escaped += "\\\"";
    entries[i].insert(title + 1, escaped);
  }
  ReadsOfOneReader one;
  ReadOnEveryThreadCount("pieces_escapes", QZMaestroReaderTesting::MaestroFileText(entries), one);
  ASSERT_EQ(entries.size() + 2, one.outcomes.size());
  EXPECT_EQ(0u, one.outcomes[3].rfind("mol \"\"\"", 0));
}

enum class Role { kFirst, kMiddle, kLast };

// The place of the entry in its piece when the file of `entries` is cut; kFirst also for the only
// entry of a piece. The version block comes before the first entry.
Role RoleInPiece(const std::vector<std::string>& entries, size_t entry) {
  const std::string text = QZMaestroReaderTesting::MaestroFileText(entries);
  const std::vector<size_t> ends = BlockEnds(entries);
  const std::vector<size_t> cuts = ExpectedCuts(ends, text.size(), QZMaestro::kMaestroPieceBytes);
  const auto isCut = [&cuts](size_t offset) {
    return std::find(cuts.begin(), cuts.end(), offset) != cuts.end();
  };
  if (isCut(ends[entry])) return Role::kFirst;
  return isCut(ends[entry + 1]) ? Role::kLast : Role::kMiddle;
}

// A conversion error (reading goes on), a table that the entry reader refuses and a text that
// maeparser cannot parse (the input ends there), each in the first, a middle and the last entry
// of a piece: on every thread count the error comes in the entry's place with the text it has on
// one thread.
TEST(MaestroReaderPieces, ErrorInFirstMiddleOrLastEntryOfAPieceComesInItsPlace) {
  const struct {
    const char* what;
    std::string (*text)(int);
    const char* outcome;
    bool ends;
  } errors[] = {
      {"bad bond index", QZMaestroReaderTesting::BadBondIndexEntryText,
       "MaestroConvertError: Bond index out of range", false},
      {"no bond order", QZMaestroReaderTesting::NoBondOrderEntryText,
       "MaestroParseError: Bond block missing required property column(s): ", true},
      {"unparsable", QZMaestroReaderTesting::UnparsableEntryText,
       "MaestroParseError: Error reading CT block: ", true},
  };
  const std::vector<std::string> good = GoodEntries(3);
  for (const auto& error : errors) {
    for (Role role : {Role::kFirst, Role::kMiddle, Role::kLast}) {
      // The bad entry's length moves the cuts after it: the first entry from the second piece on
      // that takes the role with the bad entry in it. A short one is moved to the good one's end
      // by white space before it.
      size_t place = 1;
      while (RoleInPiece(good, place) != Role::kFirst) ++place;
      std::vector<std::string> entries;
      for (; place + 1 < good.size(); ++place) {
        entries = good;
        entries[place] = error.text(static_cast<int>(place));
        if (entries[place].size() < good[place].size()) {
          entries[place].insert(0, good[place].size() - entries[place].size(), '\n');
        }
        if (RoleInPiece(entries, place) == role) break;
      }
      ASSERT_LT(place + 1, good.size());
      SCOPED_TRACE(std::string(error.what) + " in entry " + std::to_string(place));
      ReadsOfOneReader one;
      ReadOnEveryThreadCount("pieces_error", QZMaestroReaderTesting::MaestroFileText(entries), one);
      ASSERT_GT(one.outcomes.size(), place);
      EXPECT_EQ(0u, one.outcomes[place].rfind(error.outcome, 0)) << one.outcomes[place];
      EXPECT_EQ(error.ends ? place + 3 : good.size() + 2, one.outcomes.size());
    }
  }
}

// How the record reader read the whole file: the entries before its error, and the error.
std::pair<size_t, std::string> WholeFileError(const std::string& path) {
  QZMaestro::MaestroReader records(path);
  QZMaestro::MaestroMol record;
  size_t read = 0;
  try {
    while (records.Read(record)) ++read;
  } catch (const QZMaestro::MaestroParseError& error) {
    return {read, std::string("MaestroParseError: ") + error.what()};
  }
  return {read, "no error"};
}

// An error in a later piece is raised from the text read again from that piece's start: its line
// and column are those of the whole file, which the record reader (the oracle) reads as one text,
// also where the piece starts in the middle of a line.
TEST(MaestroReaderPieces, ErrorInALaterPieceNamesTheWholeFilesLineAndColumn) {
  const std::string nested = [] {
    std::string text = "f_m_ct {\n  s_m_title\n  :::\n  deep\n";
    for (int level = 0; level < 80; ++level) text += "  m_nest {\n  :::\n";
    return text + std::string(80, '}') + "\n}\n";
  }();
  const struct {
    const char* what;
    std::string entry;
    const char* error;
  } rows[] = {
      {"unparsable", QZMaestroReaderTesting::UnparsableEntryText(0), "Line "},
      {"a short \":::\"", "f_m_ct {\n  s_m_title\n  ::\n  x\n}\n", "Line "},
      {"nested too deep", nested, "nested deeper than 64 levels at line "},
  };
  for (const auto& row : rows) {
    for (const char* before : {"", "  "}) {
      std::vector<std::string> entries = GoodEntries(3);
      // The blank, if any, puts the bad entry after the last "}" on that brace's line.
      entries.back().erase(entries.back().find_last_not_of('\n') + 1);
      entries.back() += before;
      entries.push_back(row.entry);
      entries.push_back(QZMaestroReaderTesting::GoodEntryText(1));
      const std::string path = QZMaestroTesting::WriteTempMaestro(
          "pieces_later_error.mae", QZMaestroReaderTesting::MaestroFileText(entries));
      ASSERT_FALSE(path.empty());
      const auto [expected_read, expected] = WholeFileError(path);
      ASSERT_NE(std::string::npos, expected.find(row.error)) << expected;
      for (unsigned threads : {1u, 2u, 4u}) {
        SCOPED_TRACE(std::string(row.what) + " after \"" + before + "\" on " +
                     std::to_string(threads) + " threads");
        QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(threads));
        QZChem::QZGraphMol mol;
        size_t read = 0;
        std::string outcome;
        while ((outcome = QZMaestroReaderTesting::ReadOutcome(reader, mol)).rfind("mol ", 0) == 0) {
          ++read;
        }
        EXPECT_EQ(expected_read, read);
        EXPECT_EQ(expected, outcome);
        EXPECT_EQ("false", QZMaestroReaderTesting::ReadOutcome(reader, mol));
      }
    }
  }
}

// A pipe is read on one thread.
TEST(MaestroReaderPieces, PipeIsReadOnOneThread) {
  const std::string path = QZMaestroTesting::TempMaestroPath("pieces_pipe.mae");
  std::remove(path.c_str());
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  const std::string text = QZMaestroReaderTesting::GoodFileText(200);
  std::thread writer([&path, &text] { std::ofstream(path, std::ios::binary) << text; });
  {
    QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(4));
    EXPECT_EQ(1u, reader.GetConfig().GetNumThreads());
    QZChem::QZGraphMol mol;
    for (int number = 0; number < 200; ++number) {
      ASSERT_TRUE(reader.Read(mol));
      QZMaestroReaderTesting::ExpectGeneratedMolecule(
          QZMaestroReaderTesting::MakeGeneratedEntry(number), mol);
    }
    EXPECT_FALSE(reader.Read(mol));
  }
  writer.join();
  std::remove(path.c_str());
}

}  // namespace

}  // namespace qzmaestroreaderpieces_test
