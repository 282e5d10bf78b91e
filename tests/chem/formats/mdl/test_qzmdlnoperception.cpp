// The MDL read without perception (QZIFlavor::MDL::NoPerception): the table as written, with the
// atoms, bonds, Kekule form, implicit hydrogens, coordinates and SD data of the default read and
// nothing perceived (no rings, aromatic flags or stereo; the wedge marks stay as bond data); and
// the perception asked for afterwards gives what the default read gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/mdl/qzmdlflavors.h"             // for QZChem::QZIFlavor::MDL
#include "chem/formats/mdl/qzmdlparity.h"              // for QZChem::QZMDLBondMark
#include "chem/io/qzformat.h"                          // for QZChem::QZFormat
#include "chem/model/qzbondbase.h"                     // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"                      // for QZChem::QZPerceived, QZStereo
#include "chem/perception/qzaromaticity.h"             // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                // for QZChem::QZAroModel
#include "chem/smiles/qzsmilesflavor.h"                // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"                // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"            // for QZChem::QZ3DToAtomStereo, ...
#include "foundation/qziterhandle.h"                   // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                         // for QZSystem::QZTagRegistry
#include "tests/chem/formats/mdl/qzmdltesting.h"       // for QZMDLTesting::ReadAll, Atoms
#include "tests/qztestdirs.h"                          // for QZ_TEST_DATA_DIR

namespace qzmdlnoperception_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;

constexpr uint32_t kDefault = QZFlavor::PerceiveRings;
constexpr uint32_t kPlain = kDefault | QZIFlavor::MDL::NoPerception;

std::vector<QZBondBase*> Bonds(const QZMolBase& mol) {
  std::vector<QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  return bonds;
}

std::string SDRecord(const std::string& table, const std::string& id) {
  return table + "> <ID>\n" + id + "\n\n$$$$\n";
}

// Benzene drawn with bonds of type 4: the Kekule form is made without perception too.
std::string AromaticBenzene() {
  std::string text = Header("benzene") + "  6  6  0  0  0  0  0  0  0  0999 V2000\n";
  const char* coords[] = {"    1.4000    0.0000", "    0.7000    1.2124", "   -0.7000    1.2124",
                          "   -1.4000    0.0000", "   -0.7000   -1.2124", "    0.7000   -1.2124"};
  for (const char* xy : coords) {
    text += std::string(xy) + "    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n";
  }
  for (int i = 1; i <= 6; ++i) {
    text += "  " + std::to_string(i) + "  " + std::to_string(i % 6 + 1) + "  4  0\n";
  }
  return text + "M  END\n";
}

// A 2D centre drawn with a wedge to its fluorine.
std::string WedgedCentre() {
  return Header("wedge") + "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    0.0000    1.0000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "   -0.8660   -0.5000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    0.8660   -0.5000    0.0000 Br  0  0  0  0  0  0  0  0  0  0  0  0\n"
         "  1  2  1  1\n  1  3  1  0\n  1  4  1  0\nM  END\n";
}

// trans-but-2-ene in 3D: the default read takes the double bond's configuration from it.
std::string TransButene3D() {
  return "butene\n  -test-  01012600003D\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
         "   -0.7500    1.2000    0.1000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    1.3400    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    2.0900   -1.2000   -0.1000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "  1  2  1  0\n  2  3  2  0\n  3  4  1  0\nM  END\n";
}

// Acetate as V3000, its charge on the atom line.
std::string AcetateV3000() {
  return V3000("M  V30 COUNTS 4 3 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\n"
               "M  V30 2 C 1.3 0 0 0\nM  V30 3 O 2 1.1 0 0\nM  V30 4 O 2 -1.1 0 0 CHG=-1\n"
               "M  V30 END ATOM\n",
               "M  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 2 2 3\nM  V30 3 1 2 4\n"
               "M  V30 END BOND\n",
               "");
}

std::string Fixture() {
  return SDRecord(AromaticBenzene(), "1") + SDRecord(WedgedCentre(), "2") +
         SDRecord(TransButene3D(), "3") + SDRecord(AcetateV3000(), "4");
}

// Everything the table states, atom by atom and bond by bond.
void ExpectSameTable(QZMolBase& plain, QZMolBase& perceived) {
  EXPECT_STREQ(plain.GetTitle(), perceived.GetTitle());
  EXPECT_EQ(plain.GetDimension(), perceived.GetDimension());
  EXPECT_EQ(SDItems(plain), SDItems(perceived));
  const std::vector<QZAtomBase*> atoms = Atoms(plain);
  const std::vector<QZAtomBase*> expected = Atoms(perceived);
  ASSERT_EQ(atoms.size(), expected.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i + 1));
    EXPECT_EQ(atoms[i]->GetAtomicNum(), expected[i]->GetAtomicNum());
    EXPECT_EQ(atoms[i]->GetFormalCharge(), expected[i]->GetFormalCharge());
    EXPECT_EQ(atoms[i]->GetIsotope(), expected[i]->GetIsotope());
    EXPECT_EQ(atoms[i]->GetImplicitHCount(), expected[i]->GetImplicitHCount());
    float xyz[3], expectedXyz[3];
    plain.GetCoords(atoms[i], xyz);
    perceived.GetCoords(expected[i], expectedXyz);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(xyz[axis], expectedXyz[axis]);
  }
  const std::vector<QZBondBase*> bonds = Bonds(plain);
  const std::vector<QZBondBase*> expectedBonds = Bonds(perceived);
  ASSERT_EQ(bonds.size(), expectedBonds.size());
  for (size_t i = 0; i < bonds.size(); ++i) {
    SCOPED_TRACE("bond " + std::to_string(i + 1));
    EXPECT_EQ(bonds[i]->GetBgn()->GetIdx(), expectedBonds[i]->GetBgn()->GetIdx());
    EXPECT_EQ(bonds[i]->GetEnd()->GetIdx(), expectedBonds[i]->GetEnd()->GetIdx());
    EXPECT_EQ(bonds[i]->GetOrder(), expectedBonds[i]->GetOrder());
    EXPECT_EQ(bonds[i]->GetIntType(), expectedBonds[i]->GetIntType());
  }
}

