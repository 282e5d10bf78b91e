// MaestroReader: opening, the title rule, entry and atom properties as text, the mapped atom
// columns, the bond table and the error texts; then every real file.
#include <dirent.h>  // for opendir, readdir, closedir

#include <cerrno>     // for ENOENT
#include <climits>    // for INT_MIN
#include <memory>     // for std::shared_ptr, std::make_shared
#include <set>        // for std::set
#include <sstream>    // for std::istringstream
#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrogzip.h"
#include "tests/foundation/qzstreamtesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestroentryreader_test {

namespace {

using QZMaestro::MaestroAtom;
using QZMaestro::MaestroMol;
using QZMaestro::MaestroParseError;
using QZMaestro::MaestroReader;
using QZMaestroTesting::MaestroFileKind;
using QZMaestroTesting::WriteTempMaestro;

// The unnamed block that opens a Maestro text. It is not an entry: a reader given this alone
// returns false from its first Read.
const std::string kHeader = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n";

// An "f_m_ct" block: the property keys and their values (already in Maestro syntax), then the
// table blocks as given.
std::string Entry(const std::string& keys, const std::string& values,
                  const std::string& tables = "") {
  // Nothing is quoted, counted or checked here. Keys and values pair up by position, so a value
  // with blanks in it must arrive in quotes, and the closing brace follows the tables directly, so
  // they bring their own last newline.
  return "f_m_ct {\n" + keys + "\n  :::\n" + values + "\n" + tables + "}\n\n";
}

// Two atoms of water and one bond, with a title.
std::string WaterEntry(const std::string& title) {
  // The title goes between quotes unescaped, so it must not contain a quote itself. The first
  // number of a table row is the row's own number, not a column: "1 8 0.5" is row 1 with atomic
  // number 8 and x 0.5, and "1 1 2 1" is bond row 1 from atom 1 to atom 2 with order 1.
  return Entry("  s_m_title", "  \"" + title + "\"",
               "  m_atom[2] {\n    i_m_atomic_number\n    r_m_x_coord\n    :::\n"
               "    1 8 0.5\n    2 1 1.5\n    :::\n  }\n"
               "  m_bond[1] {\n    i_m_from\n    i_m_to\n    i_m_order\n    :::\n"
               "    1 1 2 1\n    :::\n  }\n");
}

std::vector<MaestroMol> ReadAll(MaestroReader& reader) {
  std::vector<MaestroMol> mols;
  // One record serves all the reads, so each entry is read over the one before it;
  // RecordReadAgainHoldsOnlyTheNewEntry depends on that. push_back copies the record, so later
  // reads do not touch what was collected.
  MaestroMol mol;
  while (reader.Read(mol)) mols.push_back(mol);
  return mols;
}

std::vector<MaestroMol> ReadText(const std::string& text) {
  // The reader gets shared ownership of the stream, so no separate variable has to keep it alive.
  // Exceptions pass through to the caller, and the entries read before one are lost with the
  // vector.
  MaestroReader reader(std::make_shared<std::istringstream>(text));
  return ReadAll(reader);
}

MaestroMol ReadOne(const std::string& entry) {
  const std::vector<MaestroMol> mols = ReadText(kHeader + entry);
  // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so compile
  // only in void functions. The test therefore runs on after a failure, and the next line must not
  // index an empty vector.
  EXPECT_EQ(mols.size(), 1u);
  return mols.empty() ? MaestroMol() : mols[0];
}

// The text of the MaestroParseError that reading the text raises; empty when none was raised.
std::string ParseErrorOf(const std::string& text) {
  try {
    // The entries are discarded; what matters is how the reading ends. An exception of another
    // type is not caught here, so it leaves the helper and gtest fails the test that called it.
    ReadText(text);
  } catch (const MaestroParseError& error) {
    return error.what();
  }
  return "";
}

// Every field, so that two atoms compare whole.
std::string Describe(const MaestroAtom& atom) {
  // Strings stand in brackets so that an empty name and one made of blanks look different. Numbers
  // print with the stream's default six significant digits, so two values that differ beyond that
  // compare as equal.
  std::ostringstream text;
  text << atom.atomic_number << ' ' << atom.x << ' ' << atom.y << ' ' << atom.z << ' '
       << atom.formal_charge << " [" << atom.atom_name << "] [" << atom.residue_name << "] "
       << atom.residue_number << " [" << atom.chain_id << "] [" << atom.insert_code << "] "
       << atom.bfactor << ' ' << atom.occupancy << ' ' << atom.secondary_structure << ' '
       << atom.is_ligand_atom << ' ' << atom.isotope << ' ' << atom.partial_charge;
  for (const auto& [key, value] : atom.properties) text << ' ' << key << '=' << value;
  return text.str();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  // With a start position of 0, rfind can match at the beginning and nowhere else, so the text is
  // not scanned. A text shorter than the prefix gives npos and so false.
  return text.rfind(prefix, 0) == 0;
}

void ExpectWaters(const std::vector<MaestroMol>& mols) {
  // The size checks are fatal because the lines below index the vectors. A fatal failure leaves
  // this helper, not the test that called it.
  ASSERT_EQ(mols.size(), 2u);
  EXPECT_EQ(mols[0].title, "first");
  EXPECT_EQ(mols[1].title, "second");
  // The atoms and bonds of the second entry are examined, not those of the first, so a reader that
  // loses its place after one entry is caught.
  ASSERT_EQ(mols[1].NumAtoms(), 2u);
  EXPECT_EQ(mols[1].atoms[0].atomic_number, 8);
  EXPECT_EQ(mols[1].atoms[1].x, 1.5);
  ASSERT_EQ(mols[1].NumBonds(), 1u);
  // The file's bond row says 1 and 2; the record counts atoms from zero, so 0 and 1 are expected.
  EXPECT_EQ(mols[1].bonds[0].atom1_index, 0);
  EXPECT_EQ(mols[1].bonds[0].atom2_index, 1);
  EXPECT_EQ(mols[1].bonds[0].order, 1);
}

const std::string& TwoWaters() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the callers.
  static const std::string text = kHeader + WaterEntry("first") + WaterEntry("second");
  return text;
}

