// MaestroWriter: which keys and columns an entry gets, how keys and values are made readable, bond
// checks, create/append/close, and output failures.
#include <cerrno>  // for ENOENT, ENOSPC
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrogzip.h"
#include "maestro/qzmaestroquotedvalues.h"
#include "maestro/qzmaestrorecords.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrowriteentry_test {

namespace {

using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using QZMaestro::MaestroConvertError;
using QZMaestro::MaestroMol;
using QZMaestro::MaestroWriter;
using QZMaestro::MaestroPropertyMap;

// The string stream is shared between this function and the writer, so its text can still be read
// once the writer is closed. Close comes before str(), so the text is taken from finished output,
// and a failed Write is reported here without stopping the calling test.
std::string WriteText(const MaestroMol& mol) {
  auto out = std::make_shared<std::ostringstream>();
  MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
  EXPECT_TRUE(writer.Write(mol));
  writer.Close();
  return out->str();
}

// One record is reused for each Read and copied into the vector before the next call fills it
// again. An exception from the reader is not caught here; ReadBack turns it into a test failure.
std::vector<MaestroMol> ReadAllText(const std::string& text) {
  QZMaestro::MaestroReader reader(std::make_shared<std::istringstream>(text));
  std::vector<MaestroMol> records;
  MaestroMol record;
  while (reader.Read(record)) records.push_back(record);
  return records;
}

// The first entry of the text as the reader gives it; empty when it cannot be read.
MaestroMol ReadBack(const std::string& text) {
  // The vector is declared outside the macro so that a throw leaves it empty instead of ending the
  // test. The size check then fails as well, and the caller gets a default record. Neither failure
  // stops the caller, so a test must assert the atom count before it indexes atoms.
  std::vector<MaestroMol> records;
  EXPECT_NO_THROW(records = ReadAllText(text)) << text;
  EXPECT_EQ(records.size(), 1u) << text;
  return records.empty() ? MaestroMol() : records[0];
}

MaestroMol RoundTrip(const MaestroMol& mol) { return ReadBack(WriteText(mol)); }

// A key counts only when it ends its line and has two blanks before it, so a longer key that
// merely begins with the wanted text is not matched. The blanks need not start the line, so deeper
// indented keys, such as those of the atom table, are found too.
bool HasKey(const std::string& text, const std::string& key) {
  return text.find("  " + key + "\n") != std::string::npos;
}

// Only the element and x are set. The other fields keep the record's defaults, which lets the
// column tests start from an atom that needs no optional column.
MaestroAtom Carbon(double x = 0.0) {
  MaestroAtom atom;
  atom.atomic_number = 6;
  atom.x = x;
  return atom;
}

// The properties cover the four type letters i, r, b and s, and the record has neither atoms nor
// bonds.
TEST(MaestroWriteEntryTest, EmptyRecordHasTitleAndProperties) {
  MaestroMol mol;
  mol.title = "empty";
  mol.ct_properties["i_m_count"] = "-3";
  mol.ct_properties["r_m_energy"] = "1.5";
  mol.ct_properties["b_m_flag"] = "1";
  mol.ct_properties["s_m_note"] = "a note";
  const std::string text = WriteText(mol);
  // Without atoms the two blocks are left out altogether instead of being written with no rows.
  EXPECT_EQ(text.find("m_atom"), std::string::npos);
  EXPECT_EQ(text.find("m_bond"), std::string::npos);
  const MaestroMol back = ReadBack(text);
  EXPECT_EQ(back.title, "empty");
  // The real goes in as "1.5" and is expected as "1.500000" because the reader gives reals as text
  // with six decimals. Comparing the whole map also shows that the title does not come back a
  // second time as a property.
  EXPECT_EQ(back.ct_properties, (MaestroPropertyMap{{"b_m_flag", "1"},
                                                    {"i_m_count", "-3"},
                                                    {"r_m_energy", "1.500000"},
                                                    {"s_m_note", "a note"}}));
}

// With both set, the explicit s_m_title property wins over the title field, and the reader gives
// it back as the title.
TEST(MaestroWriteEntryTest, TitlePropertyReplacesTheTitle) {
  MaestroMol mol;
  mol.title = "field";
  mol.ct_properties["s_m_title"] = "property";
  EXPECT_EQ(RoundTrip(mol).title, "property");
}

// The optional columns appear exactly when some atom needs them, then for every atom. Without
// residue names, only the residue columns that some atom sets are written.
TEST(MaestroWriteEntryTest, OptionalAtomColumns) {
  MaestroMol mol;
  mol.atoms = {Carbon(), Carbon()};
  std::string text = WriteText(mol);
  // Two bare carbons are the baseline: no optional key may be there, neither of the two partial
  // charge keys included.
  for (const char* key : {"s_m_pdb_residue_name", "i_m_residue_number", "s_m_chain_name",
                          "s_m_pdb_insertion_code", "r_m_pdb_tfactor", "r_m_pdb_occupancy",
                          "i_m_secondary_structure", "i_m_isotope", "r_m_charge1",
                          "r_m_partial_charge", "i_psp_ligand_atom"})
    EXPECT_FALSE(HasKey(text, key)) << key;
  // These columns belong to the atom table whatever the atoms hold. The atom name is among them
  // although both names are empty here.
  for (const char* key : {"i_m_atomic_number", "r_m_x_coord", "r_m_y_coord", "r_m_z_coord",
                          "i_m_formal_charge", "s_m_pdb_atom_name"})
    EXPECT_TRUE(HasKey(text, key)) << key;

  // Only the first atom is changed and no residue name is set, so the residue columns are decided
  // one by one. Number, chain and B-factor appear, while insertion code and occupancy stay out.
  mol.atoms[0].residue_number = 5;
  mol.atoms[0].chain_id = "A";
  mol.atoms[0].bfactor = 9.0;
  text = WriteText(mol);
  for (const char* key : {"i_m_residue_number", "s_m_chain_name", "r_m_pdb_tfactor"})
    EXPECT_TRUE(HasKey(text, key)) << key;
  for (const char* key : {"s_m_pdb_residue_name", "s_m_pdb_insertion_code", "r_m_pdb_occupancy"})
    EXPECT_FALSE(HasKey(text, key)) << key;

  // One residue name on one atom is enough to bring in the whole residue group, including the
  // insertion code and occupancy columns for which no atom has set a value.
  mol.atoms[1].residue_name = "ALA";
  // Zero is a real value here and not "unset", so it must produce the column. The unset state is
  // -1, which the first atom is expected to read back.
  mol.atoms[1].secondary_structure = 0;
  mol.atoms[1].isotope = 13;
  mol.atoms[1].partial_charge = -0.25;
  mol.atoms[1].is_ligand_atom = true;
  text = WriteText(mol);
  for (const char* key : {"s_m_pdb_residue_name", "s_m_pdb_insertion_code", "r_m_pdb_occupancy",
                          "i_m_secondary_structure", "i_m_isotope", "r_m_charge1",
                          "i_psp_ligand_atom"})
    EXPECT_TRUE(HasKey(text, key)) << key;
  const MaestroMol back = ReadBack(text);
  ASSERT_EQ(back.atoms.size(), 2u);
  // The first atom now has a cell in columns that only the second atom asked for. Its values must
  // still come back as the defaults: empty name, structure -1, isotope 0, charge 0.0 and no ligand
  // flag.
  EXPECT_EQ(back.atoms[0].residue_name, "");
  EXPECT_EQ(back.atoms[1].residue_name, "ALA");
  EXPECT_EQ(back.atoms[0].residue_number, 5);
  EXPECT_EQ(back.atoms[0].chain_id, "A");
  EXPECT_EQ(back.atoms[0].bfactor, 9.0);
  // No atom set an occupancy, so the column that came with the residue name has to carry the
  // default of 1.0.
  EXPECT_EQ(back.atoms[1].occupancy, 1.0);
  EXPECT_EQ(back.atoms[0].secondary_structure, -1);
  EXPECT_EQ(back.atoms[1].secondary_structure, 0);
  EXPECT_EQ(back.atoms[0].isotope, 0);
  EXPECT_EQ(back.atoms[1].isotope, 13);
  EXPECT_EQ(back.atoms[0].partial_charge, 0.0);
  EXPECT_EQ(back.atoms[1].partial_charge, -0.25);
  EXPECT_FALSE(back.atoms[0].is_ligand_atom);
  EXPECT_TRUE(back.atoms[1].is_ligand_atom);
}

// An atom property "r_m_charge1" keeps its column; the partial charges then take the reader's key.
TEST(MaestroWriteEntryTest, ChargePropertyAndPartialChargeBothComeBack) {
  MaestroMol mol;
  mol.atoms = {Carbon()};
  // The two charges differ in value and sign, so a swap or a shared column would show. Both are
  // exact in binary, which allows the comparison with ==.
  mol.atoms[0].partial_charge = -0.5;
  mol.atoms[0].properties["r_m_charge1"] = "0.125";
  const MaestroMol back = RoundTrip(mol);
  ASSERT_EQ(back.atoms.size(), 1u);
  EXPECT_EQ(back.atoms[0].partial_charge, -0.5);
  EXPECT_EQ(back.atoms[0].properties, (MaestroPropertyMap{{"r_m_charge1", "0.125000"}}));
}

TEST(MaestroWriteEntryTest, BondsAreWrittenSmallerFirstFromOne) {
  MaestroMol mol;
  // Record indices count from zero, so with six atoms 5 is the last valid index. Each atom has its
  // own x from 0 to 5.
  for (int i = 0; i < 6; ++i) mol.atoms.push_back(Carbon(i));
  // The bond is given as 5 to 2 on purpose: the ends must come back as 2 and 5, with the order of
  // 2 unchanged by the swap.
  mol.bonds.push_back(MaestroBond{5, 2, 2});
  const MaestroMol back = RoundTrip(mol);
  ASSERT_EQ(back.bonds.size(), 1u);
  EXPECT_EQ(back.bonds[0].atom1_index, 2);
  EXPECT_EQ(back.bonds[0].atom2_index, 5);
  EXPECT_EQ(back.bonds[0].order, 2);
}

TEST(MaestroWriteEntryTest, BondIndicesOutsideTheAtomsAreRefused) {
  // With two atoms the valid indices are 0 and 1. The rows are one past the end (2), below zero
  // (-1), and far too large (1 << 30), each paired with a valid index so that both ends need a
  // check.
  const MaestroBond bonds[] = {{0, 2, 1}, {-1, 0, 1}, {1, 1 << 30, 1}};
  for (const MaestroBond& bond : bonds) {
    SCOPED_TRACE(bond.atom2_index);
    MaestroMol mol;
    mol.atoms = {Carbon(), Carbon()};
    mol.bonds = {bond};
    auto out = std::make_shared<std::ostringstream>();
    // Append mode puts no opening block in front, so a stream that is still empty proves that no
    // part of the refused entry got out. The bonds must therefore be checked before output starts.
    MaestroWriter writer(out, QZMaestro::WRITE_APPEND);
    EXPECT_THROW(writer.Write(mol), MaestroConvertError);
    EXPECT_EQ(out->str(), "");
  }
}

TEST(MaestroWriteEntryTest, AtomPropertyColumns) {
  MaestroMol mol;
  mol.atoms = {Carbon(), Carbon(), Carbon()};
  // The blank in this name cannot stand in a key, so the property comes back under the escaped
  // name "s_m_my%20label".
  mol.atoms[0].properties["s_m_my label"] = "x";
  mol.atoms[0].properties["b_m_flag"] = "1";
  mol.atoms[1].properties["r_m_value"] = "2.5";
  mol.atoms[1].properties["b_m_flag"] = "5";
  // White space before the number is accepted and dropped, so " -4" reads back as "-4". Text after
  // a number is refused instead, as the typed value test shows.
  mol.atoms[2].properties["i_m_n"] = " -4";
  const std::string text = WriteText(mol);
  EXPECT_TRUE(HasKey(text, "b_m_flag"));
  const MaestroMol back = ReadBack(text);
  ASSERT_EQ(back.atoms.size(), 3u);
  // Atoms without a property get no value rather than a made-up 0 or "". A 'b' column is
  // boolean: any integer but 0 comes back as "1".
  EXPECT_EQ(back.atoms[0].properties,
            (MaestroPropertyMap{{"b_m_flag", "1"}, {"s_m_my%20label", "x"}}));
  EXPECT_EQ(back.atoms[1].properties,
            (MaestroPropertyMap{{"b_m_flag", "1"}, {"r_m_value", "2.500000"}}));
  EXPECT_EQ(back.atoms[2].properties, (MaestroPropertyMap{{"i_m_n", "-4"}}));
}

// Keys are made readable (white space, separators escaped as "%HH", so that no two names meet in
// one key) or refused when no Maestro key can be made.
TEST(MaestroWriteEntryTest, KeysBecomeMaestroKeys) {
  // Among brackets and braces only the opening ones are escaped: "[nM]" becomes "%5BnM]" and "{x}"
  // becomes "%7Bx}". A final '%' and bytes outside ASCII pass unchanged. The refused rows lack the
  // type and owner parts, use an unknown type letter, have no name after the owner, or have a '-'
  // in the owner.
  const struct {
    const char* key;
    const char* written;  // null: refused
  } rows[] = {
      {"s_user_Molecular Weight", "s_user_Molecular%20Weight"},
      {"s_user_Molecular_Weight", "s_user_Molecular_Weight"},
      {"s_m_a\tb\nc", "s_m_a%09b%0Ac"},
      {"s_m_IC50 [nM]", "s_m_IC50%20%5BnM]"},
      {"s_m_ratio:1", "s_m_ratio%3A1"},
      {"s_m_{x}", "s_m_%7Bx}"},
      {"s_m_50%", "s_m_50%"},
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
    // Each key is tried as an entry property and as an atom property, because both places must
    // follow the same rule. The value "v" fits since the accepted rows all start with the string
    // type 's'.
    MaestroMol mol;
    mol.ct_properties[row.key] = "v";
    MaestroMol atoms;
    atoms.atoms = {Carbon()};
    atoms.atoms[0].properties[row.key] = "v";
    if (!row.written) {
      auto out = std::make_shared<std::ostringstream>();
      // One writer takes both refusals, so the first must leave it able to examine the second
      // record. The output is not compared here, so the mode does not matter.
      MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
      EXPECT_THROW(writer.Write(mol), MaestroConvertError);
      EXPECT_THROW(writer.Write(atoms), MaestroConvertError);
      continue;
    }
    // The key read back is the escaped one: the reader does not turn "%20" into a blank again.
    EXPECT_EQ(RoundTrip(mol).ct_properties, (MaestroPropertyMap{{row.written, "v"}}));
    const MaestroMol back = RoundTrip(atoms);
    ASSERT_EQ(back.atoms.size(), 1u);
    EXPECT_EQ(back.atoms[0].properties, (MaestroPropertyMap{{row.written, "v"}}));
  }
}

// Control white space would end a bare value (or the line) in the text, and a bare '#' would start
// a comment: such values are written in quotes, which maeparser reads back as they are.
TEST(MaestroWriteEntryTest, StringValuesReadBack) {
  // Besides control characters the rows hold leading blanks, the empty string, inner quotes,
  // backslashes and '#' at the start and at the end. Some combine two of these, such as a tab
  // followed by quotes, so that quoting and escaping are tried together.
  const char* rows[] = {"line one\nline two", "a\tb", "crlf\r\n", "tab\t", "\v\f", " lead",
                        "", "say \"hi\"", "back\\slash", "x#", "# comment-like text", "#5",
                        "#\tafter a tab", "tab\tand blank ", "tab\t\"quoted\""};
  for (const char* value : rows) {
    SCOPED_TRACE(value);
    MaestroMol mol;
    // The same value goes to the title, an entry property, the atom name and an atom property,
    // since entry values and table cells are separate places in the text and one can fail while
    // the others work.
    mol.title = value;
    mol.ct_properties["s_m_v"] = value;
    // The second atom has no name and no property, so its cells stand empty below the awkward
    // value. Its name must still read back as "".
    mol.atoms = {Carbon(), Carbon()};
    mol.atoms[0].atom_name = value;
    mol.atoms[0].properties["s_m_v"] = value;
    const MaestroMol back = RoundTrip(mol);
    ASSERT_EQ(back.atoms.size(), 2u);
    EXPECT_EQ(back.title, value);
    EXPECT_EQ(back.ct_properties.at("s_m_v"), value);
    EXPECT_EQ(back.atoms[0].atom_name, value);
    EXPECT_EQ(back.atoms[0].properties.at("s_m_v"), value);
    EXPECT_EQ(back.atoms[1].atom_name, "");
  }
}

// The quoted values travel through the block as placeholders marked by a control byte; values
// that hold that byte, or look like a placeholder, make the writer take another one.
TEST(MaestroWriteEntryTest, ValuesHoldingThePlaceholderMarkerReadBack) {
  // The marker is taken from the writer's own constant, so these rows keep testing the right byte
  // if the constant changes.
  const std::string marker(1, QZMaestro::kFirstQuoteMarker);
  // The rows are the marker alone, a text shaped like a placeholder with the number 0, a marker in
  // a value that needs quotes itself, and a look-alike with the number 1 that also ends in a tab.
  const std::string rows[] = {marker, marker + "0" + marker, "a\tb" + marker,
                              marker + "1" + marker + "\t"};
  for (const std::string& value : rows) {
    SCOPED_TRACE(value);
    MaestroMol mol;
    // The tab here and the newline in s_m_w make these two values need quotes in each row.
    // Placeholders are thus in use beside the tested value, and a mix-up would put one text in the
    // place of another.
    mol.title = "t\tt";
    mol.ct_properties["s_m_v"] = value;
    mol.ct_properties["s_m_w"] = "x\ny";
    mol.atoms = {Carbon()};
    mol.atoms[0].properties["s_m_v"] = value;
    const MaestroMol back = RoundTrip(mol);
    EXPECT_EQ(back.title, "t\tt");
    EXPECT_EQ(back.ct_properties.at("s_m_v"), value);
    EXPECT_EQ(back.ct_properties.at("s_m_w"), "x\ny");
    ASSERT_EQ(back.atoms.size(), 1u);
    EXPECT_EQ(back.atoms[0].properties.at("s_m_v"), value);
  }
}

// Reals are written as the shortest text that reads back to the value; the single-precision
// fields (coordinates, B-factors, occupancies) as the float's when the value is exactly a float.
TEST(MaestroWriteEntryTest, RealsAreWrittenShortest) {
  MaestroMol mol;
  mol.atoms = {Carbon()};
  MaestroAtom& atom = mol.atoms[0];
  // Widened to double, 58.26f is about 58.2599983, which would need many digits. Since the value
  // is exactly a float, the writer can use the float's shortest text, "58.26".
  atom.x = static_cast<double>(58.26f);
  // 1e-7 and -1.5e20 are not exactly floats, so they take the shortest text of the double even
  // though coordinates are single-precision fields.
  atom.y = 1e-7;
  atom.z = -1.5e20;
  atom.residue_name = "BEN";
  atom.bfactor = static_cast<double>(12.34f);
  atom.occupancy = static_cast<double>(0.1f);
  // The partial charge is not one of the single-precision fields, so its twelve decimals have to
  // survive.
  atom.partial_charge = 0.123456789012;
  // A property arrives as text but is still written as a number: "2.500000" becomes 2.5, and
  // "-0.0000001" becomes -1e-07.
  atom.properties["r_m_value"] = "2.500000";
  mol.ct_properties["r_m_energy"] = "-0.0000001";
  const std::string text = WriteText(mol);
  // The blanks around a number keep it from matching inside a longer one: " 0.1 " is not found in
  // " 0.123456789012". The entry property stands alone on its line and is therefore matched with
  // the line breaks.
  for (const char* written : {" 58.26 ", " 1e-07 ", " -1.5e20 ", " 12.34 ", " 0.1 ",
                              " 0.123456789012", " 2.5", "\n  -1e-07\n"})
    EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
  const MaestroMol back = ReadBack(text);
  ASSERT_EQ(back.atoms.size(), 1u);
  // The text "58.26" reads as the double nearest to 58.26, which is not the widened float that was
  // stored. Only after narrowing back to float are the two equal, and the same goes for B-factor
  // and occupancy.
  EXPECT_EQ(static_cast<float>(back.atoms[0].x), 58.26f);
  EXPECT_EQ(back.atoms[0].y, 1e-7);
  EXPECT_EQ(back.atoms[0].z, -1.5e20);
  EXPECT_EQ(static_cast<float>(back.atoms[0].bfactor), 12.34f);
  EXPECT_EQ(static_cast<float>(back.atoms[0].occupancy), 0.1f);
  EXPECT_NEAR(back.atoms[0].partial_charge, 0.123456789012, 1e-15);
}

// In the atom table maeparser reads these back as something else; as entry properties they read
// back as they are.
TEST(MaestroWriteEntryTest, StringValuesThatCannotReadBackAreRefused) {
  // The C++ literal "ends\\" is a text that ends in a single backslash.
  for (const char* value : {"<>", "ends\\"}) {
    SCOPED_TRACE(value);
    auto out = std::make_shared<std::ostringstream>();
    MaestroWriter writer(out, QZMaestro::WRITE_APPEND);
    MaestroMol entry;
    entry.ct_properties["s_m_v"] = value;
    // This entry goes through RoundTrip and a writer of its own. The writer above is used for the
    // atom table alone.
    EXPECT_EQ(RoundTrip(entry).ct_properties.at("s_m_v"), value);
    MaestroMol table;
    table.atoms = {Carbon()};
    table.atoms[0].properties["s_m_v"] = value;
    EXPECT_THROW(writer.Write(table), MaestroConvertError);
  }
}

// A typed value must be the whole text; "12abc" is not 12.
TEST(MaestroWriteEntryTest, TypedValuesMustReadAsTheirType) {
  // The rows cover trailing text, no number at all, and empty text. They also cover 99999999999,
  // which is beyond the 32-bit limit of 2147483647, and 1e999, which is beyond the largest double
  // of about 1.8e308. "nan" and "-inf" are refused although C's number parsing knows them.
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
    // The value is tried first as an entry property and then as an atom property, on the same
    // writer. The check for an empty stream below covers both refusals.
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
    // The charge is set back to a finite value so that the second refusal can come only from the
    // coordinate.
    mol.atoms[0].partial_charge = 0.0;
    mol.atoms[0].y = value;
    EXPECT_THROW(writer.Write(mol), MaestroConvertError);
  }
}

