// Long chains that the flip-by-flip clash removal cannot afford to try whole are steered clear of
// themselves in one pass; a large drawing that still overlaps says so.
#include <gtest/gtest.h>

#include <cmath>   // for std::hypot
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/depict/qzgenerate2d.h"           // for QZChem::QZGenerate2DCoordinates
#include "chem/depict/qzlayoutangles.h"         // for QZChem::QZAssignLayoutAngles
#include "chem/depict/qzlayoutbonds.h"          // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutbuild.h"          // for QZChem::QZBuildLayoutCoordinates
#include "chem/depict/qzlayoutclashes.h"        // for QZChem::QZCountLayoutClashes
#include "chem/depict/qzlayoutrings.h"          // for QZChem::QZPlaceLayoutRings
#include "chem/depict/qzlayoutsteer.h"          // for QZChem::QZSteerLayoutFromClashes
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/depict/qzringsystemlayout.h"     // for QZChem::QZLayoutRingSystems
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles, ...
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler, ...

namespace qzlayoutsteer_test {
namespace {

using QZDepictTesting::FromSmiles;

// Heavy-atom pairs, not bonded, closer than half a bond: the overlaps a reader sees.
uint32_t HeavyOverlaps(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> heavy;
  std::vector<QZDepictTesting::Point> points;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == 1) continue;
    double xyz[3];
    mol.GetCoords(atom.operator->(), xyz);
    heavy.push_back(atom.operator->());
    points.push_back({xyz[0], xyz[1], xyz[2]});
  }
  uint32_t overlaps = 0;
  for (size_t i = 0; i < heavy.size(); ++i) {
    for (size_t j = i + 1; j < heavy.size(); ++j) {
      if (std::hypot(points[i].x - points[j].x, points[i].y - points[j].y) >= 0.5) continue;
      if (!mol.GetBond(heavy[i], heavy[j])) ++overlaps;
    }
  }
  return overlaps;
}

std::string Polyleucine(int residues) {
  std::string smiles = "N";
  for (int residue = 1; residue < residues; ++residue) smiles += "[C@@H](CC(C)C)C(=O)N";
  return smiles + "[C@@H](CC(C)C)C(=O)O";
}

// 800 leucines: the trials stop at their work limit with about 180 overlapping pairs, where the
// chain runs back into itself; steered, the drawing has none and nothing to warn of.
TEST(LayoutSteer, LongPeptideIsDrawnWithoutOverlaps) {
  auto mol = FromSmiles(Polyleucine(800));
  QZErrorTesting::RecordingHandler recorder;
  {
    const QZErrorTesting::ScopedHandler scoped(recorder);
    ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol));
  }
  EXPECT_EQ(HeavyOverlaps(*mol), 0u);
  EXPECT_TRUE(recorder.Messages().empty());
}

// A chain with nothing in its way is left as built.
TEST(LayoutSteer, DrawingWithoutClashesIsLeftAlone) {
  auto mol = FromSmiles("CCCCCCCCCCCC");
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZInitLayoutBonds(work);
  QZChem::QZAssignLayoutGroups(work);
  QZChem::QZLayoutRingSystems(work);
  QZChem::QZPlaceLayoutRings(work);
  QZChem::QZAssignLayoutAngles(work, nullptr);
  QZChem::QZBuildLayoutCoordinates(work);
  const float x = work.atoms[11].x;
  EXPECT_FALSE(QZChem::QZSteerLayoutFromClashes(work));
  EXPECT_EQ(work.atoms[11].x, x);
}

// A methacrylate chain turns by a right angle at every quaternary carbon: even steered, its
// drawing overlaps, and the layout says so.
TEST(LayoutSteer, LargeDrawingThatStillOverlapsWarns) {
  std::string smiles = "C";
  for (int unit = 0; unit < 500; ++unit) smiles += "C(C)(C(=O)OC)C";
  auto mol = FromSmiles(smiles);
  QZErrorTesting::RecordingHandler recorder;
  {
    const QZErrorTesting::ScopedHandler scoped(recorder);
    ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol));
  }
  EXPECT_GT(HeavyOverlaps(*mol), mol->NumAtoms() / 1000);
  EXPECT_TRUE(recorder.Has("pairs of atoms closer than half a bond")) << ::testing::PrintToString(
      recorder.Texts());
}

}  // namespace
}  // namespace qzlayoutsteer_test
