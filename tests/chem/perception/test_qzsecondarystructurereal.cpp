// Secondary structure of the real PDB files: the hydrogen bonds found through the neighbour search
// equal those of comparing every C=O with every N-H, and the helix and strand residues agree with
// Debian's mkdssp (fixture written by make_secondarystructure_dssp.py).
//
// Measured over the 297 residues of 9 files: helix 0.976 (84 of 87 mkdssp helix residues found),
// strand 0.946 (63 of 64). The differences printed fall into four kinds:
// - strands one residue longer at an end (1CRN 1 and 35, 1ubq 1, 7, 17, 43, 67, 69);
// - mkdssp's isolated bridges ('B') are strands here (1d3z and 1ubq 22, 55, 66);
// - 3-turns starting two residues apart make a 3-10 helix here where mkdssp has turns (1CRN
//   18-19, 2c92 B 29, 31), and a short mkdssp 3-10 helix is a turn here (1CRN 42-44);
// - one mkdssp strand residue without structure here (1orc 39).
#include "chem/perception/qzsecondarystructure.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::printf
#include <fstream>  // for std::ifstream
#include <map>      // for std::map
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <tuple>    // for std::tuple
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                              // for QZChem::QZAtomBase
#include "chem/perception/qzbackbonehbonds.h"                   // for QZChem::QZFindBackboneHBonds
#include "chem/perception/qzbackbonepredicates.h"               // for QZChem::QZIsCAlpha
#include "chem/perception/qzexplicithydrogens.h"                // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/residue/qzresidue.h"                  // for QZChem::QZGetAtomResidue
#include "tests/chem/perception/qzsecondarystructuretesting.h"  // for ReadFirstModel
#include "tests/qzrealdata.h"                                   // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzsecondarystructurereal_test {

namespace {

using QZChem::QZAtomBase;
using QZConnectivityTesting::Molecule;

struct DsspResidue {
  std::string file;
  std::string chain;
  int number;
  char insertCode;
  char letter;
};

std::vector<DsspResidue> ReadDssp() {
  std::vector<DsspResidue> rows;
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/perception/secondarystructure_dssp.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    DsspResidue row;
    std::string insert, letter;
    if (!(fields >> row.file >> row.chain >> row.number >> insert >> letter)) continue;
    row.insertCode = insert == "-" ? ' ' : insert[0];
    row.letter = letter == "-" ? ' ' : letter[0];
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> FilesOf(const std::vector<DsspResidue>& rows) {
  std::vector<std::string> files;
  for (const DsspResidue& row : rows) {
    if (files.empty() || files.back() != row.file) files.push_back(row.file);
  }
  return files;
}

std::string RealPath(const std::string& file) {
  return std::string(QZ_REAL_DATA_DIR) + "/pdb/" + file;
}

// The reference search: every C=O against every N-H, as the bonds were defined.
std::vector<std::vector<uint32_t>> AllPairsHBonds(
    const float* coords, const std::vector<QZChem::QZBackboneResidue>& residues) {
  const auto at = [coords](const QZAtomBase* atom) { return coords + 3 * atom->GetIdx(); };
  std::vector<std::vector<uint32_t>> hb(residues.size());
  for (uint32_t j = 0; j < residues.size(); ++j) {
    if (!residues[j].c || !residues[j].o) continue;
    for (uint32_t k = 0; k < residues.size(); ++k) {
      if (!residues[k].h || !residues[k].n || k + 1 == j || k == j || k == j + 1) continue;
      if (QZChem::QZBackboneHBondEnergy(at(residues[j].c), at(residues[j].o), at(residues[k].n),
                                        at(residues[k].h)) < QZChem::QZHBondEnergyCutoff) {
        hb[j].push_back(k);
      }
    }
  }
  return hb;
}

TEST(SecondaryStructure, NeighbourSearchFindsTheSameHydrogenBondsAsAllPairs) {
  const std::vector<std::string> files = FilesOf(ReadDssp());
  ASSERT_FALSE(files.empty());
  size_t bonds = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Molecule molecule;
    if (!QZSecondaryStructureTesting::ReadFirstModel(RealPath(file), molecule)) {
      QZ_SKIP_WITHOUT_REAL_DATA("real data folder not present");
    }
    QZChem::QZAddExplicitHydrogens(molecule.mol, true, true);
    std::vector<QZAtomBase*> calphas;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(molecule.mol.GetAtoms(QZChem::QZIsCAlpha())); atom;
         ++atom) {
      calphas.push_back(*atom);
    }
    const std::vector<QZChem::QZBackboneResidue> residues = QZChem::QZFindBackboneResidues(calphas);
    std::vector<float> coords(3 * molecule.mol.GetMaxAtomIdx());
    ASSERT_TRUE(molecule.mol.GetCoords(coords.data()));
    const std::vector<std::vector<uint32_t>> expected = AllPairsHBonds(coords.data(), residues);
    for (const auto& donors : expected) bonds += donors.size();
    EXPECT_EQ(expected, QZChem::QZFindBackboneHBonds(molecule.mol, coords.data(), residues));
  }
  EXPECT_GT(bonds, 150u) << "the files hold helices and sheets";
}

