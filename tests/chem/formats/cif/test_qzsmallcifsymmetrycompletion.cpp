// Molecules on symmetry elements: the reader completes the listed part by the operations, leaves
// images that collide with the fragment (disorder about the element) and polymers as read, and the
// writer leaves the images out so that a read of what it wrote completes them again.
#include "chem/formats/cif/qzsmallcifsymmetrycompletion.h"

#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/formats/cif/qzsmallcifsitedata.h"    // for QZChem::QZIsCifSymmetryImage
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "tests/chem/formats/cif/qzciftesting.h"    // for QZCIFTesting::ReadAll

namespace qzsmallcifsymmetrycompletion_test {

// A block in P -1 with cell edge a (b and c 10) and the given site rows (label x y z).
std::string Block(double a, const std::string& rows) {
  return "data_x\n_cell_length_a " + std::to_string(a) +
         "\n_cell_length_b 10\n_cell_length_c 10\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
         "_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P -1'\n"
         "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n" +
         rows;
}

std::string Written(const QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.SetFormat(QZChem::QZFormat::CIF);
  oms.openstring();
  QZChem::QZWriteUnmodifiedMolecule(oms, mol);
  return oms.GetString();
}

size_t Images(const QZChem::QZMolBase& mol) {
  size_t images = 0;
  for (const QZChem::QZAtomBase* atom : QZCIFTesting::Atoms(mol)) {
    images += QZChem::QZIsCifSymmetryImage(*atom) ? 1 : 0;
  }
  return images;
}

TEST(CompleteFragmentsBySymmetry, MoleculesOnAnInversionCentre) {
  const struct {
    const char* what;
    double a;
    const char* rows;
    unsigned atoms;
    unsigned bonds;
    const char* message;  // empty: none about symmetry
  } cases[] = {
      // Half of a C-C bond across the centre at the origin: its image is the other carbon.
      {"a bond across the centre", 10, "C1 0.05 0.05 0.04\n", 2, 1, ""},
      // The oxygen sits on the centre and is its own image: O=C=O from two sites.
      {"an atom on the centre", 10, "O1 0 0 0\nC1 0.12 0 0\n", 3, 2, ""},
      // The image would stand 0.2 from the carbon: disorder about the centre, not a molecule.
      {"an image too close", 10, "C1 0.01 0 0\n", 1, 0, ""},
      // Carbons 1.2 apart across the centre and 1.8 apart across the cell face: a chain.
      {"a chain", 3, "C1 0.2 0 0\n", 1, 0,
       "1 fragment grows without end under the symmetry operations (a polymer or network): "
       "left as read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QZCIFTesting::DebugRecording messages;
    const auto mols = QZCIFTesting::ReadAll(Block(c.a, c.rows), QZChem::QZFormat::CIF);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(mols[0]->NumAtoms(), c.atoms);
    EXPECT_EQ(mols[0]->NumBonds(), c.bonds);
    if (*c.message) {
      EXPECT_TRUE(messages.Has(c.message));
    } else {
      EXPECT_FALSE(messages.Has("symmetry operations"));
    }
  }
}

TEST(CompleteFragmentsBySymmetry, TheWriterLeavesTheImagesOut) {
  const auto mols = QZCIFTesting::ReadAll(Block(10, "O1 0 0 0\nC1 0.12 0 0\n"),
                                          QZChem::QZFormat::CIF);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(Images(*mols[0]), 1u);
  const std::string text = Written(*mols[0]);
  EXPECT_NE(text.find("\nO1 O 0 0 0 1\nC1 C 0.12 0 0 1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("-0.12"), std::string::npos) << text;
  const auto again = QZCIFTesting::ReadAll(text, QZChem::QZFormat::CIF);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->NumAtoms(), 3u);
  EXPECT_EQ(Images(*again[0]), 1u);
}

// Among them a number too long for gemmi's parser, which would overflow.
TEST(CompleteFragmentsBySymmetry, AnOperationThatDoesNotParseLeavesTheFragmentsAsRead) {
  for (const std::string operation : {"-x,-y,-q", "-x,-y,5555555555555555555555 -z"}) {
    SCOPED_TRACE(operation);
    QZCIFTesting::DebugRecording messages;
    const auto mols = QZCIFTesting::ReadAll(Block(10, "C1 0.05 0.05 0.04\n") +
                                                "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'" +
                                                operation + "'\n",
                                            QZChem::QZFormat::CIF);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(mols[0]->NumAtoms(), 1u);
    EXPECT_TRUE(messages.Has("symmetry operation '" + operation +
                             "' does not parse: molecules are not completed by symmetry"));
  }
}

}  // namespace qzsmallcifsymmetrycompletion_test
