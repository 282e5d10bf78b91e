// MaestroWriter: which keys and columns an entry gets, how keys and values are made readable, bond
// checks, create/append/close, and output failures. Blocks are read back with maeparser itself.
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <maeparser/MaeBlock.hpp>
#include <maeparser/Reader.hpp>

#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrogzip.h"
#include "maestro/qzmaestrorecords.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace {

using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using QZMaestro::MaestroConvertError;
using QZMaestro::MaestroMol;
using QZMaestro::MaestroWriter;
using schrodinger::mae::Block;
using schrodinger::mae::IndexedBlock;

std::string WriteText(const MaestroMol& mol) {
  auto out = std::make_shared<std::ostringstream>();
  MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
  EXPECT_TRUE(writer.Write(mol));
  writer.Close();
  return out->str();
}

// The first entry of the text, as maeparser reads it.
std::shared_ptr<Block> ReadBack(const std::string& text) {
  auto in = std::make_shared<std::istringstream>(text);
  schrodinger::mae::Reader reader(std::static_pointer_cast<std::istream>(in));
  return reader.next("f_m_ct");
}

std::shared_ptr<Block> RoundTrip(const MaestroMol& mol) {
  const std::string text = WriteText(mol);
  SCOPED_TRACE(text);
  std::shared_ptr<Block> block;
  EXPECT_NO_THROW(block = ReadBack(text));
  return block;
}

MaestroAtom Carbon(double x = 0.0) {
  MaestroAtom atom;
  atom.atomic_number = 6;
  atom.x = x;
  return atom;
}

TEST(MaestroWriteEntryTest, EmptyRecordHasTitleAndProperties) {
  MaestroMol mol;
  mol.title = "empty";
  mol.ct_properties["i_m_count"] = "-3";
  mol.ct_properties["r_m_energy"] = "1.5";
  mol.ct_properties["b_m_flag"] = "1";
  mol.ct_properties["s_m_note"] = "a note";
  const auto block = RoundTrip(mol);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->getStringProperty("s_m_title"), "empty");
  EXPECT_EQ(block->getIntProperty("i_m_count"), -3);
  EXPECT_EQ(block->getRealProperty("r_m_energy"), 1.5);
  EXPECT_TRUE(block->getBoolProperty("b_m_flag"));
  EXPECT_EQ(block->getStringProperty("s_m_note"), "a note");
  EXPECT_FALSE(block->hasIndexedBlock("m_atom"));
  EXPECT_FALSE(block->hasIndexedBlock("m_bond"));
}

TEST(MaestroWriteEntryTest, TitlePropertyReplacesTheTitle) {
  MaestroMol mol;
  mol.title = "field";
  mol.ct_properties["s_m_title"] = "property";
  EXPECT_EQ(RoundTrip(mol)->getStringProperty("s_m_title"), "property");
}

// The conditional columns appear exactly when some atom needs them, then for every atom.
TEST(MaestroWriteEntryTest, ConditionalAtomColumns) {
  const char* residue_keys[] = {"s_m_pdb_residue_name", "i_m_residue_number", "s_m_chain_name",
                                "s_m_pdb_insertion_code", "r_m_pdb_tfactor", "r_m_pdb_occupancy"};
  MaestroMol mol;
  mol.atoms = {Carbon(), Carbon()};
  mol.atoms[0].residue_number = 5;
  mol.atoms[0].chain_id = "A";
  mol.atoms[0].bfactor = 9.0;
  auto table = RoundTrip(mol)->getIndexedBlock("m_atom");
  for (const char* key : residue_keys) {
    EXPECT_FALSE(table->hasIntProperty(key) || table->hasStringProperty(key) ||
                 table->hasRealProperty(key))
        << key;
  }
  EXPECT_FALSE(table->hasIntProperty("i_m_secondary_structure"));
  EXPECT_FALSE(table->hasIntProperty("i_m_isotope"));
  EXPECT_FALSE(table->hasRealProperty("r_m_charge1"));
  EXPECT_FALSE(table->hasIntProperty("i_psp_ligand_atom"));

  mol.atoms[1].residue_name = "ALA";
  mol.atoms[1].secondary_structure = 0;
  mol.atoms[1].isotope = 13;
  mol.atoms[1].partial_charge = -0.25;
  mol.atoms[1].is_ligand_atom = true;
  table = RoundTrip(mol)->getIndexedBlock("m_atom");
  EXPECT_EQ(table->getStringProperty("s_m_pdb_residue_name")->at(1), "ALA");
  EXPECT_EQ(table->getIntProperty("i_m_residue_number")->at(0), 5);
  EXPECT_EQ(table->getRealProperty("r_m_pdb_tfactor")->at(0), 9.0);
  EXPECT_EQ(table->getRealProperty("r_m_pdb_occupancy")->at(1), 1.0);
  EXPECT_EQ(table->getIntProperty("i_m_secondary_structure")->at(0), -1);
  EXPECT_EQ(table->getIntProperty("i_m_secondary_structure")->at(1), 0);
  EXPECT_EQ(table->getIntProperty("i_m_isotope")->at(0), 0);
  EXPECT_EQ(table->getRealProperty("r_m_charge1")->at(1), -0.25);
  EXPECT_EQ(table->getIntProperty("i_psp_ligand_atom")->at(0), 0);
  EXPECT_EQ(table->getIntProperty("i_psp_ligand_atom")->at(1), 1);
}

