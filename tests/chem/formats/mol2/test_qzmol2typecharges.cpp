// The writer's question "which charges would the reader take otherwise from the types" answered on
// the molecule must be the answer of the real round trip: the record written, stripped of its
// charge records, and read back.
#include "chem/formats/mol2/qzmol2typecharges.h"

#include <gtest/gtest.h>

#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/mol2/qzmol2reader.h"         // for QZChem::QZReadMOL2
#include "chem/formats/mol2/qzmol2writer.h"         // for QZChem::QZGetMOL2TypeColumn
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/mol2/qzmol2testing.h"  // for QZMOL2Testing::Write, Lines
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzmol2typecharges_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

// The record without its UNITY_ATOM_ATTR section.
std::string WithoutChargeRecords(const std::string& text) {
  std::string kept;
  bool inside = false;
  for (const std::string& line : QZMOL2Testing::Lines(text)) {
    if (!line.empty() && line[0] == '@') inside = line == "@<TRIPOS>UNITY_ATOM_ATTR";
    if (!inside) kept += line + "\n";
  }
  return kept;
}

// Atom numbers (from 1, in atom order) whose charge the read of text gives otherwise than mol has.
std::vector<int> ReadOtherwise(const QZChem::QZMolBase& mol, const std::string& text,
                               bool explicitH) {
  QZMOL2Testing::Input input(text);
  QZGraphMolecule read;
  EXPECT_TRUE(QZChem::QZReadMOL2(input.Stream(), read, explicitH)) << text;
  std::vector<int> numbers;
  QZIterHandle<QZAtomBase> back(read.GetAtoms());
  int number = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && back; ++atom, ++back) {
    ++number;
    if (back->GetFormalCharge() != atom->GetFormalCharge()) numbers.push_back(number);
  }
  return numbers;
}

std::vector<int> FoundOtherwise(const QZChem::QZMolBase& mol, bool explicitH) {
  const QZChem::QZMOL2RecordText text{QZChem::QZGetMOL2TypeColumn, " %10.4f",
                                      QZChem::QZGetMOL2BondColumn};
  std::vector<int> numbers;
  const std::vector<const QZAtomBase*> found =
      QZChem::QZFindMOL2ChargesReadOtherwise(mol, text, explicitH);
  int number = 0;
  size_t next = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++number;
    if (next < found.size() && found[next] == *atom) {
      numbers.push_back(number);
      ++next;
    }
  }
  EXPECT_EQ(next, found.size()) << "atoms found out of atom order";
  return numbers;
}

struct Case {
  const char* smiles;
  float partialCharge;  // set on the first atom: the N.pl3 rule reads it
  const char* why;
};

TEST(MOL2TypeCharges, AgreeWithTheRecordReadBack) {
  const Case cases[] = {
      {"CC(=O)[O-]", 0.0f, "carboxylate, which the valences charge"},
      {"NC(=[NH2+])N", 0.0f, "guanidinium typed C.cat"},
      {"C[n+]1ccccc1", 0.0f, "pyridinium, charged by the Kekule form"},
      {"c1cc[nH]c1", 0.0f, "pyrrole, left neutral by the Kekule form"},
      {"C[N+](=O)[O-]", 0.0f, "nitro"},
      {"[Na].[Cl]", 0.0f, "atoms the valences would make ions"},
      {"C[N](C)(C)C", 0.0f, "a neutral four-bonded nitrogen typed N.4"},
      {"[CH2-]C", 0.0f, "a carbanion"},
      {"[CH2+]C", 0.0f, "a carbocation typed C.cat"},
      {"N(C)(C)c1ccccc1", 0.99996f, "N.pl3 whose printed partial charge reaches 1.0"},
      {"N(C)(C)c1ccccc1", 0.9999f, "N.pl3 whose printed partial charge stays below 1.0"},
      {"[Fe]N1C=CC=C1", 0.0f, "a metal on a ring nitrogen"},
      {"[Si]", 0.0f, "no hydrogen in the record: the types imply them"},
  };
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  for (const Case& row : cases) {
    for (const bool explicitH : {false, true}) {
      SCOPED_TRACE(std::string(row.smiles) + ": " + row.why +
                   (explicitH ? " (explicit hydrogens)" : ""));
      QZGraphMolecule mol;
      ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false));
      QZIterHandle<QZAtomBase> first(mol.GetAtoms());
      first->SetPartialCharge(row.partialCharge);
      // The write prepares mol (types, names) as the question then sees it. MOL2 with H writes
      // the same record as MOL2, and writes it too where the hydrogen-free read would add
      // hydrogens (the last row), which MOL2 refuses.
      const std::string text =
          WithoutChargeRecords(QZMOL2Testing::Write(mol, QZChem::QZFormat::MOL2H));
      EXPECT_EQ(FoundOtherwise(mol, explicitH), ReadOtherwise(mol, text, explicitH)) << text;
    }
  }
}

// Readers that take charges from valences charge these neutral atoms; their records state charge 0.
TEST(MOL2TypeCharges, ValencesLeaveTheChargeOfMetalsAndOddValencesOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"[Fe]", true},          {"C[Zn]C", true},       {"C[B]C", true},
      {"CB(C)C", false},       {"C[N](C)(C)C", true},  {"CN(=O)=O", true},
      {"CS(=O)(=O)C", false},  {"CP(C)(C)(C)C", false}, {"[CH3]", false},
      {"[Na+]", false},        {"[Cl]", true},         {"CCl", false}};
  for (const auto& [smiles, open] : cases) {
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
    bool any = false;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      any = any || QZChem::QZMOL2ValenceLeavesChargeOpen(**atom);
    }
    EXPECT_EQ(any, open) << smiles;
  }
}

}  // namespace

}  // namespace qzmol2typecharges_test
