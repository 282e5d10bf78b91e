// Bad input on every Maestro reader: files that cannot be opened or are not Maestro text, text
// nested deeper than maeparser's recursion can take, gzip data followed by anything but another
// member, atomic numbers outside the elements, and thread counts beyond the hardware. Each case
// shows the error's class and text, on every reader and thread count.
#include <sys/stat.h>  // for mkdir

#include <algorithm>  // for std::max, std::replace
#include <cerrno>     // for ENOENT, EISDIR
#include <memory>     // for std::make_shared
#include <sstream>    // for std::istringstream
#include <string>     // for std::string, std::to_string
#include <thread>     // for std::thread::hardware_concurrency
#include <vector>     // for std::vector

#include <gtest/gtest.h>
#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader, Block, the oracle of the scan

#include "bio/qzdesignunit.h"                   // for QZBio::QZDesignUnit
#include "chem/model/qzgraphmol.h"              // for QZChem::QZGraphMol
#include "maestro/qzmaestrodesignunitreader.h"  // for QZMaestroDesignUnitReader, QZReadMaestroDesignUnit
#include "maestro/qzmaestroentryreader.h"       // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"            // for MaestroParseError, MaestroConvertError
#include "maestro/qzmaestronestinglimit.h"      // for MaestroNestingScan
#include "maestro/qzmaestroreader.h"            // for QZMaestroReader, QZReadMaestro
#include "maestro/qzmaestrothreadcount.h"       // for QZMaestroUsableThreadCount
#include "tests/foundation/qzstreamtesting.h"   // for QZStreamTesting::ReadFile, WriteFile
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrobadinput_test {

namespace {

using QZMaestro::MaestroConvertError;
using QZMaestro::MaestroParseError;
using QZMaestroReaderTesting::ConfigWithThreads;
using QZMaestroReaderTesting::GoodEntryText;
using QZMaestroReaderTesting::MaestroFileText;
using QZMaestroTesting::MaestroFileKind;
using QZMaestroTesting::TempMaestroPath;
using QZMaestroTesting::WriteTempMaestro;

// Every way in: the two first-entry functions, the two readers of toolkit objects (the molecule
// reader at several thread counts) and the record reader.
struct Way {
  const char* name;
  enum { ReadMaestro, MoleculeReader, ReadDesignUnit, DesignUnitReader, RecordReader } kind;
  unsigned threads;
};

const Way kWays[] = {
    {"QZReadMaestro", Way::ReadMaestro, 1},
    {"QZMaestroReader 1 thread", Way::MoleculeReader, 1},
    {"QZMaestroReader 2 threads", Way::MoleculeReader, 2},
    {"QZMaestroReader 8 threads", Way::MoleculeReader, 8},
    {"QZReadMaestroDesignUnit", Way::ReadDesignUnit, 1},
    {"QZMaestroDesignUnitReader", Way::DesignUnitReader, 1},
    {"MaestroReader", Way::RecordReader, 1},
};

// How reading a file ended: "end after <n>" (the first-entry functions: "true" or "false"), or
// "<n> then <class>: <text>" with the number of entries read before the error. After a
// MaestroParseError the reader is read once more, which must be false.
struct Outcome {
  std::string text;
  int system_error = 0;
  std::string file_name;
};

template <class Reader, class Target>
std::string ReadToEnd(Reader& reader, Target& target, int& read) {
  while (read < 1000 && reader.Read(target)) ++read;
  return "end after " + std::to_string(read);
}

template <class Open>
Outcome Run(Open open) {
  Outcome outcome;
  int read = 0;
  try {
    outcome.text = open(read);
  } catch (const MaestroParseError& error) {
    outcome.text = std::to_string(read) + " then MaestroParseError: " + error.what();
    outcome.system_error = error.SystemError();
    outcome.file_name = error.FileName();
  } catch (const MaestroConvertError& error) {
    outcome.text = std::to_string(read) + " then MaestroConvertError: " + error.what();
  }
  return outcome;
}

// A reader that has raised a MaestroParseError must then be at its end.
template <class Reader, class Target>
std::string ReadToEndThenOnce(Reader& reader, Target& target, int& read) {
  try {
    return ReadToEnd(reader, target, read);
  } catch (const MaestroParseError&) {
    EXPECT_FALSE(reader.Read(target)) << "read on after a parse error";
    throw;
  }
}

Outcome ReadWith(const Way& way, const std::string& path) {
  return Run([&](int& read) -> std::string {
    const QZMaestro::QZMaestroReaderConfig config = ConfigWithThreads(way.threads);
    QZChem::QZGraphMol mol;
    QZBio::QZDesignUnit du;
    QZMaestro::MaestroMol record;
    switch (way.kind) {
      case Way::ReadMaestro:
        return QZMaestro::QZReadMaestro(path, mol, config) ? "true" : "false";
      case Way::ReadDesignUnit:
        return QZMaestro::QZReadMaestroDesignUnit(path, du, config) ? "true" : "false";
      case Way::MoleculeReader: {
        QZMaestro::QZMaestroReader reader(path, config);
        return ReadToEndThenOnce(reader, mol, read);
      }
      case Way::DesignUnitReader: {
        QZMaestro::QZMaestroDesignUnitReader reader(path, config);
        return ReadToEndThenOnce(reader, du, read);
      }
      case Way::RecordReader: {
        QZMaestro::MaestroReader reader(path);
        return ReadToEndThenOnce(reader, record, read);
      }
    }
    return "no such way";
  });
}

bool FirstEntryOnly(const Way& way) {
  return way.kind == Way::ReadMaestro || way.kind == Way::ReadDesignUnit;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(),
                                                      suffix) == 0;
}

// A missing file and a directory, plain and gzip alike, are refused when the reader is made, with
// the system's reason, errno and the name; none reads as an empty file.
TEST(MaestroBadInput, UnopenableFilesRaiseOnEveryReader) {
  const std::string directory_plain = TempMaestroPath("folder.mae");
  const std::string directory_gzip = TempMaestroPath("folder.maegz");
  ASSERT_TRUE(mkdir(directory_plain.c_str(), 0755) == 0 || errno == EEXIST);
  ASSERT_TRUE(mkdir(directory_gzip.c_str(), 0755) == 0 || errno == EEXIST);
  const struct {
    std::string path;
    int system_error;
    const char* reason;
  } files[] = {
      {TempMaestroPath("missing.mae"), ENOENT, "No such file or directory"},
      {TempMaestroPath("missing.maegz"), ENOENT, "No such file or directory"},
      {directory_plain, EISDIR, "Is a directory"},
      {directory_gzip, EISDIR, "Is a directory"},
  };
  for (const auto& file : files) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(file.path + " with " + way.name);
      const Outcome outcome = ReadWith(way, file.path);
      EXPECT_EQ("0 then MaestroParseError: Failed to open Maestro file '" + file.path + "': " +
                    file.reason,
                outcome.text);
      EXPECT_EQ(file.system_error, outcome.system_error);
      EXPECT_EQ(file.path, outcome.file_name);
    }
  }
}

