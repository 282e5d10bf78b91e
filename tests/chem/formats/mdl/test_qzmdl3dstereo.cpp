// Stereo that the SD reader takes from 3D coordinates: each record of the fixture was embedded by
// RDKit (ETKDG, all hydrogens) from the SMILES beside its title below, and RDKit reads the same
// centres and double bonds back from it. Our read of the record must give the canonical isomeric
// SMILES of our own parse of that SMILES: tetrahedral centres, cis/trans bonds, ring stereo (1,4
// across cyclohexane, a decalin junction) and a meso compound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmilesparse.h"
#include "chem/smiles/qzsmileswriter.h"
#include "tests/qztestdirs.h"

namespace qzmdl3dstereo_test {

struct Stereo3DCase {
  const char* title;
  const char* smiles;  // what RDKit embedded
};

const Stereo3DCase kStereo3DCases[] = {
    {"L-alanine", "C[C@H](N)C(=O)O"},
    {"R-butan-2-ol", "CC[C@@H](C)O"},
    {"E-but-2-enoic acid", "C/C=C/C(=O)O"},
    {"Z-stilbene", "c1ccccc1/C=C\\c1ccccc1"},
    {"cis-1,4-dimethylcyclohexane", "C[C@H]1CC[C@@H](C)CC1"},
    {"trans-decalin", "C1CC[C@H]2CCCC[C@@H]2C1"},
    {"meso-tartaric acid", "O=C(O)[C@H](O)[C@@H](O)C(=O)O"},
    {"L-threonine", "C[C@@H](O)[C@H](N)C(=O)O"},
};

std::string CanonicalStereoSmiles(QZChem::QZMolBase& mol) {
  namespace QZOFlavor = QZChem::QZOFlavor;
  std::string text;
  QZChem::QZCreateSmilesString(
      text, mol,
      QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
          QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::WriteBondStereo);
  return text;
}

TEST(MDL3DStereo, RecordsEmbeddedByRDKitReadBackTheirStereo) {
  QZChem::qzmolistream in;
  const std::string path = std::string(QZ_TEST_DATA_DIR) + "/chem/formats/mdl/rdkit3dstereo.sdf";
  ASSERT_TRUE(in.open(path.c_str()));
  std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(QZChem::QZMolType::Graph));
  size_t read = 0;
  for (const Stereo3DCase& test : kStereo3DCases) {
    SCOPED_TRACE(test.title);
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(in, *mol));
    ++read;
    EXPECT_STREQ(test.title, mol->GetTitle());
    EXPECT_EQ(3u, mol->GetDimension());
    QZChem::QZGraphMolecule expected;
    ASSERT_TRUE(QZChem::QZParseSmiles(expected, std::string(test.smiles),
                                      QZChem::QZSmilesParseOptions()));
    EXPECT_EQ(CanonicalStereoSmiles(expected), CanonicalStereoSmiles(*mol));
  }
  EXPECT_FALSE(QZChem::QZReadMoleculeLoop(in, *mol));
  EXPECT_EQ(sizeof kStereo3DCases / sizeof kStereo3DCases[0], read);
}

}  // namespace qzmdl3dstereo_test
