// The test compares every ring of one size with every ring of the other, so it gives up (and the
// pattern's search runs) above a fixed number of comparisons: a cage with thousands of rings costs
// no more than a drug molecule with a few.
#include "chem/search/screencreators/qzscreenringjoins.h"

#include <cstddef>  // for size_t

#include "chem/model/qzatombase.h"                     // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"                  // for QZChem::QZAtomBondSet
#include "chem/model/qzmolbase.h"                      // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenrings.h"  // for QZChem::QZScreenCompleteRingsOfSize
#include "foundation/qzbitvector.h"                    // for QZSystem::QZBitVector

namespace QZChem {

namespace {

using RingList = std::vector<QZAtomBondSet>;

// Ring pairs compared at most; the rings of a size rarely number more than a few dozen.
constexpr size_t MaxComparisons = 1u << 16;

uint32_t SharedAtoms(const QZAtomBondSet& ring, const QZSystem::QZBitVector& marked) {
  uint32_t shared = 0;
  for (const QZAtomBase* atom : ring.Atoms()) shared += marked.IsBitSet(atom->GetIdx()) ? 1 : 0;
  return shared;
}

bool HasJoinedPair(const QZMolBase& molecule, const RingList& first, const RingList& second,
                   QZScreenRingJoin join) {
  // A ring shares all its atoms (three or more) with itself, so one list may serve as both.
  const uint32_t wanted = join == QZScreenRingJoin::SharedBond ? 2 : 0;
  QZSystem::QZBitVector marked;
  marked.Resize(molecule.GetMaxAtomIdx());
  for (const QZAtomBondSet& ring : first) {
    for (const QZAtomBase* atom : ring.Atoms()) marked.SetBit(atom->GetIdx());
    for (const QZAtomBondSet& other : second) {
      if (SharedAtoms(other, marked) == wanted) return true;
    }
    for (const QZAtomBase* atom : ring.Atoms()) marked.ClearBit(atom->GetIdx());
  }
  return false;
}

}  // namespace

bool QZScreenMayHoldRingPair(const QZMolBase& molecule, const QZScreenRingPair& pair) {
  const RingList* first = QZScreenCompleteRingsOfSize(molecule, pair.firstSize);
  if (first && first->empty()) return false;
  const RingList* second = QZScreenCompleteRingsOfSize(molecule, pair.secondSize);
  if (!first || !second) return true;
  if (second->empty()) return false;
  if (first->size() * second->size() > MaxComparisons) return true;
  return HasJoinedPair(molecule, *first, *second, pair.join);
}

void QZScreenRunRingPairPatterns(const QZScreenPatternList& patterns,
                                 const std::vector<QZScreenRingPair>& pairs,
                                 QZSubSearchScreen& screen, const QZMolBase& molecule) {
  for (size_t k = 0; k < patterns.size(); ++k) {
    if (k >= pairs.size() || QZScreenMayHoldRingPair(molecule, pairs[k])) {
      patterns[k]->SetBits(screen, molecule);
    }
  }
}

}  // namespace QZChem
