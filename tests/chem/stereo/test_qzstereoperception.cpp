// Stereo perception on small molecules: which atoms and double bonds are stereogenic, the
// end-atom test, symmetry classes, stereo read from 3D coordinates (RDKit's embeddings of the
// fixture cases in tests/data/chem/perception/rdkit_stereo.json, and hand-made geometries where an
// angle matters), flat centres, small-ring double bonds, the ring-stereo atoms and the atoms that
// can carry tetrahedral stereo.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <cmath>    // for std::cos, std::sin
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string
#include <utility>  // for std::swap
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"               // for QZChem::QZPerceived, QZChem::QZStereo
#include "chem/stereo/qzstereoperception.h"     // for QZChem::QZPerceiveStereocenters, ...
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/chem/qzfixturetesting.h"        // for QZFixtureTesting::LoadFixture
#include "tests/chem/stereo/qzstereotesting.h"  // for QZStereoTesting::FromCase, ...
#include "tests/foundation/qzstreamtesting.h"   // for QZStreamTesting::CaptureStandardError

namespace qzstereoperception_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
namespace QZStereo = QZChem::QZStereo;
using QZStereoTesting::Atoms;

constexpr double Degree = 3.141592653589793 / 180.0;

const rapidjson::Value* FindCase(const std::string& name) {
  static rapidjson::Document document;
  static const bool loaded =
      QZFixtureTesting::LoadFixture("chem/perception/rdkit_stereo.json", document);
  if (!loaded) return nullptr;
  for (const rapidjson::Value& entry : document["cases"].GetArray()) {
    if (name == entry["name"].GetString()) return &entry;
  }
  return nullptr;
}

// The named fixture case with its RDKit coordinates.
bool BuildCase(QZMolBase& mol, const std::string& name) {
  const rapidjson::Value* entry = FindCase(name);
  return entry && QZStereoTesting::FromCase(mol, *entry);
}

// The atoms other than the plain hydrogens that our parser makes for bracket stereo: the atoms
// in the SMILES text order.
std::vector<QZAtomBase*> TextAtoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZAtomBase* atom : Atoms(mol)) {
    if (!atom->IsHydrogen() || atom->GetIsotope() != 0) atoms.push_back(atom);
  }
  return atoms;
}

std::vector<QZAtomBase*> Neighbours(const QZAtomBase& atom) {
  std::vector<QZAtomBase*> nbrs;
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) nbrs.push_back(*nbr);
  return nbrs;
}

uint32_t AtomStereo(const QZAtomBase& atom) {
  return atom.GetStereo(Neighbours(atom), QZStereo::Tetrahedral);
}

QZBondBase* BondBetween(const QZMolBase& mol, uint32_t a, uint32_t b) {
  const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
  return mol.GetBond(atoms.at(a), atoms.at(b));
}

bool AnyChiralBond(const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->IsChiral()) return true;
  }
  return false;
}

// Which atom is a stereocentre, from graph symmetry alone.
struct CentreRow {
  const char* name;
  uint32_t atom;
  bool chiral;
};

TEST(StereoPerception, StereocentresFollowSymmetryAndHybridization) {
  const std::vector<CentreRow> rows = {
      {"four different", 1, true},
      {"two identical", 1, false},   // two methyls share a class
      {"deuterium", 1, true},        // CHD: the explicit deuterium differs from the protium
      {"sulfoxide", 1, true},        // S=O does not make sulfur flat
      {"ketone", 1, false},          // C=O: never a centre
      {"amide", 3, false},           // conjugated nitrogen is sp2
      {"four different", 0, false},  // methyl: three hydrogens
      {"specified centre with four heavy neighbours", 1, true},
  };
  for (const CentreRow& row : rows) {
    SCOPED_TRACE(std::string(row.name) + ", atom " + std::to_string(row.atom));
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, row.name));
    EXPECT_TRUE(QZChem::QZPerceiveStereocenters(mol, false));
    EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Chirality));
    EXPECT_EQ(TextAtoms(mol).at(row.atom)->IsChiral(), row.chiral);
  }
}

