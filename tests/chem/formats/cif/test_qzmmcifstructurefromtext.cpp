// The structure of a block whose atom sites are built from its text, against gemmi's structure
// of the whole parsed block as the oracle: the same models, chains, residues, sites, displacements
// and connections, or the same error, for each fixture below.
#include "chem/formats/cif/qzmmcifstructurefromtext.h"

#include <gtest/gtest.h>

#include <exception>  // for std::exception
#include <sstream>    // for std::ostringstream
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <fast_float/fast_float.h>  // gemmi's number parsing needs it first
#include <gemmi/model.hpp>          // for gemmi::Structure

#include "chem/formats/cif/qzcifparse.h"             // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifblockstructure.h"  // for QZChem::QZMakeStructureFromMMCIFBlock

namespace qzmmcifstructurefromtext_test {

// What the reader takes from a structure, one line per site and connection.
std::string Described(const gemmi::Structure& structure) {
  // Both ways of building a structure are compared through this text, so a field left out here is
  // a field the tests cannot see. Order counts too: models, chains, residues and atoms are printed
  // as they are stored.
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart, so a coordinate that
  // differs in its last bit gives a different line. A value that is no number prints as text, so
  // two NaN coordinates match here, which a comparison with == would deny.
  out.precision(17);
  for (const gemmi::Model& model : structure.models) {
    for (const gemmi::Chain& chain : model.chains) {
      for (const gemmi::Residue& residue : chain.residues) {
        for (const gemmi::Atom& atom : residue.atoms) {
          const gemmi::SMat33<float>& u = atom.aniso;
          // The flag, alternate location and charge are character-sized in gemmi, so they are cast
          // to int to print as numbers: an absent alternate location shows as 0 rather than as a
          // NUL byte in the text.
          out << model.name << '|' << chain.name << '|' << residue.name << '|'
              << residue.seqid.str() << '|' << residue.label_seq.str('-') << '|' << residue.subchain
              << '|' << residue.entity_id << '|' << static_cast<int>(residue.het_flag) << '|'
              << atom.name << '|' << static_cast<int>(atom.altloc) << '|'
              << static_cast<int>(atom.charge) << '|' << atom.element.name() << '|' << atom.serial
              << '|' << atom.pos.x << ' ' << atom.pos.y << ' ' << atom.pos.z << '|' << atom.occ
              << '|' << atom.b_iso << '|' << u.u11 << ' ' << u.u22 << ' ' << u.u33 << ' ' << u.u12
              << ' ' << u.u13 << ' ' << u.u23 << '\n';
        }
      }
    }
  }
  // Connections follow the sites, each with both partners spelled out, so one that resolves to
  // another residue or atom changes the text even when the sites agree.
  for (const gemmi::Connection& connection : structure.connections) {
    out << "connection " << connection.name << ' ' << connection.partner1.str() << ' '
        << connection.partner2.str() << '\n';
  }
  return out.str();
}

// The oracle. Parsing stands outside the try block, so a fixture with broken CIF syntax throws out
// of the helper; only a failure to build the structure becomes an "error: " text that can be
// compared.
std::string FromWholeBlock(const std::string& text) {
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  try {
    return Described(QZChem::QZMakeStructureFromMMCIFBlock(document.blocks.at(0)));
  } catch (const std::exception& error) {
    return std::string("error: ") + error.what();
  }
}

// The path under test: cut the site loops out of the text, parse what remains, then build the
// structure from the parsed block together with the original text and the cut loops. The two early
// returns give texts without the "error: " prefix, so they cannot pass for a failure of the
// builder. They leave the flag as the caller set it, so callers set it first.
std::string FromText(const std::string& text, bool& stated) {
  std::string cut;
  std::vector<QZChem::QZCIFCutLoop> loops;
  if (!QZChem::QZCutMMCIFSiteLoops(text, cut, loops)) return "not cut";
  gemmi::cif::Document document = QZChem::QZParseCIFText(cut);
  if (!QZChem::QZBlockLeavesSitesToText(document.blocks.at(0))) return "left to the parser";
  try {
    return Described(
        QZChem::QZMakeStructureWithTextSites(document.blocks.at(0), text, loops, stated));
  } catch (const std::exception& error) {
    return std::string("error: ") + error.what();
  }
}

// Nineteen columns; each row added below them must have nineteen values in this order, or the loop
// no longer divides into rows.
const std::string kColumns =
    "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
    "_atom_site.label_atom_id\n_atom_site.label_alt_id\n_atom_site.label_comp_id\n"
    "_atom_site.label_asym_id\n_atom_site.label_entity_id\n_atom_site.label_seq_id\n"
    "_atom_site.pdbx_PDB_ins_code\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
    "_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n_atom_site.pdbx_formal_charge\n"
    "_atom_site.auth_seq_id\n_atom_site.auth_asym_id\n_atom_site.pdbx_PDB_model_num\n";

// The second atom name holds a blank and the water's holds an apostrophe, so both need their
// quotes. The water has no label sequence number, only author number 7, and its two atoms share a
// name and differ by alternate location A and B.
const std::string kTwoResidues =
    "ATOM 1 N N . ALA A 1 1 ? 1.0 2.0 3.0 1 10.0 ? 1 A 1\n"
    "ATOM 2 C \"C A\" . ALA A 1 1 ? 1.5 2.5 3.5 1 11.0 ? 1 A 1\n"
    "HETATM 3 O \"O5'\" A HOH B 2 . ? 4.0 5.0 6.0 0.5 12.0 ? 7 B 1\n"
    "HETATM 4 O \"O5'\" B HOH B 2 . ? 4.1 5.1 6.1 0.5 12.0 ? 7 B 1\n";

// Sites 2 and 4 have no row. Id 1 comes twice: site 1 must show 0.1 0.2 0.3, and nines would mean
// that the later row had won. The value 0.6(2) carries an uncertainty.
const std::string kAniso =
    "loop_\n_atom_site_anisotrop.id\n_atom_site_anisotrop.U[1][1]\n"
    "_atom_site_anisotrop.U[2][2]\n_atom_site_anisotrop.U[3][3]\n"
    "_atom_site_anisotrop.U[1][2]\n_atom_site_anisotrop.U[1][3]\n"
    "_atom_site_anisotrop.U[2][3]\n"
    "1 0.1 0.2 0.3 0.01 0.02 0.03\n3 0.4 0.5 0.6(2) 0 0 0\n1 9 9 9 9 9 9\n";

// The description also becomes the test's name, through the function at the end of the
// instantiation. The flag is the value the builder is expected to give back.
struct SitesCase {
  const char* what;
  std::string text;
  bool stated;
};

class StructureWithTextSites : public ::testing::TestWithParam<SitesCase> {};

TEST_P(StructureWithTextSites, IsTheStructureOfTheWholeBlock) {
  const SitesCase& row = GetParam();
  bool stated = false;
  const std::string fromText = FromText(row.text, stated);
  EXPECT_EQ(fromText, FromWholeBlock(row.text));
  // Two equal errors would satisfy the comparison above, so a fixture that fails both ways is
  // caught here.
  EXPECT_NE(fromText.substr(0, 6), "error:") << "the fixture is meant to read";
  // Of these cases only the one with a second model expects true; it is also the only one whose
  // charge column holds numbers instead of "?".
  EXPECT_EQ(stated, row.stated);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, StructureWithTextSites,
    ::testing::Values(
        SitesCase{"quoted names, alternate locations and a water",
                  "data_t\n" + kColumns + kTwoResidues, false},
        // The first id of the displacements counts; one quoted id matches no site.
        SitesCase{"displacements after the sites", "data_t\n" + kColumns + kTwoResidues + kAniso,
                  false},
        SitesCase{"displacements before the sites", "data_t\n" + kAniso + kColumns + kTwoResidues,
                  false},
        SitesCase{"a second model and a chain met again",
                  "data_t\n" + kColumns +
                      "ATOM 1 N N . GLY A 1 1 ? 1 2 3 1 10 0 1 A 1\n"
                      "ATOM 2 N N . GLY C 1 2 ? 1 2 3 1 10 -1 2 C 1\n"
                      "ATOM 3 N N . GLY A 1 3 ? 1 2 3 1 10 +2 3 A 1\n"
                      "ATOM 4 N N . GLY A 1 1 ? 1 2 3 1 10 0 1 A 2\n"
                      "ATOM 5 N N . GLY A 1 1 ? 1 2 3 1 10 0 1 A '1'\n",
                  true},
        // gemmi's defaults for unknown occupancy and B, its uncertainty rule, and no number.
        SitesCase{"numbers as gemmi reads them",
                  "data_t\n" + kColumns +
                      "ATOM 1 C C . ALA A 1 1 ? 1.5(3) -.5e1 +2 ? . ? 1 A 1\n"
                      "ATOM 2 C C . ALA A 1 1 ? inf - 1.0(x) . ? ? 1 A 1\n"
                      "ATOM 3 C C . ALA A 1 1 B 'x'\n;y\n;\n3 1 1 ? 1 A 1\n",
                  false},
        SitesCase{"an old-style author number with its insertion code",
                  "data_t\n" + kColumns + "ATOM 1 C C . ALA A 1 . ? 1 1 1 1 1 ? 15A A 1\n", false},
        // Connections and cis peptides by label find their residues among the sites.
        SitesCase{"connections by label",
                  "data_t\n" + kColumns + kTwoResidues +
                      "loop_\n_struct_conn.id\n_struct_conn.conn_type_id\n"
                      "_struct_conn.ptnr1_label_asym_id\n_struct_conn.ptnr1_label_comp_id\n"
                      "_struct_conn.ptnr1_label_seq_id\n_struct_conn.ptnr1_label_atom_id\n"
                      "_struct_conn.ptnr2_label_asym_id\n_struct_conn.ptnr2_label_comp_id\n"
                      "_struct_conn.ptnr2_label_seq_id\n_struct_conn.ptnr2_label_atom_id\n"
                      "c1 covale A ALA 1 N B HOH . \"O5'\"\n"
                      "_struct_mon_prot_cis.pdbx_PDB_model_num 1\n"
                      "_struct_mon_prot_cis.auth_asym_id A\n_struct_mon_prot_cis.auth_seq_id 1\n"
                      "_struct_mon_prot_cis.label_comp_id ALA\n",
                  false}),
    [](const ::testing::TestParamInfo<SitesCase>& info) {
      // GoogleTest takes only letters, digits and underscores in a test name and wants each name
      // once. Every character but an ASCII letter becomes "_", so "connections by label" gives
      // "connections_by_label"; two descriptions that differ only in digits or punctuation would
      // clash.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) {
        name += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ? *c : '_';
      }
      return name;
    });

