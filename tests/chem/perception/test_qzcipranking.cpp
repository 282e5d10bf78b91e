// CIP ranking: the hierarchical digraph's rules on small centres, and the stereo that RDKit's CIP
// labels give when stored through QZSetAtomStereoFromCIP, compared as canonical isomeric SMILES.
#include "chem/perception/qzcipranking.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::printf
#include <fstream>  // for std::ifstream
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"        // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"        // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"       // for QZChem::QZCreateSmilesString
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace qzcipranking_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZRankCIPNeighbours;
using QZChem::QZSetAtomStereoFromCIP;
using QZChem::QZStereo::Left;
using QZChem::QZStereo::Right;
using QZChem::QZStereo::Tetrahedral;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

constexpr uint32_t IsomericCanonical = QZChem::QZOFlavor::SMILES::WriteIsotopes |
                                       QZChem::QZOFlavor::SMILES::WriteAtomStereo |
                                       QZChem::QZOFlavor::SMILES::CanonicalOrder;

std::vector<QZAtomBase*> AtomsOf(const QZGraphMolecule& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    atoms.push_back(*atom);
  return atoms;
}

void Parse(QZGraphMolecule& mol, const std::string& smiles) {
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
}

std::string CanonicalSmiles(const QZGraphMolecule& mol) {
  std::string text;
  EXPECT_TRUE(QZChem::QZCreateSmilesString(text, mol, IsomericCanonical));
  return text;
}

// The ranked neighbours as positions in the SMILES atom order.
std::vector<uint32_t> Positions(const std::vector<QZAtomBase*>& ranked) {
  std::vector<uint32_t> positions;
  for (const QZAtomBase* atom : ranked) positions.push_back(atom->GetIdx());
  return positions;
}

