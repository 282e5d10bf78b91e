// Point-count products with the overflow tests done before each multiplication.
#include "grid/qzgriddimensions.h"

#include <cstdlib>  // for std::llabs

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZSystem {

namespace {

// a * b when its magnitude stays within limit, else false after the warning. Magnitudes are taken in
// 64 bits so that the most negative 32-bit count has one.
bool MultiplyWithin(int64_t a, int64_t b, int64_t limit, int64_t& product) {
  const int64_t magnitudeA = std::llabs(a);
  const int64_t magnitudeB = std::llabs(b);
  if (magnitudeA != 0 && magnitudeB != 0 && limit / magnitudeB < magnitudeA) {
    QZErrorHandler::Warning("Grid dimensions too large for memory size: %lu x %lu",
                            static_cast<unsigned long>(static_cast<uint32_t>(a)),
                            static_cast<unsigned long>(static_cast<uint32_t>(b)));
    return false;
  }
  product = a * b;
  return true;
}

int64_t CheckedProduct(int64_t x, int64_t y, int64_t z, int64_t limit) {
  int64_t xy = 0;
  int64_t xyz = 0;
  if (!MultiplyWithin(x, y, limit, xy) || !MultiplyWithin(xy, z, limit, xyz)) return 0;
  return xyz;
}

}  // namespace

uint32_t QZGridCheckDimensions(uint32_t x, uint32_t y, uint32_t z) {
  return static_cast<uint32_t>(CheckedProduct(x, y, z, 4294967295LL));
}

int32_t QZGridCheckDimensionsSigned(int32_t x, int32_t y, int32_t z) {
  return static_cast<int32_t>(CheckedProduct(x, y, z, 2147483647LL));
}

}  // namespace QZSystem
