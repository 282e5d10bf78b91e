// QZBReturn: the result code of every QZB read function, and its text.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBRETURN_H
#define QZ_CHEM_FORMATS_BINARY_QZBRETURN_H

#include <cstdint>  // for uint32_t

namespace QZSystem {

// Only Success lets an enclosing group go on reading; every other code stops it. The numbers are
// what the molecule streams print, so they never change.
enum class QZBReturn : uint32_t {
  Success = 0,
  NoParentClass = 1,
  CheckFailed = 2,
  StreamFailed = 3,
  IncorrectSize = 4,
  Continue = 5,
  ReadTagFailed = 6,
  CorruptHeader = 7,
  EndOfFile = 8,
  ReadLengthFailed = 9,
  TypeCheckFailed = 10,
  IncorrectHandlerType = 11,
};

// "Success" to "Incorrect Handler Type"; "Unknown QZBReturn Error" for any other number.
const char* QZBReturnName(uint32_t code);
inline const char* QZBReturnName(QZBReturn code) {
  return QZBReturnName(static_cast<uint32_t>(code));
}

}  // namespace QZSystem

#endif
