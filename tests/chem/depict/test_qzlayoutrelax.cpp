// Bonds that the clash removal lengthened are brought back to their designed lengths, the angles
// giving way, without new clashes; ring systems keep their drawn shape.
#include <gtest/gtest.h>

#include <cmath>   // for std::hypot, std::sqrt
#include <memory>  // for std::unique_ptr, std::make_unique
#include <vector>  // for std::vector

#include "chem/depict/qzgenerate2d.h"           // for QZChem::QZLayoutComponent
#include "chem/depict/qzlayoutangles.h"         // for QZChem::QZAssignLayoutAngles
#include "chem/depict/qzlayoutbonds.h"          // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutbuild.h"          // for QZChem::QZBuildLayoutCoordinates
#include "chem/depict/qzlayoutclashes.h"        // for QZChem::QZCountLayoutClashes
#include "chem/depict/qzlayoutrelax.h"          // for QZChem::QZRelaxStretchedLayoutBonds
#include "chem/depict/qzlayoutrings.h"          // for QZChem::QZPlaceLayoutRings
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/depict/qzringsystemlayout.h"     // for QZChem::QZLayoutRingSystems
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles, ...

namespace qzlayoutrelax_test {
namespace {

using QZDepictTesting::AtomAt;
using QZDepictTesting::FromSmiles;

// The layout of a whole component up to its first build, without clash removal.
class BuiltLayout {
 public:
  explicit BuiltLayout(const char* smiles) : mol_(FromSmiles(smiles)) {
    QZChem::QZPerceiveRings(*mol_);
    work_ = std::make_unique<QZChem::QZLayoutWork>(*mol_);
    QZChem::QZInitLayoutBonds(*work_);
    QZChem::QZAssignLayoutGroups(*work_);
    QZChem::QZLayoutRingSystems(*work_);
    QZChem::QZPlaceLayoutRings(*work_);
    QZChem::QZAssignLayoutAngles(*work_, nullptr);
    for (const QZChem::QZLayoutBond& bond : work_->bonds) designed_.push_back(bond.lengthFactor);
    QZChem::QZBuildLayoutCoordinates(*work_);
  }

  QZChem::QZLayoutWork& Work() { return *work_; }
  const std::vector<float>& Designed() const { return designed_; }

  uint32_t BondIdx(uint32_t a, uint32_t b) const {
    return mol_->GetBond(AtomAt(*mol_, a), AtomAt(*mol_, b))->GetIdx();
  }
  double Length(uint32_t a, uint32_t b) const {
    const QZChem::QZLayoutAtom& p = work_->atoms[a];
    const QZChem::QZLayoutAtom& q = work_->atoms[b];
    return std::hypot(static_cast<double>(p.x) - q.x, static_cast<double>(p.y) - q.y);
  }
  // Lengthens one bond the way the clash removal does, and builds again.
  void Stretch(uint32_t a, uint32_t b, float length) {
    work_->bonds[BondIdx(a, b)].lengthFactor = length;
    QZChem::QZBuildLayoutCoordinates(*work_);
  }

