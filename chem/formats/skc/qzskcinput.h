// The value reads of ISIS sketch files, whose multi-byte values follow the byte order the header
// names.
#ifndef QZ_CHEM_FORMATS_SKC_QZSKCINPUT_H
#define QZ_CHEM_FORMATS_SKC_QZSKCINPUT_H

#include <cstdint>  // for int32_t

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// The next unsigned 16-bit value, or -1 when fewer than two bytes are left.
int32_t QZReadSKCUInt16(QZPlatform::qzistream& in, bool littleEndian);

// A 4-byte IEEE float, its bytes reversed for big-endian files; false on a short read.
bool QZReadSKCFloat(QZPlatform::qzistream& in, float& value, bool bigEndian);

}  // namespace QZChem

#endif
