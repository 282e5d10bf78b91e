// The small-molecule CIF writer: the block's text, the quoting of the space-group names, the
// numbering of the operators, angles from radians, and molecules it refuses.
#include "chem/formats/cif/qzsmallcifwriter.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"         // for QZChem::QZCifFileEntry
#include "chem/formats/dispatch/qzwritemolecule.h"    // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                         // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                      // for QZChem::qzmolostream
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "tests/chem/formats/cif/qzciftesting.h"      // for QZCIFTesting::ReadAll

namespace qzsmallcifwriter_test {

using QZChem::QZCifFileEntry;
using QZChem::QZCifFileEntryParts;

QZCifFileEntryParts Parts(size_t operators) {
  QZCifFileEntryParts parts;
  parts.name = "crystal one";
  parts.cellSetting = "?";
  parts.spaceGroupNameHM = "P 21/c";
  parts.spaceGroupNameHall = "";
  parts.spaceGroupNumber = 14;
  parts.cell = {4, 5, 6, 1.5707963267948966, 1.5707963267948966, 2.0943951023931957};
  for (size_t n = 0; n < operators; ++n) parts.symmetryOperations.push_back("x,y,z");
  return parts;
}

// A carbon at cartesian (1, 0, 0) and an unnamed oxygen at the origin: written as O2, since an
// empty label would leave the row a value short.
void AddAtoms(QZChem::QZMolBase& mol) {
  mol.SetDimension(3);
  QZChem::QZAtomBase* carbon = mol.NewAtom(6u);
  carbon->SetName("C1");
  const double c[3] = {1, 0, 0};
  mol.SetCoords(carbon, c);
  QZChem::QZAtomBase* oxygen = mol.NewAtom(8u);
  const double o[3] = {0, 0, 0};
  mol.SetCoords(oxygen, o);
}

std::string Written(const QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.SetFormat(QZChem::QZFormat::CIF);
  oms.openstring();
  QZChem::QZWriteUnmodifiedMolecule(oms, mol);
  return oms.GetString();
}

TEST(QZWriteSmallMoleculeCIF, TheWholeBlock) {
  QZChem::QZGraphMolecule mol;
  AddAtoms(mol);
  ASSERT_TRUE(QZCifFileEntry(Parts(2)).AttachToMol(mol));
  EXPECT_EQ(Written(mol),
            // A title with a blank is no block name.
            "data_model\n"
            "\n"
            "_symmetry_cell_setting            Monoclinic\n"
            "_symmetry_space_group_name_H-M    'P 21/c'\n"
            "_space_group_name_Hall   ''\n"
            "_symmetry_Int_Tables_number       14\n"
            "loop_\n"
            "_symmetry_equiv_pos_site_id\n"
            "_symmetry_equiv_pos_as_xyz\n"
            "1 'x,y,z'\n"
            "2 'x,y,z'\n"
            "\n"
            "_cell_length_a                    4\n"
            "_cell_length_b                    5\n"
            "_cell_length_c                    6\n"
            "_cell_angle_alpha                 90\n"
            "_cell_angle_beta                  90\n"
            "_cell_angle_gamma                 120\n"
            "\n"
            "loop_\n"
            "_atom_site_label\n"
            "_atom_site_type_symbol\n"
            "_atom_site_fract_x\n"
            "_atom_site_fract_y\n"
            "_atom_site_fract_z\n"
            "C1 C 0.25 0 0\n"
            "O2 O 0 0 0\n");
}

TEST(QZWriteSmallMoleculeCIF, OperatorNumbersLineUpFromTen) {
  for (const size_t count : {9u, 10u}) {
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZCifFileEntry(Parts(count)).AttachToMol(mol));
    const std::string text = Written(mol);
    EXPECT_EQ(text.find("\n 1 'x,y,z'\n") != std::string::npos, count == 10) << count;
    EXPECT_EQ(text.find("\n9 'x,y,z'\n") != std::string::npos, count == 9) << count;
    EXPECT_EQ(text.find("\n10 'x,y,z'\n") != std::string::npos, count == 10) << count;
    // No atoms: no site loop.
    EXPECT_EQ(text.find("_atom_site_label"), std::string::npos);
  }
}