TEST(MaestroWriteEntryTest, ClosedWriterRefusesWrites) {
  auto out = std::make_shared<std::ostringstream>();
  MaestroWriter writer(out, QZMaestro::WRITE_CREATE);
  writer.Close();
  // Closing twice must do no harm, and the write after it must throw instead of returning false.
  writer.Close();
  EXPECT_THROW(writer.Write(MaestroMol()), QZMaestro::QZMaestroError);
  MaestroWriter moved(std::move(writer));
  // The moved-from writer is used on purpose: it must answer with the same error and not reach for
  // a stream it no longer has.
  EXPECT_THROW(writer.Write(MaestroMol()), QZMaestro::QZMaestroError);
  // A null stream is refused by the constructor, before any entry is involved.
  EXPECT_THROW(MaestroWriter(std::shared_ptr<std::ostream>(), QZMaestro::WRITE_CREATE),
               QZMaestro::QZMaestroError);
}

// Binary mode gives the bytes as they are in the file. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search goes on one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(MaestroWriteEntryTest, AppendAddsEntriesWithoutASecondOpeningBlock) {
  const std::string path = QZMaestroTesting::TempMaestroPath("entry_append.mae");
  MaestroMol mol;
  mol.atoms = {Carbon()};
  // Both rounds create the same path, so the second must replace the file and "first" must be gone
  // from the result.
  for (const char* title : {"first", "second"}) {
    mol.title = title;
    MaestroWriter writer(path, QZMaestro::WRITE_CREATE);
    ASSERT_TRUE(writer.Write(mol));
    writer.Close();
  }
  mol.title = "third";
  {
    // One append writer adds two entries, which shows that the opening block is left out for the
    // whole writer and not just for its first entry.
    MaestroWriter writer(path, QZMaestro::WRITE_APPEND);
    ASSERT_TRUE(writer.Write(mol));
    mol.title = "fourth";
    ASSERT_TRUE(writer.Write(mol));
  }  // closed by the destructor
  // The file is read after the inner block has ended, because only then has the destructor closed
  // the writer.
  const std::string text = ReadFile(path);
  EXPECT_EQ(CountOf(text, "s_m_m2io_version"), 1u);
  const std::vector<MaestroMol> back = ReadAllText(text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].title, "second");
  EXPECT_EQ(back[1].title, "third");
  EXPECT_EQ(back[2].title, "fourth");
}