TEST(StereoPerception, CarbonOnlyLeavesSulfurNonChiral) {
  QZGraphMolecule mol;
  ASSERT_TRUE(BuildCase(mol, "sulfoxide"));
  QZChem::QZPerceiveStereocenters(mol, true);
  EXPECT_FALSE(TextAtoms(mol).at(1)->IsChiral());
}

// A secondary amine nitrogen keeps whatever flag it had, set or not.
TEST(StereoPerception, SecondaryAmineNitrogenKeepsItsFlag) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "set before" : "clear before");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "secondary amine"));
    QZAtomBase* nitrogen = TextAtoms(mol).at(1);
    nitrogen->SetChiral(before);
    QZChem::QZPerceiveStereocenters(mol, false);
    EXPECT_EQ(nitrogen->IsChiral(), before);
  }
}

// Symmetry classes are 1-based rank positions shared by equivalent atoms; folded hydrogens hold 0.
TEST(StereoPerception, SymmetryClassesAreSharedByEquivalentAtoms) {
  QZGraphMolecule mol;
  QZChem::QZSmilesParseOptions options;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("CC(C)O[H]"), options));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  for (QZAtomBase* atom : atoms) atom->SetIntType(-7);
  QZChem::QZPerceiveStereocenters(mol, false);
  EXPECT_EQ(atoms[0]->GetIntType(), atoms[2]->GetIntType());
  EXPECT_NE(atoms[0]->GetIntType(), atoms[1]->GetIntType());
  EXPECT_NE(atoms[1]->GetIntType(), atoms[3]->GetIntType());
  for (uint32_t i : {0u, 1u, 3u}) EXPECT_GE(atoms[i]->GetIntType(), 1);
  EXPECT_EQ(atoms[4]->GetIntType(), 0);
}

// Perception runs once: a flag set by hand afterwards survives a second call.
TEST(StereoPerception, PerceptionRunsOncePerMolecule) {
  QZGraphMolecule mol;
  ASSERT_TRUE(BuildCase(mol, "two identical"));
  QZChem::QZPerceiveStereocenters(mol, false);
  TextAtoms(mol)[1]->SetChiral(true);
  QZChem::QZPerceiveStereocenters(mol, false);
  EXPECT_TRUE(TextAtoms(mol)[1]->IsChiral());
}

// Which double bond is stereogenic; atoms are the bond's ends by position in the SMILES.
struct BondRow {
  const char* name;
  uint32_t begin, end;
  bool chiral;
};

TEST(StereoPerception, StereogenicDoubleBonds) {
  const std::vector<BondRow> rows = {
      {"butene", 1, 2, true},        {"identical end", 1, 3, false},  // two methyls on one end
      {"cycloheptene", 1, 2, false},  // a 7-ring allows one arrangement
      {"cyclooctene", 0, 1, true},    // an 8-ring allows both
      {"allene", 1, 2, false},       {"allene", 2, 3, false},
      {"ketone", 1, 2, false},  // oxygen has one connection
  };
  for (const BondRow& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, row.name));
    QZChem::QZPerceiveStereocenters(mol, false);
    QZBondBase* bond = BondBetween(mol, row.begin, row.end);
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->IsChiral(), row.chiral);
  }
}

struct EndRow {
  const char* name;
  uint32_t atom;
  bool end;
};

TEST(StereoPerception, StereoBondEnds) {
  const std::vector<EndRow> rows = {
      {"butene", 1, true},           // CH= with a methyl
      {"allene", 2, false},          // two double bonds
      {"ketone", 2, false},          // one connection
      {"cyclooctene", 0, true},      // ring CH=
      {"identical end", 1, true},    // the test does not look at symmetry
      {"four different", 0, false},  // three implicit hydrogens
  };
  for (const EndRow& row : rows) {
    SCOPED_TRACE(std::string(row.name) + ", atom " + std::to_string(row.atom));
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, row.name));
    EXPECT_EQ(QZChem::QZCanBeStereoBondEnd(*TextAtoms(mol).at(row.atom)), row.end);
  }
}