void ExpectNothingPerceived(const QZMolBase& mol) {
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Rings));
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Aromaticity));
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Chirality));
  for (const QZAtomBase* atom : Atoms(mol)) {
    EXPECT_FALSE(atom->IsAromatic());
    EXPECT_FALSE(atom->HasStereoSpecified(QZStereo::Tetrahedral));
  }
  for (const QZBondBase* bond : Bonds(mol)) {
    EXPECT_FALSE(bond->IsAromatic());
    EXPECT_FALSE(bond->HasStereoSpecified(QZStereo::CisTrans));
  }
}

std::string CanonicalStereoSmiles(QZMolBase& mol) {
  std::string text;
  QZCreateSmilesString(text, mol,
                       QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
                           QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::WriteBondStereo);
  return text;
}

TEST(MDLNoPerception, IsAFlavorOfEveryMDLFormat) {
  for (const uint32_t format : {QZFormat::MDL, QZFormat::SDF, QZFormat::RDF}) {
    SCOPED_TRACE(QZGetFormatName(format));
    EXPECT_TRUE(
        QZIsValidIFlavor(format, QZGetDefaultFlavor(format) | QZIFlavor::MDL::NoPerception));
  }
}

TEST(MDLNoPerception, KeepsTheTableAndPerceivesNothing) {
  const auto plain = ReadAll(Fixture(), QZFormat::SDF, kPlain);
  const auto perceived = ReadAll(Fixture(), QZFormat::SDF, kDefault);
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(perceived.size(), 4u);
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(perceived[i]->GetTitle());
    ExpectSameTable(*plain[i], *perceived[i]);
    ExpectNothingPerceived(*plain[i]);
  }
  // What the default read perceives, so that the checks above are not vacuous.
  EXPECT_TRUE(Atoms(*perceived[0])[0]->IsAromatic());
  EXPECT_TRUE(Atoms(*perceived[1])[0]->HasStereoSpecified(QZStereo::Tetrahedral));
  EXPECT_TRUE(Bonds(*perceived[2])[1]->HasStereoSpecified(QZStereo::CisTrans));
  // The wedge stays as the bond's mark.
  EXPECT_EQ(Bonds(*plain[1])[0]->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag),
            QZMDLBondMark::Wedge);
}

TEST(MDLNoPerception, AromaticityAskedForLaterIsTheDefaultReads) {
  const auto plain = ReadAll(Fixture(), QZFormat::SDF, kPlain);
  const auto perceived = ReadAll(Fixture(), QZFormat::SDF, kDefault);
  ASSERT_EQ(plain.size(), perceived.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(perceived[i]->GetTitle());
    QZAssignAromaticFlags(*plain[i], QZAroModel::Quorvane);
    const std::vector<QZAtomBase*> atoms = Atoms(*plain[i]);
    const std::vector<QZAtomBase*> expected = Atoms(*perceived[i]);
    for (size_t j = 0; j < atoms.size(); ++j) {
      EXPECT_EQ(atoms[j]->IsAromatic(), expected[j]->IsAromatic());
    }
  }
}

// Records embedded in 3D by RDKit: aromaticity and the stereo of the coordinates, perceived after a
// read without perception, give the molecule of the default read (which takes the atom stereo from
// the parities RDKit writes beside the coordinates).
TEST(MDLNoPerception, StereoFrom3DAskedForLaterIsTheDefaultReads) {
  const std::string path = std::string(QZ_TEST_DATA_DIR) + "/chem/formats/mdl/rdkit3dstereo.sdf";
  qzmolistream plainIn, perceivedIn;
  ASSERT_TRUE(plainIn.open(path.c_str()));
  ASSERT_TRUE(perceivedIn.open(path.c_str()));
  ASSERT_TRUE(plainIn.SetFlavor(QZFormat::SDF, kPlain));
  std::unique_ptr<QZMolBase> plain(QZNewMolBase(QZMolType::Graph));
  std::unique_ptr<QZMolBase> perceived(QZNewMolBase(QZMolType::Graph));
  size_t records = 0;
  while (QZReadMoleculeLoop(perceivedIn, *perceived)) {
    SCOPED_TRACE(perceived->GetTitle());
    ASSERT_TRUE(QZReadMoleculeLoop(plainIn, *plain));
    QZAssignAromaticFlags(*plain, QZAroModel::Quorvane);
    EXPECT_TRUE(QZ3DToBondStereo(*plain));
    EXPECT_TRUE(QZ3DToAtomStereo(*plain));
    EXPECT_EQ(CanonicalStereoSmiles(*plain), CanonicalStereoSmiles(*perceived));
    ++records;
  }
  EXPECT_FALSE(QZReadMoleculeLoop(plainIn, *plain));
  EXPECT_EQ(records, 8u);
}

}  // namespace

}  // namespace qzmdlnoperception_test