// A name read from a file is written as the file wrote it: quoted, bare without blanks, or "?".
TEST(QZWriteSmallMoleculeCIF, NamesThatAreOneValueStayAsTheyAre) {
  for (const char* hm : {"'P -1'", "P-1"}) {
    QZCifFileEntryParts parts = Parts(1);
    parts.spaceGroupNameHM = hm;
    parts.spaceGroupNameHall = "?";
    parts.spaceGroupNumber = 231;
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZCifFileEntry(parts).AttachToMol(mol));
    const std::string text = Written(mol);
    EXPECT_NE(text.find("_symmetry_space_group_name_H-M    " + std::string(hm) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("_space_group_name_Hall   ?\n"), std::string::npos);
    EXPECT_EQ(text.find("_symmetry_Int_Tables_number"), std::string::npos);
  }
}

// A cell is written to the digits it was measured to: six significant ones would turn the angle
// 110.5437 into 110.544.
TEST(QZWriteSmallMoleculeCIF, CellValuesKeepTheirDigits) {
  QZCifFileEntryParts parts = Parts(1);
  parts.cell = {10.1565, 25.6619, 16.1795, 1.5707963267948966, 110.5437 / 57.29577951308232,
                1.5707963267948966};
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZCifFileEntry(parts).AttachToMol(mol));
  const std::string text = Written(mol);
  EXPECT_NE(text.find("_cell_angle_beta                  110.5437\n"), std::string::npos) << text;
  EXPECT_NE(text.find("_cell_angle_gamma                 90\n"), std::string::npos) << text;
}

TEST(QZWriteSmallMoleculeCIF, AMoleculeWithoutCrystalDataIsRefused) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("plain");
  AddAtoms(mol);
  QZCIFTesting::DebugRecording messages;
  EXPECT_EQ(Written(mol), "");
  EXPECT_TRUE(messages.Has("Unable to write plain to a Crystallographic Information File (CIF): "
                           "it has no valid unit cell and symmetry to place its sites in"));
}

TEST(QZWriteSmallMoleculeCIF, ReadWrittenAndReadAgain) {
  QZChem::QZGraphMolecule mol;
  AddAtoms(mol);
  ASSERT_TRUE(QZCifFileEntry(Parts(3)).AttachToMol(mol));
  const auto mols = QZCIFTesting::ReadAll(Written(mol), QZChem::QZFormat::CIF);
  ASSERT_EQ(mols.size(), 1u);
  const QZCifFileEntry back(*mols[0]);
  ASSERT_TRUE(back.IsValid());
  // "crystal one" holds a blank, so the block was written as "model".
  EXPECT_EQ(back.GetName(), "model");
  EXPECT_EQ(back.GetSymmetryOperations().size(), 3u);
  EXPECT_EQ(back.GetSpaceGroupNameHM(), "'P 21/c'");
  for (size_t n = 0; n < 6; ++n) EXPECT_NEAR(back.GetCell()[n], Parts(3).cell[n], 1e-12) << n;
  ASSERT_EQ(mols[0]->NumAtoms(), 2u);
  EXPECT_STREQ(QZCIFTesting::Atoms(*mols[0])[0]->GetName(), "C1");
}

// Occupancy and displacement parameters travel from the file read to the file written, and a
// site without a U gets "?" in the column the others fill.
TEST(QZWriteSmallMoleculeCIF, OccupancyAndDisplacementAreWrittenBack) {
  const std::string text =
      "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
      "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n"
      "C1 0.1 0.2 0.3 0.025 1\nO1 0.3 0.2 0.3 ? 0.75\n"
      "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
      "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
      "_atom_site_aniso_U_23\nO1 0.03 0.02 0.01 0 -0.001 0.002\n";
  const auto mols = QZCIFTesting::ReadAll(text, QZChem::QZFormat::CIF);
  ASSERT_EQ(mols.size(), 1u);
  const std::string written = Written(*mols[0]);
  EXPECT_NE(written.find("_atom_site_U_iso_or_equiv\n_atom_site_occupancy\nC1 C 0.1 0.2 0.3 "
                         "0.025 1\nO1 O 0.3 0.2 0.3 ? 0.75\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("_atom_site_aniso_U_23\nO1 0.03 0.02 0.01 0 -0.001 0.002\n"),
            std::string::npos)
      << written;
}

// The read leaves a minor-disorder site and a repeated one out of the molecule, says so, and
// keeps them for the write, which gives the block's sites back; reading that again leaves the
// same sites out.
TEST(QZWriteSmallMoleculeCIF, SitesLeftOutOfTheMoleculeAreWrittenBack) {
  const char* const text =
      "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
      "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "_atom_site_occupancy\nC1 0.1 0.2 0.3 1\nO1A 0.3 0.2 0.3 0.7\nO1B 0.31 0.22 0.3 0.3\n"
      "C1' 1.1 0.2 0.3 1\n";
  std::string input = text;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    QZCIFTesting::DebugRecording messages;
    const auto mols = QZCIFTesting::ReadAll(input, QZChem::QZFormat::CIF);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(mols[0]->NumAtoms(), 2u);
    EXPECT_TRUE(messages.Has("1 atom site with occupancy at most 0.55 (minor disorder) left out "
                             "of the molecule (kept for writing): O1B"));
    EXPECT_TRUE(messages.Has("1 atom site on the place of an earlier one of their element left "
                             "out of the molecule (kept for writing): C1'"));
    input = Written(*mols[0]);
    EXPECT_NE(input.find("\nO1B O 0.31 0.22 0.3 0.3\nC1' C 1.1 0.2 0.3 1\n"), std::string::npos)
        << input;
  }
}