// Text that is not Maestro, under either name (a gzip name passes text without the signature
// through), is a parse error that names the file; binary junk too.
TEST(MaestroBadInput, NonMaestroFilesRaiseNamingTheFile) {
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
  const std::string files[] = {
      WriteTempMaestro("words.mae", "This is not a Maestro file.\n"),
      WriteTempMaestro("words.maegz", "This is not a Maestro file.\n"),
      WriteTempMaestro("picture.mae", binary),
      WriteTempMaestro("words_zipped.maegz", "Neither is this.\n", MaestroFileKind::kGzip),
  };
  for (const std::string& path : files) {
    ASSERT_FALSE(path.empty());
    for (const Way& way : kWays) {
      SCOPED_TRACE(path + " with " + way.name);
      const Outcome outcome = ReadWith(way, path);
      EXPECT_TRUE(StartsWith(outcome.text, "0 then MaestroParseError: Error reading CT block: "))
          << outcome.text;
      EXPECT_TRUE(EndsWith(outcome.text, " (file '" + path + "')")) << outcome.text;
      EXPECT_EQ(0, outcome.system_error);
    }
  }
}

// n blocks, each one level inside the one before, in an entry after a good one.
std::string NestedText(int levels) {
  std::string text = MaestroFileText({GoodEntryText(0)}) + "f_m_ct {\n  s_m_title\n  :::\n  deep\n";
  for (int i = 0; i < levels; ++i) text += "m_nest {\n:::\n";
  for (int i = 0; i < levels; ++i) text += "}\n";
  return text + "}\n";
}