// A =CH2 end written with two explicit hydrogens, and a CH= end whose one hydrogen is explicit.
TEST(StereoPerception, StereoBondEndsCountExplicitHydrogens) {
  QZGraphMolecule mol;
  QZChem::QZSmilesParseOptions options;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("[H]C([H])=C([H])C"), options));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  EXPECT_FALSE(QZChem::QZCanBeStereoBondEnd(*atoms[1]));
  EXPECT_TRUE(QZChem::QZCanBeStereoBondEnd(*atoms[3]));
}

// The stereo that 3D perception reads back must be the stereo the embedding was made from.
TEST(StereoPerception, AtomAndBondStereoFrom3DMatchTheEmbeddedSmiles) {
  for (const char* name : {"specified centre", "specified centre with four heavy neighbours",
                           "specified cis", "specified trans"}) {
    SCOPED_TRACE(name);
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, name));
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
    std::vector<uint32_t> atomValues;
    for (QZAtomBase* atom : atoms) atomValues.push_back(AtomStereo(*atom));
    QZBondBase* doubleBond = BondBetween(mol, 1, 2);
    const std::vector<QZAtomBase*> refs = {atoms[0], atoms.at(3)};
    const uint32_t bondValue = doubleBond->GetStereo(refs, QZStereo::CisTrans);
    ASSERT_NE(atomValues[1] + bondValue, 0u);

    EXPECT_TRUE(QZStereoTesting::PerceiveFrom3D(mol));
    for (size_t i = 0; i < atoms.size(); ++i) {
      EXPECT_EQ(AtomStereo(*atoms[i]), atomValues[i]) << "atom " << i;
    }
    EXPECT_EQ(doubleBond->GetStereo(refs, QZStereo::CisTrans), bondValue);
  }
}

// When the first three neighbours lie in one plane with the centre, the fourth decides: the value
// must be the one that the same centre gets with its third neighbour pushed off that plane, away
// from the fourth.
TEST(StereoPerception, FourthNeighbourDecidesWhenTheFirstThreeAreFlat) {
  std::vector<uint32_t> values;
  for (float cz : {0.0f, -0.8f}) {
    SCOPED_TRACE(cz == 0 ? "first three flat" : "tetrahedral");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "specified centre with four heavy neighbours"));
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);  // C0 C1(centre) F2 O3 C4 N5
    const float rows[6][3] = {{1.5f, 0, 0}, {0, 0, 0},    {0, 1.5f, 0},
                              {-1, -1, cz}, {0, 0, 1.5f}, {0.5f, 0.5f, 2.5f}};
    for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], rows[i]);
    EXPECT_TRUE(QZChem::QZ3DToAtomStereo(mol));
    values.push_back(AtomStereo(*atoms[1]));
    EXPECT_NE(values.back(), 0u);
  }
  EXPECT_EQ(values[0], values[1]);
}

// Four neighbours in one plane with the centre, as a drawing marked 3D gives them: the first
// three make a torsion of 180 degrees, the first two with the fourth one of 0, whose sign is
// rounding noise. The centre shows no hand, whichever way that noise falls.
TEST(StereoPerception, FourNeighboursInOnePlaneShowNoHand) {
  for (float noise : {1e-5f, -1e-5f}) {
    SCOPED_TRACE(noise);
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "specified centre with four heavy neighbours"));
    mol.SetTitle("plane");
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);  // C0 C1(centre) F2 O3 C4 N5
    const float rows[6][3] = {{1.5f, 0, 0}, {0, 0, 0},         {0, 1.5f, 0},
                              {-1, -1, 0},  {1, -1.2f, noise}, {2, -2, 0}};
    for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], rows[i]);
    bool result = true;
    const std::string written =
        QZStreamTesting::CaptureStandardError([&] { result = QZChem::QZ3DToAtomStereo(mol); });
    EXPECT_FALSE(result);
    EXPECT_NE(written.find("flat geometry on atom 1 of molecule 'plane'"), std::string::npos)
        << written;
    EXPECT_FALSE(atoms[1]->HasStereoSpecified(QZStereo::Tetrahedral));
  }
}