// An atom of atomic number 0 (an R group, a lone pair) is type "X", named or not, and reads back
// as atomic number 0 whatever its label says: an empty type symbol would leave its row a value
// short, and the label "H1" would have made it a hydrogen.
TEST(QZWriteSmallMoleculeCIF, AtomsWithoutElementAreTypeX) {
  QZChem::QZGraphMolecule mol;
  AddAtoms(mol);
  QZChem::QZAtomBase* named = mol.NewAtom(0u);
  named->SetName("H1");
  const double a[3] = {2, 0, 0};
  mol.SetCoords(named, a);
  const double b[3] = {0, 2, 0};
  mol.SetCoords(mol.NewAtom(0u), b);
  ASSERT_TRUE(QZCifFileEntry(Parts(1)).AttachToMol(mol));
  const std::string text = Written(mol);
  EXPECT_NE(text.find("\nH1 X 0.5 0 0\nX4 X "), std::string::npos) << text;
  const auto mols = QZCIFTesting::ReadAll(text, QZChem::QZFormat::CIF);
  ASSERT_EQ(mols.size(), 1u);
  const auto atoms = QZCIFTesting::Atoms(*mols[0]);
  ASSERT_EQ(atoms.size(), 4u);
  const uint32_t elements[] = {6, 8, 0, 0};
  for (size_t n = 0; n < 4; ++n) EXPECT_EQ(atoms[n]->GetAtomicNum(), elements[n]) << n;
}

// Sites the reader would take as one are refused, with the reason: atoms without coordinates,
// and coordinates so far from the cell that six digits put two atoms on one site. Periodic
// images of one atom stay, since the reader rebuilds them.
TEST(QZWriteSmallMoleculeCIF, AtomsThatWouldShareASiteAreRefused) {
  struct Case {
    const char* what;
    uint32_t second;       // atomic number of the second atom
    double secondXyz[3];   // the first is a carbon at the origin
    const char* reason;    // empty: written
  };
  const Case cases[] = {
      {"same place, same element", 6, {0, 0, 0}, "atoms 1 and 2 would read back as one site"},
      {"same place, other element", 0, {0, 0, 0},
       "atom 2 would read back on the site of another element"},
      {"near collision", 6, {0.2, 0, 0}, "atoms 1 and 2 would read back as one site"},
      {"rounded onto one site", 6, {4e5 + 1, 0, 0}, "atoms 1 and 2 would read back as one site"},
      {"periodic image", 6, {4, 0, 0}, ""},
      {"bonded", 6, {0, 1.5, 0}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QZChem::QZGraphMolecule mol;
    mol.SetDimension(3);
    const double origin[3] = {0, 0, 0};
    mol.SetCoords(mol.NewAtom(6u), origin);
    mol.SetCoords(mol.NewAtom(c.second), c.secondXyz);
    QZCifFileEntryParts parts = Parts(1);
    parts.cell = {4, 5, 6, 1.5707963267948966, 1.5707963267948966, 1.5707963267948966};
    ASSERT_TRUE(QZCifFileEntry(parts).AttachToMol(mol));
    mol.SetTitle("pair");
    QZCIFTesting::DebugRecording messages;
    const std::string text = Written(mol);
    const std::string reason = c.reason;
    EXPECT_EQ(text.empty(), !reason.empty()) << text;
    if (!reason.empty()) {
      EXPECT_TRUE(messages.Has(
          "Unable to write pair to a Crystallographic Information File (CIF): " + reason));
    }
  }
}

}  // namespace qzsmallcifwriter_test