// The description does more than name the test: one that contains the word "column" skips the
// comparison with the whole block. Keep that word out of any case that should be compared.
struct FaultCase {
  const char* what;
  std::string text;
  const char* error;
};

class StructureWithTextSitesFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StructureWithTextSitesFault, FailsAsTheWholeBlock) {
  const FaultCase& row = GetParam();
  bool stated = false;
  const std::string fromText = FromText(row.text, stated);
  // The message is fixed word for word, so an error of another kind, or a text that was never cut,
  // fails here. The flag is passed because the helper needs it and is not checked.
  EXPECT_EQ(fromText, std::string("error: ") + row.error);
  // The whole block's checks name missing columns in the reader, before gemmi's builder.
  if (std::string(row.what).find("column") == std::string::npos) {
    EXPECT_EQ(fromText, FromWholeBlock(row.text));
  }
}

// The number 2147483648 is one more than the largest 32-bit int. In that case the second row's
// "1x" would give "not an integer: 1x" if rows were built before all were checked. The expected
// text for the name past ASCII keeps the quotes, as the value stands in the file.
INSTANTIATE_TEST_SUITE_P(
    Blocks, StructureWithTextSitesFault,
    ::testing::Values(
        FaultCase{"a sequence number that is no integer",
                  "data_t\n" + kColumns + "ATOM 1 C C . ALA A 1 1x ? 1 1 1 1 1 ? 1 A 1\n",
                  "not an integer: 1x"},
        // The checks run before gemmi's builder, which would fail on the second row.
        FaultCase{"an author number past the integer range",
                  "data_t\n" + kColumns +
                      "ATOM 1 C C . ALA A 1 1 ? 1 1 1 1 1 ? 2147483648 A 1\n"
                      "ATOM 2 C C . ALA A 1 1x ? 1 1 1 1 1 ? 1 A 1\n",
                  "Number outside the integer range in _atom_site.auth_seq_id: 2147483648"},
        // Found by fuzzing: the row was built before the refusal was looked at.
        FaultCase{"a label sequence number past the integer range",
                  "data_t\n" + kColumns + "ATOM 1 C C . ALA A 1 21111111111 ? 1 1 1 1 1 ? 1 A 1\n",
                  "Number outside the integer range in _atom_site.label_seq_id: 21111111111"},
        FaultCase{"a residue name past ASCII",
                  "data_t\n" + kColumns + "ATOM 1 C C . 'A\xc3\xa9' A 1 1 ? 1 1 1 1 1 ? 1 A 1\n",
                  "Residue name with a byte past ASCII in _atom_site.label_comp_id: "
                  "'A\xc3\xa9'"},
        FaultCase{"an alternate location of two letters",
                  "data_t\n" + kColumns + "ATOM 1 C C AB ALA A 1 1 ? 1 1 1 1 1 ? 1 A 1\n",
                  "Not a single character: AB"},
        FaultCase{"a missing coordinate column",
                  "data_t\nloop_\n_atom_site.id\n_atom_site.type_symbol\n"
                  "_atom_site.label_alt_id\n_atom_site.label_asym_id\n1 C . A\n",
                  "Missing column _atom_site.Cartn_x"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) {
        name += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ? *c : '_';
      }
      return name;
    });

// The occupancy stands as a pair outside the loop, so it is still in the block after the cut. The
// expected text also shows that the loop itself was cut, since otherwise the helper would have
// returned "not cut".
TEST(StructureWithTextSites, LeavesStraySiteItemsToTheParser) {
  bool stated = false;
  EXPECT_EQ(FromText("data_t\n_atom_site.occupancy 1\nloop_\n_atom_site.id\n"
                     "_atom_site.type_symbol\n1 C\n",
                     stated),
            "left to the parser");
}

}  // namespace qzmmcifstructurefromtext_test