TEST(MaestroWriteEntryTest, OpeningFailures) {
  // Both spellings of a compressed name must be recognised, ".mae.gz" as well as ".maegz".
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
    // No mode is given, and the message about writing shows that the default is to create the
    // file.
    MaestroWriter writer(missing);
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    // rfind with position 0 tests whether the message starts with this text. What follows the last
    // colon is the system's own wording, which differs between platforms, so it is not compared.
    EXPECT_EQ(std::string(e.what()).rfind("Failed to open file for writing: " + missing + ": ", 0),
              0u)
        << e.what();
    // The system error and file name are also kept as data, so a caller need not take the message
    // apart.
    EXPECT_EQ(e.SystemError(), ENOENT);
    EXPECT_EQ(e.FileName(), missing);
  }
  try {
    MaestroWriter writer("/nonexistent-dir/x.maegz");
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    // For a compressed name the gzip stream's message is put after the writer's own prefix, which
    // is why the path appears twice.
    EXPECT_STREQ(e.what(),
                 "Failed to open file for writing: /nonexistent-dir/x.maegz: Failed to open gzip "
                 "file for writing: /nonexistent-dir/x.maegz");
    EXPECT_EQ(e.SystemError(), ENOENT);
    EXPECT_EQ(e.FileName(), "/nonexistent-dir/x.maegz");
  }
  try {
    MaestroWriter writer(missing, QZMaestro::WRITE_APPEND);
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    // The append message ends with the path and has no system reason, so it can be compared whole.
    // The reason is still available through SystemError.
    EXPECT_EQ(std::string(e.what()), "Failed to open file for append: " + missing);
    EXPECT_EQ(e.SystemError(), ENOENT);
    EXPECT_EQ(e.FileName(), missing);
  }
}