// maeparser parses nested blocks by recursion, so these would exhaust the stack. The refusal comes
// with the block of text that holds the refused brace, which in a small file is all of it; behind
// 301 good entries it comes after them (on two threads or more, which cut the text at entry ends,
// after all of them).
TEST(MaestroBadInput, DeepNestingIsRefusedOnEveryReader) {
  std::vector<std::string> many;
  for (int number = 0; number < 300; ++number) many.push_back(GoodEntryText(number));
  const std::string behind = MaestroFileText(many) + NestedText(100).substr(
                                                         QZMaestroReaderTesting::MaestroHeader().size());
  const struct {
    std::string path;
    int least_read;  // at least this many entries before the refusal
  } files[] = {
      {WriteTempMaestro("nested.mae", NestedText(30000)), 0},
      {WriteTempMaestro("nested.maegz", NestedText(100000), MaestroFileKind::kGzip), 0},
      {WriteTempMaestro("nested_behind.mae", behind), 250},
  };
  const std::string refusal = "Maestro text nested deeper than 64 levels at line ";
  for (const auto& file : files) {
    ASSERT_FALSE(file.path.empty());
    for (const Way& way : kWays) {
      SCOPED_TRACE(file.path + " with " + way.name);
      const Outcome outcome = ReadWith(way, file.path);
      if (FirstEntryOnly(way) && file.least_read > 0) {
        EXPECT_EQ("true", outcome.text);
        continue;
      }
      EXPECT_NE(std::string::npos, outcome.text.find(" then MaestroParseError: ")) << outcome.text;
      EXPECT_NE(std::string::npos, outcome.text.find(refusal)) << outcome.text;
      EXPECT_GE(std::stoi(outcome.text), file.least_read) << outcome.text;
      EXPECT_LE(std::stoi(outcome.text), 301) << outcome.text;
    }
  }
  // The gzip file of the report: a few kilobytes for 100,000 levels.
  EXPECT_LT(QZStreamTesting::ReadFile(files[1].path).size(), 8000u);
}

// One level of nesting written with a construct that a count of braces alone misreads; each level
// is closed by one "}" after all of them. Where a row says what maeparser does, probes of maeparser
// 1.3.0 showed it.
struct NestingConstruct {
  const char* what;
  std::string level;
};

const NestingConstruct kNestingConstructs[] = {
    {"plain blocks", "m_b {\n:::\n"},
    {"a closing brace as a property value", "m_b { s_m_v ::: } "},
    {"a closing brace right after a quoted value", "m_b { s_m_v s_m_w ::: \"x\"} "},
    {"closing braces in bare values", "m_b { s_m_v s_m_w ::: }x x} "},
    {"an opening brace as a property value", "m_b { s_m_v ::: { "},
    {"a quote inside a bare value", "m_b { s_m_v s_m_w ::: a\"b } "},
    {"escaped quotes and backslashes in a quoted value", "m_b { s_m_v ::: \"\\\" } { \\\\\" "},
    {"a comment right after the opening brace", "m_b{#}\"{# :::\n"},
    {"a comment right after the colons", "m_b { s_m_v :::#}# x "},
    {"a quoted value right after the colons", "m_b { s_m_v :::\"} }\" "},
    {"property names holding a brace and a quote", "m_b { s_m_a}\"b s_m_c ::: x y "},
    {"a block name holding a quote, a comment mark and a brace", "m_x\"y#}z {\n:::\n"},
    {"closing braces as table cells", "m_b {\n:::\nm_t[2] { s_m_c ::: 1 } 2 }} ::: }\n"},
    {"colons as a table cell", "m_b {\n:::\nm_t[1] { s_m_c ::: 1 ::: ::: }\n"},
    // In a table cell a quote right after a backslash does not end the value, even when that
    // backslash follows another.
    {"a table cell whose quotes follow backslashes",
     "m_b {\n:::\nm_t[1] { s_m_c ::: 1 \"a\\\\\" } } \" ::: }\n"},
    // maeparser reads the row count into an int.
    {"a row count that wraps around to one row",
     "m_b {\n:::\nm_t[4294967297] { s_m_c ::: 1 } ::: }\n"},
    {"a row count that wraps around to a plain block", "m_b[4294967296] { s_m_v ::: } "},
};

