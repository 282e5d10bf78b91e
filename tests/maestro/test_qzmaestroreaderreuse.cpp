// A molecule reader keeps what converting an entry needs (its working storage, the tags of the
// property keys, the list of the atom columns) for the entry after it: every molecule must still
// read as its entry reads alone, whatever the entries before it held, on one thread and on the
// pipeline.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <string>   // for std::string, std::to_string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmol.h"            // for QZChem::QZGraphMol
#include "maestro/qzmaestroconvertscratch.h"  // for QZMaestro::MaestroConvertScratch
#include "maestro/qzmaestroreader.h"          // for QZMaestro::QZMaestroReader
#include "maestro/qzmaestrorecords.h"         // for QZMaestro::MaestroMol
#include "maestro/qzmolconverter.h"           // for QZMaestro::MolConverter
#include "tests/maestro/qzmaestrotesting.h"   // for QZMaestroTesting::WriteTempMaestro

namespace qzmaestroreaderreuse_test {

namespace {

const std::string kHeader = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n";

std::string Entry(const std::string& title, const std::string& tables) {
  return "f_m_ct {\n  s_m_title\n  r_m_energy\n  :::\n  \"" + title + "\"\n  -1.5\n" + tables +
         "}\n\n";
}

std::string AtomTable(const std::string& columns, const std::string& rows, size_t count) {
  return "  m_atom[" + std::to_string(count) + "] {\n" + columns + "\n    :::\n" + rows +
         "\n    :::\n  }\n";
}

std::string BondTable(const std::string& rows, size_t count) {
  return "  m_bond[" + std::to_string(count) +
         "] {\n    i_m_from\n    i_m_to\n    i_m_order\n"
         "    :::\n" +
         rows + "\n    :::\n  }\n";
}

// A chain of carbons, each bonded to the next and every bond listed from both of its atoms.
std::string ChainEntry(size_t atoms) {
  std::string rows;
  for (size_t i = 1; i <= atoms; ++i) {
    rows += "    " + std::to_string(i) + " 6 " + std::to_string(1.5 * i) + " 0 0 " +
            std::to_string(i % 7) + "\n";
  }
  std::string bonds;
  for (size_t i = 1; i < atoms; ++i) {
    const std::string a = std::to_string(i);
    const std::string b = std::to_string(i + 1);
    bonds += "    " + std::to_string(2 * i - 1) + " " + a + " " + b + " 1\n";
    bonds += "    " + std::to_string(2 * i) + " " + b + " " + a + " 1\n";
  }
  return Entry("chain of " + std::to_string(atoms),
               AtomTable("    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n"
                         "    r_m_z_coord\n    i_m_color",
                         rows, atoms) +
                   BondTable(bonds, 2 * (atoms - 1)));
}

// The molecule as a record again, with every atom's properties and the entry's.
std::string Describe(const QZChem::QZMolBase& mol) {
  QZMaestro::MaestroMol record;
  QZMaestro::MolConverter().ConvertToMaestro(record, mol);
  std::string text = record.ToString();
  for (const auto& [key, value] : record.ct_properties) text += "\n  " + key + "=" + value;
  for (size_t i = 0; i < record.atoms.size(); ++i) {
    for (const auto& [key, value] : record.atoms[i].properties)
      text += "\n  atom " + std::to_string(i) + " " + key + "=" + value;
  }
  return text;
}

std::vector<std::string> ReadDescribed(const std::string& name, const std::string& text,
                                       unsigned threads) {
  const std::string path = QZMaestroTesting::WriteTempMaestro(name, text);
  EXPECT_FALSE(path.empty());
  QZMaestro::QZMaestroReader reader(
      path,
      QZMaestro::QZMaestroReaderConfig(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE, threads));
  std::vector<std::string> described;
  QZChem::QZGraphMol mol;
  while (reader.Read(mol)) described.push_back(Describe(mol));
  return described;
}

class MaestroReaderReuse : public testing::TestWithParam<unsigned> {};

TEST_P(MaestroReaderReuse, EachMoleculeReadsAsItsEntryAlone) {
  const std::string named =
      "    i_m_atomic_number\n    r_m_x_coord\n    s_m_pdb_atom_name\n"
      "    s_m_pdb_residue_name\n    s_m_chain_name\n    i_m_mmod_type\n    s_m_label";
  const std::vector<std::string> entries = {
      Entry("named", AtomTable(named, "    1 6 0.5 C1 ALA A 3 x\n    2 8 1.5 O1 ALA A 4 y", 2) +
                         BondTable("    1 1 2 2", 1)),
      Entry("values left out",
            AtomTable(named, "    1 6 <> <> <> <> <> w\n    2 1 2.5 H2 GLY B 7 <>", 2)),
      Entry("other columns", AtomTable("    i_m_atomic_number\n    i_m_color\n    r_m_charge1\n"
                                       "    i_qz_implicit_hydrogens",
                                       "    1 6 2 0.5 3\n    2 6 3 -0.5 2\n    3 1 4 0 0", 3) +
                                 BondTable("    1 1 2 1\n    2 2 3 1\n    3 2 1 1", 3)),
      Entry("no atom table", ""),
      Entry("one atom", AtomTable("    i_m_atomic_number", "    1 17", 1)),
      // More atoms than the reader keeps storage for, then a small entry again.
      ChainEntry(QZMaestro::MaestroConvertScratch::kMaxKeptAtoms + 3),
      ChainEntry(4),
      Entry("named again", AtomTable(named, "    1 7 0.5 N1 SER C 1 v", 1)),
  };
  std::string file = kHeader;
  for (const std::string& entry : entries) file += entry;
  const unsigned threads = GetParam();
  const std::string stem = "reuse_" + std::to_string(threads);
  const std::vector<std::string> read = ReadDescribed(stem + ".mae", file, threads);
  ASSERT_EQ(read.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    const std::vector<std::string> alone =
        ReadDescribed(stem + "_alone.mae", kHeader + entries[i], 1);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(read[i], alone[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, MaestroReaderReuse, testing::Values(1u, 2u));

}  // namespace

}  // namespace qzmaestroreaderreuse_test