// A centre with two neighbours along one line from it, or one on (or all but on) its own point
// (a damaged record puts atoms at the origin), shows no hand: each triple of neighbours that holds
// one of the two gives one hand and the triple with the other the other hand. The triple tried
// first decided before, so that a write that reordered the atoms read back the other hand or none.
TEST(StereoPerception, NeighboursAlongOneLineShowNoHand) {
  struct Case {
    const char* what;
    size_t moved;  // placed at atom `onto`, or `scale` times as far from the centre
    size_t onto;
    float scale;
  };
  const Case cases[] = {{"first and second neighbour on one point", 3, 2, 1.0f},
                        {"first and third neighbour on one point", 4, 2, 1.0f},
                        {"second and third neighbour on one point", 4, 3, 1.0f},
                        {"third neighbour behind the first", 4, 2, 2.0f},
                        {"neighbour on the centre", 4, 1, 1.0f},
                        {"neighbour 0.045 A from the centre", 4, 4, 0.03f}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "specified centre with four heavy neighbours"));
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);  // C0 C1(centre) F2 O3 C4 N5
    float rows[6][3] = {{1.5f, 0, 0}, {0, 0, 0}, {0, 1.5f, 0}, {-1, -1, -0.8f}, {0, 0, 1.5f},
                        {0.5f, 0.5f, 2.5f}};
    // The centre is at the origin.
    for (int axis = 0; axis < 3; ++axis) rows[row.moved][axis] = row.scale * rows[row.onto][axis];
    for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], rows[i]);
    QZStreamTesting::CaptureStandardError([&] { QZChem::QZ3DToAtomStereo(mol); });
    EXPECT_FALSE(atoms[1]->HasStereoSpecified(QZStereo::Tetrahedral));
  }
}

// A centre outside the tetrahedron of its four neighbours (all its bonds point into one half of
// space, as a damaged record can place them) shows no hand: triples of them give both hands, so
// the triple tried first, and so the order of the atoms, decided before, and a write that
// reordered the atoms read back the other hand. Both orders of two neighbours' places agree.
TEST(StereoPerception, FourBondsIntoOneHalfSpaceShowNoHand) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "second and fourth neighbour swapped" : "as placed");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "specified centre with four heavy neighbours"));
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);  // C0 C1(centre) F2 O3 C4 N5
    float rows[6][3] = {{1.5f, 0, 0}, {0, 0, 0}, {0, 1.5f, 0}, {1, -1, -0.3f}, {0, 0, 1.5f},
                        {0.5f, 0.5f, 2.5f}};
    if (swapped) {
      for (int axis = 0; axis < 3; ++axis) std::swap(rows[2][axis], rows[4][axis]);
      for (int axis = 0; axis < 3; ++axis) rows[5][axis] = rows[4][axis] + 1.0f;
    }
    for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], rows[i]);
    QZStreamTesting::CaptureStandardError([&] { QZChem::QZ3DToAtomStereo(mol); });
    EXPECT_FALSE(atoms[1]->HasStereoSpecified(QZStereo::Tetrahedral));
  }
}

// Butene by hand: C1=C2 along x, the methyl C0 in the xy plane and the methyl C3 turned by the
// dihedral about the bond axis.
void PlaceButene(QZMolBase& mol, double dihedral) {
  const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
  const float c0[3] = {-0.7f, 1.2f, 0.0f};
  const float c1[3] = {0.0f, 0.0f, 0.0f};
  const float c2[3] = {1.34f, 0.0f, 0.0f};
  const float c3[3] = {2.04f, static_cast<float>(1.2 * std::cos(dihedral)),
                       static_cast<float>(1.2 * std::sin(dihedral))};
  mol.SetCoords(atoms[0], c0);
  mol.SetCoords(atoms[1], c1);
  mol.SetCoords(atoms[2], c2);
  mol.SetCoords(atoms[3], c3);
}

