// Ring templates laid on through their symmetric images: rings with several cis/trans double
// bonds drawn as specified without stretched bonds, and substituents placed by the atom marks.
#include <gtest/gtest.h>

#include <algorithm>  // for std::find, std::max
#include <cmath>      // for std::fabs, std::hypot, std::sin
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/depict/qzbuiltinringtemplates.h"  // for QZChem::QZFindBuiltinRingTemplate, ...
#include "chem/depict/qzgenerate2d.h"            // for QZChem::QZGenerate2DCoordinates
#include "chem/depict/qzstereodepiction.h"       // for QZChem::QZCorrectStereoDepiction
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"                // for QZChem::QZStereo, QZChem::QZBondOrder
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle
#include "tests/chem/depict/qzdepicttesting.h"   // for QZDepictTesting::FromSmiles, ...

namespace qzringtemplateimages_test {

namespace {

using namespace QZDepictTesting;
using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZSystem::QZIterHandle;

const double kOffLine = std::sin(10.0 * kDegree);

QZAtomBase* OtherNeighbour(const QZAtomBase& atom, const QZAtomBase* besides) {
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr.operator->() != besides) return nbr.operator->();
  }
  return nullptr;
}

// Cis or trans as the 2D coordinates show the double bond: whether the two neighbours lie on
// one side of the line through the bond; none when a neighbour lies within 10 degrees of that
// line, where a reader takes the stereo as unknown.
uint32_t DrawnStereo(const QZChem::QZMolBase& mol, const QZBondBase& bond, const QZAtomBase& r,
                     const QZAtomBase& s) {
  const auto sine = [&mol](uint32_t from, uint32_t to, const QZAtomBase& nbr) {
    const Point a = PointOf(mol, from);
    const Point b = PointOf(mol, to);
    const Point p = PointOf(mol, nbr.GetIdx());
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return cross / (std::hypot(b.x - a.x, b.y - a.y) * std::hypot(p.x - a.x, p.y - a.y));
  };
  const double sr = sine(bond.GetBgnIdx(), bond.GetEndIdx(), r);
  // Seen from the other end, a neighbour on the far side of the line turns the sign.
  const double ss = sine(bond.GetEndIdx(), bond.GetBgnIdx(), s);
  if (std::fabs(sr) < kOffLine || std::fabs(ss) < kOffLine) return QZChem::QZStereo::None;
  return sr * ss > 0.0 ? QZChem::QZStereo::Trans : QZChem::QZStereo::Cis;
}

// Rings of 9 to 14 atoms with two to four specified double bonds, at least two trans, or mixed:
// without a template for the whole set the layout drew the wrong isomer and the repair then
// stretched a ring bond to almost twice its length.
class StereoRing : public testing::TestWithParam<const char*> {};

