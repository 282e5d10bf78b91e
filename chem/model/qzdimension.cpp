// Counting used coordinate axes and deciding a molecule's dimension from single-precision coordinates.
#include "chem/model/qzdimension.h"

#include <algorithm>  // for std::copy, std::equal

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Written as two comparisons so that NaN, which compares false with everything, reads as zero.
bool IsNonZero(float value) {
  return value < 0.0f || value > 0.0f;
}

}  // namespace

uint32_t QZCountCoordinateDimensions(const QZMolBase& mol) {
  bool used[3] = {false, false, false};
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && count < 3; ++atom) {
    float coords[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, coords);
    for (int axis = 0; axis < 3; ++axis) {
      if (!used[axis] && IsNonZero(coords[axis])) {
        used[axis] = true;
        ++count;
      }
    }
  }
  return count;
}

uint32_t QZDetermineDimension(const QZMolBase& mol) {
  bool flat = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float coords[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, coords);
    if (IsNonZero(coords[2])) return 3;
    if (IsNonZero(coords[0]) || IsNonZero(coords[1])) flat = true;
  }
  if (flat) return 2;
  return mol.NumAtoms() == 1 ? mol.GetDimension() : 0;
}

bool QZCoordinatesCoincide(const QZMolBase& mol) {
  if (mol.NumAtoms() < 2) return false;
  bool first = true;
  float point[3] = {0.0f, 0.0f, 0.0f};
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float coords[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, coords);
    if (first) {
      std::copy(coords, coords + 3, point);
      first = false;
    } else if (!std::equal(coords, coords + 3, point)) {
      return false;
    }
  }
  return true;
}

bool QZSetDimensionFromCoords(QZMolBase& mol) {
  return mol.SetDimension(QZDetermineDimension(mol));
}

}  // namespace QZChem