// Plain, gzip under both suffixes, and plain text under a compressed name.
TEST(MaestroEntryReader, ReadsFilesPlainOrCompressed) {
  // The last case has a compressed suffix but plain contents, so the suffix alone must not decide
  // how the bytes are decoded.
  const struct {
    const char* name;
    MaestroFileKind kind;
  } cases[] = {
      {"entry_waters.mae", MaestroFileKind::kPlain},
      {"entry_waters.maegz", MaestroFileKind::kGzip},
      {"entry_waters.mae.gz", MaestroFileKind::kGzip},
      {"entry_plain_waters.maegz", MaestroFileKind::kPlain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteTempMaestro(c.name, TwoWaters(), c.kind);
    // An empty path is taken as a failed write. The assertion ends the whole test, including the
    // cases still to come.
    ASSERT_FALSE(path.empty());
    MaestroReader reader(path);
    ExpectWaters(ReadAll(reader));
  }
}

TEST(MaestroEntryReader, ReadsStreams) {
  ExpectWaters(ReadText(TwoWaters()));
  const std::string path = WriteTempMaestro("entry_adapter.mae", TwoWaters());
  QZPlatform::qzifstream file;
  ASSERT_TRUE(file.Open(path));
  // The adapter is given the address of a local file object. The file is declared before the
  // reader, so it is destroyed after it and outlives the reader's use of it.
  MaestroReader reader(QZMaestro::MakeStreamAdapter(&file));
  ExpectWaters(ReadAll(reader));
}

TEST(MaestroEntryReader, AtTheEndReadLeavesTheRecordAlone) {
  MaestroReader reader(std::make_shared<std::istringstream>(kHeader + WaterEntry("only")));
  MaestroMol mol;
  ASSERT_TRUE(reader.Read(mol));
  EXPECT_FALSE(reader.Read(mol));
  // The second call at the end checks that the end is a lasting state: it gives false again,
  // without raising and without clearing the record, which still holds the last entry as checked
  // below.
  EXPECT_FALSE(reader.Read(mol));
  EXPECT_EQ(mol.title, "only");
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_TRUE(ReadText(kHeader).empty());
  // An empty text is a file without entries and no error, unlike text that is not Maestro at all,
  // which MalformedTextsAreParseErrors expects to raise.
  EXPECT_TRUE(ReadText("").empty());
  // Outer blocks of other names are passed over.
  EXPECT_TRUE(ReadText(kHeader + "f_m_other {\n  s_m_title\n  :::\n  t\n}\n").empty());
}

TEST(MaestroEntryReader, MovedReaderReadsOn) {
  MaestroReader first(std::make_shared<std::istringstream>(TwoWaters()));
  MaestroMol mol;
  ASSERT_TRUE(first.Read(mol));
  // One entry has been read already, so the position in the text has to move along with the
  // reader: the new one must go on with "second", not start again.
  MaestroReader second(std::move(first));
  ASSERT_TRUE(second.Read(mol));
  EXPECT_EQ(mol.title, "second");
  // A reader that was moved from must raise when read. Returning false would look like an ordinary
  // end of the entries.
  EXPECT_THROW(first.Read(mol), QZMaestro::QZMaestroError);  // NOLINT(bugprone-use-after-move)
}

// Plain and gzip files alike: the system's reason, and its errno and the name for the Python layer.
TEST(MaestroEntryReader, OpenFailuresNameTheFile) {
  const std::string plain = QZMaestroTesting::TempMaestroPath("entry_missing.mae");
  const std::string gzip = QZMaestroTesting::TempMaestroPath("entry_missing.maegz");
  for (const std::string& path : {plain, gzip}) {
    SCOPED_TRACE(path);
    try {
      MaestroReader reader(path);
      // Without this line a constructor that opened a missing file quietly would let the test
      // pass, since the checks stand in the handler. FAIL records a failure and returns; it does
      // not throw, so the handler below does not see it.
      FAIL() << "opened a missing file";
    } catch (const MaestroParseError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Failed to open Maestro file '" + path + "': No such file or directory");
      EXPECT_EQ(ENOENT, error.SystemError());
      EXPECT_EQ(path, error.FileName());
    }
  }
}

TEST(MaestroEntryReader, TitleRule) {
  // What counts is whether s_m_title is present, not whether it has text: in the second case the
  // empty title beats the entry name "name". The entry id does not serve as a title; in the third
  // case the 7 is ignored.
  const struct {
    const char* what;
    const char* keys;
    const char* values;
    const char* title;
  } cases[] = {
      {"title wins", "  s_m_entry_name\n  s_m_title", "  name\n  title", "title"},
      {"empty title wins", "  s_m_entry_name\n  s_m_title", "  name\n  \"\"", ""},
      {"entry name", "  s_m_entry_id\n  s_m_entry_name", "  7\n  name", "name"},
      {"neither", "  s_m_other", "  x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MaestroMol mol = ReadOne(Entry(c.keys, c.values));
    EXPECT_EQ(mol.title, c.title);
    // The three keys stay out of the properties even when they did not supply the title, as with
    // the entry name in the first two cases.
    EXPECT_EQ(mol.ct_properties.count("s_m_title"), 0u);
    EXPECT_EQ(mol.ct_properties.count("s_m_entry_name"), 0u);
    EXPECT_EQ(mol.ct_properties.count("s_m_entry_id"), 0u);
  }
}

// Without tables: a title and entry properties, no atoms, no bonds.
TEST(MaestroEntryReader, EntryPropertiesAsText) {
  const MaestroMol mol =
      ReadOne(Entry("  s_m_title\n  r_m_x\n  r_m_tiny\n  r_m_big\n  r_m_negative\n  i_m_count\n"
                    "  b_m_yes\n  b_m_no\n  s_m_words\n  s_m_entry_id",
                    "  t\n  0.25\n  1e-7\n  1e20\n  -1.5\n  -3\n  1\n  0\n  \"two words\"\n  9"));
  EXPECT_EQ(mol.title, "t");
  EXPECT_TRUE(mol.atoms.empty());
  EXPECT_TRUE(mol.bonds.empty());
  // Reals become text with six decimals and no exponent, so 1e-7 turns into "0.000000" and 1e20 is
  // written out in full. Comparing the whole map also proves that the title and the entry id, both
  // given above, were left out.
  const QZMaestro::MaestroPropertyMap expected = {
      {"r_m_x", "0.250000"},
      {"r_m_tiny", "0.000000"},
      {"r_m_big", "100000000000000000000.000000"},
      {"r_m_negative", "-1.500000"},
      {"i_m_count", "-3"},
      {"b_m_yes", "1"},
      {"b_m_no", "0"},
      {"s_m_words", "two words"},
  };
  EXPECT_EQ(mol.ct_properties, expected);
}

// All sixteen mapped columns in one row, and a second row of "<>" that keeps every default.
TEST(MaestroEntryReader, MappedAtomColumns) {
  const MaestroMol mol =
      ReadOne(Entry("  s_m_title", "  t",
                    "  m_atom[2] {\n"
                    "    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n"
                    "    i_m_formal_charge\n    s_m_pdb_atom_name\n    s_m_pdb_residue_name\n"
                    "    i_m_residue_number\n    s_m_chain_name\n    s_m_pdb_insertion_code\n"
                    "    r_m_pdb_tfactor\n    r_m_pdb_occupancy\n    i_m_secondary_structure\n"
                    "    i_psp_ligand_atom\n    i_m_isotope\n    r_m_partial_charge\n    :::\n"
                    "    1 7 1.25 -2.5 3.75 1 \" N  \" ALA 42 A B 12.5 0.5 2 1 15 -0.375\n"
                    "    2 <> <> <> <> <> <> <> <> <> <> <> <> <> <> <> <>\n"
                    "    :::\n  }\n"));
  ASSERT_EQ(mol.NumAtoms(), 2u);
  const MaestroAtom& atom = mol.atoms[0];
  EXPECT_EQ(atom.atomic_number, 7);
  // The reals in this row are sums of powers of two, such as 1.25 and -0.375, which binary
  // floating point holds exactly, so exact comparison is sound. A value like 0.1 would need more
  // care.
  EXPECT_EQ(atom.x, 1.25);
  EXPECT_EQ(atom.y, -2.5);
  EXPECT_EQ(atom.z, 3.75);
  EXPECT_EQ(atom.formal_charge, 1);
  // Quoted blanks are part of the value: the name keeps its leading blank and its two trailing
  // ones.
  EXPECT_EQ(atom.atom_name, " N  ");
  EXPECT_EQ(atom.residue_name, "ALA");
  EXPECT_EQ(atom.residue_number, 42);
  EXPECT_EQ(atom.chain_id, "A");
  EXPECT_EQ(atom.insert_code, "B");
  EXPECT_EQ(atom.bfactor, 12.5);
  EXPECT_EQ(atom.occupancy, 0.5);
  EXPECT_EQ(atom.secondary_structure, 2);
  EXPECT_TRUE(atom.is_ligand_atom);
  EXPECT_EQ(atom.isotope, 15);
  EXPECT_EQ(atom.partial_charge, -0.375);
  // A column that fills a field is not repeated among the properties.
  EXPECT_TRUE(atom.properties.empty());
  EXPECT_EQ(Describe(mol.atoms[1]), Describe(MaestroAtom()));
}

// An atom table of one column and the rows given.
std::string AtomTable(const std::string& columns, const std::string& rows, int count) {
  // The columns may be several names, one to a line, and each row starts with its row number. The
  // count is written as given and not compared with the rows, which lets the malformed cases
  // declare 3 or 1 for two rows.
  return "  m_atom[" + std::to_string(count) + "] {\n" + columns + "\n    :::\n" + rows +
         "\n    :::\n  }\n";
}

TEST(MaestroEntryReader, LigandFlagOnlyForOne) {
  const MaestroMol mol = ReadOne(Entry(
      "  s_m_title", "  t",
      AtomTable("    i_psp_ligand_atom", "    1 1\n    2 2\n    3 -1\n    4 0\n    5 <>", 5)));
  ASSERT_EQ(mol.NumAtoms(), 5u);
  // The flag is a comparison with 1, not a test for non-zero: 2 and -1 give false, as do 0 and a
  // missing value.
  const bool expected[] = {true, false, false, false, false};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mol.atoms[i].is_ligand_atom, expected[i]);
  }
}

