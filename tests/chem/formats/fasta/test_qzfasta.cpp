// The FASTA reader and writer: headers and titles, peptides built from the letters with their
// termini, records in one stream, refused characters, and sequences written per chain.
#include "chem/formats/fasta/qzfasta.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::find
#include <chrono>     // for std::chrono::steady_clock
#include <numeric>    // for std::iota
#include <ostream>    // for std::ostream
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/fasta/qzcustomresidue.h"    // for QZChem::QZRegisterCustomResidue
#include "chem/formats/fasta/qzfastaflavors.h"     // for QZChem::QZIFlavor::FASTA
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZGetAtomResidue
#include "chem/smiles/qzsmilesparse.h"             // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"       // for QZErrorTesting::RecordingHandler
#include "tests/qzrealdata.h"                      // for QZ_SKIP_WITHOUT_REAL_DATA
#include "tests/qztestdirs.h"                      // for QZTestDirs::RealData

namespace qzfasta_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

struct Read {
  bool ok;
  std::vector<std::string> messages;
};

// The bracketed fields a read allows, as the bits of the input flavor.
enum Brackets : uint32_t {
  kNoBrackets = 0,
  kCustom = QZChem::QZIFlavor::FASTA::CustomResidues,
  kSmiles = QZChem::QZIFlavor::FASTA::SmilesResidues,
};

Read ReadText(QZChem::qzmolistream& ims, QZChem::QZMolBase& mol, uint32_t brackets = kNoBrackets) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  const bool ok = QZChem::QZReadFASTA(ims, mol, (brackets & kCustom) != 0,
                                      (brackets & kSmiles) != 0);
  return {ok, handler.Texts()};
}

Read ReadText(const std::string& text, QZChem::QZMolBase& mol, uint32_t brackets = kNoBrackets) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::FASTA);
  return ReadText(ims, mol, brackets);
}

// Residue name and number of each residue in the order of its first atom (a terminal oxygen added
// when a later residue starts a new chain comes after that residue's atoms).
std::vector<std::string> Residues(const QZChem::QZMolBase& mol) {
  std::vector<std::string> residues;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    const std::string text = residue.Name + " " + std::to_string(residue.ResidueNumber);
    if (std::find(residues.begin(), residues.end(), text) == residues.end()) {
      residues.push_back(text);
    }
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
  uint32_t brackets;
  const char* message;
};

TEST(FASTAReader, CharactersThatAreNoResidueAreReported) {
  const RefusedCase cases[] = {
      {">t\nAC*\n", kNoBrackets, "Unknown character encountered in FASTA reader: '*'"},
      {">t\nA C\n", kNoBrackets, "Unknown character encountered in FASTA reader: ' '"},
      {">t\nAJ\n", kNoBrackets, "Unknown character encountered in FASTA reader: 'J'"},
      {">t\nA[NCC(=O)O]G\n", kNoBrackets, "Unknown character encountered in FASTA reader: '['"},
      {">t\nA[XYZ]\n", kCustom, "Unable to find custom residue: XYZ"},
      {">t\nA[C(]\n", kSmiles, "Unable to interpret FASTA field as SMILES: C("},
      {">t\nA[C[*:1]C]\n", kSmiles,
       "More than one atom attached to RGroup atom in SMILES, unable to determine how to attach "
       "it"},
      {">t\nAG[[*:2][*:2]NCC(=O)[*:1]]\n", kSmiles,
       "RGroup atom in SMILES attached to another RGroup atom, unable to determine how to attach "
       "it"},
      {">t\nA[[*:3]CC]\n", kSmiles,
       "Unable to find attachment on residue 3 with SMARTS: [$(C(=O)CN)]"},
      {">t\nA\xC3\n", kNoBrackets,
       "Unable to read FASTA character because of (int)195 is greater than the maximum (char)127 "},
  };
  for (const RefusedCase& row : cases) {
    QZGraphMolecule mol;
    const Read read = ReadText(row.text, mol, row.brackets);
    EXPECT_FALSE(read.ok) << row.text;
    EXPECT_EQ(read.messages, std::vector<std::string>{row.message}) << row.text;
  }
  QZGraphMolecule mol;
  EXPECT_FALSE(ReadText("ACD\n", mol).ok);
  EXPECT_TRUE(ReadText("ACD\n", mol).messages.empty());
}

// A record the read loop cannot deliver, then a good one: the bad record is reported by its title
// and counted (or only reported), and the good one still reads.
struct PassedOverCase {
  const char* what;
  std::string record;
  std::vector<std::string> messages;
  int errors;
};