TEST_P(StereoRing, DrawsEveryDoubleBondAsSpecifiedWithEvenBonds) {
  auto mol = FromSmiles(GetParam());
  EXPECT_TRUE(QZChem::QZCorrectStereoDepiction(*mol));
  double total = 0.0;
  for (QZIterHandle<QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
    total += Distance(*mol, bond->GetBgnIdx(), bond->GetEndIdx());
  }
  const double mean = total / mol->NumBonds();
  uint32_t checked = 0;
  for (QZIterHandle<QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
    const double length = Distance(*mol, bond->GetBgnIdx(), bond->GetEndIdx());
    EXPECT_LE(length, 1.2 * mean) << "bond " << bond->GetBgnIdx() << "-" << bond->GetEndIdx();
    EXPECT_GE(length, 0.8 * mean) << "bond " << bond->GetBgnIdx() << "-" << bond->GetEndIdx();
    if (bond->GetOrder() != QZChem::QZBondOrder::Double) continue;
    QZAtomBase* r = OtherNeighbour(*bond->GetBgn(), bond->GetEnd());
    QZAtomBase* s = OtherNeighbour(*bond->GetEnd(), bond->GetBgn());
    ASSERT_TRUE(r && s);
    const uint32_t specified = bond->GetStereo({r, s}, QZChem::QZStereo::CisTrans);
    ASSERT_NE(specified, QZChem::QZStereo::None);
    EXPECT_EQ(DrawnStereo(*mol, **bond, *r, *s), specified)
        << "bond " << bond->GetBgnIdx() << "-" << bond->GetEndIdx();
    ++checked;
  }
  EXPECT_GE(checked, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StereoRing,
    testing::Values("C1=C/CC/C=C/CCC/1",               // 9 atoms, E,E
                    "C1=C/C/C=C/CCCC/1",               // 10 atoms, E,E one apart
                    "C1=C/CCCCCC/C=C/1",               // 10 atoms, E,E diene
                    "C1=C\\CCCC/C=C/C=C/1",            // 10 atoms, Z,E,E
                    "C/1=C\\CC/C=C/CCCCCC/1",          // 12 atoms, Z,E
                    "C1=C/CC/C=C/CC/C=C/CC/1",         // 12 atoms, E,E,E
                    "C1=C/C=C/CCCC/C=C/CC/1",          // 12 atoms, E,E diene and E
                    "C1=C\\C=C/CCCCC/C=C/CC/1",        // 13 atoms, mixed diene and E
                    "C/1=C/CC/C=C\\CCCCCCCC/1",        // 14 atoms, E,Z
                    "C1=C/CC/C=C/CC/C=C/CC/C=C/1",     // 14 atoms, four E
                    "C1=C\\CC/C=C/CCC/C=C\\CCC/1",     // 14 atoms, Z,E,Z
                    "OC1C/C=C/C(C)C/C=C/CCCCC1",       // substituted 14 atoms, E,E
                    "C1CC/C=C/C=C/CCC/C=C/C1"));       // 13 atoms, E,E diene and E

// A single ring and its template: the template positions around the ring, and the weight of
// each position's mark.
struct RingTemplate {
  const float* points;
  std::vector<uint32_t> cycle;  // template positions in ring order
  std::vector<int32_t> weight;  // by template position
};

RingTemplate SingleRingTemplate(const char* key) {
  const int32_t entry = QZChem::QZFindBuiltinRingTemplate(key);
  EXPECT_GE(entry, 0) << key;
  if (entry < 0) return {};
  const QZChem::QZBuiltinRingTemplate& tmpl = QZChem::QZBuiltinRingTemplateEntries[entry];
  EXPECT_GE(tmpl.markIndex, 0) << key << " has no atom marks";
  if (tmpl.markIndex < 0) return {};
  RingTemplate ring{QZChem::QZBuiltinRingTemplateCoords + tmpl.coordinateIndex, {0}, {}};
  for (uint32_t w = 0; w < tmpl.atomCount; ++w) {
    ring.weight.push_back(
        QZChem::QZRingTemplateMarkWeight(QZChem::QZBuiltinRingTemplateMarks[tmpl.markIndex + w]));
  }
  // Neighbouring positions are drawn one bond apart, the others further.
  while (ring.cycle.size() < tmpl.atomCount) {
    const uint32_t last = ring.cycle.back();
    const uint32_t before = ring.cycle.size() >= 2 ? ring.cycle[ring.cycle.size() - 2] : last;
    for (uint32_t w = 0; w < tmpl.atomCount; ++w) {
      const float* p = ring.points + 2 * last;
      const float* q = ring.points + 2 * w;
      if (w != last && w != before && std::hypot(p[0] - q[0], p[1] - q[1]) < 1.2) {
        ring.cycle.push_back(w);
        break;
      }
    }
  }
  return ring;
}

// The best sum of substituent weights over every turned and mirrored placement of the ring's
// atoms (substituents in ring order) on the template's cycle.
int32_t BestScore(const RingTemplate& ring, const std::vector<uint32_t>& substituents) {
  const size_t n = ring.cycle.size();
  int32_t best = -1000;
  for (size_t turn = 0; turn < n; ++turn) {
    for (const bool mirror : {false, true}) {
      int32_t score = 0;
      for (size_t k = 0; k < n; ++k) {
        const size_t at = mirror ? (turn + n - k) % n : (turn + k) % n;
        score += ring.weight[ring.cycle[at]] * static_cast<int32_t>(substituents[k]);
      }
      best = std::max(best, score);
    }
  }
  return best;
}

// The atoms of the molecule's one ring in ring order.
std::vector<QZAtomBase*> RingInOrder(const QZChem::QZMolBase& mol) {
  std::vector<QZAtomBase*> ring;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && ring.empty(); ++atom) {
    if (atom->IsInRing()) ring.push_back(atom.operator->());
  }
  for (bool grown = !ring.empty(); grown;) {
    grown = false;
    for (QZIterHandle<QZAtomBase> nbr(ring.back()->GetAtoms()); nbr && !grown; ++nbr) {
      if (!nbr->IsInRing() || std::find(ring.begin(), ring.end(), *nbr) != ring.end()) continue;
      ring.push_back(nbr.operator->());
      grown = true;
    }
  }
  return ring;
}

