#include "chem/formats/skc/qzskcinput.h"

#include <cstdint>  // for uint16_t
#include <cstring>  // for std::memcpy

#include "foundation/qzstream.h"  // for QZPlatform::qzistream

namespace QZChem {

int32_t QZReadSKCUInt16(QZPlatform::qzistream& in, bool littleEndian) {
  unsigned char bytes[2];
  if (in.Read(bytes, 2) != 2) return -1;
  return littleEndian ? bytes[0] | (bytes[1] << 8) : (bytes[0] << 8) | bytes[1];
}

bool QZReadSKCFloat(QZPlatform::qzistream& in, float& value, bool bigEndian) {
  unsigned char bytes[4];
  if (in.Read(bytes, 4) != 4) return false;
  // The file's order against the host's: the bytes as they must lie in memory.
  const uint16_t probe = 1;
  const bool hostLittle = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  if (bigEndian == hostLittle) {
    const unsigned char swapped[4] = {bytes[3], bytes[2], bytes[1], bytes[0]};
    std::memcpy(&value, swapped, 4);
  } else {
    std::memcpy(&value, bytes, 4);
  }
  return true;
}

}  // namespace QZChem
