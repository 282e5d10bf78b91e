// Clash removal: scores overlapping atoms of a built drawing and searches, trial by trial, for a
// drawing with a lower score by mirroring branches across non-ring bonds, re-aiming or permuting
// the substituents of four-connected atoms, and stretching bonds.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTCLASHES_H
#define QZ_CHEM_DEPICT_QZLAYOUTCLASHES_H

#include <cstdint>   // for uint32_t, uint64_t
#include <optional>  // for std::optional

namespace QZChem {

class QZLayoutWork;

// The clash score of the built coordinates, 0 without clashes. Pairs of one layout group never
// clash; a pair closer than about one bond scores 1, 10, 100 or 1000 by distance, with the bounds
// moved in by 0.22 per hydrogen, and a hydrogen at its own bond length from its partner scores 0.
uint32_t QZCountLayoutClashes(const QZLayoutWork& work);

// The score of one pair of different layout groups at squared distance d2, as the clash score
// adds it up.
uint32_t QZLayoutPairScore(const QZLayoutWork& work, uint32_t a, uint32_t b, double d2);

// The clash score as QZCountLayoutClashes counts it, or none when that looks at more than
// pairLimit pairs (a drawing folded over itself).
std::optional<uint32_t> QZCountLayoutClashesWithin(const QZLayoutWork& work, uint64_t pairLimit);

// The pairs of different layout groups, not bonded, drawn closer than half a bond: atoms that a
// reader of the drawing sees on top of each other. None when counting them looks at more than
// pairLimit pairs.
std::optional<uint32_t> QZCountLayoutOverlaps(const QZLayoutWork& work, uint64_t pairLimit);

// The squared distance from which a pair scores nothing: 0.979, less 0.22 per hydrogen of the
// pair, and 0.5476 for a hydrogen and its bonded partner.
double QZClearLayoutDistance2(const QZLayoutWork& work, uint32_t a, uint32_t b);

// Builds and scores trials until one scores 0 (true) or the passes find nothing better (false);
// either way the atom records hold the best coordinates found. The search stops early, with the
// best drawing so far, once its trials have placed atoms and compared atom pairs about 2e7 times,
// so that very large molecules cost a bounded amount of work.
bool QZFlipBondsToRemoveClashes(QZLayoutWork& work);

}  // namespace QZChem

#endif