bool IsHelixLetter(char letter) { return letter == 'H' || letter == 'G' || letter == 'I'; }
bool IsHelixType(uint32_t type) {
  return (type & 0x7F) == 9 || (type & 0x7F) == 10 || (type & 0x7F) == 12;
}
bool IsStrandType(uint32_t type) { return type == 32 || type == 96; }

// Per-residue agreement over all residues mkdssp reports: the residue is helix in both or in
// neither (and likewise strand); the floors sit just under the figures measured.
TEST(SecondaryStructure, HelicesAndStrandsAgreeWithMkdssp) {
  const std::vector<DsspResidue> rows = ReadDssp();
  std::map<std::tuple<std::string, std::string, int, char>, uint32_t> ours;
  for (const std::string& file : FilesOf(rows)) {
    Molecule molecule;
    if (!QZSecondaryStructureTesting::ReadFirstModel(RealPath(file), molecule)) {
      QZ_SKIP_WITHOUT_REAL_DATA("real data folder not present");
    }
    QZChem::QZPerceiveSecondaryStructure(molecule.mol, true);
    for (const QZAtomBase* atom : molecule.atoms) {
      if (!QZChem::QZIsCAlpha()(*atom)) continue;
      const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*atom);
      ours[{file, residue.ChainId, residue.ResidueNumber, residue.InsertCode}] =
          static_cast<uint32_t>(residue.SecondaryStructure) & 0xFF;
    }
  }
  uint32_t compared = 0, helixAgreed = 0, strandAgreed = 0;
  uint32_t dsspHelix = 0, bothHelix = 0, dsspStrand = 0, bothStrand = 0;
  for (const DsspResidue& row : rows) {
    const auto found = ours.find({row.file, row.chain, row.number, row.insertCode});
    if (found == ours.end()) continue;
    ++compared;
    const bool helix = IsHelixType(found->second);
    const bool strand = IsStrandType(found->second);
    helixAgreed += helix == IsHelixLetter(row.letter);
    strandAgreed += strand == (row.letter == 'E');
    if (helix != IsHelixLetter(row.letter) || strand != (row.letter == 'E')) {
      std::printf("mkdssp difference: %s %s %d%c mkdssp '%c' ours %u\n", row.file.c_str(),
                  row.chain.c_str(), row.number, row.insertCode, row.letter, found->second);
    }
    dsspHelix += IsHelixLetter(row.letter);
    bothHelix += helix && IsHelixLetter(row.letter);
    dsspStrand += row.letter == 'E';
    bothStrand += strand && row.letter == 'E';
  }
  ASSERT_GE(compared, 290u);
  const double helixRate = static_cast<double>(helixAgreed) / compared;
  const double strandRate = static_cast<double>(strandAgreed) / compared;
  std::printf(
      "mkdssp agreement over %u residues: helix %.3f (%u of %u mkdssp helix residues), "
      "strand %.3f (%u of %u mkdssp strand residues)\n",
      compared, helixRate, bothHelix, dsspHelix, strandRate, bothStrand, dsspStrand);
  EXPECT_GE(helixRate, 0.97);
  EXPECT_GE(strandRate, 0.94);
}

}  // namespace

}  // namespace qzsecondarystructurereal_test