TEST(MaestroWriteEntryTest, BondsAreWrittenSmallerFirstFromOne) {
  MaestroMol mol;
  for (int i = 0; i < 6; ++i) mol.atoms.push_back(Carbon(i));
  mol.bonds.push_back(MaestroBond{5, 2, 2});
  const auto table = RoundTrip(mol)->getIndexedBlock("m_bond");
  EXPECT_EQ(table->getIntProperty("i_m_from")->at(0), 3);
  EXPECT_EQ(table->getIntProperty("i_m_to")->at(0), 6);
  EXPECT_EQ(table->getIntProperty("i_m_order")->at(0), 2);
}

TEST(MaestroWriteEntryTest, BondIndicesOutsideTheAtomsAreRefused) {
  const MaestroBond bonds[] = {{0, 2, 1}, {-1, 0, 1}, {1, 1 << 30, 1}};
  for (const MaestroBond& bond : bonds) {
    SCOPED_TRACE(bond.atom2_index);
    MaestroMol mol;
    mol.atoms = {Carbon(), Carbon()};
    mol.bonds = {bond};
    auto out = std::make_shared<std::ostringstream>();
    MaestroWriter writer(out, QZMaestro::WRITE_APPEND);
    EXPECT_THROW(writer.Write(mol), MaestroConvertError);
    EXPECT_EQ(out->str(), "");
  }
}

TEST(MaestroWriteEntryTest, AtomPropertyColumns) {
  MaestroMol mol;
  mol.atoms = {Carbon(), Carbon(), Carbon()};
  mol.atoms[0].properties["s_m_my label"] = "x";
  mol.atoms[0].properties["b_m_flag"] = "1";
  mol.atoms[1].properties["r_m_value"] = "2.5";
  mol.atoms[2].properties["i_m_n"] = " -4";
  const auto table = RoundTrip(mol)->getIndexedBlock("m_atom");
  ASSERT_TRUE(table->hasStringProperty("s_m_my_label"));
  EXPECT_EQ(table->getStringProperty("s_m_my_label")->at(0), "x");
  ASSERT_TRUE(table->hasIntProperty("b_m_flag"));
  EXPECT_EQ(table->getIntProperty("b_m_flag")->at(0), 1);
  EXPECT_EQ(table->getRealProperty("r_m_value")->at(1), 2.5);
  EXPECT_EQ(table->getIntProperty("i_m_n")->at(2), -4);
  // Atoms without the property have no value rather than a made-up 0 or "".
  EXPECT_FALSE(table->getStringProperty("s_m_my_label")->isDefined(1));
  EXPECT_FALSE(table->getIntProperty("b_m_flag")->isDefined(2));
  EXPECT_FALSE(table->getRealProperty("r_m_value")->isDefined(0));
}

// Keys are made readable (white space, separators) or refused when no Maestro key can be made.
TEST(MaestroWriteEntryTest, KeysBecomeMaestroKeys) {
  const struct {
    const char* key;
    const char* written;  // null: refused
  } rows[] = {
      {"s_user_Molecular Weight", "s_user_Molecular_Weight"},
      {"s_m_a\tb\nc", "s_m_a_b_c"},
      {"s_m_IC50 [nM]", "s_m_IC50__nM]"},
      {"s_m_ratio:1", "s_m_ratio_1"},
      {"s_m_\xc3\xbc", "s_m_\xc3\xbc"},
      {"Molecular Weight", nullptr},
      {"noprefix", nullptr},
      {"x_m_name", nullptr},
      {"s_m_", nullptr},
      {"s_my-owner_name", nullptr},
      {"", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    MaestroMol mol;
    mol.ct_properties[row.key] = "v";
    MaestroMol atoms;
    atoms.atoms = {Carbon()};
    atoms.atoms[0].properties[row.key] = "v";
    if (!row.written) {
      auto out = std::make_shared<std::ostringstream>();
      MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
      EXPECT_THROW(writer.Write(mol), MaestroConvertError);
      EXPECT_THROW(writer.Write(atoms), MaestroConvertError);
      continue;
    }
    const auto block = RoundTrip(mol);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getStringProperty(row.written), "v");
    const auto atom_block = RoundTrip(atoms);
    ASSERT_TRUE(atom_block);
    EXPECT_EQ(atom_block->getIndexedBlock("m_atom")->getStringProperty(row.written)->at(0), "v");
  }
}