TEST(FASTAReader, ReadingGoesOnAfterARecordThatGivesNoMolecule) {
  const std::string megabase(1000000, 'A');
  const PassedOverCase cases[] = {
      // Building it would take 8 million atoms and gigabytes; nothing is built.
      {"a million residues",
       ">big\n" + megabase + "\n",
       {"FASTA record \"big\" has more than 100000 residues; it is refused",
        "Error reading molecule \"big\" in FASTA format."},
       1},
      // A header right after a header.
      {"empty record",
       ">empty\n",
       {"FASTA record \"empty\" has no sequence; it is passed over"},
       0},
      // The lines after the bad character belong to the refused record, not to records of their
      // own.
      {"bad character",
       ">bad\nAC*GG\nGGG\n",
       {"Unknown character encountered in FASTA reader: '*'",
        "Error reading molecule \"bad\" in FASTA format."},
       1},
  };
  for (const PassedOverCase& row : cases) {
    SCOPED_TRACE(row.what);
    QZChem::qzmolistream ims;
    ims.openstring(row.record + ">next\nACD\n");
    ims.SetFormat(QZChem::QZFormat::FASTA);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    QZGraphMolecule mol;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    // Scanning a megabyte takes milliseconds; building it took 15 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_STREQ(mol.GetTitle(), "next");
    EXPECT_EQ(Residues(mol), (std::vector<std::string>{"ALA 1", "CYS 2", "ASP 3"}));
    EXPECT_EQ(handler.Texts(), row.messages);
    EXPECT_EQ(ims.GetErrorCount(), row.errors);
  }
}

TEST(FASTAReader, TitleAfterId) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadText(">Idfoo\nA\n", mol).ok);
  EXPECT_STREQ(mol.GetTitle(), "foo");
}

// What a peptide is made of: heavy atoms, hydrogens, net charge, connected pieces and terminal
// oxygens " OXT".
struct Makeup {
  unsigned heavyAtoms;
  unsigned hydrogens;
  int charge;
  unsigned pieces;
  unsigned terminalOxygens;

  bool operator==(const Makeup& other) const {
    return heavyAtoms == other.heavyAtoms && hydrogens == other.hydrogens &&
           charge == other.charge && pieces == other.pieces &&
           terminalOxygens == other.terminalOxygens;
  }
};

std::ostream& operator<<(std::ostream& out, const Makeup& makeup) {
  return out << makeup.heavyAtoms << " heavy, " << makeup.hydrogens << " H, charge "
             << makeup.charge << ", " << makeup.pieces << " pieces, " << makeup.terminalOxygens
             << " OXT";
}

Makeup MakeupOf(const QZChem::QZMolBase& mol) {
  Makeup makeup{0, 0, 0, 0, 0};
  std::vector<uint32_t> root(mol.GetMaxAtomIdx());
  std::iota(root.begin(), root.end(), 0u);
  const auto find = [&root](uint32_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    root[find(bond->GetBgnIdx())] = find(bond->GetEndIdx());
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++makeup.heavyAtoms;
    makeup.hydrogens += atom->GetImplicitHCount();
    makeup.charge += atom->GetFormalCharge();
    if (find(atom->GetIdx()) == atom->GetIdx()) ++makeup.pieces;
    if (std::string(atom->GetName()) == " OXT") ++makeup.terminalOxygens;
  }
  return makeup;
}

struct BracketCase {
  const char* sequence;
  std::vector<std::string> residues;
  Makeup makeup;
};

void ExpectBracketCase(const BracketCase& row, uint32_t brackets) {
  SCOPED_TRACE(testing::Message() << row.sequence << " with flavor bits " << brackets);
  QZGraphMolecule mol;
  const Read read = ReadText(std::string(">t\n") + row.sequence + "\n", mol, brackets);
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.messages.empty());
  EXPECT_EQ(Residues(mol), row.residues);
  EXPECT_EQ(MakeupOf(mol), row.makeup);
}

TEST(FASTAReader, SmilesResiduesBondAtTheirMarkers) {
  const BracketCase cases[] = {
      // No marker: an unconnected residue; the G after it starts a new chain, and the chain
      // before it ends in a carboxylate as at the end of a record.
      {"A[NCC(=O)O]G", {"ALA 1", "NCC(=O)O 2", "GLY 3"}, {6 + 5 + 5, 7 + 5 + 5, 0, 3, 2}},
      // Brackets inside the field belong to the SMILES.
      {"A[[NH3+]CC(=O)[O-]]", {"ALA 1", "[NH3+]CC(=O)[O-] 2"}, {6 + 5, 7 + 5, 0, 2, 1}},
      // [*:1] bonds to the N-terminal nitrogen of residue 1: an acetyl cap, then a new chain.
      {"A[CC(=O)[*:1]]G", {"ALA 1", "CC(=O)[*:1] 2", "GLY 3"}, {6 + 3 + 5, 5 + 3 + 5, -1, 2, 2}},
      // [*:k] bonds to the carbonyl carbon of residue k: an N-methyl amide cap.
      {"AG[CN[*:2]]", {"ALA 1", "GLY 2", "CN[*:2] 3"}, {5 + 4 + 2, 14, 1, 1, 0}},
      // Both: cyclo(Ala-Gly-Gly), C7H11N3O3.
      {"AG[[*:2]NCC(=O)[*:1]]", {"ALA 1", "GLY 2", "[*:2]NCC(=O)[*:1] 3"}, {13, 11, 0, 1, 0}},
  };
  for (const BracketCase& row : cases) ExpectBracketCase(row, kSmiles);
}

