// The wedge and hash marks the SD writer gives a 2D molecule: a molecule whose stereo no marks show
// (as from SMILES, JSON or QZB with 2D coordinates) is written with marks chosen from its stereo,
// stale marks are drawn again, and marks that show the stereo stay as they are. RDKit, which reads
// a 2D table by its wedges, is the judge of what the written file means.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/formats/mdl/qzmdlwedgeperception.h"
#include "chem/formats/mdl/qzmdlwritefields.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzbondstereomarks.h"
#include "chem/model/qzmoltags.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmileswriter.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"
#include "tests/foundation/qzpythonoracle.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzmdlwritemarks_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

// Centres with three and four neighbours, adjacent centres, ring centres and a sulfoxide.
const char* const kStereoSmiles[] = {
    "C[C@H](N)C(=O)O",
    "C[C@](F)(Cl)Br",
    "C[C@@H](O)[C@H](N)CC",
    "C[C@@H]1CCCC[C@H]1C",
    "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O",
    "N[C@@H](Cc1ccccc1)C(=O)O",
    "C[S@](=O)c1ccccc1",
};

// RDKit draws the SMILES in 2D with its own wedges ("draw"), or reads an SD file and prints, per
// record, its canonical SMILES of the SMILES given on the line and of the record ("read").
const char kRDKitScript[] = R"(import sys
from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem
RDLogger.DisableLog("rdApp.*")
mode, path = sys.stdin.readline().rstrip("\n").split("\t")
lines = [line.rstrip("\n") for line in sys.stdin if line.strip()]
if mode == "draw":
    writer = Chem.SDWriter(path)
    for smiles in lines:
        mol = Chem.MolFromSmiles(smiles)
        AllChem.Compute2DCoords(mol)
        writer.write(mol)
    writer.close()
    print("drawn")
else:
    for smiles, mol in zip(lines, Chem.SDMolSupplier(path)):
        print(Chem.MolToSmiles(Chem.MolFromSmiles(smiles)) + "\t" +
              (Chem.MolToSmiles(mol) if mol else "unreadable"))
)";

std::string MarksSmilesText(const QZMolBase& mol) {
  std::string smiles;
  QZCreateSmilesString(smiles, mol,
                       QZOFlavor::SMILES::WriteIsotopes | QZOFlavor::SMILES::WriteAtomStereo);
  return smiles;
}

std::string WriteSDText(std::vector<std::unique_ptr<QZMolBase>>& mols) {
  qzmolostream out;
  EXPECT_TRUE(out.SetFormat(QZFormat::SDF));
  EXPECT_TRUE(
      out.SetFlavor(QZFormat::SDF, QZGetDefaultOFlavor(QZFormat::SDF) | QZOFlavor::MDL::NoDate));
  EXPECT_TRUE(out.openstring());
  for (auto& mol : mols) EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, *mol));
  return out.GetString();
}

// RDKit's 2D drawings of the SMILES, read by us.
std::vector<std::unique_ptr<QZMolBase>> RDKitDrawings() {
  const std::string path = QZStreamTesting::TempPath("rdkit_drawn.sdf");
  std::string input = "draw\t" + path + "\n";
  for (const char* smiles : kStereoSmiles) input += std::string(smiles) + "\n";
  std::vector<std::string> lines;
  EXPECT_TRUE(QZPythonOracle::RunPython(kRDKitScript, input, lines));
  EXPECT_EQ(std::vector<std::string>{"drawn"}, lines);
  auto mols = ReadAll(QZStreamTesting::ReadFile(path), QZFormat::SDF);
  std::remove(path.c_str());
  EXPECT_EQ(std::size(kStereoSmiles), mols.size());
  return mols;
}

// Per record of the SD text: RDKit's canonical SMILES of smiles[i] and of the record.
std::vector<std::pair<std::string, std::string>> RDKitReadings(const std::string& sd,
                                                              const std::vector<std::string>& smiles) {
  const std::string path = QZStreamTesting::TempPath("ours_written.sdf");
  QZStreamTesting::WriteFile(path, sd);
  std::string input = "read\t" + path + "\n";
  for (const std::string& text : smiles) input += text + "\n";
  std::vector<std::string> lines;
  EXPECT_TRUE(QZPythonOracle::RunPython(kRDKitScript, input, lines));
  std::remove(path.c_str());
  std::vector<std::pair<std::string, std::string>> readings;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    readings.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
  }
  EXPECT_EQ(smiles.size(), readings.size());
  return readings;
}

