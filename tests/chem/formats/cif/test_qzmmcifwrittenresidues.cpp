// Residues that the atom-site rows show alike are written as one, so that every bond between them
// names atoms a reader finds (a MacroModel record with one padded residue name lost its S-O
// bond); insertion codes and alternate locations of bytes no bare CIF value holds are written as
// X, so the block still parses.
#include "chem/formats/cif/qzmmcifwrittenresidues.h"

#include <gtest/gtest.h>

#include <string>  // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block

#include "chem/formats/cif/qzcifparse.h"            // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifresidueatoms.h"     // for QZChem::QZCollectEditableAtomsByResidue
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZResidue
#include "tests/chem/formats/cif/qzciftesting.h"    // for QZCIFTesting::ReadAll

namespace qzmmcifwrittenresidues_test {

namespace {

const char* const kShownAlike = "that mmCIF shows alike are written as one residue";

std::string Written(const QZChem::QZMolBase& mol, uint32_t format) {
  QZChem::qzmolostream out;
  out.SetFormat(format);
  out.openstring();
  EXPECT_EQ(QZChem::QZWriteUnmodifiedMolecule(out, mol), QZChem::QZWriteResult::Done);
  return out.GetString();
}

// A methanesulfonate in residue UNL 1 of a blank chain: atoms C1 S2 O3 O4 O5 H6 H7 H8.
std::string Sulfonate(const std::string& fourthResidueColumns) {
  const char* const rows[] = {
      "   3     2 1     6 1     7 1     8 1     0 0     0 0   -0.022500    1.809700    0.012000",
      "  49     1 1     3 2     4 2     5 1     0 0     0 0    0.002100   -0.004100    0.002000",
      "  15     2 2     0 0     0 0     0 0     0 0     0 0    0.708200   -0.470000    1.185400",
      "  15     2 2     0 0     0 0     0 0     0 0     0 0   -1.368400   -0.491800    0.012500",
      "  18     2 1     0 0     0 0     0 0     0 0     0 0    0.685400   -0.457200   -1.199500",
      "  41     1 1     0 0     0 0     0 0     0 0     0 0    1.000100    2.187000    0.004300",
      "  41     1 1     0 0     0 0     0 0     0 0     0 0   -0.549700    2.170800   -0.871100",
      "  41     1 1     0 0     0 0     0 0     0 0     0 0   -0.532700    2.161300    0.908800"};
  // Residue number, chain, colour, charges, then the residue and atom names.
  const std::string residue = "     1X    0  0.00000  0.00000 UNL   ";
  std::string text = "     8  sulfonate\n";
  int number = 0;
  for (const char* row : rows) {
    ++number;
    const std::string columns = number == 4 ? fourthResidueColumns : residue;
    const std::string element = number <= 2 ? (number == 1 ? "C" : "S") : number <= 5 ? "O" : "H";
    text += row + columns + element + std::to_string(number) + " \n";
  }
  return text;
}

}  // namespace

TEST(QZMergeResiduesWrittenAlike, AMacroModelResidueOfAPaddedNameKeepsItsBonds) {
  struct Case {
    const char* what;
    std::string columns;  // of the fourth atom
    bool merged;
  };
  const Case cases[] = {
      {"one residue", "     1X    0  0.00000  0.00000 UNL   ", false},
      {"name padded on the left", "     1X    0  0.00000  0.00000  UNL  ", true},
      {"chain a tab", "     1X\t   0  0.00000  0.00000 UNL   ", true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const auto mols = QZCIFTesting::ReadAll(Sulfonate(row.columns), QZChem::QZFormat::MMOD);
    ASSERT_EQ(mols.size(), 1u);
    ASSERT_EQ(mols.front()->NumBonds(), 7u);
    for (const uint32_t format : {QZChem::QZFormat::CIF, QZChem::QZFormat::MMCIF}) {
      QZCIFTesting::DebugRecording messages;
      const std::string text = Written(*mols.front(), format);
      EXPECT_EQ(messages.Count(kShownAlike), row.merged ? 1u : 0u);
      const auto back = QZCIFTesting::ReadAll(text);
      ASSERT_EQ(back.size(), 1u) << text;
      EXPECT_EQ(back.front()->NumAtoms(), 8u);
      EXPECT_EQ(back.front()->NumBonds(), 7u) << text;
    }
  }
}

TEST(QZMergeResiduesWrittenAlike, RecordsThatDifferInFieldsNoRowShowsAreOneResidue) {
  struct Case {
    const char* what;
    char firstInsertCode;
    int firstFragment;
    void (*change)(QZChem::QZResidue&);
  };
  const Case cases[] = {
      {"padded name", ' ', 0, [](QZChem::QZResidue& record) { record.Name = "CYS "; }},
      {"fragment", ' ', 1, [](QZChem::QZResidue& record) { record.FragmentNumber = 2; }},
      {"entity", ' ', 0, [](QZChem::QZResidue& record) { record.EntityId = "2"; }},
      {"insertion codes cleaned alike", '\xe0', 0,
       [](QZChem::QZResidue& record) { record.InsertCode = '\xe1'; }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // The two sulfurs in residue CYS 1 of chain A, the second record changed.
    QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
    const auto atoms = QZCIFTesting::Atoms(mol);
    QZChem::QZResidue first = QZChem::QZGetAtomResidue(*atoms[0]);
    first.InsertCode = row.firstInsertCode;
    first.FragmentNumber = row.firstFragment;
    QZChem::QZSetAtomResidue(*atoms[0], first);
    QZChem::QZResidue second = first;
    second.SerialNumber = 2;
    row.change(second);
    QZChem::QZSetAtomResidue(*atoms[1], second);
    QZCIFTesting::DebugRecording messages;
    EXPECT_TRUE(
        QZChem::QZMergeResiduesWrittenAlike(mol, QZChem::QZCollectEditableAtomsByResidue(mol)));
    EXPECT_EQ(messages.Count(kShownAlike), 1u);
    // One record, whichever the residue ordering puts first; each atom keeps its serial.
    const QZChem::QZResidue merged = QZChem::QZGetAtomResidue(*atoms[1]);
    EXPECT_TRUE(QZChem::QZResiduesEqual(merged, QZChem::QZGetAtomResidue(*atoms[0])));
    EXPECT_EQ(merged.SerialNumber, 2);
    const auto back = QZCIFTesting::ReadAll(Written(mol, QZChem::QZFormat::MMCIF));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front()->NumBonds(), 1u);
  }
}

// The preparation for writing groups the atoms by residue once and keeps that grouping while no
// record changed: records that a row shows apart must come back unmerged and reported so.
TEST(QZMergeResiduesWrittenAlike, RecordsThatRowsShowApartStay) {
  struct Case {
    const char* what;
    void (*change)(QZChem::QZResidue&);
  };
  const Case cases[] = {
      {"residue number", [](QZChem::QZResidue& record) { record.ResidueNumber = 2; }},
      {"chain", [](QZChem::QZResidue& record) { record.ChainId = "B"; }},
      {"name", [](QZChem::QZResidue& record) { record.Name = "MET"; }},
      {"insertion code", [](QZChem::QZResidue& record) { record.InsertCode = 'A'; }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // The two sulfurs in residue CYS 1 of chain A, the second record changed.
    QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
    const auto atoms = QZCIFTesting::Atoms(mol);
    QZChem::QZResidue second = QZChem::QZGetAtomResidue(*atoms[0]);
    row.change(second);
    QZChem::QZSetAtomResidue(*atoms[1], second);
    QZCIFTesting::DebugRecording messages;
    EXPECT_FALSE(
        QZChem::QZMergeResiduesWrittenAlike(mol, QZChem::QZCollectEditableAtomsByResidue(mol)));
    EXPECT_EQ(messages.Count(kShownAlike), 0u);
    EXPECT_EQ(QZChem::QZCompareResidues(QZChem::QZGetAtomResidue(*atoms[1]), second), 0);
    EXPECT_FALSE(QZChem::QZResiduesEqual(QZChem::QZGetAtomResidue(*atoms[0]),
                                         QZChem::QZGetAtomResidue(*atoms[1])));
  }
}

TEST(QZMergeResiduesWrittenAlike, CodesOfBytesNoBareValueHoldsAreWrittenAsX) {
  struct Case {
    const char* what;
    char insertCode;
    char alternateLocation;
    const char* icodeColumn;
    const char* altColumn;
  };
  const Case cases[] = {
      {"plain", 'B', 'A', "B", "A"},
      {"past ASCII", '\xe0', '\xe0', "X", "X"},
      {"quotes", '\'', '"', "X", "X"},
      {"no value", '?', '.', "", ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
    for (QZChem::QZAtomBase* atom : QZCIFTesting::Atoms(mol)) {
      QZChem::QZResidue record = QZChem::QZGetAtomResidue(*atom);
      record.InsertCode = row.insertCode;
      record.AlternateLocation = row.alternateLocation;
      QZChem::QZSetAtomResidue(*atom, record);
    }
    const std::string text = Written(mol, QZChem::QZFormat::MMCIF);
    gemmi::cif::Document document = QZChem::QZParseCIFText(text);
    gemmi::cif::Block& block = document.blocks.at(0);
    EXPECT_EQ(block.find_values("_atom_site.pdbx_PDB_ins_code").str(1), row.icodeColumn);
    EXPECT_EQ(block.find_values("_atom_site.label_alt_id").str(1), row.altColumn);
    const auto back = QZCIFTesting::ReadAll(text);
    ASSERT_EQ(back.size(), 1u) << text;
    EXPECT_EQ(back.front()->NumAtoms(), 2u);
    EXPECT_EQ(back.front()->NumBonds(), 1u) << text;
  }
}

}  // namespace qzmmcifwrittenresidues_test