// An entry that holds `first`, then `levels` levels of the construct.
std::string NestedWith(const std::string& level, int levels, const std::string& first = "") {
  std::string text = "f_m_ct {\n:::\n" + first;
  for (int i = 0; i < levels; ++i) text += level;
  for (int i = 0; i < levels; ++i) text += "}\n";
  return text + "}\n";
}

int MaeparserBlockDepth(const schrodinger::mae::Block& block) {
  int depth = block.hasIndexedBlockData() && !block.getIndexedBlockNames().empty() ? 2 : 1;
  for (const std::string& name : block.getBlockNames()) {
    depth = std::max(depth, 1 + MaeparserBlockDepth(*block.getBlock(name)));
  }
  return depth;
}

// The levels that maeparser itself builds from a text it can parse (a table one more than its
// block), the independent reading the scan is checked against.
int MaeparserDepth(const std::string& text) {
  schrodinger::mae::Reader reader(std::make_shared<std::istringstream>(text));
  int depth = 0;
  while (const auto block = reader.next("f_m_ct")) {
    depth = std::max(depth, MaeparserBlockDepth(*block));
  }
  return depth;
}

bool ScanRefuses(const std::string& text, bool byte_by_byte) {
  QZMaestro::MaestroNestingScan scan;
  try {
    if (!byte_by_byte) scan.Scan(text.data(), text.size());
    for (size_t i = 0; byte_by_byte && i < text.size(); ++i) scan.Scan(&text[i], 1);
  } catch (const MaestroParseError& error) {
    EXPECT_TRUE(StartsWith(error.what(), "Maestro text nested deeper than 64 levels at line "));
    return true;
  }
  return false;
}

// Around the limit, the scan refuses a text exactly when maeparser would build more than 64 levels
// from it, fed whole and byte by byte.
TEST(MaestroBadInput, NestingScanCountsTheLevelsMaeparserBuilds) {
  for (const NestingConstruct& construct : kNestingConstructs) {
    bool seen_limit = false;
    bool seen_beyond = false;
    for (int levels = 60; levels <= 65; ++levels) {
      SCOPED_TRACE(std::string(construct.what) + ", " + std::to_string(levels) + " levels");
      const std::string text = NestedWith(construct.level, levels);
      int depth = 0;
      ASSERT_NO_THROW(depth = MaeparserDepth(text));
      seen_limit |= depth == QZMaestro::kMaxMaestroNesting;
      seen_beyond |= depth > QZMaestro::kMaxMaestroNesting;
      EXPECT_EQ(depth > QZMaestro::kMaxMaestroNesting, ScanRefuses(text, false));
      EXPECT_EQ(depth > QZMaestro::kMaxMaestroNesting, ScanRefuses(text, true));
    }
    EXPECT_TRUE(seen_limit && seen_beyond) << construct.what;
  }
}

// Each construct 20,000 levels deep, one level to a line, through every reader: the refusal names
// the line of the 65th level that maeparser would build. It comes with maeparser's first read,
// which the readers make when they open the file.
TEST(MaestroBadInput, DeepNestingOfEveryConstructIsRefusedOnEveryReader) {
  for (const NestingConstruct& construct : kNestingConstructs) {
    std::string level = construct.level;
    std::replace(level.begin(), level.end(), '\n', ' ');
    level += '\n';
    // A table is one level below its block; the entry's two lines come first.
    const int table_levels = MaeparserDepth(NestedWith(level, 1)) - 2;
    const int refused_line = 2 + QZMaestro::kMaxMaestroNesting - table_levels;
    const std::string path = WriteTempMaestro("construct.mae", NestedWith(level, 20000));
    ASSERT_FALSE(path.empty());
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(construct.what) + " with " + way.name);
      EXPECT_EQ("0 then MaestroParseError: Failed to open Maestro file '" + path +
                    "': Maestro text nested deeper than 64 levels at line " +
                    std::to_string(refused_line),
                ReadWith(way, path).text);
    }
  }
}

