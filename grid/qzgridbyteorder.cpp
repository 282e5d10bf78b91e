// In-place byte reversal of grid values.
#include "grid/qzgridbyteorder.h"

#include <algorithm>  // for std::reverse

namespace QZSystem {

void QZSwapByteOrder(void* data, size_t count, size_t elementSize) {
  if (elementSize != 2 && elementSize != 4 && elementSize != 8) return;
  unsigned char* element = static_cast<unsigned char*>(data);
  for (size_t i = 0; i < count; ++i, element += elementSize) {
    std::reverse(element, element + elementSize);
  }
}

}  // namespace QZSystem