TEST(StereoPerception, CisTransFromTheDihedral) {
  struct Row {
    double degrees;
    uint32_t value;
  };
  const std::vector<Row> rows = {
      {10, QZStereo::Cis},    {29, QZStereo::Cis},    {40, QZStereo::None}, {140, QZStereo::None},
      {155, QZStereo::Trans}, {180, QZStereo::Trans}, {-10, QZStereo::Cis}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.degrees) + " degrees");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "butene"));
    PlaceButene(mol, row.degrees * Degree);
    EXPECT_TRUE(QZChem::QZ3DToBondStereo(mol, nullptr));
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
    EXPECT_EQ(BondBetween(mol, 1, 2)->GetStereo({atoms[0], atoms[3]}, QZStereo::CisTrans),
              row.value);
  }
}

// A reference in line with the double bond, or ends on one point, give no stereo.
TEST(StereoPerception, DegenerateBondGeometryGivesNoStereo) {
  for (bool coincident : {false, true}) {
    SCOPED_TRACE(coincident ? "coincident ends" : "collinear reference");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "butene"));
    PlaceButene(mol, 0.0);
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
    const float inLine[3] = {-1.5f, 0.0f, 0.0f};
    const float onBegin[3] = {0.0f, 0.0f, 0.0f};
    mol.SetCoords(coincident ? atoms[2] : atoms[0], coincident ? onBegin : inLine);
    EXPECT_TRUE(QZChem::QZ3DToBondStereo(mol, nullptr));
    EXPECT_FALSE(BondBetween(mol, 1, 2)->HasStereoSpecified(QZStereo::CisTrans));
  }
}

// The mask limits the work: a masked-out bond keeps the stereo the SMILES gave it even where the
// coordinates say otherwise.
TEST(StereoPerception, BondMaskSelectsBonds) {
  for (uint8_t entry : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(entry ? "bond selected" : "bond masked out");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "specified trans"));
    PlaceButene(mol, 5 * Degree);
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
    QZBondBase* bond = BondBetween(mol, 1, 2);
    std::vector<uint8_t> mask(mol.GetMaxBondIdx(), 0);
    mask[bond->GetIdx()] = entry;
    EXPECT_TRUE(QZChem::QZ3DToBondStereo(mol, mask.data()));
    EXPECT_EQ(bond->GetStereo({atoms[0], atoms[3]}, QZStereo::CisTrans),
              entry ? QZStereo::Cis : QZStereo::Trans);
  }
}

TEST(StereoPerception, NoCoordinatesNoWork) {
  QZGraphMolecule mol;
  ASSERT_TRUE(BuildCase(mol, "specified centre"));
  mol.SetDimension(2);
  mol.SetPerceived(QZChem::QZPerceived::AtomStereo | QZChem::QZPerceived::BondStereo, false);
  EXPECT_FALSE(QZChem::QZ3DToAtomStereo(mol));
  EXPECT_TRUE(TextAtoms(mol)[1]->HasStereoSpecified(QZStereo::Tetrahedral));
  EXPECT_FALSE(mol.HasPerceived(QZChem::QZPerceived::AtomStereo));
  mol.SetDimension(0);
  EXPECT_FALSE(QZChem::QZ3DToBondStereo(mol, nullptr));
  EXPECT_FALSE(mol.HasPerceived(QZChem::QZPerceived::BondStereo));
}