// Where a text leaves maeparser's grammar, maeparser raises its own error there, before any of the
// deeper blocks behind it: the scan lets it, on every reader.
TEST(MaestroBadInput, GrammarErrorsBeforeDeepNestingAreMaeparsers) {
  const struct {
    const char* what;
    std::string first_level;
    std::string error;
  } cases[] = {
      {"a sign inside a row count", "m_t[1-2] {\n", "Line 3, column 6: Unexpected '-'."},
      {"a block name without its brace", "m_b :::\n", "Line 3, column 5: Missing '{' for block."},
      {"a table without its colons", "m_t[1] { s_m_c ::: 1 x }\n",
       "Line 3, column 24: Bad ':::' token."},
  };
  for (const auto& c : cases) {
    const std::string path = WriteTempMaestro(
        "grammar_error.mae", NestedWith("m_b {\n:::\n", 100000, c.first_level));
    ASSERT_FALSE(path.empty());
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(c.what) + " with " + way.name);
      EXPECT_EQ("0 then MaestroParseError: Error reading CT block: " + c.error + "\n (file '" +
                    path + "')",
                ReadWith(way, path).text);
    }
  }
}

// Five gzip members of 40 entries each, the output of five writers in a row.
std::string FiveMembers(std::vector<size_t>& starts) {
  std::string bytes;
  for (int member = 0; member < 5; ++member) {
    std::vector<std::string> entries;
    for (int number = 0; number < 40; ++number) entries.push_back(GoodEntryText(40 * member + number));
    const std::string text = member == 0 ? MaestroFileText(entries) : [&] {
      std::string joined;
      for (const std::string& entry : entries) joined += entry;
      return joined;
    }();
    const std::string path = WriteTempMaestro("member.maegz", text, MaestroFileKind::kGzip);
    starts.push_back(bytes.size());
    bytes += QZStreamTesting::ReadFile(path);
  }
  return bytes;
}

// zlib's gzread ends quietly at a later member that is damaged and at text after the last one; the
// toolkit's gzip stream refuses both, and zero padding stays a normal end.
TEST(MaestroBadInput, GzipDataAfterAMemberMustBeAnotherMember) {
  std::vector<size_t> starts;
  const std::string bytes = FiveMembers(starts);
  std::string damaged = bytes;
  damaged[starts[2]] = 'X';  // the third member's signature
  const struct {
    const char* name;
    std::string bytes;
    bool refused;
  } files[] = {
      {"damaged_member.maegz", damaged, true},
      {"trailing_text.maegz", bytes + "trailing text\n", true},
      {"zero_padding.maegz", bytes + std::string(512, '\0'), false},
  };
  for (const auto& file : files) {
    const std::string path = TempMaestroPath(file.name);
    QZStreamTesting::WriteFile(path, file.bytes);
    for (const Way& way : kWays) {
      if (FirstEntryOnly(way)) continue;
      SCOPED_TRACE(std::string(file.name) + " with " + way.name);
      const Outcome outcome = ReadWith(way, path);
      if (!file.refused) {
        EXPECT_EQ("end after 200", outcome.text);
        continue;
      }
      EXPECT_TRUE(EndsWith(outcome.text,
                           "Failed to read gzip file '" + path +
                               "': the compressed data is damaged, cut short or followed by data "
                               "that is not gzip (file '" + path + "')"))
          << outcome.text;
      EXPECT_LT(std::stoi(outcome.text), 200) << outcome.text;
    }
  }
}

