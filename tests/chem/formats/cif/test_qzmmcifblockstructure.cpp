// Values of an mmCIF block that gemmi parses: each column it reads as an int refuses a value
// outside the int range (gemmi's parsing would overflow), a residue name column one past ASCII,
// naming the tag and quoting the value; assembly operator ranges name no more operators than the
// block lists.
#include "chem/formats/cif/qzmmcifblockstructure.h"

#include <gtest/gtest.h>

#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string

#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZGetAtomResidue
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::ReadAll

namespace qzmmcifblockstructure_test {

// Two atoms of one residue; seq, charge and comp are the values of auth_seq_id, pdbx_formal_charge
// and label_comp_id, extra follows the sites.
std::string Block(const std::string& seq, const std::string& charge = "0",
                  const std::string& extra = "", const std::string& comp = "ALA") {
  std::string text =
      "data_x\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
      "_atom_site.label_atom_id\n_atom_site.label_alt_id\n_atom_site.label_comp_id\n"
      "_atom_site.label_asym_id\n_atom_site.label_entity_id\n_atom_site.label_seq_id\n"
      "_atom_site.auth_seq_id\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
      "_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n_atom_site.pdbx_formal_charge\n"
      "_atom_site.pdbx_PDB_model_num\n";
  for (const char* atom : {"1 N N", "2 C CA"}) {
    text += std::string("ATOM ") + atom + " . " + comp + " A 1 1 " + seq + " 1.0 2.0 3.0 1 0 " +
            charge + " 1\n";
  }
  return text + extra;
}

// Two identity operators and an assembly made by the expression.
std::string Assembly(const std::string& expression) {
  std::string text = "loop_\n_pdbx_struct_oper_list.id\n_pdbx_struct_oper_list.type\n";
  for (const char* element : {"matrix[1][1]", "matrix[1][2]", "matrix[1][3]", "matrix[2][1]",
                              "matrix[2][2]", "matrix[2][3]", "matrix[3][1]", "matrix[3][2]",
                              "matrix[3][3]", "vector[1]", "vector[2]", "vector[3]"}) {
    text += std::string("_pdbx_struct_oper_list.") + element + "\n";
  }
  for (const char* id : {"1", "2"}) {
    text += std::string(id) + " 'identity operation' 1 0 0 0 1 0 0 0 1 0 0 0\n";
  }
  return text +
         "_pdbx_struct_assembly.id 1\n_pdbx_struct_assembly.details author_defined_assembly\n"
         "_pdbx_struct_assembly.method_details ?\n_pdbx_struct_assembly.oligomeric_details "
         "dimeric\n_pdbx_struct_assembly.oligomeric_count 2\n"
         "_pdbx_struct_assembly_gen.assembly_id 1\n"
         "_pdbx_struct_assembly_gen.oper_expression '" + expression + "'\n"
         "_pdbx_struct_assembly_gen.asym_id_list A\n";
}

TEST(QZMMCIFBlockStructure, NumbersOutsideTheIntRangeAndNamesPastASCIIAreRefusedByTag) {
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;  // a part of the warning, empty when the block reads
  };
  const Case cases[] = {
      // gemmi's residue lookups shift a name's bytes as signed chars; a quoted name may hold any.
      {"a residue name past ASCII", Block("1", "0", "", "'\xc4LA'"),
       "Residue name with a byte past ASCII in _atom_site.label_comp_id: '\xc4LA'"},
      {"a sequence name past ASCII",
       Block("1", "0",
             "_entity_poly_seq.entity_id 1\n_entity_poly_seq.num 1\n_entity_poly_seq.mon_id "
             "\"\xc3\x84LA\"\n"),
       "Residue name with a byte past ASCII in _entity_poly_seq.mon_id: \"\xc3\x84LA\""},
      {"a sequence number past INT_MAX", Block("5555555556"),
       "Number outside the integer range in _atom_site.auth_seq_id: 5555555556"},
      {"a sequence number with an insertion code", Block("5555555556A"),
       "Number outside the integer range in _atom_site.auth_seq_id: 5555555556A"},
      // INT_MIN is gemmi's "no number" and one less than it is taken from sequence positions.
      {"INT_MIN", Block("-2147483648"), "in _atom_site.auth_seq_id: -2147483648"},
      {"a quoted number", Block("'99999999999'"), "in _atom_site.auth_seq_id: '99999999999'"},
      {"a charge", Block("1", "4294967296"), "in _atom_site.pdbx_formal_charge: 4294967296"},
      {"a pair item of another category, its tag in any case",
       Block("1", "0", "_struct_conn.ptnr2_AUTH_seq_id 2147483648\n"),
       "in _struct_conn.ptnr2_AUTH_seq_id: 2147483648"},
      {"a sequence position", Block("1", "0",
                                    "_entity_poly_seq.entity_id 1\n_entity_poly_seq.num "
                                    "-2147483648\n_entity_poly_seq.mon_id ALA\n"),
       "Number outside the integer range in _entity_poly_seq.num: -2147483648"},
      {"the largest and smallest numbers kept", Block("2147483647", "-2147483647"), ""},
      {"a long run of zeros", Block(std::string(5000, '0') + "7"), ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZCIFTesting::DebugRecording messages;
    const auto mols = QZCIFTesting::ReadAll(row.text);
    if (row.refusal[0] == '\0') {
      ASSERT_EQ(mols.size(), 1u);
      EXPECT_EQ(mols.front()->NumAtoms(), 2u);
      continue;
    }
    EXPECT_TRUE(mols.empty());
    EXPECT_TRUE(messages.Has(row.refusal));
  }
}

TEST(QZMMCIFBlockStructure, KeptLargestSequenceNumberIsTheResidueNumber) {
  const auto mols = QZCIFTesting::ReadAll(Block("2147483647"));
  ASSERT_EQ(mols.size(), 1u);
  const auto atoms = QZCIFTesting::Atoms(*mols.front());
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atoms.front()).ResidueNumber, 2147483647);
}

TEST(QZMMCIFBlockStructure, OperatorRangesNameNoMoreOperatorsThanListed) {
  struct Case {
    const char* expression;
    const char* refusal;  // empty when the structure is made
  };
  const Case cases[] = {
      {"(1-2)", ""},
      {"1,2", ""},
      // gemmi makes one name per number of a range, and counts to its end in an int.
      {"(1-2000000000)", "Operator ranges name more operators than _pdbx_struct_oper_list holds"},
      {"(1-2147483647)", "Operator range past the integer range"},
      {"(1-9999999999)", "Number outside the integer range"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.expression);
    const gemmi::cif::Document document =
        QZChem::QZParseCIFText(Block("1", "0", Assembly(row.expression)));
    if (row.refusal[0] == '\0') {
      const gemmi::Structure structure =
          QZChem::QZMakeStructureFromMMCIFBlock(document.blocks.front());
      ASSERT_EQ(structure.assemblies.size(), 1u);
      ASSERT_EQ(structure.assemblies.front().generators.size(), 1u);
      EXPECT_EQ(structure.assemblies.front().generators.front().operators.size(), 2u);
      continue;
    }
    try {
      QZChem::QZMakeStructureFromMMCIFBlock(document.blocks.front());
      ADD_FAILURE() << "made a structure";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(row.refusal), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(row.expression), std::string::npos);
    }
  }
}

}  // namespace qzmmcifblockstructure_test
