// Molecules of the SMILES corpus with stereo and charges, drawn in 2D with their wedges, written
// as CDX and read back: the canonical isomeric SMILES (graph, charges, hydrogens, atom and bond
// stereo), the wedges and hashes and the CIP labels of every stereocentre come back; so does the
// stereo of 3D molecules and of drawings whose wedges do not show it, drawn anew.
#include <gtest/gtest.h>

#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/mdl/qzmdlprepare2d.h"      // for QZChem::QZPrepare2DCoordinates
#include "chem/formats/qzwritestereo.h"           // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzformat.h"                     // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                  // for QZChem::qzmolostream
#include "chem/io/qzwriteresult.h"                // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"              // for QZChem::QZNewMolBase
#include "chem/model/qzmoltags.h"                 // for QZChem::QZStereo
#include "chem/perception/qzaromaticity.h"        // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"           // for QZChem::QZAroModel
#include "chem/perception/qzcipranking.h"         // for QZChem::QZRankCIPNeighbours
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"            // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"           // for QZChem::QZCreateSmilesString
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                    // for QZSystem::QZTagRegistry
#include "tests/chem/formats/cdx/qzcdxtesting.h"  // for QZCDXTesting::ReadAll
#include "tests/qztestdirs.h"                     // for QZ_TEST_DATA_DIR

namespace qzcdxroundtrip_test {

namespace test_qzcdxroundtrip {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;

namespace {

constexpr size_t kMolecules = 400;

// The corpus SMILES with atom or bond stereo or a charge, up to kMolecules of them.
std::vector<std::string> StereoAndChargedSmiles() {
  std::ifstream corpus(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  std::vector<std::string> chosen;
  std::string line;
  while (chosen.size() < kMolecules && std::getline(corpus, line)) {
    const std::string smiles = line.substr(0, line.find_first_of(" \t"));
    if (smiles.find_first_of("@/\\+") != std::string::npos) chosen.push_back(smiles);
  }
  return chosen;
}

// 1 or 2 for the two CIP labels of each atom with tetrahedral stereo, "-" for the others.
std::string CIPLabels(const QZMolBase& mol) {
  std::string labels;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    std::vector<QZAtomBase*> ranked;
    bool parity = false;
    const uint32_t value =
        atom->HasStereoSpecified(QZChem::QZStereo::Tetrahedral) &&
                QZChem::QZRankCIPNeighbours(mol, **atom, ranked, parity)
            ? atom->GetStereo(ranked, QZChem::QZStereo::Tetrahedral)
            : 0;
    if (value == QZChem::QZStereo::Left || value == QZChem::QZStereo::Right) {
      labels += (value == QZChem::QZStereo::Left) != parity ? '1' : '2';
    } else {
      labels += '-';
    }
  }
  return labels;
}

// Every Wedge and Hash as "begin>end:mark".
std::string Wedges(const QZMolBase& mol) {
  std::string wedges;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t mark = bond->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
    if (mark != 1 && mark != 2) continue;
    wedges += std::to_string(bond->GetBgnIdx()) + ">" + std::to_string(bond->GetEndIdx()) + ":" +
              std::to_string(mark) + " ";
  }
  return wedges;
}

std::string CanonicalSmiles(const QZMolBase& mol) {
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  QZChem::QZAssignAromaticFlags(*copy, QZChem::QZAroModel::Quorvane);
  std::string smiles;
  QZChem::QZCreateSmilesString(smiles, *copy, QZChem::QZOFlavor::SMILES::CanonicalIsomeric);
  return smiles;
}

// mol written as CDX and read back; the copy written takes the writer's preparation, so mol stays
// as it is. No molecule when the write is not done.
QZCDXTesting::ReadOutcome ThroughCDX(const QZMolBase& mol) {
  QZChem::qzmolostream out;
  EXPECT_TRUE(out.SetFormat(QZChem::QZFormat::CDX));
  EXPECT_TRUE(out.openstring());
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  const uint32_t written = QZChem::QZWriteMoleculeByFormat(out, *copy);
  EXPECT_EQ(written, QZChem::QZWriteResult::Done);
  if (written != QZChem::QZWriteResult::Done) return {};
  return QZCDXTesting::ReadAll(out.GetString());
}

}  // namespace

TEST(CDXRoundTrip, CorpusKeepsGraphChargesWedgesAndCIPLabels) {
  const std::vector<std::string> corpus = StereoAndChargedSmiles();
  ASSERT_EQ(corpus.size(), kMolecules);
  size_t wedged = 0;
  for (const std::string& smiles : corpus) {
    SCOPED_TRACE(smiles);
    std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
    ASSERT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false));
    QZChem::QZPrepare2DCoordinates(*mol, true, false);
    ASSERT_EQ(mol->GetDimension(), 2u);
    const QZCDXTesting::ReadOutcome back = ThroughCDX(*mol);
    ASSERT_EQ(back.mols.size(), 1u);
    const QZMolBase& read = *back.mols[0];
    EXPECT_EQ(CanonicalSmiles(read), CanonicalSmiles(*mol));
    EXPECT_EQ(Wedges(read), Wedges(*mol));
    EXPECT_EQ(CIPLabels(read), CIPLabels(*mol));
    wedged += !Wedges(*mol).empty();
  }
  // The check means something only when many drawings carry wedges.
  EXPECT_GT(wedged, kMolecules / 2);
}

