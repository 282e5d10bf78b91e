// The angle rules alone, before any clash removal: a peptide backbone is drawn as one zigzag,
// whether its alpha carbons are three-connected or four-connected (their hydrogens drawn for their
// stereo).
#include <gtest/gtest.h>

#include <algorithm>  // for std::min, std::max
#include <cmath>      // for std::hypot
#include <string>     // for std::string

#include "chem/depict/qzlayoutangles.h"         // for QZChem::QZAssignLayoutAngles
#include "chem/depict/qzlayoutbonds.h"          // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutbuild.h"          // for QZChem::QZBuildLayoutCoordinates
#include "chem/depict/qzlayoutclashes.h"        // for QZChem::QZCountLayoutClashes
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles

namespace qzlayoutangles_test {

namespace {

using QZDepictTesting::FromSmiles;

constexpr int kResidues = 40;

// Serine and leucine in turn; alpha is how each alpha carbon is written.
std::string Peptide(const std::string& alpha) {
  std::string smiles = "N";
  for (int residue = 0; residue < kResidues; ++residue) {
    smiles += alpha + (residue % 2 ? "(CC(C)C)C(=O)N" : "(CO)C(=O)N");
  }
  return smiles + "CC(=O)O";
}

// Left to the free-sector rule (three-connected) or drawn as the same unturned cross
// (four-connected), the alpha carbons turned the backbone the same way at every residue and coiled
// it into rings of overlapping residues: a drawing some ten bonds wide whatever the length, with a
// clash score of tens of thousands per residue.
TEST(LayoutAngles, PeptideBackboneIsOneZigzag) {
  for (const char* alpha : {"C", "[C@@H]"}) {
    SCOPED_TRACE(alpha);
    auto mol = FromSmiles(Peptide(alpha));
    QZChem::QZPerceiveRings(*mol);
    QZChem::QZLayoutWork work(*mol);
    QZChem::QZInitLayoutBonds(work);
    QZChem::QZAssignLayoutGroups(work);
    QZChem::QZAssignLayoutAngles(work, nullptr);
    QZChem::QZBuildLayoutCoordinates(work);
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (const uint32_t atom : work.AtomOrder()) {
      minX = std::min(minX, work.atoms[atom].x);
      maxX = std::max(maxX, work.atoms[atom].x);
      minY = std::min(minY, work.atoms[atom].y);
      maxY = std::max(maxY, work.atoms[atom].y);
    }
    EXPECT_GT(std::hypot(maxX - minX, maxY - minY), 2.0 * kResidues);
    EXPECT_LT(QZChem::QZCountLayoutClashes(work), 1000u * kResidues);
  }
}

}  // namespace

}  // namespace qzlayoutangles_test
