// The sizes are kept exactly (118, 119 or 120 bits): a set setter copies the vector, and the size
// decides whether a high atomic number counts as inside.
#include "chem/search/screencreators/qzscreenelementmasks.h"

#include <cstdint>           // for uint32_t
#include <initializer_list>  // for std::initializer_list

namespace QZChem {

using QZSystem::QZBitVector;

namespace {

QZBitVector PlainSet(std::initializer_list<uint32_t> elements) {
  QZBitVector set;
  set.Resize(118);
  for (const uint32_t element : elements) set.SetBit(element);
  return set;
}

// Every atomic number 0 to last, without the excluded ones.
QZBitVector Complement(uint32_t last, std::initializer_list<uint32_t> excluded) {
  QZBitVector set;
  set.Resize(last + 1);
  for (uint32_t element = 0; element <= last; ++element) set.SetBit(element);
  for (const uint32_t element : excluded) set.ClearBit(element);
  return set;
}

}  // namespace

QZBitVector QZScreenNaMgZnFeElementSet() { return PlainSet({11, 12, 26, 30}); }
QZBitVector QZScreenNOElementSet() { return PlainSet({7, 8}); }
QZBitVector QZScreenNOSElementSet() { return PlainSet({7, 8, 16}); }
QZBitVector QZHeteroElementSet() { return PlainSet({7, 8, 15, 16}); }
QZBitVector QZScreenOSElementSet() { return PlainSet({8, 16}); }

QZBitVector QZScreenUncommonElementMask() {
  return Complement(119, {1, 5, 6, 7, 8, 9, 15, 16, 17, 35, 53});
}
QZBitVector QZScreenHeteroElementMask() { return Complement(118, {1, 6}); }
QZBitVector QZScreenNonHCNOElementMask() { return Complement(118, {1, 6, 7, 8}); }
QZBitVector QZScreenNonHCNOSElementMask() { return Complement(118, {1, 6, 7, 8, 16}); }

QZBitVector QZScreenMetalElementSet() {
  QZBitVector metals = Complement(118, {0,  1,  2,  5,  6,  7,  8,  9,  10, 14, 15, 16,
                                        17, 18, 33, 34, 35, 36, 52, 53, 54, 85, 86});
  return metals;
}

QZBitVector QZScreenOtherMetalElementSet() {
  QZBitVector metals = QZScreenMetalElementSet();
  for (const uint32_t element : {11u, 12u, 30u, 26u}) metals.ClearBit(element);
  return metals;
}

bool QZScreenElementInSet(const QZBitVector& set, unsigned atomicNumber) {
  return set.IsBitSet(atomicNumber);  // false at or past the size
}

}  // namespace QZChem
