// The shape search of the macrocycle layout: whether a shape, turned so that path atom l sits on
// boundary vertex l + t, leaves room outside for every attached ring and draws every ring double
// bond as its stereo demands, and how well it lets hetero atoms and substituted atoms point out.
// Scores are 0 (perfect) or below; -1000 means the rotation does not fit.
#ifndef QZ_CHEM_DEPICT_QZMACROCYCLESHAPES_H
#define QZ_CHEM_DEPICT_QZMACROCYCLESHAPES_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/depict/qzhexshape.h"         // for QZChem::QZHexShape, QZHexShapeList
#include "chem/depict/qzmacrocyclerings.h"  // for QZChem::QZSharedAtomRecord, ...

namespace QZChem {

constexpr int32_t QZNoShapeScore = -1000;
// Shapes scored in one layout: the search stops once more than this many were scored.
constexpr int32_t QZMaxScoredShapes = 40;

// What the shapes are scored against.
struct QZMacrocycleNeeds {
  std::vector<QZSharedAtomRecord> records;
  QZMacrocycleSites sites;
  std::vector<QZRingBondStereo> stereo;
};

struct QZShapeChoice {
  size_t shape = 0;
  int32_t rotation = 0;
  int32_t score = QZNoShapeScore;
};

// Each attached ring fits one empty cell that touches all its macrocycle atoms, and the vertex
// where it leaves the macrocycle is a convex corner (one cell).
bool QZFusedRingsFit(const std::vector<QZSharedAtomRecord>& records, const QZHexShape& shape,
                     const std::vector<QZHexVertex>& boundary, const std::vector<uint32_t>& counts,
                     int32_t t);

// The ring atoms on either side of each stereo double bond turn alike (cis) or oppositely (trans)
// as the stereo demands; the turn at a boundary vertex follows its cell count.
bool QZRingBondStereoFits(const std::vector<QZRingBondStereo>& stereo,
                          const std::vector<uint32_t>& counts, int32_t t);

// -1 per hetero atom on a convex corner; per site pointing into the shape -10 times its weight,
// -200 more when an earlier site points at the same inner vertex, -400 more when that vertex is on
// the boundary.
int32_t QZScoreShapeRotation(const QZMacrocycleSites& sites, const QZHexShape& shape,
                             const std::vector<QZHexVertex>& boundary,
                             const std::vector<uint32_t>& counts, int32_t t);

// Scores the rotations of each shape up to the period of its cell counts; best receives the best
// shape of the generation (its index), its rotation and score. counter counts the shapes scored, and the scoring stops
// once it passes QZMaxScoredShapes or a score of 0 is reached. True when some shape fitted.
bool QZScoreShapes(const QZHexShapeList& generation, const QZMacrocycleNeeds& needs,
                   int32_t& counter, QZShapeChoice& best);

}  // namespace QZChem

#endif