// Control white space would end the value (or the line) in the text: it becomes blanks.
TEST(MaestroWriteEntryTest, StringValuesReadBack) {
  const struct {
    const char* value;
    const char* read;
  } rows[] = {{"line one\nline two", "line one line two"},
              {"a\tb", "a b"},
              {"crlf\r\n", "crlf  "},
              {"tab\t", "tab "},
              {" lead", " lead"},
              {"", ""},
              {"say \"hi\"", "say \"hi\""},
              {"back\\slash", "back\\slash"},
              {"x#", "x#"},
              {"# comment-like text", "# comment-like text"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    MaestroMol mol;
    mol.title = row.value;
    mol.ct_properties["s_m_v"] = row.value;
    mol.atoms = {Carbon(), Carbon()};
    mol.atoms[0].atom_name = row.value;
    mol.atoms[0].properties["s_m_v"] = row.value;
    const auto block = RoundTrip(mol);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getStringProperty("s_m_title"), row.read);
    EXPECT_EQ(block->getStringProperty("s_m_v"), row.read);
    const auto table = block->getIndexedBlock("m_atom");
    EXPECT_EQ(table->getStringProperty("s_m_pdb_atom_name")->at(0), row.read);
    EXPECT_EQ(table->getStringProperty("s_m_v")->at(0), row.read);
    EXPECT_EQ(table->getStringProperty("s_m_pdb_atom_name")->at(1), "");
  }
}

// maeparser writes these unquoted or reads them back as something else.
TEST(MaestroWriteEntryTest, StringValuesThatCannotReadBackAreRefused) {
  const struct {
    const char* value;
    bool in_entry;  // refused as an entry property too
  } rows[] = {{"#5", true}, {"<>", false}, {"ends\\", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    auto out = std::make_shared<std::ostringstream>();
    MaestroWriter writer(out, QZMaestro::WRITE_APPEND);
    MaestroMol entry;
    entry.ct_properties["s_m_v"] = row.value;
    if (row.in_entry)
      EXPECT_THROW(writer.Write(entry), MaestroConvertError);
    else
      EXPECT_EQ(ReadBack(WriteText(entry))->getStringProperty("s_m_v"), row.value);
    MaestroMol table;
    table.atoms = {Carbon()};
    table.atoms[0].properties["s_m_v"] = row.value;
    EXPECT_THROW(writer.Write(table), MaestroConvertError);
  }
}

// A typed value must be the whole text; "12abc" is not 12.
TEST(MaestroWriteEntryTest, TypedValuesMustReadAsTheirType) {
  const struct {
    const char* key;
    const char* text;
  } refused[] = {{"i_m_count", "12abc"}, {"i_m_count", "abc"},         {"i_m_count", ""},
                 {"i_m_count", "99999999999"}, {"b_m_flag", "yes"}, {"r_m_x", "1.5kcal"},
                 {"r_m_x", "nan"},      {"r_m_x", "-inf"},           {"r_m_x", "1e999"}};
  for (const auto& row : refused) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.text);
    auto out = std::make_shared<std::ostringstream>();
    MaestroWriter writer(out, QZMaestro::WRITE_APPEND);
    MaestroMol entry;
    entry.ct_properties[row.key] = row.text;
    EXPECT_THROW(writer.Write(entry), MaestroConvertError);
    MaestroMol table;
    table.atoms = {Carbon()};
    table.atoms[0].properties[row.key] = row.text;
    EXPECT_THROW(writer.Write(table), MaestroConvertError);
    // The refused entries left nothing behind, and the writer still works.
    EXPECT_EQ(out->str(), "");
    EXPECT_TRUE(writer.Write(MaestroMol()));
  }
}