// Unmapped columns: integers, reals, strings and booleans as text, only in rows that have a value.
TEST(MaestroEntryReader, OtherAtomColumnsAsText) {
  // Both charge columns are present here, so r_m_partial_charge fills the field with 0.5 and
  // r_m_charge1 stays an ordinary property, "0.250000". ChargeColumnWithoutPartialChargeIsMapped
  // covers the file that has just the second one.
  const MaestroMol mol =
      ReadOne(Entry("  s_m_title", "  t",
                    AtomTable("    i_m_atomic_number\n    r_m_partial_charge\n    r_m_charge1\n"
                              "    i_m_mmod_type\n    s_m_label\n    b_m_visible",
                              "    1 6 0.5 0.25 3 \"a b\" 1\n    2 1 0.5 <> -7 <> 0", 2)));
  ASSERT_EQ(mol.NumAtoms(), 2u);
  const QZMaestro::MaestroPropertyMap first = {{"r_m_charge1", "0.250000"},
                                                {"i_m_mmod_type", "3"},
                                                {"s_m_label", "a b"},
                                                {"b_m_visible", "1"}};
  // Row 2 has "<>" for r_m_charge1 and s_m_label, so those keys must be absent, not present with
  // an empty text.
  const QZMaestro::MaestroPropertyMap second = {{"i_m_mmod_type", "-7"}, {"b_m_visible", "0"}};
  EXPECT_EQ(mol.atoms[0].properties, first);
  EXPECT_EQ(mol.atoms[1].properties, second);
  EXPECT_EQ(mol.atoms[0].partial_charge, 0.5);
}