TEST(FASTAReader, TheInputFlavorAllowsSmilesResidues) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    QZChem::qzmolistream ims;
    ims.openstring(">t\nA[NCC(=O)O]G\n");
    ims.SetFormat(QZChem::QZFormat::FASTA);
    if (allowed) {
      ASSERT_TRUE(
          ims.SetFlavor(QZChem::QZFormat::FASTA, QZChem::QZFlavor::PerceiveRings | kSmiles));
    }
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    QZGraphMolecule mol;
    const bool read = QZChem::QZReadMoleculeLoop(ims, mol);
    EXPECT_EQ(read && Residues(mol).size() == 3u, allowed);
    EXPECT_EQ(ims.GetErrorCount() > 0, !allowed);
  }
}

// A beta-alanine entered from the nitrogen and left from the carbonyl carbon.
class FASTACustomResidue : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QZChem::QZParseSmiles(betaAlanine_, "NCC[C]=O", false, false));
    ASSERT_TRUE(QZChem::QZRegisterCustomResidue("BAL", betaAlanine_, Atom(0), Atom(3)));
  }
  void TearDown() override { QZChem::QZGetCustomResidueRegistry().erase("BAL"); }

  QZAtomBase* Atom(size_t position) const {
    QZIterHandle<QZAtomBase> atom(betaAlanine_.GetAtoms());
    for (size_t i = 0; i < position; ++i) ++atom;
    return *atom;
  }

  QZGraphMolecule betaAlanine_;
};

TEST_F(FASTACustomResidue, NamedInBracketsItContinuesTheChain) {
  const BracketCase cases[] = {
      // H3N+-Ala-bAla-Gly-COO-, C8H15N3O4.
      {"A[BAL]G", {"ALA 1", "BAL 2", "GLY 3"}, {15, 15, 0, 1, 1}},
      // The residue's outgoing carbon ends the record with the carboxylate.
      {"A[BAL]", {"ALA 1", "BAL 2"}, {6 + 5, 6 + 6, 0, 1, 1}},
      // At the start its incoming nitrogen stays as entered: neutral, with its hydrogens.
      {"[BAL]G", {"BAL 1", "GLY 2"}, {5 + 5, 6 + 3, -1, 1, 1}},
  };
  for (const uint32_t brackets : {kCustom, kSmiles}) {
    for (const BracketCase& row : cases) ExpectBracketCase(row, brackets);
  }
}

TEST_F(FASTACustomResidue, NamesASequenceCannotHoldAndForeignAtomsAreRefused) {
  QZGraphMolecule other;
  ASSERT_TRUE(QZChem::QZParseSmiles(other, "N", false, false));
  QZAtomBase* foreign = *QZIterHandle<QZAtomBase>(other.GetAtoms());
  struct RegisterCase {
    const char* name;
    QZAtomBase* incoming;
  };
  const RegisterCase cases[] = {{"", Atom(0)}, {"A]B", Atom(0)}, {"A[B", Atom(0)},
                                {"NEW", foreign}};
  for (const RegisterCase& row : cases) {
    SCOPED_TRACE(row.name);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_FALSE(QZChem::QZRegisterCustomResidue(row.name, betaAlanine_, row.incoming, nullptr));
    EXPECT_EQ(handler.Texts().size(), 1u);
    EXPECT_EQ(QZChem::QZGetCustomResidueRegistry().count(row.name), 0u);
  }
  // A name with paired brackets can be named in a sequence.
  ASSERT_TRUE(QZChem::QZRegisterCustomResidue("B[1]", betaAlanine_, Atom(0), Atom(3)));
  QZGraphMolecule mol;
  EXPECT_TRUE(ReadText(">t\nA[B[1]]G\n", mol, kCustom).ok);
  EXPECT_EQ(Residues(mol), (std::vector<std::string>{"ALA 1", "B[1] 2", "GLY 3"}));
  QZChem::QZGetCustomResidueRegistry().erase("B[1]");
}

std::string Write(const QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::FASTA);
  EXPECT_TRUE(QZChem::QZWriteFASTA(oms, mol, "Id"));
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