// /dev/full accepts the open and refuses every byte: the failure must surface, not be "true".
TEST(MaestroWriteEntryTest, RefusedOutputIsReported) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  MaestroMol mol;
  // Two thousand rows make tens of kilobytes of text, more than a usual file buffer holds, so the
  // device refuses bytes while Write is still running.
  mol.atoms.assign(2000, Carbon(1.0));
  for (auto mode : {QZMaestro::WRITE_CREATE, QZMaestro::WRITE_APPEND}) {
    SCOPED_TRACE(mode);
    MaestroWriter writer("/dev/full", mode);
    // A refused write is reported by the return value, while Close throws. Close must not treat
    // the earlier failure as already dealt with.
    EXPECT_FALSE(writer.Write(mol));
    try {
      writer.Close();
      ADD_FAILURE() << "the refused close was accepted";
    } catch (const QZMaestro::MaestroParseError& e) {
      EXPECT_EQ(e.SystemError(), ENOSPC);
      EXPECT_EQ(e.FileName(), "/dev/full");
    }
  }
  // zlib keeps some output back, so the refusal may first show when the file is finished.
  auto gzip = QZMaestro::MakeGzipOutputStream("/dev/full");
  MaestroWriter writer(gzip, QZMaestro::WRITE_CREATE);
  // Giving up this reference leaves the writer as the last owner of the stream, so Close has the
  // finishing of the file in its own hands.
  gzip.reset();
  // One atom is little enough to stay in the buffers, so Write may return true here. Its result is
  // ignored for that reason, and Close is the call that must report the failure.
  mol.atoms.resize(1);
  writer.Write(mol);
  EXPECT_THROW(writer.Close(), QZMaestro::MaestroParseError);
}

}  // namespace

}  // namespace qzmaestrowriteentry_test