// Stereo left open stays open, and sulfoxide centres stay: a double bond without a configuration
// must not take one from the drawing, nor a sulfur centre be dropped as no stereocentre.
TEST(CDXRoundTrip, OpenDoubleBondsAndSulfoxideCentres) {
  const char* const molecules[] = {
      "CC=CC",          "ClC=CBr",           "OC(=O)C=CC=CC",       "CC=NO",
      "CS(=O)CC",       "C[S@](=O)CC",       "C[S@@](=O)c1ccccc1",  "C/C=C/C=CC",
      "C[S@+]([O-])CC", "O=S(C)c1ccc(C=CC)cc1",
  };
  for (const char* smiles : molecules) {
    SCOPED_TRACE(smiles);
    std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
    ASSERT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false));
    const QZCDXTesting::ReadOutcome back = ThroughCDX(*mol);
    ASSERT_EQ(back.mols.size(), 1u);
    EXPECT_EQ(CanonicalSmiles(*back.mols[0]), CanonicalSmiles(*mol));
  }
}

// A 2D drawing whose wedges do not show its stereo is written with wedges chosen from the stereo:
// one without any (as a Maestro file gives it) and one whose wedges show the mirror image (as a
// document whose CIP labels overrule its wedges is read).
TEST(CDXRoundTrip, DrawingsWhoseWedgesDoNotShowTheStereoKeepIt) {
  enum class Marks { kNone, kMirrored };
  const struct {
    const char* smiles;
    Marks marks;
  } rows[] = {
      {"C[C@H](N)C(=O)O", Marks::kNone},
      {"[H][C@@]([C@H](C)F)(F)Cl", Marks::kNone},
      {"C[C@H]1CC[C@@H](C)CC1", Marks::kNone},
      {"C[C@H](N)C(=O)O", Marks::kMirrored},
      {"O[C@@H]1CC[C@H](C)[C@@H](C)C1", Marks::kMirrored},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
    ASSERT_TRUE(QZChem::QZParseSmiles(*mol, row.smiles, false, false));
    QZChem::QZPrepare2DCoordinates(*mol, true, false);
    ASSERT_EQ(mol->GetDimension(), 2u);
    ASSERT_FALSE(Wedges(*mol).empty());
    for (QZIterHandle<QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
      const uint32_t tag = QZSystem::QZTagRegistry::BondStereoTag;
      const uint32_t mark = bond->GetUIntData(tag);
      if (mark != 1 && mark != 2) continue;
      if (row.marks == Marks::kNone)
        bond->DeleteData(tag);
      else
        bond->SetUIntData(tag, 3 - mark);
    }
    const QZCDXTesting::ReadOutcome back = ThroughCDX(*mol);
    ASSERT_EQ(back.mols.size(), 1u);
    EXPECT_EQ(CanonicalSmiles(*back.mols[0]), CanonicalSmiles(*mol));
  }
}