TEST(CIPRanking, RanksNeighboursAndReportsImplicitHydrogenParity) {
  struct Case {
    const char* what;
    const char* smiles;
    uint32_t centre;
    std::vector<uint32_t> ranked;
    bool parity;
  };
  const Case cases[] = {
      {"four first-sphere atoms", "FC(Cl)(Br)I", 1, {4, 3, 2, 0}, false},
      {"implicit hydrogen ranks last", "OC(N)C", 1, {0, 2, 3}, false},
      {"implicit hydrogen at position 2, above a dummy atom", "*C(F)Cl", 1, {3, 2, 0}, true},
      {"CD3 above CH3 only by mass", "[2H]C([2H])([2H])C(O)C", 4, {5, 1, 6}, false},
      {"13C above 12C only by mass", "[13CH3]C(Cl)C", 1, {2, 0, 3}, false},
      {"decided in the third sphere", "CCC(C)(N)CCC", 2, {4, 5, 1, 3}, false},
      // The double-bonded oxygen's parent is the root, so it gets no duplicate of the centre: the
      // hydroxyl's hydrogen puts it above.
      {"no duplicate for the bond to the root", "CCS(=O)(O)C", 2, {4, 3, 1, 5}, false},
      {"nitrogen counts its implicit hydrogen, which ranks at position 2", "CNCC", 1, {2, 0}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    QZGraphMolecule mol;
    Parse(mol, test.smiles);
    std::vector<QZAtomBase*> ranked;
    bool parity = false;
    const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
    ASSERT_TRUE(QZRankCIPNeighbours(mol, *atoms.at(test.centre), ranked, parity));
    EXPECT_EQ(test.ranked, Positions(ranked));
    EXPECT_EQ(test.parity, parity);
  }
}

TEST(CIPRanking, RefusesCentresThatCannotBeRanked) {
  struct Case {
    const char* what;
    const char* smiles;
    uint32_t centre;
  };
  const Case cases[] = {
      {"two equivalent methyls", "CC(C)(F)Cl", 1},
      {"two equivalent ethyls, tied through every sphere", "CCC(O)CC", 2},
      {"carbon with two bonds", "CC(F)", 1},
      {"terminal atom", "CC", 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    QZGraphMolecule mol;
    Parse(mol, test.smiles);
    QZAtomBase& centre = *AtomsOf(mol).at(test.centre);
    std::vector<QZAtomBase*> ranked;
    bool parity = false;
    EXPECT_FALSE(QZRankCIPNeighbours(mol, centre, ranked, parity));
    EXPECT_FALSE(QZSetAtomStereoFromCIP(mol, centre, 1));
    EXPECT_FALSE(centre.HasStereoSpecified(Tetrahedral));
  }
}

TEST(CIPRanking, CodesSelectTheStereoValueOnTheRankedList) {
  QZGraphMolecule mol;
  Parse(mol, "FC(Cl)(Br)I");
  const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
  QZAtomBase& centre = *atoms[1];
  const std::vector<QZAtomBase*> ranked = {atoms[4], atoms[3], atoms[2], atoms[0]};
  ASSERT_TRUE(QZSetAtomStereoFromCIP(mol, centre, 1));
  EXPECT_EQ(Left, centre.GetStereo(ranked, Tetrahedral));
  ASSERT_TRUE(QZSetAtomStereoFromCIP(mol, centre, 2));
  EXPECT_EQ(Right, centre.GetStereo(ranked, Tetrahedral));
  for (uint32_t code : {0u, 3u, 7u}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(QZSetAtomStereoFromCIP(mol, centre, code));
    EXPECT_EQ(Right, centre.GetStereo(ranked, Tetrahedral)) << "unchanged";
  }
}

// With the hydrogen at position 2 of the ranked list the value is flipped, so that the three
// heavy neighbours read with the hydrogen last keep the label's handedness.
TEST(CIPRanking, ImplicitHydrogenParityFlipsTheStoredValue) {
  QZGraphMolecule mol;
  Parse(mol, "*C(F)Cl");
  const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
  ASSERT_TRUE(QZSetAtomStereoFromCIP(mol, *atoms[1], 1));
  EXPECT_EQ(Right, atoms[1]->GetStereo({atoms[3], atoms[2], atoms[0]}, Tetrahedral));
}

// A centre joining two mirror-image corners of a 7 x 7 grid of carbons: the two corners stay tied
// while the self-avoiding walks of the grid multiply past the node limit.
TEST(CIPRanking, LargePolycycleStopsAtTheNodeLimit) {
  constexpr uint32_t Side = 7;
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> grid;
  for (uint32_t i = 0; i < Side * Side; ++i) grid.push_back(mol.NewAtom(6));
  for (uint32_t row = 0; row < Side; ++row) {
    for (uint32_t column = 0; column < Side; ++column) {
      if (column + 1 < Side)
        mol.NewBond(grid[row * Side + column], grid[row * Side + column + 1], 1);
      if (row + 1 < Side)
        mol.NewBond(grid[row * Side + column], grid[(row + 1) * Side + column], 1);
    }
  }
  QZAtomBase* centre = mol.NewAtom(6);
  mol.NewBond(centre, mol.NewAtom(9), 1);
  mol.NewBond(centre, mol.NewAtom(17), 1);
  mol.NewBond(centre, grid[0], 1);
  mol.NewBond(centre, grid[Side - 1], 1);
  RecordingHandler recorder;
  {
    ScopedHandler scoped(recorder);
    EXPECT_FALSE(QZSetAtomStereoFromCIP(mol, *centre, 2));
  }
  EXPECT_FALSE(centre->HasStereoSpecified(Tetrahedral));
  ASSERT_EQ(1u, recorder.Messages().size());
  EXPECT_EQ(0u, recorder.Messages()[0].text.find(
                    "Internal CIP error: node limit reached for atom IDX: 49, NODES: "))
      << recorder.Messages()[0].text;
}

struct LabelledCentre {
  std::string smiles;
  uint32_t centre;
  std::string label;        // RDKit's CIP labeler
  std::string legacyLabel;  // RDKit's AssignStereochemistry
};

std::vector<LabelledCentre> ReadLabelledCentres() {
  std::vector<LabelledCentre> rows;
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/perception/cipranking_rdkit.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    LabelledCentre row;
    if (fields >> row.smiles >> row.centre >> row.label >> row.legacyLabel) rows.push_back(row);
  }
  return rows;
}

// The configuration a label gives, written as our canonical isomeric SMILES, against the one the
// peer's SMILES states. Label R is code 2, S code 1. The ranking here is a simplified digraph
// (atomic number, then mass; no duplicate for a bond to the centre, no like/unlike rules), so
// full agreement is not expected; every difference is printed with its SMILES. Measured: 99 of
// 100. The one miss is a phosphonate whose =O and O- neighbours tie, since the double bond to
// the centre gives the oxygen no duplicate: not ranked, no stereo stored.
TEST(CIPRanking, LabelsFromRDKitGiveTheSameConfiguration) {
  const std::vector<LabelledCentre> rows = ReadLabelledCentres();
  ASSERT_GE(rows.size(), 100u);
  uint32_t agreed = 0;
  uint32_t agreedLegacy = 0;
  for (const LabelledCentre& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule stated;
    Parse(stated, row.smiles);
    QZGraphMolecule labelled;
    Parse(labelled, row.smiles);
    QZAtomBase& centre = *AtomsOf(labelled).at(row.centre);
    ASSERT_TRUE(centre.HasStereoSpecified(Tetrahedral));
    centre.SetStereo({}, Tetrahedral, QZChem::QZStereo::None);
    const std::string expected = CanonicalSmiles(stated);
    std::string got = "(not ranked)";
    if (QZSetAtomStereoFromCIP(labelled, centre, row.label == "R" ? 2 : 1)) {
      got = CanonicalSmiles(labelled);
    }
    if (got == expected) {
      ++agreed;
    } else {
      std::printf("CIP difference: %s centre %u label %s: ours %s\n", row.smiles.c_str(),
                  row.centre, row.label.c_str(), got.c_str());
    }
    if (row.legacyLabel == row.label) agreedLegacy += got == expected;
  }
  const double rate = static_cast<double>(agreed) / rows.size();
  std::printf("CIP agreement with RDKit: %u of %zu (%.3f); with the legacy labels %u\n", agreed,
              rows.size(), rate, agreedLegacy);
  EXPECT_GE(rate, 0.98);
}

}  // namespace

}  // namespace qzcipranking_test