// Once perceived, a second call returns at once: stereo set by hand in between stays.
TEST(StereoPerception, StereoFrom3DRunsOnce) {
  QZGraphMolecule mol;
  ASSERT_TRUE(BuildCase(mol, "specified centre"));
  ASSERT_TRUE(QZChem::QZ3DToAtomStereo(mol));
  EXPECT_TRUE(mol.IsPerceivedWithPrerequisites(QZChem::QZPerceived::AtomStereo));
  QZAtomBase* centre = TextAtoms(mol)[1];
  centre->SetStereo({}, QZStereo::Tetrahedral, QZStereo::None);
  EXPECT_TRUE(QZChem::QZ3DToAtomStereo(mol));
  EXPECT_FALSE(centre->HasStereoSpecified(QZStereo::Tetrahedral));
}

// Atoms that are not stereocentres lose stereo that some earlier step gave them.
TEST(StereoPerception, StereoOnNonCentresIsRemoved) {
  QZGraphMolecule mol;
  ASSERT_TRUE(BuildCase(mol, "two identical"));
  const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
  ASSERT_TRUE(
      atoms[1]->SetStereo({atoms[0], atoms[2], atoms[3]}, QZStereo::Tetrahedral, QZStereo::Right));
  EXPECT_TRUE(QZChem::QZ3DToAtomStereo(mol));
  EXPECT_FALSE(atoms[1]->HasStereoSpecified(QZStereo::Tetrahedral));
}

// A trigonal carbon flagged chiral, laid flat: warned about, no stereo, false. An amide nitrogen
// in the same situation is expected to be flat: no warning, true.
TEST(StereoPerception, FlatCentres) {
  {
    SCOPED_TRACE("flat carbon");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "four different"));
    mol.SetTitle("flat");
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
    const float centre[3] = {0, 0, 0}, a[3] = {1.5f, 0, 0}, b[3] = {-0.75f, 1.3f, 0},
                c[3] = {-0.75f, -1.3f, 0}, d[3] = {-1.5f, -2.6f, 0.5f};
    mol.SetCoords(atoms[1], centre);
    mol.SetCoords(atoms[0], a);
    mol.SetCoords(atoms[2], b);
    mol.SetCoords(atoms[3], c);
    mol.SetCoords(atoms[4], d);
    bool result = true;
    const std::string written =
        QZStreamTesting::CaptureStandardError([&] { result = QZChem::QZ3DToAtomStereo(mol); });
    EXPECT_FALSE(result);
    EXPECT_NE(written.find("QZ3DToAtomStereo is unable to perceive atom stereo from a flat "
                           "geometry on atom 1 of molecule 'flat'"),
              std::string::npos)
        << written;
    EXPECT_FALSE(atoms[1]->HasStereoSpecified(QZStereo::Tetrahedral));
  }
  {
    SCOPED_TRACE("amide nitrogen");
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "amide"));
    // Laid into the plane z = 0: the embedding leaves the nitrogen slightly pyramidal.
    for (QZAtomBase* atom : Atoms(mol)) {
      float xyz[3];
      mol.GetCoords(atom, xyz);
      xyz[2] = 0;
      mol.SetCoords(atom, xyz);
    }
    QZChem::QZPerceiveStereocenters(mol, false);
    QZAtomBase* nitrogen = TextAtoms(mol).at(3);
    nitrogen->SetChiral(true);
    bool result = false;
    const std::string written =
        QZStreamTesting::CaptureStandardError([&] { result = QZChem::QZ3DToAtomStereo(mol); });
    EXPECT_TRUE(result);
    EXPECT_EQ(written, "");
    EXPECT_FALSE(nitrogen->HasStereoSpecified(QZStereo::Tetrahedral));
  }
}

// Cis/trans stereo written on a ring double bond is removed in a 6-ring and kept in an 8-ring.
TEST(StereoPerception, SmallRingBondStereoIsCleared) {
  struct Row {
    const char* smiles;
    uint32_t begin, end;
    bool kept;
  };
  const std::vector<Row> rows = {{"C1C/C=C\\CC1", 2, 3, false}, {"C1CC/C=C\\CCC1", 3, 4, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    QZChem::QZSmilesParseOptions options;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string(row.smiles), options));
    QZChem::QZPerceiveRings(mol);
    QZBondBase* bond = BondBetween(mol, row.begin, row.end);
    ASSERT_TRUE(bond->HasStereoSpecified(QZStereo::CisTrans));
    EXPECT_TRUE(QZChem::QZClearSmallRingBondStereo(mol));
    EXPECT_EQ(bond->HasStereoSpecified(QZStereo::CisTrans), row.kept);
  }
}

