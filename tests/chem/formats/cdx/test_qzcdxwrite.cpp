// The CDX writer: the golden bytes of one oxygen, node and bond properties (elements, hydrogens
// a reader could not infer, aromatic orders, wedges from their centre), the title, the y mirror
// and the molecule without atoms.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/cdx/qzcdxwrite.h"         // for QZChem::QZWriteCDXFile
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mdl/qzmdlparity.h"        // for QZChem::QZMDLBondMark
#include "chem/io/qzformat.h"                    // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                 // for QZChem::qzmolostream
#include "chem/io/qzwriteresult.h"               // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzhasidx.h"                 // for QZChem::QZHasIdx
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"             // for QZChem::QZNewMolBase
#include "chem/perception/qzaromaticity.h"       // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"          // for QZChem::QZAroModel
#include "chem/smiles/qzsmilesparse.h"           // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                   // for QZSystem::QZTagRegistry
#include "tests/chem/formats/cdx/qzcdxtesting.h"  // for QZCDXTesting::Header
#include "tests/foundation/qzerrortesting.h"     // for QZErrorTesting::RecordingHandler

namespace qzcdxwrite_test {

namespace test_qzcdxwrite {

using namespace QZCDXTesting;
using QZChem::QZAtomBase;
using QZChem::QZMolBase;

namespace {

std::string Written(const QZMolBase& mol) {
  QZChem::qzmolostream out;
  out.SetFormat(QZChem::QZFormat::CDX);
  out.openstring();
  EXPECT_TRUE(QZChem::QZWriteCDXFile(out, mol));
  return out.GetString();
}

// A 2D molecule from SMILES with its atoms on a line, 1.54 apart.
std::unique_ptr<QZMolBase> Drawn(const char* smiles) {
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false));
  float x = 0.0f;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom, x += 1.54f) {
    const float xyz[3] = {x, 0.0f, 0.0f};
    mol->SetCoords(*atom, xyz);
  }
  mol->SetDimension(2);
  return mol;
}

bool Holds(const std::string& bytes, const std::string& part) {
  return bytes.find(part) != std::string::npos;
}

}  // namespace

TEST(CDXWrite, GoldenBytesOfOneOxygen) {
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  QZAtomBase* oxygen = mol->NewAtom(8);
  oxygen->SetImplicitHCount(2);
  const float xyz[3] = {1.54f, 0.0f, 0.0f};
  mol->SetCoords(oxygen, xyz);
  mol->SetDimension(2);
  const std::string golden =
      Header() + Prop(0x0003, Text("QZChem")) + Prop(0x0805, U32(1966080)) + Begin(0x8001, 0) +
      Begin(0x8003, 1) + Begin(0x8004, 2) + Prop(0x0200, I32(0) + I32(1966080)) +
      Prop(0x0402, U16(8)) + Prop(0x042B, U16(2)) + End() + End() + End() + End();
  EXPECT_EQ(Written(*mol), golden);
  // The same bytes through the molecule stream and the format's preparation.
  QZChem::qzmolostream out;
  ASSERT_TRUE(out.SetFormat(QZChem::QZFormat::CDX));
  ASSERT_TRUE(out.openstring());
  EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(out, *mol), QZChem::QZWriteResult::Done);
  EXPECT_EQ(out.GetString(), golden);
}

TEST(CDXWrite, NodeProperties) {
  const std::string carbon = Written(*Drawn("C"));
  EXPECT_FALSE(Holds(carbon, U16(0x0402))) << "a carbon node carries no Node_Element";
  const std::string ion = Written(*Drawn("[13CH3-]"));
  EXPECT_TRUE(Holds(ion, Prop(0x0421, U8(0xFF))));
  EXPECT_TRUE(Holds(ion, Prop(0x0420, U16(13))));
  EXPECT_FALSE(Holds(ion, U16(0x042B))) << "3 hydrogens, as the typical valence of C- gives";
  EXPECT_TRUE(Holds(Written(*Drawn("[CH2]")), Prop(0x042B, U16(2))))
      << "2 hydrogens where the typical count differs";
}

size_t CountOf(const std::string& bytes, const std::string& part) {
  size_t counts = 0;
  for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) {
    ++counts;
  }
  return counts;
}

TEST(CDXWrite, HydrogensOnAromaticAtoms) {
  std::unique_ptr<QZMolBase> pyrrole = Drawn("c1cc[nH]c1");
  QZChem::QZAssignAromaticFlags(*pyrrole, QZChem::QZAroModel::Quorvane);
  const std::string bytes = Written(*pyrrole);
  // Only the nitrogen's hydrogen is written: a reader places those of the carbons itself.
  EXPECT_EQ(CountOf(bytes, U16(0x042B)), 1u);
  EXPECT_TRUE(Holds(bytes, Prop(0x042B, U16(1))));
}