 private:
  std::unique_ptr<QZChem::QZGraphMolecule> mol_;
  std::unique_ptr<QZChem::QZLayoutWork> work_;
  std::vector<float> designed_;
};

TEST(LayoutRelax, DrawingWithoutStretchedBondsIsLeftAsBuilt) {
  BuiltLayout layout("CC(C)(C)c1ccccc1");
  std::vector<float> before;
  for (const QZChem::QZLayoutAtom& atom : layout.Work().atoms) before.push_back(atom.x + atom.y);
  QZChem::QZRelaxStretchedLayoutBonds(layout.Work(), layout.Designed());
  for (size_t idx = 0; idx < before.size(); ++idx) {
    const QZChem::QZLayoutAtom& atom = layout.Work().atoms[idx];
    EXPECT_EQ(atom.x + atom.y, before[idx]);
  }
}

// Octane with bond 3-4 at 1.75 has nothing in the way: the bond comes back to 1, the others stay.
TEST(LayoutRelax, StretchedBondWithRoomComesBackToItsLength) {
  BuiltLayout layout("CCCCCCCC");
  layout.Stretch(3, 4, 1.75f);
  QZChem::QZRelaxStretchedLayoutBonds(layout.Work(), layout.Designed());
  for (uint32_t atom = 0; atom + 1 < 8; ++atom) EXPECT_NEAR(layout.Length(atom, atom + 1), 1.0, 0.01);
  EXPECT_EQ(QZChem::QZCountLayoutClashes(layout.Work()), 0u);
}

// Biphenyl with its ring link at 1.75: the link shortens, each benzene stays a regular hexagon.
TEST(LayoutRelax, RingSystemsKeepTheirShape) {
  BuiltLayout layout("c1ccccc1-c1ccccc1");
  layout.Stretch(5, 6, 1.75f);
  QZChem::QZRelaxStretchedLayoutBonds(layout.Work(), layout.Designed());
  EXPECT_NEAR(layout.Length(5, 6), 1.0, 0.01);
  for (const uint32_t first : {0u, 6u}) {
    for (uint32_t k = 0; k < 6; ++k) {
      EXPECT_NEAR(layout.Length(first + k, first + (k + 1) % 6), 1.0, 1e-4);
      EXPECT_NEAR(layout.Length(first + k, first + (k + 3) % 6), 2.0, 1e-4);
    }
  }
}

// The heavy-atom bond lengths of a laid out molecule: their spread (standard deviation over mean).
double HeavyBondSpread(const QZChem::QZMolBase& mol) {
  std::vector<double> lengths;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetBgn()->GetAtomicNum() == 1 || bond->GetEnd()->GetAtomicNum() == 1) continue;
    lengths.push_back(
        QZDepictTesting::Distance(mol, bond->GetBgn()->GetIdx(), bond->GetEnd()->GetIdx()));
  }
  double mean = 0.0;
  for (const double length : lengths) mean += length / lengths.size();
  double variance = 0.0;
  for (const double length : lengths) variance += (length - mean) * (length - mean) / lengths.size();
  return std::sqrt(variance) / mean;
}

uint32_t ClashesOfStoredDrawing(QZChem::QZMolBase& mol) {
  QZChem::QZLayoutWork work(mol);
  QZChem::QZAssignLayoutGroups(work);
  for (const uint32_t idx : work.AtomOrder()) {
    const QZDepictTesting::Point p = QZDepictTesting::PointOf(mol, idx);
    work.atoms[idx].x = static_cast<float>(p.x);
    work.atoms[idx].y = static_cast<float>(p.y);
  }
  return QZChem::QZCountLayoutClashes(work);
}

// Crowded molecules whose clashes no flip removes: before the relaxation a bond of each ended
// 1.35 or 1.75 long (spread 0.1 to 0.25); explicit hydrogens of methyl groups, and stereo
// hydrogens beside hydroxy groups on a sugar ring.
TEST(LayoutRelax, CrowdedMoleculesKeepEvenBondsWithoutClashes) {
  for (const char* smiles :
       {"C(F)(F)(F)C(C([H])([H])[H])(C([H])([H])[H])O[H]",
        "OC[C@H]1O[C@@H](O[C@H]2O[C@H](CO)[C@@H](O)[C@@H]2O)[C@@H](O)[C@@H]1O",
        "CC(C)c1cc(C(C)C)c(S(=O)(=O)N2CCSC2)c(C(C)C)c1"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    QZChem::QZLayoutComponent(*mol);
    EXPECT_LT(HeavyBondSpread(*mol), 0.03);
    EXPECT_EQ(ClashesOfStoredDrawing(*mol), 0u);
  }
}

}  // namespace
}  // namespace qzlayoutrelax_test