TEST(MaestroWriteEntryTest, NonFiniteAtomRealsAreRefused) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()};
  for (double value : bad) {
    MaestroMol mol;
    mol.atoms = {Carbon()};
    mol.atoms[0].partial_charge = value;
    auto out = std::make_shared<std::ostringstream>();
    MaestroWriter writer(out, QZMaestro::WRITE_APPEND);
    EXPECT_THROW(writer.Write(mol), MaestroConvertError);
    mol.atoms[0].partial_charge = 0.0;
    mol.atoms[0].y = value;
    EXPECT_THROW(writer.Write(mol), MaestroConvertError);
  }
}

TEST(MaestroWriteEntryTest, ClosedWriterRefusesWrites) {
  auto out = std::make_shared<std::ostringstream>();
  MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
  writer.Close();
  writer.Close();
  EXPECT_THROW(writer.Write(MaestroMol()), QZMaestro::QZMaestroError);
  MaestroWriter moved(std::move(writer));
  EXPECT_THROW(writer.Write(MaestroMol()), QZMaestro::QZMaestroError);
  EXPECT_THROW(MaestroWriter(std::shared_ptr<std::ostream>(), QZMaestro::WRITE_CREATE),
               QZMaestro::QZMaestroError);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(MaestroWriteEntryTest, AppendAddsEntriesWithoutASecondOpeningBlock) {
  const std::string path = QZMaestroTesting::TempMaestroPath("entry_append.mae");
  MaestroMol mol;
  mol.atoms = {Carbon()};
  for (const char* title : {"first", "second"}) {
    mol.title = title;
    MaestroWriter writer(path, QZMaestro::WRITE_CREATE);
    ASSERT_TRUE(writer.Write(mol));
    writer.Close();
  }
  mol.title = "third";
  {
    MaestroWriter writer(path, QZMaestro::WRITE_APPEND);
    ASSERT_TRUE(writer.Write(mol));
    mol.title = "fourth";
    ASSERT_TRUE(writer.Write(mol));
  }  // closed by the destructor
  const std::string text = ReadFile(path);
  EXPECT_EQ(CountOf(text, "s_m_m2io_version"), 1u);
  auto in = std::make_shared<std::istringstream>(text);
  schrodinger::mae::Reader reader(std::static_pointer_cast<std::istream>(in));
  for (const char* title : {"second", "third", "fourth"}) {
    const auto block = reader.next("f_m_ct");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getStringProperty("s_m_title"), title);
  }
  EXPECT_FALSE(reader.next("f_m_ct"));
}

TEST(MaestroWriteEntryTest, OpeningFailures) {
  for (const char* name : {"x.mae.gz", "x.maegz"}) {
    try {
      MaestroWriter writer(QZMaestroTesting::TempMaestroPath(name), QZMaestro::WRITE_APPEND);
      ADD_FAILURE() << "append on a compressed name was accepted";
    } catch (const QZMaestro::MaestroParseError&) {
      ADD_FAILURE() << "wrong error class";
    } catch (const QZMaestro::QZMaestroError& e) {
      EXPECT_STREQ(e.what(), "APPEND mode is not supported for compressed files");
    }
  }
  const std::string missing = "/nonexistent-dir/x.mae";
  try {
    MaestroWriter writer(missing);
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Failed to open file for writing: " + missing + ": ", 0),
              0u)
        << e.what();
  }
  try {
    MaestroWriter writer("/nonexistent-dir/x.maegz");
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    EXPECT_STREQ(e.what(),
                 "Failed to open file for writing: /nonexistent-dir/x.maegz: Failed to open gzip "
                 "file for writing: /nonexistent-dir/x.maegz");
  }
  try {
    MaestroWriter writer(missing, QZMaestro::WRITE_APPEND);
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to open file for append: " + missing);
  }
}

// /dev/full accepts the open and refuses every byte: the failure must surface, not be "true".
TEST(MaestroWriteEntryTest, RefusedOutputIsReported) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  MaestroMol mol;
  mol.atoms.assign(2000, Carbon(1.0));
  for (auto mode : {QZMaestro::WRITE_CREATE, QZMaestro::WRITE_APPEND}) {
    SCOPED_TRACE(mode);
    MaestroWriter writer("/dev/full", mode);
    EXPECT_FALSE(writer.Write(mol));
    EXPECT_THROW(writer.Close(), QZMaestro::MaestroParseError);
  }
  // zlib keeps some output back, so the refusal may first show when the file is finished.
  auto gzip = QZMaestro::MakeGzipOutputStream("/dev/full");
  MaestroWriter writer(gzip, QZMaestro::WRITE_CREATE);
  gzip.reset();
  mol.atoms.resize(1);
  writer.Write(mol);
  EXPECT_THROW(writer.Close(), QZMaestro::MaestroParseError);
}

}  // namespace