// An entry of two atoms, the first carbon, the second with the given atomic-number text, under the
// given column lines (none: no atomic-number column, and neither atom has a value).
std::string EntryWithAtomicNumber(const std::string& title, const std::string& columns,
                                  const std::string& second_atom) {
  return "f_m_ct {\n  s_m_title\n  :::\n  \"" + title + "\"\n  m_atom[2] {\n" + columns +
         "    r_m_x_coord\n    :::\n    1 " + (columns.empty() ? "" : "6 ") + "0.0\n    2 " +
         second_atom + "1.5\n    :::\n  }\n}\n";
}

// An element number outside 0 to 118 would wrap or read as a dummy atom: the entry is refused by
// name and atom, and reading goes on with the next one, on every reader and thread count.
TEST(MaestroBadInput, AtomicNumbersOutsideTheElementsAreConvertErrors) {
  const std::string column = "    i_m_atomic_number\n";
  const std::string path = WriteTempMaestro(
      "elements.mae",
      MaestroFileText({EntryWithAtomicNumber("dummy and oganesson", column, "0 ") +
                           EntryWithAtomicNumber("last", column, "118 "),
                       EntryWithAtomicNumber("minus", column, "-4 "),
                       EntryWithAtomicNumber("beyond", column, "119 "),
                       EntryWithAtomicNumber("no column", "", ""),
                       EntryWithAtomicNumber("no value", column, "<> "), GoodEntryText(5)}));
  ASSERT_FALSE(path.empty());
  const std::vector<std::string> expected = {
      "mol dummy and oganesson",
      "mol last",
      "MaestroConvertError: Entry 'minus': atom 2 has atomic number -4, not one of 0 to 118",
      "MaestroConvertError: Entry 'beyond': atom 2 has atomic number 119, not one of 0 to 118",
      "MaestroConvertError: Entry 'no column': atom 1 has no atomic number (\"i_m_atomic_number\")",
      "MaestroConvertError: Entry 'no value': atom 2 has no atomic number (\"i_m_atomic_number\")",
      "mol entry 5",
      "false",
      "false"};
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(threads));
    EXPECT_EQ(expected, QZMaestroReaderTesting::ReadOutcomes(reader));
  }
  QZMaestro::QZMaestroDesignUnitReader units(path);
  QZBio::QZDesignUnit du;
  std::vector<std::string> outcomes;
  for (int call = 0; call < 9; ++call) {
    try {
      outcomes.push_back(units.Read(du) ? "unit" : "false");
    } catch (const MaestroConvertError& error) {
      outcomes.push_back(std::string("MaestroConvertError: ") + error.what());
    }
  }
  EXPECT_EQ((std::vector<std::string>{"unit", "unit", expected[2], expected[3], expected[4],
                                      expected[5], "unit", "false", "false"}),
            outcomes);
}

// More threads than the hardware runs at once are not started; 0 is 1, and an unknown figure
// allows the default.
TEST(MaestroBadInput, ThreadCountIsClampedToTheHardware) {
  const struct {
    unsigned configured, hardware, usable;
  } rows[] = {{0, 8, 1}, {1, 8, 1}, {8, 8, 8}, {9, 8, 8}, {1000000, 8, 8},
              {4294967295u, 4, 4}, {3, 2, 2}, {2, 1, 1}, {1000000, 0, 1}, {0, 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.configured) + " on " + std::to_string(row.hardware));
    EXPECT_EQ(row.usable, QZMaestro::QZMaestroUsableThreadCount(row.configured, row.hardware));
  }
  const std::string path = WriteTempMaestro("threads.mae", QZMaestroReaderTesting::GoodFileText(3));
  QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(1000000));
  const unsigned hardware = std::thread::hardware_concurrency();
  EXPECT_EQ(QZMaestro::QZMaestroUsableThreadCount(1000000, hardware),
            reader.GetConfig().GetNumThreads());
  EXPECT_EQ(hardware == 0 ? 1u : hardware, reader.GetConfig().GetNumThreads());
  QZChem::QZGraphMol mol;
  int read = 0;
  while (reader.Read(mol)) ++read;
  EXPECT_EQ(3, read);
}

}  // namespace

}  // namespace qzmaestrobadinput_test