std::vector<uint32_t> RingStereoAtoms(QZMolBase& mol) {
  std::vector<uint32_t> indices;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(QZChem::QZGetRingStereoAtoms(mol)); atom; ++atom) {
    indices.push_back(atom->GetIdx());
  }
  return indices;
}

// 1,4-disubstituted cyclohexanes: the two substituted ring atoms are ring-stereo atoms, not
// stereocentres; stereo written on them is read again from 3D (after one is inverted by hand), and
// equals the written stereo.
TEST(StereoPerception, RingStereoAtomsOfCyclohexanes) {
  for (const char* name : {"trans 1,4-dimethylcyclohexane", "cis 1,4-dimethylcyclohexane",
                           "1,4-disubstituted cyclohexane"}) {
    SCOPED_TRACE(name);
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, name));
    QZAtomBase* first = TextAtoms(mol)[1];
    QZAtomBase* second = TextAtoms(mol)[4];
    EXPECT_EQ(RingStereoAtoms(mol), (std::vector<uint32_t>{first->GetIdx(), second->GetIdx()}));
    EXPECT_FALSE(first->IsChiral());
    EXPECT_FALSE(second->IsChiral());
    const uint32_t before1 = AtomStereo(*first);
    const uint32_t before2 = AtomStereo(*second);
    ASSERT_NE(before1, 0u);
    ASSERT_NE(before2, 0u);
    first->SetStereo(Neighbours(*first), QZStereo::Tetrahedral,
                     before1 == QZStereo::Left ? QZStereo::Right : QZStereo::Left);
    EXPECT_TRUE(QZChem::QZ3DToAtomStereo(mol));
    EXPECT_EQ(AtomStereo(*first), before1);
    EXPECT_EQ(AtomStereo(*second), before2);
  }
}

// Ring-stereo atoms without stereo written on them: 3D coordinates alone give them the
// configuration the case was embedded with, as RDKit reads them; without 3D coordinates (none, or
// a 2D drawing, whose marks are not read here) they stay unspecified.
TEST(StereoPerception, RingStereoAtomsWithoutWrittenStereoTakeItFrom3DOnly) {
  for (const uint32_t dimension : {3u, 2u, 0u}) {
    SCOPED_TRACE(dimension);
    QZGraphMolecule mol;
    ASSERT_TRUE(BuildCase(mol, "trans 1,4-dimethylcyclohexane"));
    QZAtomBase* first = TextAtoms(mol)[1];
    QZAtomBase* second = TextAtoms(mol)[4];
    const uint32_t embedded1 = AtomStereo(*first);
    const uint32_t embedded2 = AtomStereo(*second);
    ASSERT_NE(embedded1, 0u);
    ASSERT_NE(embedded2, 0u);
    for (QZAtomBase* atom : Atoms(mol)) atom->SetStereo({}, QZStereo::Tetrahedral, QZStereo::None);
    mol.SetDimension(dimension);
    EXPECT_EQ(QZChem::QZ3DToAtomStereo(mol), dimension == 3);
    EXPECT_EQ(AtomStereo(*first), dimension == 3 ? embedded1 : 0u);
    EXPECT_EQ(AtomStereo(*second), dimension == 3 ? embedded2 : 0u);
    for (QZAtomBase* atom : Atoms(mol)) {
      if (atom != first && atom != second) {
        EXPECT_FALSE(atom->HasStereoSpecified(QZStereo::Tetrahedral));
      }
    }
  }
}

