// The double-bond distance limits by element pair, squared so that no square root is taken.
#include "chem/perception/qzdoublebonddistance.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

using namespace QZAtomicNum;

// Compares by pointer, so just the one atom the walk came from is skipped. A carbon with no other
// explicit neighbour passes, since nothing in the loop rejects it.
bool OnlyCarbonOrHydrogenBesides(const QZAtomBase& carbon, const QZAtomBase& excluded) {
  for (QZIterHandle<QZAtomBase> neighbour(carbon.GetAtoms()); neighbour; ++neighbour) {
    if (*neighbour == &excluded) continue;
    const uint32_t element = neighbour->GetAtomicNum();
    if (element != Carbon && element != 1) return false;
  }
  return true;
}

}  // namespace

bool QZIsNitrosoNitrogen(const QZAtomBase& nitrogen) {
  const uint32_t degree = nitrogen.GetExplicitDegree();
  // With a single neighbour the nitrogen passes whatever that neighbour's element is.
  if (degree == 1) return true;
  if (degree != 2) return false;
  for (QZIterHandle<QZAtomBase> neighbour(nitrogen.GetAtoms()); neighbour; ++neighbour) {
    const uint32_t element = neighbour->GetAtomicNum();
    if (element == Oxygen) continue;
    // In CH3-N=O the carbon holds only hydrogens besides the nitrogen, so it passes; an amide
    // carbon also holds an oxygen, so an N-O bond on an amide nitrogen is refused.
    if (element != Carbon || !OnlyCarbonOrHydrogenBesides(**neighbour, nitrogen)) return false;
  }
  return true;
}

bool QZCanBeDoubleBond(const QZAtomBase& a, const QZAtomBase& b, double squaredDistance) {
  const double q = squaredDistance;
  const uint32_t first = a.GetAtomicNum();
  const uint32_t second = b.GetAtomicNum();
  auto is = [&](uint32_t x, uint32_t y) {
    return (first == x && second == y) || (first == y && second == x);
  };
  if (is(Carbon, Carbon)) return q < 1.9044;      // 1.38 angstroms
  if (is(Carbon, Oxygen)) return q < 1.6384;      // 1.28
  if (is(Carbon, Sulfur)) return q < 2.89;        // 1.70
  if (is(Nitrogen, Nitrogen)) return q < 1.7424;  // 1.32
  if (is(Oxygen, Oxygen)) return q < 1.69;        // 1.30
  if (is(Phosphorus, Sulfur)) return q < 4.0;     // 2.00
  if (is(Nitrogen, Oxygen)) {
    // The length is tested first, so neighbours are walked only for pairs that are near enough.
    // Either argument may be the nitrogen, and the right one must be picked because the nitroso
    // test reads its neighbours.
    return q < 1.7161 && QZIsNitrosoNitrogen(first == Nitrogen ? a : b);  // 1.31
  }
  return false;
}

}  // namespace QZChem
