// The MOPAC input writer: the keyword line and its net charge, Cartesian and Z-matrix atom lines
// with their references, the charge column, and the internal coordinates of successive points.
#include "chem/formats/mopac/qzmopac.h"

#include <gtest/gtest.h>

#include <cmath>    // for M_PI
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/mopac/qzinternalcoords.h"  // for QZChem::QZInternalCoordBuilder
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZSetMolComment
#include "chem/io/qzformat.h"                     // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                  // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle

namespace qzmopac_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
namespace OFlavor = QZChem::QZOFlavor::MOPAC;

std::vector<std::string> Deck(const QZChem::QZMolBase& mol, uint32_t flavor) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::MOPAC);
  QZChem::QZWriteMOPAC(oms, mol, flavor);
  std::vector<std::string> lines;
  std::istringstream in(oms.GetString());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

QZAtomBase* Place(QZChem::QZMolBase& mol, unsigned element, double x, double y, double z) {
  QZAtomBase* atom = mol.NewAtom(element);
  const double xyz[3] = {x, y, z};
  mol.SetCoords(atom, xyz);
  return atom;
}

// Water bent at 90 degrees and a fourth atom out of its plane.
QZGraphMolecule Chain() {
  QZGraphMolecule mol;
  mol.SetTitle("chain");
  Place(mol, 8, 0, 0, 0);
  Place(mol, 1, 1, 0, 0);
  Place(mol, 1, 1, 1, 0);
  Place(mol, 0, 1, 1, 1);
  return mol;
}

TEST(MOPACWriter, ZMatrixDeck) {
  QZGraphMolecule mol = Chain();
  QZChem::QZSetMolComment(mol, "a comment");
  EXPECT_EQ(Deck(mol, 0), (std::vector<std::string>{
                              "AM1", "a comment", "chain",
                              "   O    0.00000 1    0.00000 1    0.00000 1    0    0    0",
                              "   H    1.00000 1    0.00000 1    0.00000 1    1    0    0",
                              "   H    1.00000 1   90.00000 1    0.00000 1    2    1    0",
                              "  Xx    1.00000 1   90.00000 1   90.00000 1    3    2    1",
                              ""}));
}

TEST(MOPACWriter, CartesianDeckWithCharge) {
  QZGraphMolecule mol;
  Place(mol, 8, 0, 0, 0)->SetFormalCharge(-1);
  Place(mol, 1, 0.96, 0, 0);
  EXPECT_EQ(Deck(mol, OFlavor::Cartesian),
            (std::vector<std::string>{"XYZ CHARGE=-1 AM1", "", "",
                                      "   O    0.00000 1    0.00000 1    0.00000 1",
                                      "   H    0.96000 1    0.00000 1    0.00000 1", ""}));
}

TEST(MOPACWriter, PartialChargesDecideTheNetChargeAndTheColumn) {
  QZGraphMolecule mol = Chain();
  const double charges[] = {0.3, 0.2, 0.1, 0.0};
  size_t i = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetPartialCharge(charges[i++]);
  }
  const std::vector<std::string> deck = Deck(mol, OFlavor::Charges);
  EXPECT_EQ(deck[0], "CHARGE=1 AM1");
  EXPECT_EQ(deck[3], "   O    0.00000 1    0.00000 1    0.00000 1    0    0    0  0.30000");
  EXPECT_EQ(Deck(mol, 0)[3], "   O    0.00000 1    0.00000 1    0.00000 1    0    0    0");
  EXPECT_EQ(Deck(mol, OFlavor::Cartesian | OFlavor::Charges)[3],
            "   O    0.00000 1    0.00000 1    0.00000 1");
}

TEST(InternalCoords, DistancesAnglesAndSignedDihedrals) {
  QZChem::QZInternalCoordBuilder builder;
  float points[5][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, -3}, {2, 2, -3}};
  for (auto& point : points) builder.AddPoint(point);
  EXPECT_FLOAT_EQ(points[1][0], 2.0f);
  EXPECT_FLOAT_EQ(points[2][0], 2.0f);
  EXPECT_FLOAT_EQ(points[2][1], static_cast<float>(M_PI / 2));
  EXPECT_FLOAT_EQ(points[3][0], 3.0f);
  EXPECT_FLOAT_EQ(points[3][2], static_cast<float>(-M_PI / 2));
  // A point on top of the one before it has no angle and no dihedral.
  EXPECT_FLOAT_EQ(points[4][0], 0.0f);
  EXPECT_FLOAT_EQ(points[4][1], 0.0f);
  EXPECT_FLOAT_EQ(points[4][2], 0.0f);
}

}  // namespace

}  // namespace qzmopac_test
