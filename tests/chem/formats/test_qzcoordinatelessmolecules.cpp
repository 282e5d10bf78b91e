// Molecules without coordinates in the formats that give every atom a position: the write says the
// atoms sit on one point, and a read of atoms all on one point gives a molecule without dimension,
// from which no stereo is perceived.
#include <gtest/gtest.h>

#include <string>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/io/qzwriteresult.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmilesparse.h"
#include "chem/smiles/qzsmileswriter.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzcoordinatelessmolecules_test {

namespace {

using QZChem::QZGraphMolecule;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
namespace QZFormat = QZChem::QZFormat;

std::string IsomericSmiles(const QZChem::QZMolBase& mol) {
  namespace Flavor = QZChem::QZOFlavor::SMILES;
  std::string smiles;
  QZChem::QZCreateSmilesString(smiles, mol,
                               Flavor::CanonicalOrder | Flavor::WriteAtomStereo |
                                   Flavor::WriteBondStereo);
  return smiles;
}

TEST(CoordinatelessMolecules, FormatsThatPlaceAtomsWarnAndReadBackWithoutStereo) {
  // MacroModel refuses stereo its coordinates do not show (its own tests), and writes a
  // coordinateless molecule without stereo with this warning.
  const uint32_t formats[] = {QZFormat::MOL2, QZFormat::MOL2H, QZFormat::PDB, QZFormat::XYZ,
                              QZFormat::MMCIF};
  for (uint32_t format : formats) {
    SCOPED_TRACE(QZChem::QZGetFormatName(format));
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, "N[C@@H](C)C(=O)O alanine", false, false));
    ASSERT_EQ(mol.GetDimension(), 0u);
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    RecordingHandler written;
    {
      ScopedHandler installed(written);
      ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
    }
    EXPECT_TRUE(written.Has("Molecule \"alanine\" has no coordinates: its atoms are written at "
                            "one point"));

    QZChem::qzmolistream ims;
    ims.openstring(oms.GetString());
    ims.SetFormat(format);
    QZGraphMolecule back;
    RecordingHandler quiet;
    ScopedHandler installed(quiet);
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, back));
    EXPECT_EQ(back.GetDimension(), 0u);
    EXPECT_EQ(IsomericSmiles(back).find('@'), std::string::npos) << IsomericSmiles(back);
  }
}

// A molfile labelled 3D whose atoms all sit at the origin keeps the stereo its parities give and
// takes none from the coordinates.
TEST(CoordinatelessMolecules, MolfileAtTheOriginHasNoDimension) {
  const std::string molfile =
      "zeros\n  -test-  00000000003D\n\n"
      "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0\n"
      "    0.0000    0.0000    0.0000 O   0  0\n"
      "    0.0000    0.0000    0.0000 N   0  0\n"
      "  1  2  1  0\n  1  3  1  0\nM  END\n";
  QZChem::qzmolistream ims;
  ims.openstring(molfile);
  ims.SetFormat(QZFormat::MDL);
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
  EXPECT_EQ(mol.GetDimension(), 0u);
}

// A lone atom at the origin is a position, not a missing one.
TEST(CoordinatelessMolecules, OneAtomAtTheOriginIsPlaced) {
  QZGraphMolecule ion;
  ASSERT_TRUE(QZChem::QZParseSmiles(ion, "[Na+] sodium", false, false));
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZFormat::XYZ);
  RecordingHandler written;
  {
    ScopedHandler installed(written);
    ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, ion), QZChem::QZWriteResult::Done);
  }
  EXPECT_FALSE(written.Has("has no coordinates"));
}

}  // namespace

}  // namespace qzcoordinatelessmolecules_test
