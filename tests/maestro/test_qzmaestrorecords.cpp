// The Maestro record defaults, Clear, the debugging text of ToString and the error hierarchy.
#include <cmath>      // for NAN
#include <locale>     // for std::locale, std::numpunct
#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string
#include <utility>    // for std::move

#include <gtest/gtest.h>

#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrorecords.h"

namespace qzmaestrorecords_test {

namespace {

using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using QZMaestro::MaestroMol;

TEST(MaestroRecords, DefaultsMarkWhatTheFileDidNotGive) {
  const MaestroAtom atom;
  EXPECT_EQ(atom.atomic_number, 0);
  // Occupancy and secondary structure are the two defaults checked here that are neither zero,
  // false nor empty, so an atom filled with plain zeros would fail.
  EXPECT_EQ(atom.occupancy, 1.0);
  EXPECT_EQ(atom.secondary_structure, -1);
  EXPECT_FALSE(atom.is_ligand_atom);
  EXPECT_TRUE(atom.properties.empty());
  const MaestroBond bond;
  EXPECT_EQ(bond.atom1_index, 0);
  EXPECT_EQ(bond.atom2_index, 0);
  EXPECT_EQ(bond.order, 0);
  const MaestroMol mol;
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_EQ(mol.NumBonds(), 0u);
}

// Puts something into the title, the atoms, the bonds and the entry properties, so that a Clear
// that forgets one of them is noticed. The property sits on the second atom, two containers deep,
// for the copy test to change.
MaestroMol FilledMol() {
  MaestroMol mol;
  mol.title = "entry";
  mol.atoms.resize(2);
  mol.atoms[1].atomic_number = 1;
  mol.atoms[1].properties["s_m_x"] = "a";
  mol.bonds.push_back(MaestroBond{0, 1, 1});
  mol.ct_properties["i_m_ct_format"] = "2";
  return mol;
}

TEST(MaestroRecords, ClearLeavesARecordEqualToANewOne) {
  MaestroMol mol = FilledMol();
  mol.Clear();
  // The text gives only the number of entry properties and omits some atom fields, so the four
  // members are also checked directly below.
  EXPECT_EQ(mol.ToString(), MaestroMol().ToString());
  EXPECT_TRUE(mol.title.empty());
  EXPECT_TRUE(mol.atoms.empty());
  EXPECT_TRUE(mol.bonds.empty());
  EXPECT_TRUE(mol.ct_properties.empty());
}

TEST(MaestroRecords, CopiesAreIndependent) {
  const MaestroMol original = FilledMol();
  MaestroMol copy = original;
  // The changed map lies inside an atom inside the vector. Storage shared at either level would
  // turn the original's "a" into "b".
  copy.atoms[1].properties["s_m_x"] = "b";
  EXPECT_EQ(original.atoms[1].properties.at("s_m_x"), "a");
  const MaestroMol moved = std::move(copy);
  EXPECT_EQ(moved.NumAtoms(), 2u);
}

TEST(MaestroRecords, ToStringOfAnEmptyRecordIsTheHeadAlone) {
  EXPECT_EQ(MaestroMol().ToString(), "MaestroMol(title=\"\", atoms=0, bonds=0, ct_properties=0)");
}

TEST(MaestroRecords, ToStringDescribesEveryAtomAndBond) {
  MaestroMol mol;
  mol.title = "two \"atoms\"";
  mol.ct_properties["s_m_a"] = "1";
  mol.ct_properties["s_m_b"] = "2";
  MaestroAtom carbon;
  carbon.atomic_number = 6;
  carbon.x = 1.5;
  carbon.y = -0.25;
  // Seven digits before the point show the limit of six significant digits: 1234567 is printed as
  // 1.23457e+06.
  carbon.z = 1234567.0;
  carbon.atom_name = " CA ";
  carbon.residue_name = "ALA";
  carbon.residue_number = 12;
  carbon.chain_id = "A";
  MaestroAtom hydrogen;  // the example atom: isotope 2, nothing else but one property
  hydrogen.atomic_number = 1;
  hydrogen.isotope = 2;
  hydrogen.properties["r_m_charge1"] = "0.100000";
  mol.atoms = {carbon, hydrogen};
  mol.bonds = {MaestroBond{0, 1, 1}};
  // Quotes within the title are printed unescaped, atom properties appear only as a count, and no
  // newline follows the last line. The hydrogen's unset residue leaves just the separators and the
  // number 0.
  EXPECT_EQ(mol.ToString(),
            "MaestroMol(title=\"two \"atoms\"\", atoms=2, bonds=1, ct_properties=2)\n"
            "  Atom 0: Z=6 (1.5, -0.25, 1.23457e+06) name=\" CA \" res=ALA:12:A\n"
            "  Atom 1: Z=1 (0, 0, 0) name=\"\" res=:0: isotope=2 [1 props]\n"
            "  Bond 0: 0-1 order=1");
}

// Each row: one field changed from its default, and the tail it gives the atom line.
TEST(MaestroRecords, ToStringPrintsOnlySomeAtomFields) {
  // The lambdas below capture nothing, so each converts to the plain function pointer held here.
  struct Case {
    const char* what;
    void (*change)(MaestroAtom&);
    const char* tail;
  };
  // The two odd charges pin down the test for zero: -0.0 equals 0.0 and prints nothing, while NaN
  // is unequal to every number and is printed. An empty tail means that the changed field must not
  // show in the text.
  const Case cases[] = {
      {"negative isotope", [](MaestroAtom& a) { a.isotope = -1; }, " isotope=-1"},
      {"partial charge", [](MaestroAtom& a) { a.partial_charge = -0.125; },
       " partial_charge=-0.125"},
      {"negative zero charge", [](MaestroAtom& a) { a.partial_charge = -0.0; }, ""},
      {"NaN charge", [](MaestroAtom& a) { a.partial_charge = NAN; }, " partial_charge=nan"},
      {"insertion code", [](MaestroAtom& a) { a.insert_code = "B"; }, ""},
      {"B-factor", [](MaestroAtom& a) { a.bfactor = 30.0; }, ""},
      {"occupancy", [](MaestroAtom& a) { a.occupancy = 0.5; }, ""},
      {"secondary structure", [](MaestroAtom& a) { a.secondary_structure = 1; }, ""},
      {"formal charge", [](MaestroAtom& a) { a.formal_charge = -1; }, ""},
      {"ligand flag", [](MaestroAtom& a) { a.is_ligand_atom = true; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each row keeps one row's change out of the next row's text.
    MaestroMol mol;
    mol.atoms.resize(1);
    c.change(mol.atoms[0]);
    EXPECT_EQ(mol.ToString(),
              std::string("MaestroMol(title=\"\", atoms=1, bonds=0, ct_properties=0)\n"
                          "  Atom 0: Z=0 (0, 0, 0) name=\"\" res=:0:") +
                  c.tail);
  }
}

// A decimal comma and digit grouping, as some process locales have.
class CommaNumbers : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 asks for groups of three digits, repeated to the left, so a stream
  // using this locale writes 12345 as 12.345 and 1.5 as 1,5.
  std::string do_grouping() const override { return "\3"; }
};

TEST(MaestroRecords, ToStringIgnoresTheGlobalLocale) {
  MaestroMol mol;
  mol.atoms.resize(1);
  mol.atoms[0].x = 1.5;
  mol.atoms[0].residue_number = 12345;
  // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
  // The call returns the locale that was global before, which is needed to put it back.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  const std::string text = mol.ToString();
  // Restored before the checks, so that neither their failure messages nor later tests in this
  // process run under the comma locale.
  std::locale::global(previous);
  EXPECT_NE(text.find("(1.5, 0, 0)"), std::string::npos) << text;
  EXPECT_NE(text.find(":12345:"), std::string::npos) << text;
}

TEST(MaestroRecords, ErrorsFormOneHierarchy) {
  // A throw expression uses the static type of its operand. Taking the argument by value as auto
  // keeps the derived type, so the handler really has to match through the base class; an
  // unrelated type would escape the lambda and fail the test.
  const auto catches_as_library_error = [](auto thrown) {
    try {
      throw thrown;
    } catch (const QZMaestro::QZMaestroError& error) {
      return std::string(error.what());
    }
  };
  EXPECT_EQ(catches_as_library_error(QZMaestro::MaestroParseError("parse")), "parse");
  EXPECT_EQ(catches_as_library_error(QZMaestro::MaestroConvertError("convert")), "convert");
  const auto catches_as_runtime_error = [](auto thrown) {
    try {
      throw thrown;
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
  };
  // The library's base error is itself thrown here, which ties the whole hierarchy to
  // std::runtime_error.
  EXPECT_EQ(catches_as_runtime_error(QZMaestro::QZMaestroError("misuse")), "misuse");
  EXPECT_EQ(catches_as_runtime_error(QZMaestro::MaestroParseError("parse")), "parse");
  EXPECT_EQ(catches_as_runtime_error(QZMaestro::MaestroConvertError("convert")), "convert");
}

}  // namespace

}  // namespace qzmaestrorecords_test
