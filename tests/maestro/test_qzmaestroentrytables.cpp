// An entry's atom and bond tables are kept after its conversion, so that a reader of many large
// entries reuses their memory for the next, unless they are too large to hold; the next entry's
// tables replace them.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <memory>   // for std::make_shared
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::to_string

#include "maestro/qzmaestroentryblock.h"   // for MaestroEntryTables, MaestroEntryTablesRelease
#include "maestro/qzmaestroentryreader.h"  // for QZMaestro::MaestroReader
#include "maestro/qzmaestrorecords.h"      // for QZMaestro::MaestroMol

namespace qzmaestroentrytables_test {

using QZMaestro::MaestroEntryTables;
using QZMaestro::MaestroEntryTablesRelease;

// An entry of `atoms` carbons in a row, with a bond from each to the next.
std::string ChainEntry(size_t atoms) {
  std::string text = "f_m_ct {\n  s_m_title\n  :::\n  chain\n  m_atom[" + std::to_string(atoms) +
                     "] {\n    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n"
                     "    r_m_z_coord\n    :::\n";
  for (size_t i = 1; i <= atoms; ++i) {
    text += std::to_string(i) + " 6 " + std::to_string(i) + " 0 0\n";
  }
  text += "    :::\n  }\n";
  if (atoms > 1) {
    text += "  m_bond[" + std::to_string(atoms - 1) +
            "] {\n    i_m_from\n    i_m_to\n    i_m_order\n    :::\n";
    for (size_t i = 1; i < atoms; ++i) {
      text += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
    }
    text += "    :::\n  }\n";
  }
  return text + "}\n";
}

struct KeptCase {
  size_t atoms;
  bool kept;
};

TEST(MaestroEntryTables, KeptAfterConversionUpToTheirLimit) {
  // Four atom columns and three bond columns: a chain of n atoms has 7n - 3 values.
  constexpr size_t kMostAtomsKept = (MaestroEntryTablesRelease::kMaxKeptTableCells + 3) / 7;
  const KeptCase cases[] = {
      {1, true}, {3, true}, {kMostAtomsKept, true}, {kMostAtomsKept + 1, false}};
  for (const KeptCase& c : cases) {
    SCOPED_TRACE("atoms " + std::to_string(c.atoms));
    QZMaestro::MaestroReader reader(std::make_shared<std::istringstream>(ChainEntry(c.atoms)));
    QZMaestro::MaestroMol entry;
    MaestroEntryTables tables;
    ASSERT_TRUE(reader.Read(entry, tables));
    { const MaestroEntryTablesRelease release(tables); }
    EXPECT_EQ(tables.atoms.rows, c.kept ? c.atoms : 0);
    EXPECT_EQ(static_cast<bool>(tables.atoms.table), c.kept);
    EXPECT_EQ(static_cast<bool>(tables.bonds.table), c.kept && c.atoms > 1);
  }
}

TEST(MaestroEntryTables, NextEntryReplacesKeptTables) {
  QZMaestro::MaestroReader reader(
      std::make_shared<std::istringstream>(ChainEntry(5) + ChainEntry(1) + ChainEntry(2)));
  QZMaestro::MaestroMol entry;
  MaestroEntryTables tables;
  for (const size_t atoms : {5, 1, 2}) {
    SCOPED_TRACE("atoms " + std::to_string(atoms));
    ASSERT_TRUE(reader.Read(entry, tables));
    EXPECT_EQ(tables.atoms.rows, atoms);
    EXPECT_EQ(tables.bonds.rows, atoms - 1);
    EXPECT_EQ(static_cast<bool>(tables.bonds.table), atoms > 1);
    ASSERT_NE(tables.atoms.fields.x, nullptr);
    EXPECT_EQ(tables.atoms.fields.x->data()[atoms - 1], static_cast<double>(atoms));
    const MaestroEntryTablesRelease release(tables);
  }
  EXPECT_FALSE(reader.Read(entry, tables));
}

}  // namespace qzmaestroentrytables_test