// (begin atom index, end atom index, mark) of every Hash and Wedge.
std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> WedgesOf(const QZMolBase& mol) {
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> marks;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t mark = QZMDLBondMarkOf(**bond);
    if (mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge) {
      marks.emplace_back(bond->GetBgnIdx(), bond->GetEndIdx(), mark);
    }
  }
  return marks;
}

// The first atoms (1-based) of the V2000 bond lines with stereo 1 or 6, one list per record.
std::vector<std::vector<uint32_t>> WrittenWedgeStarts(const std::string& sd) {
  std::vector<std::vector<uint32_t>> records(1);
  std::istringstream in(sd);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line == "$$$$") {
      records.emplace_back();
      lines.clear();
      continue;
    }
    lines.push_back(line);
    if (lines.size() < 4) continue;
    const uint32_t atoms = std::stoul(lines[3].substr(0, 3));
    const size_t bond = lines.size() - 5 - atoms;  // 0-based bond line, when it is one
    if (lines.size() < 5 + atoms || bond >= std::stoul(lines[3].substr(3, 3))) continue;
    const std::string stereo = line.substr(9, 3);
    if (stereo == "  1" || stereo == "  6") records.back().push_back(std::stoul(line.substr(0, 3)));
  }
  records.pop_back();
  return records;
}

TEST(MDLWriteMarks, StereoWithoutMarksIsWrittenAsWedgesRDKitReads) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  auto mols = RDKitDrawings();
  std::vector<std::string> smiles;
  for (auto& mol : mols) {
    // What a molecule from SMILES, JSON or QZB with 2D coordinates holds: atom stereo alone.
    QZClearBondStereoMarks(*mol);
    QZClearMDLParity(*mol);
    smiles.push_back(MarksSmilesText(*mol));
  }
  const std::string sd = WriteSDText(mols);
  const auto readings = RDKitReadings(sd, smiles);
  for (const auto& [expected, read] : readings) EXPECT_EQ(expected, read);
  // Every wedge and hash starts at a stereocentre, and every molecule has one.
  const auto starts = WrittenWedgeStarts(sd);
  ASSERT_EQ(mols.size(), starts.size());
  for (size_t i = 0; i < mols.size(); ++i) {
    SCOPED_TRACE(smiles[i]);
    EXPECT_FALSE(starts[i].empty());
    const auto atoms = Atoms(*mols[i]);
    for (const uint32_t position : starts[i]) {
      ASSERT_LE(position, atoms.size());
      EXPECT_TRUE(atoms[position - 1]->HasStereoSpecified(QZStereo::Tetrahedral)) << position;
    }
  }
  // We read our own file as the molecules it came from.
  const auto back = ReadAll(sd, QZFormat::SDF);
  ASSERT_EQ(mols.size(), back.size());
  for (size_t i = 0; i < mols.size(); ++i) EXPECT_EQ(smiles[i], MarksSmilesText(*back[i]));
}

TEST(MDLWriteMarks, MarksThatShowTheStereoStayAndStaleOnesAreDrawnAgain) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  auto kept = RDKitDrawings();
  std::vector<std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>> drawn;
  for (auto& mol : kept) drawn.push_back(WedgesOf(*mol));
  const auto keptBack = ReadAll(WriteSDText(kept), QZFormat::SDF);
  ASSERT_EQ(kept.size(), keptBack.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(drawn[i], WedgesOf(*keptBack[i])) << kStereoSmiles[i];

  // The mirror image of each molecule, with the marks of the original still on its bonds.
  auto mirrored = RDKitDrawings();
  std::vector<std::string> smiles;
  for (auto& mol : mirrored) {
    for (QZAtomBase* atom : Atoms(*mol)) {
      std::vector<QZAtomBase*> neighbours;
      for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) neighbours.push_back(*nbr);
      const uint32_t value = atom->GetStereo(neighbours, QZStereo::Tetrahedral);
      if (value != QZStereo::Left && value != QZStereo::Right) continue;
      atom->SetStereo(neighbours, QZStereo::Tetrahedral,
                      value == QZStereo::Left ? QZStereo::Right : QZStereo::Left);
    }
    QZClearMDLParity(*mol);
    smiles.push_back(MarksSmilesText(*mol));
  }
  const auto readings = RDKitReadings(WriteSDText(mirrored), smiles);
  for (const auto& [expected, read] : readings) EXPECT_EQ(expected, read);
}

}  // namespace

}  // namespace qzmdlwritemarks_test