struct SubstitutedRing {
  const char* smiles;
  const char* key;
};

// A lone ring system fixes the orientation of the drawing, which is then the template's moved
// as a whole, so each ring atom sits on a template point; the substituents must sit on the
// points whose marks weigh them highest among all the symmetric placements.
class MarkWeightedImage : public testing::TestWithParam<SubstitutedRing> {};

TEST_P(MarkWeightedImage, SubstituentsTakeTheHighestWeightedPlaces) {
  const SubstitutedRing& row = GetParam();
  SCOPED_TRACE(row.smiles);
  auto mol = FromSmiles(row.smiles);
  const RingTemplate ring = SingleRingTemplate(row.key);
  ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol));
  const std::vector<QZAtomBase*> atoms = RingInOrder(*mol);
  const size_t n = atoms.size();
  ASSERT_EQ(ring.cycle.size(), n);
  double cx = 0.0, cy = 0.0, tx = 0.0, ty = 0.0;
  for (size_t k = 0; k < n; ++k) {
    cx += PointOf(*mol, atoms[k]->GetIdx()).x / n;
    cy += PointOf(*mol, atoms[k]->GetIdx()).y / n;
    tx += ring.points[2 * k] / n;
    ty += ring.points[2 * k + 1] / n;
  }
  std::vector<uint32_t> substituents;
  int32_t drawnScore = 0;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t count = atoms[k]->GetExplicitDegree() - 2;
    substituents.push_back(count);
    const Point p = PointOf(*mol, atoms[k]->GetIdx());
    int32_t position = -1;
    for (uint32_t w = 0; w < n; ++w) {
      const double dx = p.x - cx - (ring.points[2 * w] - tx);
      const double dy = p.y - cy - (ring.points[2 * w + 1] - ty);
      if (std::hypot(dx, dy) < 0.01) position = static_cast<int32_t>(w);
    }
    ASSERT_GE(position, 0) << "ring atom " << atoms[k]->GetIdx() << " is on no template point";
    drawnScore += ring.weight[position] * static_cast<int32_t>(count);
  }
  EXPECT_EQ(drawnScore, BestScore(ring, substituents));
}

// One substituent on the first atom of the template order and elsewhere, two neighbouring, two
// apart, two on one atom, in rings of six, five and three atoms.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarkWeightedImage,
    testing::Values(SubstitutedRing{"C1CCCCC1C", "C1CCCCC1"},
                    SubstitutedRing{"C1CCC(C)CC1", "C1CCCCC1"},
                    SubstitutedRing{"c1ccc(cc1)O", "C1CCCCC1"},
                    SubstitutedRing{"c1cc(C)ccc1O", "C1CCCCC1"},
                    SubstitutedRing{"C1CCCC(C)C1C", "C1CCCCC1"},
                    SubstitutedRing{"C1CC(C)CCC1N", "C1CCCCC1"},
                    SubstitutedRing{"C1CCC(CC)(C)CC1", "C1CCCCC1"},
                    SubstitutedRing{"C1CC(O)CC1", "C1CCCC1"},
                    SubstitutedRing{"CC1(C)CCC(O)C1", "C1CCCC1"},
                    SubstitutedRing{"C1C(CC)C1", "C1CC1"}));

// The built-in drawing of bicyclo[3.3.1]nonane puts the one-atom bridge inside the outline, its
// ring angle opening toward the open side of one ring; the template marks the atom so that its
// substituent goes there. In the widest free angle it landed on a ring atom of the far bridge.
class AimingTemplateAtom : public testing::TestWithParam<const char*> {};

TEST_P(AimingTemplateAtom, SubstituentOnTheInnerBridgeKeepsOffTheRingAtoms) {
  auto mol = FromSmiles(GetParam());  // atom 0 is the substituent, atom 1 the bridge atom
  ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol));
  for (QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() <= 1) continue;
    EXPECT_GE(Distance(*mol, 0, atom->GetIdx()), 0.9) << "atom " << atom->GetIdx();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AimingTemplateAtom,
                         testing::Values("CC1C2CCCC1CCC2", "CC1C2CNCC1CNC2", "OC1C2CCCC1CCC2"));

}  // namespace

}  // namespace qzringtemplateimages_test
