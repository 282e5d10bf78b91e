// Placing atoms around a macrocycle drawn on a hexagonal shape: the smaller rings that share a bond
// with it (as regular polygons on the side with fewer clashes), the count of clashing pairs, and a
// short relaxation that pushes apart atoms closer than one bond.
#ifndef QZ_CHEM_DEPICT_QZMACROCYCLEPLACE_H
#define QZ_CHEM_DEPICT_QZMACROCYCLEPLACE_H

#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <vector>   // for std::vector

#include "chem/depict/qzmacrocyclerings.h"  // for QZChem::QZAtomPath

namespace QZChem {

class QZAtomBase;
class QZMolBase;

struct QZPlacedPoint {
  float x;
  float y;
};

// The placed atoms by atom index.
using QZPlacedPositions = std::map<uint32_t, QZPlacedPoint>;

// Which side of its first placed bond an attached ring is drawn on.
enum class QZRingSide {
  FewerClashes,      // farther from the centre on equal counts
  CounterClockwise,
  Clockwise,
};

// Draws the ring (ring order, at least 3 atoms) as a regular polygon on its first bond whose two
// atoms are placed, with that bond's length as side; its unplaced atoms get positions, the placed
// ones are passed through. False when no such bond exists or it has no length.
bool QZPlaceAttachedRing(const QZAtomPath& ring, QZPlacedPoint centre,
                         QZPlacedPositions& positions, QZRingSide side);

// The atoms of a molecule by atom index (null where none).
class QZAtomsByIndex {
 public:
  explicit QZAtomsByIndex(const QZMolBase& mol);
  const QZAtomBase* Find(uint32_t idx) const { return idx < atoms_.size() ? atoms_[idx] : nullptr; }
  // Bonded; false when either cannot be found.
  bool Bonded(uint32_t a, uint32_t b) const;

 private:
  std::vector<const QZAtomBase*> atoms_;
};

// Pairs of placed atoms closer than 0.6 that are not bonded.
int32_t QZCountPlacedClashes(const QZPlacedPositions& positions, const QZAtomsByIndex& atoms);

// Up to 20 passes pushing apart unbonded placed atoms closer than 1 by a shrinking step; the atoms
// of fixed (by atom index) never move.
void QZRelaxPlacedPositions(QZPlacedPositions& positions, const QZAtomsByIndex& atoms,
                            const std::vector<bool>& fixed);

}  // namespace QZChem

#endif
