// The 2D drawing the SD writer makes for molecules without usable coordinates: molecules read from
// SMILES are written with a drawing whose coordinates and wedges RDKit reads back as the same
// stereoisomer; a molecule whose dimension says 0 while it has coordinates is drawn anew with a
// warning; stereo that a 2D drawing contradicts is cleared, or the coordinates are given up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlprepare2d.h"
#include "chem/formats/mdl/qzmdlwritefields.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzdimension.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmoltags.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qziterhandle.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzpythonoracle.h"

namespace qzmdlprepare2d_test {

namespace {

using namespace QZChem;

std::unique_ptr<QZGraphMolecule> Prepare2DFromSmiles(const std::string& smiles) {
  auto mol = std::make_unique<QZGraphMolecule>();
  QZSmilesParseOptions options;
  options.quiet = 1;
  EXPECT_TRUE(QZParseSmiles(*mol, smiles, options)) << smiles;
  return mol;
}

// The SD text of the molecules with the default flavor (no date), and the warnings given.
std::string Prepare2DWriteSD(std::vector<std::unique_ptr<QZGraphMolecule>>& mols,
                             std::vector<std::string>* warnings = nullptr,
                             uint32_t extra = 0) {
  QZErrorTesting::RecordingHandler handler;
  std::string text;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    qzmolostream out;
    EXPECT_TRUE(out.SetFormat(QZFormat::SDF));
    EXPECT_TRUE(out.SetFlavor(QZFormat::SDF,
                              QZGetDefaultOFlavor(QZFormat::SDF) | QZOFlavor::MDL::NoDate | extra));
    EXPECT_TRUE(out.openstring());
    for (auto& mol : mols) EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, *mol));
    text = out.GetString();
  }
  if (warnings) {
    for (const QZErrorTesting::Message& message : handler.Messages()) warnings->push_back(message.text);
  }
  return text;
}

// Centres, cis/trans bonds in chains and in a large ring, a sugar and a steroid.
const char* const kDrawnStereo[] = {
    "C[C@H](N)C(=O)O",
    "C/C=C/C",
    "F/C=C\\Cl",
    "C/C=C/C=C\\C(=O)O",
    "C1=C/CCCCCC/1",
    "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O",
    "C[C@]12CC[C@H]3[C@H]([C@@H]1CC[C@@H]2O)CCC4=CC(=O)CC[C@]34C",
    "C[C@@H]1CC[C@H](CC1)C(C)(C)C",
};

// RDKit's canonical SMILES of each line's SMILES and of the record at the same place.
const char kPrepare2DScript[] = R"(import sys
from rdkit import Chem, RDLogger
RDLogger.DisableLog("rdApp.*")
path = sys.stdin.readline().strip()
lines = [line.rstrip("\n") for line in sys.stdin if line.strip()]
for smiles, mol in zip(lines, Chem.SDMolSupplier(path)):
    print(Chem.MolToSmiles(Chem.MolFromSmiles(smiles)) + "\t" +
          (Chem.MolToSmiles(mol) if mol else "unreadable"))
)";

TEST(MDLPrepare2D, SmilesMoleculesAreDrawnSoThatRDKitReadsTheirStereo) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  std::vector<std::unique_ptr<QZGraphMolecule>> mols;
  for (const char* smiles : kDrawnStereo) mols.push_back(Prepare2DFromSmiles(smiles));
  std::vector<std::string> warnings;
  const std::string sd = Prepare2DWriteSD(mols, &warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  for (const auto& mol : mols) {
    EXPECT_EQ(mol->GetDimension(), 2u);
    EXPECT_EQ(QZCountCoordinateDimensions(*mol), 2u);
  }
  EXPECT_NE(sd.find("2D\n"), std::string::npos);
  char path[] = "/tmp/qz_prepare2d_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, sd.data(), sd.size()), static_cast<ssize_t>(sd.size()));
  close(fd);
  std::string input = std::string(path) + "\n";
  for (const char* smiles : kDrawnStereo) input += std::string(smiles) + "\n";
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(kPrepare2DScript, input, lines));
  unlink(path);
  ASSERT_EQ(lines.size(), std::size(kDrawnStereo));
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    EXPECT_EQ(line.substr(0, tab), line.substr(tab + 1));
  }
}