// Other readers give atoms other than carbon no hydrogens unless the node states them: a
// hydroxyl would come back a radical, an amine nitrogen bare.
TEST(CDXWrite, EveryAtomOtherThanCarbonStatesItsHydrogens) {
  const std::string bytes = Written(*Drawn("OCCN(C)C"));
  EXPECT_EQ(CountOf(bytes, U16(0x042B)), 2u);
  EXPECT_TRUE(Holds(bytes, Prop(0x0402, U16(8)) + Prop(0x042B, U16(1))));
  EXPECT_TRUE(Holds(bytes, Prop(0x0402, U16(7)) + Prop(0x042B, U16(0))));
}

// Other readers take the half orders (0x0080, 0x0100) for single bonds: a ring goes out Kekule.
TEST(CDXWrite, AromaticBondsAreWrittenKekule) {
  std::unique_ptr<QZMolBase> benzene = Drawn("C1=CC=CC=C1");
  QZChem::QZAssignAromaticFlags(*benzene, QZChem::QZAroModel::Quorvane);
  const std::string bytes = Written(*benzene);
  EXPECT_TRUE(Holds(bytes, Prop(0x0600, U16(0x0002))));
  EXPECT_TRUE(Holds(bytes, Prop(0x0600, U16(0x0001))));
  EXPECT_FALSE(Holds(bytes, Prop(0x0600, U16(0x0080))));
  EXPECT_FALSE(Holds(bytes, Prop(0x0600, U16(0x0100))));
}

TEST(CDXWrite, BondOfOrderZeroIsDative) {
  std::unique_ptr<QZMolBase> mol = Drawn("[Fe]C#O");
  QZChem::QZBondBase* bond = mol->GetBond(mol->GetAtom(QZChem::QZHasIdx<QZAtomBase>(0)),
                                          mol->GetAtom(QZChem::QZHasIdx<QZAtomBase>(1)));
  ASSERT_NE(bond, nullptr);
  bond->SetOrder(0);
  EXPECT_TRUE(Holds(Written(*mol), Prop(0x0600, U16(0x1000))));
}

TEST(CDXWrite, Title) {
  std::unique_ptr<QZMolBase> mol = Drawn("O");
  EXPECT_FALSE(Holds(Written(*mol), U16(0x0008) + U16(5)));
  mol->SetTitle("abc");
  EXPECT_TRUE(Holds(Written(*mol), Prop(0x0008, Text("abc"))));
}

TEST(CDXWrite, WedgeFromItsCentre) {
  std::unique_ptr<QZMolBase> mol = Drawn("CC(F)O");
  QZChem::QZBondBase* bond = mol->GetBond(mol->GetAtom(QZChem::QZHasIdx<QZAtomBase>(1)),
                                          mol->GetAtom(QZChem::QZHasIdx<QZAtomBase>(2)));
  ASSERT_NE(bond, nullptr);
  bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, QZChem::QZMDLBondMark::Wedge);
  // Nodes 2 to 5 are the atoms, bonds follow; the wedge runs from node 3, the centre.
  EXPECT_TRUE(Holds(Written(*mol), Prop(0x0604, U32(3)) + Prop(0x0605, U32(4)) +
                                       Prop(0x0600, U16(1)) + Prop(0x0601, U16(6))));
}

TEST(CDXWrite, YIsMirroredBeforeScaling) {
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  for (const float y : {1.0f, 3.0f}) {
    const float xyz[3] = {0.0f, y * 1.54f, 0.0f};
    mol->SetCoords(mol->NewAtom(6), xyz);
  }
  mol->SetDimension(2);
  const std::string bytes = Written(*mol);
  EXPECT_TRUE(Holds(bytes, Begin(0x8004, 2) + Prop(0x0200, I32(3 * 1966080) + I32(0))));
  EXPECT_TRUE(Holds(bytes, Begin(0x8004, 3) + Prop(0x0200, I32(1966080) + I32(0))));
}

TEST(CDXWrite, ThreeDNodes) {
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  const float xyz[3] = {1.0f, -2.0f, 0.5f};
  mol->SetCoords(mol->NewAtom(6), xyz);
  mol->SetDimension(3);
  EXPECT_TRUE(Holds(Written(*mol), Prop(0x0201, I32(65536) + I32(-131072) + I32(32768))));
}

TEST(CDXWrite, MoleculeWithoutAtomsIsRefused) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  QZChem::qzmolostream out;
  out.SetFormat(QZChem::QZFormat::CDX);
  out.openstring();
  EXPECT_FALSE(QZChem::QZWriteCDXFile(out, *mol));
  EXPECT_EQ(out.GetString(), "");
  EXPECT_TRUE(handler.Has("molecule not written because noatoms were found"));
}

}  // namespace test_qzcdxwrite

}  // namespace qzcdxwrite_test
