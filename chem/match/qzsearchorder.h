// QZSearchOrderLess: which of two query atoms the search should try to place first, by how rare
// the element each fixes is, then aromaticity, then charge.
#ifndef QZ_CHEM_MATCH_QZSEARCHORDER_H
#define QZ_CHEM_MATCH_QZSEARCHORDER_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZQAtomBase;

// Smaller weights are searched earlier: common elements (carbon) weigh most, unknown ones most of
// all; a stereo atom weighs 500.
uint32_t QZSearchElementWeight(int atomicNumber);

// What QZSearchOrderLess compares of a query atom.
struct QZSearchOrderKey {
  uint32_t weight = 0;    // of the element it fixes (QZSearchElementWeight), or of a stereo atom
  bool aromatic = false;  // the aromaticity its expression leaves flagged
  int charge = 0;         // the formal charge it fixes, 0 when none
};

QZSearchOrderKey QZSearchOrderKeyOf(const QZQAtomBase& atom);

// By weight, then aromatic first, then charged first. Not a strict weak order: of two atoms with
// different non-zero charges, each comes first.
bool QZSearchOrderLess(const QZQAtomBase& a, const QZQAtomBase& b);

}  // namespace QZChem

#endif