TEST(MDLPrepare2D, ZeroDimensionWithCoordinatesIsDrawnAnewWithAWarning) {
  std::vector<std::unique_ptr<QZGraphMolecule>> mols;
  mols.push_back(Prepare2DFromSmiles("CCO"));
  const float far[3] = {5.0f, 5.0f, 5.0f};
  mols[0]->SetCoords(QZSystem::QZIterHandle<QZAtomBase>(mols[0]->GetAtoms()).operator->(), far);
  mols[0]->SetDimension(0);
  std::vector<std::string> warnings;
  Prepare2DWriteSD(mols, &warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "QZWriteMolecule() : adding 2D coordinates to zero-dimension molecule that actually has "
            "coordinates, someone else should be calling mol.SetDimension() on this molecule");
  EXPECT_EQ(mols[0]->GetDimension(), 2u);
}

// C[C@](F)(Cl)Br drawn with the fluorine (atom 2) straight behind the methyl (atom 0).
std::unique_ptr<QZGraphMolecule> HiddenCentre() {
  auto mol = Prepare2DFromSmiles("C[C@](F)(Cl)Br");
  const float points[5][3] = {{-1, 0, 0}, {0, 0, 0}, {-2, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  uint32_t k = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    mol->SetCoords(atom.operator->(), points[k++]);
  }
  mol->SetDimension(2);
  return mol;
}

TEST(MDLPrepare2D, MisleadingCentreIsClearedWithTheCount) {
  auto mol = HiddenCentre();
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    QZPrepare2DCoordinates(*mol, true, true);  // only hydrogens move: there are none
  }
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text,
            "Structure has misleading tetrahedral stereochemistry inferred from 2D layout, "
            "clearing 1 stereo");
  QZAtomBase* centre = nullptr;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() == 1) centre = atom.operator->();
  }
  EXPECT_FALSE(centre->HasStereoSpecified(QZStereo::Tetrahedral));
  EXPECT_EQ(mol->GetDimension(), 2u);
}

TEST(MDLPrepare2D, MisleadingDrawingLosesItsCoordinatesWithoutClearing) {
  auto mol = HiddenCentre();
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    QZPrepare2DCoordinates(*mol, false, true);
  }
  EXPECT_EQ(mol->GetDimension(), 0u);
  EXPECT_EQ(QZCountCoordinateDimensions(*mol), 0u);
}

// A 2D molecule whose stereocentre's hydrogen sits on the centre gets the hydrogen placed.
TEST(MDLPrepare2D, HydrogenOnItsCentreIsPlacedWithAWarning) {
  std::vector<std::unique_ptr<QZGraphMolecule>> mols;
  mols.push_back(Prepare2DFromSmiles("[H][C@](C)(F)Cl"));
  const float points[5][3] = {{1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {0.06f, 0.66f, 0}};
  uint32_t k = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mols[0]->GetAtoms()); atom; ++atom) {
    mols[0]->SetCoords(atom.operator->(), points[k++]);
  }
  mols[0]->SetDimension(2);
  std::vector<std::string> warnings;
  Prepare2DWriteSD(mols, &warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "QZWriteMolecule() : assigning 2D coordinates to stereo hydrogens");
  float h[3];
  mols[0]->GetCoords(QZSystem::QZIterHandle<QZAtomBase>(mols[0]->GetAtoms()).operator->(), h);
  const double mean = (1.0 + 1.0 + std::hypot(0.94, 0.34)) / 3.0;  // of the heavy-atom bonds
  EXPECT_NEAR(std::hypot(h[0] - 1.0, h[1] - 1.0), 0.75 * mean, 1e-4);
  EXPECT_LT(h[1], 1.0f);  // in the gap below the centre
  EXPECT_EQ(mols[0]->GetDimension(), 2u);
}

}  // namespace

}  // namespace qzmdlprepare2d_test