// The atoms that can carry tetrahedral stereo, by text position, as RDKit keeps them when it
// canonicalises each text with every centre specified: centres between branches that only their
// stereo tells apart count, those between equal branches and the CH atoms of adamantane do not.
TEST(StereoPerception, TetrahedralStereoAtomsCountCentresThatStereoTellsApart) {
  struct Row {
    const char* smiles;
    std::vector<uint32_t> positions;
  };
  const std::vector<Row> rows = {
      {"C/C=C\\C(C)/C=C/C", {3}},                 // a Z and an E propenyl group
      {"C/C=C/C(C)/C=C/C", {}},                   // two E propenyl groups
      {"CC=CC(C)C=CC", {}},                       // no cis/trans stereo to tell them apart
      {"OC[C@@H](O)C(O)[C@@H](O)CO", {2, 4, 6}},  // ribitol: an R and an S branch
      {"OC[C@@H](O)C(O)[C@H](O)CO", {2, 6}},      // arabitol: two equal branches
      {"CC1CCC(C)CC1", {1, 4}},                   // ring-stereo atoms
      {"C1C2CC3CC1CC(C2)C3", {}},                 // adamantane
      {"CCN(C)C(C)CC", {4}},                      // an inverting amine nitrogen is none
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    QZChem::QZSmilesParseOptions options;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string(row.smiles), options));
    const std::vector<uint8_t> stereoAtoms = QZChem::QZGetTetrahedralStereoAtoms(mol);
    const std::vector<QZAtomBase*> atoms = TextAtoms(mol);
    std::vector<uint32_t> found;
    for (uint32_t position = 0; position < atoms.size(); ++position) {
      if (stereoAtoms[atoms[position]->GetIdx()] != 0) found.push_back(position);
    }
    EXPECT_EQ(found, row.positions);
  }
}

// One candidate alone, or candidates in different ring systems, are not ring-stereo atoms.
TEST(StereoPerception, RingStereoAtomsNeedAPartnerInTheRingSystem) {
  for (const char* smiles : {"CC1CCCCC1", "C1CCC(CC1)CCC1CCCCC1", "CC1CCC(C)CC1"}) {
    SCOPED_TRACE(smiles);
    QZGraphMolecule mol;
    QZChem::QZSmilesParseOptions options;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string(smiles), options));
    const size_t expected = std::string(smiles) == "CC1CCC(C)CC1" ? 2 : 0;
    EXPECT_EQ(RingStereoAtoms(mol).size(), expected);
  }
  QZGraphMolecule none;
  EXPECT_TRUE(RingStereoAtoms(none).empty());
  EXPECT_FALSE(AnyChiralBond(none));
}

// Ring junctions are ring-stereo atoms when the rings share the bond to the third ring neighbour
// (fused); bridgeheads, whose arrangement the bridges fix, are not.
TEST(StereoPerception, FusedJunctionsAreRingStereoAtomsAndBridgeheadsAreNot) {
  struct Row {
    const char* smiles;
    size_t ringStereoAtoms;
  };
  const std::vector<Row> rows = {
      {"C1CCC2CCCCC2C1", 2},         // decalin
      {"CC12CCCCC1CCCC2", 2},        // 9-methyldecalin: the methyl is the outside substituent
      {"C1CC2CCCC3CCCC(C1)C23", 3},  // perhydrophenalene: three junctions around one centre
      {"C1CC2CCC1C2", 0},            // norbornane
      {"C1CC2CCCC(C1)C2", 0},        // bicyclo[3.3.1]nonane
      {"OC1C2CCC1CC2", 0},           // 7-norbornanol: the bridge atom has no partner
      {"C1CCC2(CC1)CCCCC2", 0},      // spiro atom: four ring neighbours
      {"C1CCC2CCCC2C1", 0},          // hydrindane: its junctions are stereocentres
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    QZChem::QZSmilesParseOptions options;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string(row.smiles), options));
    EXPECT_EQ(RingStereoAtoms(mol).size(), row.ringStereoAtoms);
  }
}

}  // namespace

}  // namespace qzstereoperception_test
