// The inputs of the Maestro fuzz target that must keep working: its seed corpus (our own small
// texts, fuzz/corpus/maestro) and every finding of earlier runs (tests/data/maestro/oracle_fuzz_*),
// each read and converted exactly as the target does. A finding is fixed when the library answers
// it with its own errors only, so no other exception may leave, and nothing may crash under the
// sanitizers.
#include <gtest/gtest.h>

#include <dirent.h>  // for opendir, readdir, closedir

#include <algorithm>  // for std::sort
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "foundation/qzerrorhandler.h"         // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"     // for QZSystem::QZErrorLevel
#include "fuzz/qzmaestrofuzzinput.h"           // for QZMaestroFuzz::ReadAndConvert
#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::ReadFile
#include "tests/maestro/qzmaestrotesting.h"    // for QZMaestroTesting::FixturePath

namespace qzmaestrofuzzregressions_test {

namespace {

const std::string CorpusDir = std::string(QZ_TEST_DATA_DIR) + "/../../fuzz/corpus/maestro";

// Perception may report problems with odd molecules; as in the fuzz target they are warnings, not
// the end of the process, and they are not printed.
class QuietPerception {
 public:
  QuietPerception()
      : fatal_(QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false)),
        level_(QZSystem::QZErrorHandler::GetLevel()) {
    QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  }
  ~QuietPerception() {
    QZSystem::QZErrorHandler::SetLevel(level_);
    QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(fatal_);
  }

 private:
  bool fatal_;
  uint32_t level_;
};

std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  for (dirent* item; (item = readdir(dir));) {
    const std::string name = item->d_name;
    if (name.compare(0, prefix.size(), prefix) == 0 && name != "." && name != "..")
      names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

struct Seed {
  const char* file;
  int records;    // records read before the end or the parse error
  int molecules;  // molecules the threaded reader gives from the same bytes under a gzip name
};

// What each seed shows, and how far it is read.
const Seed Seeds[] = {
    {"water.mae", 1, 1},               // the plain case: atoms and bonds
    {"properties.mae", 1, 1},          // every property type, escapes, tabs in strings, <> values
    {"residues.mae", 1, 1},            // every mapped atom column, a bond listed twice
    {"two_entries_nested.mae", 2, 2},  // sub-blocks and a non-entry block are passed over
    {"aromatic_ring.mae", 1, 1},       // atoms only: connectivity and bond orders from 3D
    {"stereo_properties.mae", 1, 1},   // stereo properties and an escaped key, and back
    // Implicit hydrogens stated (one row without a value) and a drawing's open double bond.
    {"stated_hydrogens.mae", 1, 1},
    // A bond to a missing atom loses only the conversion of that entry; the next entry's bond
    // table lacks its order column, which ends the text.
    {"bad_bond_index.mae", 1, 0},
    {"bad_value.mae", 0, 0},  // a word in a real column ends the text at that entry
    // An entry, then blocks nested 100 levels deep: refused before maeparser recurses into them,
    // with the block of text that holds them, which here is the whole file.
    {"deeply_nested.mae", 0, 0},
    // The same 100 levels deep with braces where maeparser reads no block: as property values,
    // after a quoted value, in comments and quoted values right after "{" and ":::", as table
    // cells, in a table cell whose quote follows a backslash, and in blocks whose row count wraps
    // around to 0. Each is refused like plain nesting.
    {"deep_brace_values.mae", 0, 0},
    {"deep_brace_after_quote.mae", 0, 0},
    {"deep_comment_after_brace.mae", 0, 0},
    {"deep_comment_after_colons.mae", 0, 0},
    {"deep_quote_after_colons.mae", 0, 0},
    {"deep_table_brace_cells.mae", 0, 0},
    {"deep_table_backslash_quote.mae", 0, 0},
    {"deep_wrapped_row_count.mae", 0, 0},
    // A title that ends the text inside a backslash escape, where maeparser would fail an
    // assertion: its own error for the unterminated value instead.
    {"escape_at_end.mae", 0, 0},
    // Two gzip members of one entry each, then plain text: junk as text; as gzip the text after the
    // last member is refused with the decoded block before it.
    {"trailing_text.maegz", 0, 0},
};

TEST(MaestroFuzzRegressions, SeedCorpusReadsAsExpected) {
  QuietPerception quiet;
  ASSERT_EQ(sizeof(Seeds) / sizeof(Seeds[0]), FilesStartingWith(CorpusDir, "").size())
      << "every seed in " << CorpusDir << " has a row here";
  for (const Seed& seed : Seeds) {
    SCOPED_TRACE(seed.file);
    const std::string text = QZStreamTesting::ReadFile(CorpusDir + "/" + seed.file);
    ASSERT_FALSE(text.empty());
    const QZMaestroFuzz::ReadCounts counts = QZMaestroFuzz::ReadAndConvert(text);
    EXPECT_EQ(seed.records, counts.records);
    EXPECT_EQ(seed.molecules, counts.molecules);
  }
}

TEST(MaestroFuzzRegressions, FindingsRaiseOnlyLibraryErrors) {
  QuietPerception quiet;
  const std::string folder = QZMaestroTesting::FixturePath("");
  for (const std::string& name : FilesStartingWith(folder, "oracle_fuzz_")) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(QZMaestroFuzz::ReadAndConvert(QZStreamTesting::ReadFile(folder + name)));
  }
}

}  // namespace

}  // namespace qzmaestrofuzzregressions_test