// Protonation and bonding states are the amino acid they are a state of.
TEST(FASTAWriter, AminoAcidStatesHaveTheLetterOfTheirAminoAcid) {
  QZGraphMolecule mol;
  const char* const states[] = {"ASH", "CYX", "CYH", "CYM", "GLH", "HID", "HIE", "HIP", "LYN", "TYM"};
  for (int i = 0; i < 10; ++i) AddResidue(mol, states[i], i + 1, "A");
  EXPECT_EQ(Write(mol), ">IdA\nDCCCEHHHKY\n");
}

// Alternative residues at one position (a chain's microheterogeneity) are one letter, the first
// one's, so that the sequence keeps its length.
TEST(FASTAWriter, AlternativeResiduesAtOnePositionAreOneLetter) {
  QZGraphMolecule mol;
  AddResidue(mol, "ALA", 1, "A");
  AddResidue(mol, "SER", 1, "A");
  AddResidue(mol, "GLY", 2, "A");
  AddResidue(mol, "PRO", 2, "B");
  EXPECT_EQ(Write(mol), ">IdA\nAG\n>IdB\nP\n");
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

// Nucleic-acid chains are written in their nucleotide letters under the header a protein chain
// gets: DNA (DU too) and RNA, in one molecule with a protein; inosine, which has no letter, is
// skipped like a ligand. The reader builds peptides, so these letters read back as amino acids.
TEST(FASTAWriter, NucleicAcidChainsAreWrittenInNucleotideLetters) {
  QZGraphMolecule mol;
  mol.SetTitle("complex");
  AddResidue(mol, "ALA", 1, "A");
  AddResidue(mol, "GLY", 2, "A");
  const char* const dna[] = {" DA", " DC", " DG", " DT", " DU", " DI"};
  for (int i = 0; i < 6; ++i) AddResidue(mol, dna[i], i + 1, "B");
  const char* const rna[] = {"  A", "  C", "  I", "  G", "  U"};
  for (int i = 0; i < 5; ++i) AddResidue(mol, rna[i], i + 1, "C");
  EXPECT_EQ(Write(mol), ">IdA complex\nAG\n>IdB complex\nACGTU\n>IdC complex\nACGU\n");
}

// Entries of DNA chains written as FASTA: each chain's sequence as gemmi's one_letter_code gives
// it, but for 4BNA's 5-bromocytidine (CBR), a modified nucleotide without a letter of its own
// here, and 1PFE's peptide, whose D-serines and N-methylated residues have none either.
TEST(FASTAWriter, DnaChainsOfRealEntries) {
  const struct {
    const char* path;
    std::string fasta;
  } rows[] = {
      {"pdb/4BNA.pdb",
       ">IdA DNA (5'-D(*CP*GP*CP*GP*AP*AP*TP*TP*(CBR)\nCGCGAATTGCG\n"
       ">IdB DNA (5'-D(*CP*GP*CP*GP*AP*AP*TP*TP*(CBR)\nCGCGAATTGCG\n"},
      {"mmcif/1pfe.cif.gz", ">IdA 1PFE\nGCGTACGC\n>IdB 1PFE\nAA\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const std::string path = std::string(QZTestDirs::RealData()) + "/" + row.path;
    QZChem::qzmolistream ims;
    if (!ims.open(path.c_str())) QZ_SKIP_WITHOUT_REAL_DATA("no " + path);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    QZChem::qzmolostream oms;
    ASSERT_TRUE(oms.openstring());
    ASSERT_TRUE(oms.SetFormat(QZChem::QZFormat::FASTA));
    EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
    EXPECT_EQ(oms.GetString(), row.fasta);
  }
}

// A molecule whose sequence would be empty is refused with its title and writes nothing, not even
// a header, so that the file holds a sequence for every molecule reported written.
TEST(FASTAWriter, MoleculesWithoutResidueLettersAreRefused) {
  QZGraphMolecule benzene;
  ASSERT_TRUE(QZChem::QZParseSmiles(benzene, "c1ccccc1", false, false));
  benzene.SetTitle("benzene");
  QZGraphMolecule water;
  water.SetTitle("water");
  AddResidue(water, "HOH", 1, "A");
  const std::string noLetters = "\" has no residue with a one-letter code; FASTA cannot write it";
  const struct {
    QZGraphMolecule* mol;
    std::string message;
  } rows[] = {
      {&benzene, "Molecule \"benzene" + noLetters},
      {&water, "Molecule \"water" + noLetters},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mol->GetTitle());
    QZChem::qzmolostream oms;
    ASSERT_TRUE(oms.openstring());
    ASSERT_TRUE(oms.SetFormat(QZChem::QZFormat::FASTA));
    QZErrorTesting::RecordingHandler handler;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, *row.mol), QZChem::QZWriteResult::WriteFailed);
    }
    EXPECT_EQ(oms.GetString(), "");
    EXPECT_EQ(handler.Texts(), std::vector<std::string>{row.message});
  }
}

}  // namespace

}  // namespace qzfasta_test
