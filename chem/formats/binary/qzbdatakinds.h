// The kind bytes of generic-data entries in QZB bodies, and the names that stand for unnamed tag
// codes.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBDATAKINDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBDATAKINDS_H

#include <cstdint>      // for uint8_t
#include <string_view>  // for std::string_view

namespace QZSystem {

// Numbers little-endian; arrays and vectors carry their byte length as a Length first. The 2-byte
// kinds carry a marker byte of their own before it.
enum class QZBDataKind : uint8_t {
  Int = 1,
  Bool = 2,  // a byte 1 or 0; false only for "MDLParity"
  BoolArray = 3,
  Float = 4,
  FloatArray = 5,
  CharArray = 6,
  UCharArray = 7,
  Double = 8,
  Text = 16,
  DoubleArray = 17,
  HalfArray = 18,
  IntArray = 32,
  UIntArray = 64,
  BoolVector = 80,
  CharVector = 81,
  UCharVector = 82,
  ShortVector = 83,
  UShortVector = 84,
  IntVector = 85,
  UIntVector = 86,
  FloatVector = 87,
  DoubleVector = 88,
  Record = 96,  // a nested record: a registered value type, or one passed through
  HalfVector = 97,
};

// The marker tag of a nested record is this prefix and the entry's tag name.
inline constexpr std::string_view QZBHandledTagPrefix = "!HandledQZBTag:";
// An entry whose tag is an unnamed code byte n is kept under this prefix and n in decimal.
inline constexpr std::string_view QZBUnknownCodePrefix = "UnknownQZB";
// Entries under names with this prefix hold the records kept by the dispatch, which the object's
// unknown-data writer writes back.
inline constexpr std::string_view QZBKeptRecordPrefix = "QZUnknownQZB";

}  // namespace QZSystem

#endif