// A drawn double bond marked as either configuration (crossed in an SD file) stays open: it is
// written wavy, not solid, which a reader would take the drawing's configuration from.
TEST(CDXRoundTrip, ADoubleBondOfEitherConfigurationStaysOpen) {
  const std::string sd =
      "but-2-ene\n\n\n"
      "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    2.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    3.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\n"
      "  2  3  2  3\n"
      "  3  4  1  0\n"
      "M  END\n$$$$\n";
  QZChem::qzmolistream in;
  in.SetFormat(QZChem::QZFormat::SDF);
  ASSERT_TRUE(in.openstring(sd));
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(in, *mol));
  ASSERT_EQ(mol->GetDimension(), 2u);
  ASSERT_EQ(CanonicalSmiles(*mol), "CC=CC");
  const QZCDXTesting::ReadOutcome back = ThroughCDX(*mol);
  ASSERT_EQ(back.mols.size(), 1u);
  EXPECT_EQ(CanonicalSmiles(*back.mols[0]), "CC=CC");
}

// The molecule as an XYZ file gives it: 3D coordinates, bonds from them, and no stereo until
// something asks the coordinates for it.
std::unique_ptr<QZMolBase> ThroughXYZ(QZMolBase& mol) {
  QZChem::qzmolostream out;
  EXPECT_TRUE(out.SetFormat(QZChem::QZFormat::XYZ));
  EXPECT_TRUE(out.openstring());
  EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(out, mol), QZChem::QZWriteResult::Done);
  QZChem::qzmolistream in;
  in.SetFormat(QZChem::QZFormat::XYZ);
  std::unique_ptr<QZMolBase> read(QZChem::QZNewMolBase(1));
  EXPECT_TRUE(in.openstring(out.GetString()));
  EXPECT_TRUE(QZChem::QZReadMoleculeLoop(in, *read));
  return read;
}

// A 3D molecule is laid out in 2D for the drawing: its wedges carry the stereo its coordinates
// give, which the layout alone would lose (alanine, butan-2-ol, but-2-enoic acid, stilbene,
// 1,4-dimethylcyclohexane and more, as bare 3D coordinates).
TEST(CDXRoundTrip, ThreeDMoleculesKeepTheirStereo) {
  QZChem::qzmolistream in;
  const std::string path = std::string(QZ_TEST_DATA_DIR) + "/chem/formats/mdl/rdkit3dstereo.sdf";
  ASSERT_TRUE(in.open(path.c_str()));
  size_t molecules = 0;
  for (;;) {
    std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
    if (!QZChem::QZReadMoleculeLoop(in, *mol)) break;
    SCOPED_TRACE(mol->GetTitle());
    ASSERT_EQ(mol->GetDimension(), 3u);
    std::unique_ptr<QZMolBase> bare = ThroughXYZ(*mol);
    ASSERT_EQ(bare->GetDimension(), 3u);
    std::unique_ptr<QZMolBase> expected(bare->CreateCopy());
    QZChem::QZPrepareStereoForWrite(*expected, false, "test");
    ASSERT_EQ(CanonicalSmiles(*expected), CanonicalSmiles(*mol));
    const QZCDXTesting::ReadOutcome back = ThroughCDX(*bare);
    ASSERT_EQ(back.mols.size(), 1u);
    EXPECT_EQ(back.mols[0]->GetDimension(), 2u);
    EXPECT_EQ(CanonicalSmiles(*back.mols[0]), CanonicalSmiles(*expected));
    ++molecules;
  }
  EXPECT_EQ(molecules, 8u);
}

}  // namespace test_qzcdxroundtrip

}  // namespace qzcdxroundtrip_test
