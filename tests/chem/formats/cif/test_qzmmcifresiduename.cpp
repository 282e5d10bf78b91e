// Residue names the mmCIF writer gives gemmi: a byte past ASCII (which gemmi's name lookup shifts
// as a negative char) or any byte a bare CIF value cannot hold is written as 'X', in the residues
// and in a stored header's sequence, with one warning for the molecule, and the text reads back
// with the cleaned name everywhere.
#include "chem/formats/cif/qzmmcifresiduename.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::find
#include <string>     // for std::string

#include "chem/formats/cif/qzcifoptions.h"            // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifparse.h"              // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifwriter.h"           // for QZChem::QZMakeMMCIFText
#include "chem/formats/dispatch/qzwritemolecule.h"    // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/formats/qzmolannotations.h"            // for QZChem::QZAddPDBData
#include "chem/io/qzformat.h"                         // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                      // for QZChem::qzmolostream
#include "foundation/qzstringutil.h"                  // for QZSystem::QZTrim
#include "tests/chem/formats/cif/qzciftesting.h"      // for QZCIFTesting::LinkedResidues

namespace qzmmcifresiduename_test {

struct Case {
  const char* name;
  const char* written;
};

const Case kCases[] = {
    {"CYS", "CYS"},
    {" ZN", "ZN"},
    {"\xc4LA", "XLA"},         // Latin-1 A with diaeresis
    {"\xc3\x84L", "XXL"},      // the same letter in UTF-8
    {"A B", "AXB"},            // a blank inside
    {"A'B", "AXB"},            // a quote
    {"_AB", "XAB"},            // would begin a tag
    {"A\tB", "AXB"},           // a control byte
};

TEST(QZMMCIFResidueName, BytesABareValueCannotHoldBecomeX) {
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.written);
    EXPECT_EQ(QZChem::QZMMCIFResidueName(row.name), row.written);
    EXPECT_EQ(QZChem::QZIsPlainMMCIFResidueName(row.name),
              QZSystem::QZTrim(row.name) == row.written);
  }
}

TEST(QZMMCIFResidueName, WrittenAsMMCIFAndAsCIFAndReadBackCleaned) {
  for (const uint32_t format : {QZChem::QZFormat::MMCIF, QZChem::QZFormat::CIF}) {
    for (const Case& row : kCases) {
      SCOPED_TRACE(std::string(row.written) + (format == QZChem::QZFormat::CIF ? " CIF" : ""));
      const QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues(row.name);
      QZCIFTesting::DebugRecording messages;
      QZChem::qzmolostream out;
      out.SetFormat(format);
      out.openstring();
      QZChem::QZWriteUnmodifiedMolecule(out, mol);
      const std::string text = out.GetString();
      const bool cleaned = QZSystem::QZTrim(row.name) != row.written;
      EXPECT_EQ(messages.Count("Residue names of linked hold characters an mmCIF name cannot"),
                cleaned ? 1u : 0u);
      // The name is the same in the sites, the components and the connection.
      gemmi::cif::Document document = QZChem::QZParseCIFText(text);
      gemmi::cif::Block& block = document.blocks.at(0);
      EXPECT_EQ(block.find_values("_atom_site.label_comp_id").str(0), row.written);
      const gemmi::cif::Column components = block.find_values("_chem_comp_atom.comp_id");
      EXPECT_NE(std::find(components.begin(), components.end(), row.written), components.end());
      EXPECT_EQ(block.find_values("_struct_conn.ptnr1_label_comp_id").str(0), row.written);
      const auto back = QZCIFTesting::ReadAll(text, QZChem::QZFormat::CIF);
      ASSERT_EQ(back.size(), 1u);
      ASSERT_EQ(back.front()->NumAtoms(), 2u);
      const QZChem::QZResidue& record =
          QZChem::QZGetAtomResidue(*QZCIFTesting::Atoms(*back.front()).front());
      EXPECT_EQ(QZSystem::QZTrim(record.Name), row.written);
    }
  }
}

TEST(QZMMCIFResidueName, SequenceOfTheStoredHeaderIsCleanedToo) {
  QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
  QZChem::QZAddPDBData(mol, "SEQRES", "   1 A    2  \xc4LA CYS");
  QZCIFTesting::DebugRecording messages;
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  EXPECT_EQ(messages.Count("written with X in their place (\"\xc4LA\" as XLA)"), 1u);
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  EXPECT_EQ(document.blocks.at(0).find_values("_entity_poly_seq.mon_id").str(0), "XLA");
}

TEST(QZMMCIFResidueName, StoredRecordNamedPastASCIIIsLeftOut) {
  QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
  // gemmi would shift the name's bytes to tell the record type; it knows no such record.
  QZChem::QZAddPDBData(mol, "\xefTOM  ", "     1  N   CYS A   1       1.000   2.000   3.000");
  QZChem::QZAddPDBData(mol, "TITLE ", "    KEPT\n\xc4\xc4\xc4\xc4 AFTER A NEWLINE");
  QZChem::QZCIFOptions titled;
  titled.Switch(QZChem::QZCIFOptionSlot::PerceiveStruct, true);
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, titled));
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  EXPECT_EQ(document.blocks.at(0).find_values("_struct.title").str(0), "KEPT");
}

}  // namespace qzmmcifresiduename_test
