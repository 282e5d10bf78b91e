// The FASTA reader and writer: headers and titles, peptides built from the letters with their
// termini, records in one stream, refused characters, and sequences written per chain.
#include "chem/formats/fasta/qzfasta.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace qzfasta_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

struct Read {
  bool ok;
  std::vector<std::string> messages;
};

Read ReadText(QZChem::qzmolistream& ims, QZChem::QZMolBase& mol, bool custom = false) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  const bool ok = QZChem::QZReadFASTA(ims, mol, custom);
  return {ok, handler.Texts()};
}

Read ReadText(const std::string& text, QZChem::QZMolBase& mol, bool custom = false) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::FASTA);
  return ReadText(ims, mol, custom);
}

// Residue name and number of each residue in atom order.
std::vector<std::string> Residues(const QZChem::QZMolBase& mol) {
  std::vector<std::string> residues;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    const std::string text = residue.Name + " " + std::to_string(residue.ResidueNumber);
    if (residues.empty() || residues.back() != text) residues.push_back(text);
  }
  return residues;
}

TEST(FASTAReader, PeptideWithChargedTermini) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadText(">Id sp|P1| test\nACD", mol).ok);
  EXPECT_STREQ(mol.GetTitle(), "sp|P1| test");
  EXPECT_EQ(Residues(mol), (std::vector<std::string>{"ALA 1", "CYS 2", "ASP 3"}));
  QZAtomBase* nitrogen = nullptr;
  QZAtomBase* oxt = nullptr;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!nitrogen && atom->IsNitrogen()) nitrogen = *atom;
    if (std::string(atom->GetName()) == " OXT") oxt = *atom;
  }
  ASSERT_NE(nitrogen, nullptr);
  EXPECT_EQ(nitrogen->GetFormalCharge(), 1);
  EXPECT_EQ(nitrogen->GetImplicitHCount(), 3u);
  ASSERT_NE(oxt, nullptr);
  EXPECT_EQ(oxt->GetFormalCharge(), -1);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*oxt).Name, "ASP");
}

TEST(FASTAReader, LineEndsAreIgnoredAndRecordsEndAtTheNextHeader) {
  QZChem::qzmolistream ims;
  ims.openstring(">seq1\nAC\nDE\n>\ng\n");
  ims.SetFormat(QZChem::QZFormat::FASTA);
  QZGraphMolecule first;
  ASSERT_TRUE(ReadText(ims, first).ok);
  EXPECT_EQ(Residues(first).size(), 4u);
  QZGraphMolecule second;
  ASSERT_TRUE(ReadText(ims, second).ok);
  EXPECT_STREQ(second.GetTitle(), "");
  EXPECT_EQ(Residues(second), std::vector<std::string>{"GLY 1"});
}

struct RefusedCase {
  const char* text;
  bool custom;
  const char* message;
};

TEST(FASTAReader, CharactersThatAreNoResidueAreReported) {
  const RefusedCase cases[] = {
      {">t\nAC*\n", false, "Unknown character encountered in FASTA reader: '*'"},
      {">t\nA C\n", false, "Unknown character encountered in FASTA reader: ' '"},
      {">t\nAJ\n", false, "Unknown character encountered in FASTA reader: 'J'"},
      {">t\nA[NCC(=O)O]G\n", false, "Unknown character encountered in FASTA reader: '['"},
      {">t\nA[XYZ]\n", true, "Unable to find custom residue: XYZ"},
      {">t\nA\xC3\n", false,
       "Unable to read FASTA character because of (int)195 is greater than the maximum (char)127 "},
  };
  for (const RefusedCase& row : cases) {
    QZGraphMolecule mol;
    const Read read = ReadText(row.text, mol, row.custom);
    EXPECT_FALSE(read.ok) << row.text;
    EXPECT_EQ(read.messages, std::vector<std::string>{row.message}) << row.text;
  }
  QZGraphMolecule mol;
  EXPECT_FALSE(ReadText("ACD\n", mol).ok);
  EXPECT_TRUE(ReadText("ACD\n", mol).messages.empty());
}

TEST(FASTAReader, TitleAfterId) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadText(">Idfoo\nA\n", mol).ok);
  EXPECT_STREQ(mol.GetTitle(), "foo");
}

std::string Write(const QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::FASTA);
  QZChem::QZWriteFASTA(oms, mol, "Id");
  return oms.GetString();
}

void AddResidue(QZChem::QZMolBase& mol, const char* name, int number, const char* chain) {
  QZChem::QZResidue residue;
  residue.Name = name;
  residue.ResidueNumber = number;
  residue.ChainId = chain;
  for (int i = 0; i < 2; ++i) QZChem::QZSetAtomResidue(*mol.NewAtom(6u), residue);
}

TEST(FASTAWriter, OneHeaderPerChainAndNoLettersForOtherResidues) {
  QZGraphMolecule mol;
  mol.SetTitle("title");
  AddResidue(mol, "ALA", 1, "A");
  AddResidue(mol, "HOH", 2, "A");
  AddResidue(mol, "HID", 3, "A");
  AddResidue(mol, "GLY", 1, "B");
  AddResidue(mol, "CYX", 2, "B");
  EXPECT_EQ(Write(mol), ">IdA title\nAH\n>IdB title\nGC\n");
  QZGraphMolecule blank;
  AddResidue(blank, "TRP", 1, " ");
  EXPECT_EQ(Write(blank), ">Id\nW\n");
}

TEST(FASTAWriter, LinesOf72Letters) {
  QZGraphMolecule mol;
  for (int i = 1; i <= 100; ++i) AddResidue(mol, "LYS", i, " ");
  EXPECT_EQ(Write(mol), ">Id\n" + std::string(72, 'K') + "\n" + std::string(28, 'K') + "\n");
}

TEST(FASTAWriter, ReadSequencesWriteBack) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadText(">Id pep\nMKTAYIAKQRQISFVKSHFSRQ\n", mol).ok);
  EXPECT_EQ(Write(mol), ">Id pep\nMKTAYIAKQRQISFVKSHFSRQ\n");
}

}  // namespace

}  // namespace qzfasta_test