// One record read again and again keeps its atoms' storage: every entry must still read as it
// reads into a fresh record, whatever the entry before it held.
TEST(MaestroEntryReader, RecordReadAgainHoldsOnlyTheNewEntry) {
  // Two mapped and two unmapped columns, so leftovers could show both in the atom fields and in
  // the properties.
  const std::string columns =
      "    i_m_atomic_number\n    s_m_pdb_atom_name\n    i_m_mmod_type\n    s_m_label";
  // The order matters, since each entry is read over the one before. Missing values follow rows
  // that had them, other columns replace the first set, the atom count goes from 3 to 1 and then
  // up to 4, and an entry without an atom table follows those 4 atoms.
  const std::vector<std::string> entries = {
      Entry("  s_m_title", "  a", AtomTable(columns, "    1 6 C1 3 x\n    2 8 O1 4 y", 2)),
      Entry("  s_m_title", "  \"same columns\"",
            AtomTable(columns, "    1 7 N1 5 \"a longer label than the text buffer\"\n"
                               "    2 6 C2 6 z", 2)),
      Entry("  s_m_title", "  \"rows without values\"",
            AtomTable(columns, "    1 6 <> <> w\n    2 1 H2 7 <>", 2)),
      Entry("  s_m_title", "  \"other columns\"",
            AtomTable("    i_m_atomic_number\n    i_m_color\n    r_m_charge1",
                      "    1 6 2 0.5\n    2 6 3 -0.5\n    3 1 4 0", 3)),
      Entry("  s_m_title", "  \"fewer atoms, no extra columns\"",
            AtomTable("    i_m_atomic_number", "    1 17", 1)),
      Entry("  s_m_title", "  \"more atoms again\"", AtomTable(columns,
            "    1 6 C1 3 x\n    2 8 O1 4 y\n    3 1 H1 <> <>\n    4 1 <> 2 v", 4)),
      Entry("  s_m_title", "  \"no atom table\""),
      WaterEntry("water"),
  };
  std::string file = kHeader;
  for (const std::string& entry : entries) file += entry;
  const std::vector<MaestroMol> reused = ReadText(file);
  ASSERT_EQ(reused.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // ReadOne starts with a new record and its own reader, so this is the same entry without any
    // earlier one. Describe compares the atoms field by field, properties included.
    const MaestroMol fresh = ReadOne(entries[i]);
    SCOPED_TRACE(fresh.title);
    EXPECT_EQ(reused[i].ToString(), fresh.ToString());
    ASSERT_EQ(reused[i].NumAtoms(), fresh.NumAtoms());
    for (size_t a = 0; a < fresh.atoms.size(); ++a) {
      EXPECT_EQ(Describe(reused[i].atoms[a]), Describe(fresh.atoms[a]));
    }
  }
}

