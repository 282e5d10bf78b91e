/*
 * Reads arrays of fixed-size elements in one block and then, if asked, reverses each element in
 * place; also checks that an int fits a signed byte. The three readers differ only in the element
 * size they pass on.
 */
#include "chem/formats/binary/qzbwords.h"

#include <algorithm>  // for std::reverse

#include "chem/formats/qzrangechecktext.h"  // for QZSystem::QZRangeCheckTooLargeText, ...

namespace QZSystem {

namespace {

bool ReadElements(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount, bool swap,
                  unsigned size) {
  if (stream.Read(buffer, byteCount) != byteCount) return false;
  if (swap) QZBReverseElements(buffer, byteCount, size);
  return true;
}

}  // namespace

void QZBReverseElements(void* buffer, uint64_t byteCount, unsigned size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  // With 10 bytes and size 4 this reverses bytes 0 to 3 and 4 to 7 and leaves 8 and 9. A size of 0
  // would never advance i.
  for (uint64_t i = 0; i + size <= byteCount; i += size) std::reverse(bytes + i, bytes + i + size);
}

bool QZBReadInt16Words(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount,
                       bool swap) {
  return ReadElements(stream, buffer, byteCount, swap, 2);
}

bool QZBReadInt32Words(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount,
                       bool swap) {
  return ReadElements(stream, buffer, byteCount, swap, 4);
}

bool QZBReadInt64Words(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount,
                       bool swap) {
  return ReadElements(stream, buffer, byteCount, swap, 8);
}

bool QZBCheckedCharFromInt(int value, std::string& error) {
  // The test is made on the int, before any narrowing could wrap the value; on success error keeps
  // its old text.
  if (value > 127) {
    error = QZRangeCheckTooLargeText(value, 127);
    return false;
  }
  if (value < -128) {
    error = QZRangeCheckTooSmallText(value, -128);
    return false;
  }
  return true;
}

}  // namespace QZSystem