// The charge column that standard files and our writer use stands in for "r_m_partial_charge".
TEST(MaestroEntryReader, ChargeColumnWithoutPartialChargeIsMapped) {
  const MaestroMol mol = ReadOne(
      Entry("  s_m_title", "  t",
            AtomTable("    i_m_atomic_number\n    r_m_charge1", "    1 6 -0.125\n    2 1 <>", 2)));
  ASSERT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(mol.atoms[0].partial_charge, -0.125);
  EXPECT_EQ(mol.atoms[1].partial_charge, 0.0);
  EXPECT_TRUE(mol.atoms[0].properties.empty());
  EXPECT_TRUE(mol.atoms[1].properties.empty());
}

// Most real files name the insertion code "s_m_insertion_code"; it fills the field when
// "s_m_pdb_insertion_code" is absent, and is an ordinary property when that column is there.
TEST(MaestroEntryReader, InsertionCodeColumnOfRealFiles) {
  struct Case {
    const char* columns;
    const char* rows;
    const char* code0;
    const char* code1;
    QZMaestro::MaestroPropertyMap properties0;
  };
  // The choice is made by column, not by row. In the last case both columns exist: row 1 takes "C"
  // and keeps "A" as a property, while row 2 has no value in the pdb column and stays empty
  // instead of falling back to "B". A quoted blank, as in the first case, is kept as the code and
  // not trimmed.
  const Case cases[] = {
      {"    s_m_insertion_code", "    1 6 A\n    2 6 \" \"", "A", " ", {}},
      {"    s_m_insertion_code", "    1 6 <>\n    2 6 B", "", "B", {}},
      {"    s_m_pdb_insertion_code\n    s_m_insertion_code",
       "    1 6 C A\n    2 6 <> B",
       "C",
       "",
       {{"s_m_insertion_code", "A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const MaestroMol mol = ReadOne(Entry(
        "  s_m_title", "  t",
        AtomTable(std::string("    i_m_atomic_number\n") + c.columns, c.rows, 2)));
    ASSERT_EQ(mol.NumAtoms(), 2u);
    EXPECT_EQ(mol.atoms[0].insert_code, c.code0);
    EXPECT_EQ(mol.atoms[1].insert_code, c.code1);
    EXPECT_EQ(mol.atoms[0].properties, c.properties0);
  }
}

std::string BondTable(const std::string& columns, const std::string& rows, int count) {
  // As in AtomTable, the count is written as given and each row starts with its row number.
  return "  m_bond[" + std::to_string(count) + "] {\n" + columns + "\n    :::\n" + rows +
         "\n    :::\n  }\n";
}

std::string TwoAtoms() { return AtomTable("    i_m_atomic_number", "    1 6\n    2 6", 2); }

TEST(MaestroEntryReader, BondIndicesCountFromZero) {
  const MaestroMol mol = ReadOne(
      Entry("  s_m_title", "  t",
            TwoAtoms() + BondTable("    i_m_from\n    i_m_to\n    i_m_order\n    i_m_extra",
                                   "    1 1 2 2 9\n    2 0 2 1 9\n    3 -2147483648 5 3 9", 3)));
  ASSERT_EQ(mol.NumBonds(), 3u);
  EXPECT_EQ(mol.bonds[0].atom1_index, 0);
  EXPECT_EQ(mol.bonds[0].atom2_index, 1);
  EXPECT_EQ(mol.bonds[0].order, 2);
  // Not range-checked here: conversion refuses them.
  EXPECT_EQ(mol.bonds[1].atom1_index, -1);
  // Taking one from the smallest int would overflow, which is undefined for signed integers, so
  // this value has to stay as it is. The others simply drop by one: 0 becomes -1, and 5 becomes 4
  // although the entry has two atoms.
  EXPECT_EQ(mol.bonds[2].atom1_index, INT_MIN);
  EXPECT_EQ(mol.bonds[2].atom2_index, 4);
  EXPECT_EQ(mol.bonds[2].order, 3);
}

TEST(MaestroEntryReader, BondTableErrors) {
  // The text lists what is missing under names of its own, not the column names. Each atom name is
  // followed by a blank and bond_order is not, hence the blank at the end of the "no to" case. A
  // column r_m_order does not count as an order, since the type letter is part of the name. A
  // missing value in a row is reported with a different text that names no column.
  const std::string prefix = "Bond block missing required property column(s): ";
  const struct {
    const char* what;
    const char* columns;
    const char* rows;
    std::string error;
  } cases[] = {
      {"no from, no order", "    i_m_to\n    i_m_extra", "    1 2 1",
       prefix + "bond_atom_1 bond_order"},
      {"no to", "    i_m_from\n    i_m_order", "    1 1 1", prefix + "bond_atom_2 "},
      {"no order", "    i_m_from\n    i_m_to", "    1 1 2", prefix + "bond_order"},
      {"real order", "    i_m_from\n    i_m_to\n    r_m_order", "    1 1 2 1.0",
       prefix + "bond_order"},
      {"row without an order", "    i_m_from\n    i_m_to\n    i_m_order", "    1 1 2 <>",
       "Indexed property value undefined."},
      {"row without an atom", "    i_m_from\n    i_m_to\n    i_m_order", "    1 <> 2 1",
       "Indexed property value undefined."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseErrorOf(kHeader + Entry("  s_m_title", "  t",
                                           TwoAtoms() + BondTable(c.columns, c.rows, 1))),
              c.error);
  }
}

// maeparser converts table values only when the table is fetched; a bad value there is a parse
// error naming the table, not a bare runtime error.
TEST(MaestroEntryReader, BadTableValuesAreParseErrors) {
  // These texts name the table but carry no line and column, unlike those in
  // MalformedTextsAreParseErrors. For "6.5" in an integer column the point is the unexpected
  // character.
  const struct {
    const char* what;
    std::string tables;
    const char* error;
  } cases[] = {
      {"real atom value", AtomTable("    r_m_x_coord", "    1 abc", 1),
       "Error reading CT block: m_atom: Bad floating point representation."},
      {"integer atom value", AtomTable("    i_m_atomic_number", "    1 6.5", 1),
       "Error reading CT block: m_atom: Unexpected character in integer."},
      {"integer bond value",
       TwoAtoms() + BondTable("    i_m_from\n    i_m_to\n    i_m_order", "    1 1 x 1", 1),
       "Error reading CT block: m_bond: Unexpected character in integer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // maeparser's own leak on these inputs is suppressed for the whole executable
    // (qzmaeparserleaksuppression.cpp).
    EXPECT_EQ(ParseErrorOf(kHeader + Entry("  s_m_title", "  t", c.tables)), c.error);
  }
}

// Malformed text of every kind is a MaestroParseError with maeparser's position, never another
// exception or a quiet end.
TEST(MaestroEntryReader, MalformedTextsAreParseErrors) {
  // With 3 rows declared and two given, the closing ":::" stands where a row is due; with 1
  // declared, a second row stands where ":::" is due. A table of zero rows is refused too, and so
  // is "nan" as a real.
  const std::string one_column = "    i_m_atomic_number";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not Maestro text", "hello world"},
      {"cut inside the entry", kHeader + "f_m_ct {\n  s_m_title\n  :::\n"},
      {"cut inside a table", kHeader + "f_m_ct {\n  s_m_title\n  :::\n  t\n" + "  m_atom[2] {\n" +
                                 one_column + "\n    :::\n    1 6\n"},
      {"property name without owner", kHeader + Entry("  s_m_title\n  s_date", "  t\n  x")},
      {"more rows declared than given",
       kHeader + Entry("  s_m_title", "  t", AtomTable(one_column, "    1 6\n    2 6", 3))},
      {"fewer rows declared than given",
       kHeader + Entry("  s_m_title", "  t", AtomTable(one_column, "    1 6\n    2 6", 1))},
      {"row short of a value",
       kHeader + Entry("  s_m_title", "  t",
                       AtomTable(one_column + "\n    r_m_x_coord", "    1 6\n    2 6 1.0", 2))},
      {"empty table", kHeader + Entry("  s_m_title", "  t", AtomTable(one_column, "", 0))},
      {"real written nan", kHeader + Entry("  r_m_a", "  nan")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = ParseErrorOf(c.text);
    // Just the beginning is compared, as the position and reason differ from case to case. A text
    // that raised nothing yields an empty string, which fails here as well.
    EXPECT_TRUE(StartsWith(error, "Error reading CT block: Line ")) << error;
  }
}

TEST(MaestroEntryReader, NullStreamIsRefused) {
  try {
    // Braces are needed: with parentheses this line would declare a function named reader and
    // construct nothing. The refusal is expected from the constructor, before any Read.
    MaestroReader reader{std::shared_ptr<std::istream>()};
    FAIL() << "made a reader without a stream";
  } catch (const MaestroParseError& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to create Maestro reader from stream: no stream");
  }
}

// zlib's read errors must not look like the end of the entries.
TEST(MaestroEntryReader, DamagedGzipFilesRaise) {
  std::string text = kHeader;
  for (int i = 0; i < 200; ++i) text += WaterEntry("water " + std::to_string(i));
  const std::string good = WriteTempMaestro("entry_many.maegz", text, MaestroFileKind::kGzip);
  ASSERT_FALSE(good.empty());
  {
    MaestroReader reader(good);
    // The undamaged file must give all 200 entries first; otherwise an error below could not be
    // put down to the damage.
    EXPECT_EQ(ReadAll(reader).size(), 200u);
  }
  const std::string bytes = QZStreamTesting::ReadFile(good);
  std::string corrupted = bytes;
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 8; ++i) {
    // XOR with a non-zero value changes every byte it touches, whatever the byte was, so these
    // eight bytes in the middle surely differ from the good file.
    corrupted[i] = static_cast<char>(corrupted[i] ^ 0x33);
  }
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", bytes.substr(0, bytes.size() * 2 / 3)},
      {"trailer cut", bytes.substr(0, bytes.size() - 3)},
      {"corrupted", corrupted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = QZMaestroTesting::TempMaestroPath("entry_damaged.maegz");
    QZStreamTesting::WriteFile(path, c.bytes);
    size_t entries = 0;
    try {
      // The reader is made inside the try block, so the damage may show on opening or during any
      // later read.
      MaestroReader reader(path);
      MaestroMol mol;
      while (reader.Read(mol)) ++entries;
      // The count serves this message alone; how many entries come out before the error is not
      // fixed by the test.
      FAIL() << "quiet end after " << entries << " entries";
    } catch (const MaestroParseError& error) {
      EXPECT_NE(std::string(error.what()).find("Failed to read gzip file '" + path + "': "),
                std::string::npos)
          << error.what();
    }
  }
}

// What maeparser 1.3.0 gives for the real files, as measured with it directly. The ones it refuses
// (property or block names without the owner split, empty tables, a type mismatch, and a gzip file
// whose ".cms.gz" name is not a compressed Maestro name, so it is parsed as text) must raise
// MaestroParseError and nothing else.
struct RealFileCase {
  const char* name;
  bool parses;
  // Summed over the file: entries is the number of successful reads, also in a refused file, where
  // it counts those before the error. Atoms and bonds are totals over all entries and are not
  // compared for refused files, which carry 0 there.
  size_t entries;
  size_t atoms;
  size_t bonds;
  const char* error_at;  // where maeparser stops in a file it refuses
};

// A file put into the directory needs a row here, or the test fails on its name. A row whose file
// is absent fails too, because the error for opening it matches neither kind of expectation.
const RealFileCase kRealFiles[] = {
    {"test.mae", true, 3, 21, 36, ""},
    {"test2.maegz", true, 3, 21, 36, ""},
    {"1kv1.maegz", true, 1, 2759, 2748, ""},
    {"NCI_aids_few.mae", true, 16, 324, 339, ""},
    {"NCI_aids_few.maegz", true, 16, 324, 339, ""},
    {"benzene.mae", true, 1, 12, 12, ""},
    {"props_test.mae", true, 1, 19, 20, ""},
    {"stereochem.mae", true, 5, 35, 31, ""},
    {"zinc.leads.500.q.mae", true, 500, 8347, 9035, ""},
    {"maereader.mae", true, 2, 16, 28, ""},
    {"maereader.maegz", true, 2, 16, 28, ""},
    {"alchemical_restraint.mae", true, 2, 10, 8, ""},
    {"boron.mae", true, 1, 9, 16, ""},
    {"colzuy.mae.gz", true, 1, 44, 46, ""},
    {"kanzoo.mae.gz", true, 1, 40, 43, ""},
    {"knot.mae", true, 1, 36, 36, ""},
    {"m2io_at_end.mae", true, 1, 36, 36, ""},
    {"noFused1.mae", true, 1, 23, 23, ""},
    {"struct.mae", true, 1, 17, 36, ""},
    {"tip5p.mae", true, 1, 2304, 1536, ""},
    {"two.mae", true, 4, 9498, 12968, ""},
    {"4A9C_chainA_46.mae", true, 1, 31, 66, ""},
    {"PC2777373.mae", true, 1, 15, 30, ""},
    {"PC32699.mae", true, 1, 22, 23, ""},
    {"pegm.mae", true, 1, 7, 12, ""},
    {"subblock_sample.mae", false, 0, 0, 0, "Line 95, column 9"},
    {"bad_ppty.mae", false, 1, 0, 0, "Line 49, column 2"},
    {"fbhw.mae", false, 0, 0, 0, "Line 1234, column 4"},
    {"morse.mae", false, 1, 0, 0, "Line 430, column 4"},
    {"syntax.mae", false, 0, 0, 0, "Line 9, column 22"},
    {"acrd.mae", false, 0, 0, 0, "Line 120, column 11"},
    {"ndph.mae", false, 0, 0, 0, "Line 280, column 11"},
    {"t2-original.cms.gz", false, 1, 0, 0, "Line 2543, column 4"},
    {"harmbond_vacuum.cms", false, 1, 0, 0, "Line 146, column 6"},
    {"onemol_bulk.cms", false, 1, 0, 0, "Line 444, column 7"},
};

std::vector<std::string> RealFileNames() {
  std::vector<std::string> names;
  DIR* dir = opendir(QZMaestroTesting::RealMaestroDir().c_str());
  // A directory that cannot be opened gives an empty list, which the test below takes as a reason
  // to skip, not to fail.
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    // Copied at once, because a later readdir on the same directory may overwrite the entry.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

TEST(MaestroEntryReaderRealFiles, EveryFileReadsOrRaisesAParseError) {
  const std::vector<std::string> names = RealFileNames();
  if (names.empty()) GTEST_SKIP() << "no real files at " << QZMaestroTesting::RealMaestroDir();
  std::set<std::string> listed;
  for (const RealFileCase& c : kRealFiles) listed.insert(c.name);
  for (const std::string& name : names) {
    if (name == "SOURCES.md") continue;
    SCOPED_TRACE(name);
    // Not fatal, so one run reports all the unlisted files and still goes on to read the listed
    // ones.
    EXPECT_EQ(listed.count(name), 1u) << "a real file without an expectation";
  }
  for (const RealFileCase& c : kRealFiles) {
    SCOPED_TRACE(c.name);
    const std::string path = QZMaestroTesting::RealMaestroDir() + "/" + c.name;
    // Declared outside the try block so that the counts reached before an exception are still
    // there for the checks after it.
    size_t entries = 0, atoms = 0, bonds = 0;
    std::string error;
    try {
      MaestroReader reader(path);
      MaestroMol mol;
      while (reader.Read(mol)) {
        ++entries;
        atoms += mol.NumAtoms();
        bonds += mol.NumBonds();
      }
    } catch (const MaestroParseError& caught) {
      error = caught.what();
    }
    if (c.parses) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(entries, c.entries);
      EXPECT_EQ(atoms, c.atoms);
      EXPECT_EQ(bonds, c.bonds);
    } else {
      // The colon after the position makes the column number match whole: without it, an expected
      // "column 2" would also accept "column 22".
      EXPECT_TRUE(StartsWith(error, std::string("Error reading CT block: ") + c.error_at + ": "))
          << error;
      EXPECT_EQ(entries, c.entries);
    }
  }
}

}  // namespace

}  // namespace qzmaestroentryreader_test
