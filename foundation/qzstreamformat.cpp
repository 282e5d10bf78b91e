// Formatted extraction and insertion of the stream base classes, and the manipulators. Number text is
// read and written as in the C locale whatever the process locale, because files carry it.
#include "foundation/qzstream.h"

#include <cerrno>    // for errno, ERANGE
#include <charconv>  // for std::to_chars
#include <cstring>   // for strlen
#include <stdlib.h>  // for strtod_l

#include "foundation/platform/qzclocale.h"  // for QZCLocale
#include "foundation/platform/qzsystem.h"   // for QZParseLong32

namespace QZPlatform {

namespace {

// The longest token a numeric extraction looks at is kTokenBufferSize - 1 bytes.
constexpr size_t kTokenBufferSize = 65536;
// Large enough for "%f" of any double (309 integer digits, sign, point and six decimals).
constexpr size_t kFormatBufferSize = 1024;

// atof's reading in the C locale (a decimal point, hexadecimal floats, inf and nan, the leading valid
// prefix, 0 when there is none), except that a range error, overflow or underflow, gives 0.
double ParseDoubleLikeAtof(const char* text) {
  errno = 0;
  const double value = ::strtod_l(text, nullptr, QZCLocale());
  if (errno == ERANGE) {
    errno = 0;
    return 0;
  }
  return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Extraction

int32_t qzistream::ExtractLong32() {
  char token[kTokenBufferSize];
  return ReadToken(token, sizeof token) ? QZParseLong32(token) : 0;
}

double qzistream::ExtractDouble() {
  char token[kTokenBufferSize];
  return ReadToken(token, sizeof token) ? ParseDoubleLikeAtof(token) : 0;
}

qzistream& qzistream::operator>>(double& value) {
  value = ExtractDouble();
  return *this;
}

qzistream& qzistream::operator>>(float& value) {
  value = static_cast<float>(ExtractDouble());
  return *this;
}

qzistream& qzistream::operator>>(long& value) {
  value = ExtractLong32();
  return *this;
}

qzistream& qzistream::operator>>(int& value) {
  value = ExtractLong32();
  return *this;
}

qzistream& qzistream::operator>>(short& value) {
  value = static_cast<short>(static_cast<uint16_t>(ExtractLong32()));
  return *this;
}

// The unsigned slots take the 32-bit pattern of the value, so "-1" gives 4294967295 for an unsigned
// long here as on platforms whose long has 32 bits.
qzistream& qzistream::operator>>(unsigned long& value) {
  value = static_cast<uint32_t>(ExtractLong32());
  return *this;
}

qzistream& qzistream::operator>>(unsigned int& value) {
  value = static_cast<uint32_t>(ExtractLong32());
  return *this;
}

qzistream& qzistream::operator>>(unsigned short& value) {
  value = static_cast<uint16_t>(ExtractLong32());
  return *this;
}

qzistream& qzistream::operator>>(std::string& text) {
  text.clear();
  lastCount_ = 0;
  while (Refill()) {
    text.append(current_, BufferedBytes());
    lastCount_ += BufferedBytes();
    current_ = end_;
  }
  return *this;
}

qzistream& qzistream::operator>>(char& value) {
  value = static_cast<char>(GetChar());
  return *this;
}

qzistream& qzistream::operator>>(signed char& value) {
  value = static_cast<signed char>(GetChar());
  return *this;
}

qzistream& qzistream::operator>>(unsigned char& value) {
  value = static_cast<unsigned char>(GetChar());
  return *this;
}

qzistream& qzistream::operator>>(bool& value) {
  value = GetChar() != -1;
  return *this;
}

qzistream& qzistream::operator>>(qzistreamManipulator manipulator) {
  manipulator(*this);
  return *this;
}

qzistream& qzistream::operator>>(qzstreamManipulator manipulator) {
  manipulator(*this);
  return *this;
}

// ---------------------------------------------------------------------------------------------------
// Insertion

template <class Integer>
qzostream& qzostream::InsertInteger(Integer value) {
  char text[kFormatBufferSize];
  const auto result = std::to_chars(text, text + sizeof text, value);
  Store(text, static_cast<uint64_t>(result.ptr - text));
  return *this;
}

qzostream& qzostream::InsertFixed(double value) {
  char text[kFormatBufferSize];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  Store(text, static_cast<uint64_t>(result.ptr - text));
  return *this;
}

qzostream& qzostream::operator<<(unsigned long long value) { return InsertInteger(value); }
qzostream& qzostream::operator<<(double value) { return InsertFixed(value); }
qzostream& qzostream::operator<<(float value) { return InsertFixed(value); }
qzostream& qzostream::operator<<(unsigned long value) { return InsertInteger(value); }
qzostream& qzostream::operator<<(long value) { return InsertInteger(value); }
qzostream& qzostream::operator<<(unsigned int value) { return InsertInteger(value); }
qzostream& qzostream::operator<<(int value) { return InsertInteger(value); }
qzostream& qzostream::operator<<(unsigned short value) { return InsertInteger(value); }
qzostream& qzostream::operator<<(short value) { return InsertInteger(value); }

qzostream& qzostream::operator<<(char value) {
  PutByte(value);
  return *this;
}

qzostream& qzostream::operator<<(signed char value) {
  PutByte(static_cast<char>(value));
  return *this;
}

qzostream& qzostream::operator<<(unsigned char value) {
  PutByte(static_cast<char>(value));
  return *this;
}

qzostream& qzostream::operator<<(bool value) {
  PutByte(value ? '1' : '0');
  return *this;
}

qzostream& qzostream::operator<<(const std::string& text) {
  Store(text.c_str(), strlen(text.c_str()));
  return *this;
}

qzostream& qzostream::operator<<(const char* text) {
  if (text) Store(text, strlen(text));
  return *this;
}

qzostream& qzostream::operator<<(const signed char* text) {
  return qzostream::operator<<(reinterpret_cast<const char*>(text));
}

qzostream& qzostream::operator<<(const unsigned char* text) {
  return qzostream::operator<<(reinterpret_cast<const char*>(text));
}

qzostream& qzostream::operator<<(qzostreamManipulator manipulator) {
  manipulator(*this);
  return *this;
}

qzostream& qzostream::operator<<(qzstreamManipulator manipulator) {
  manipulator(*this);
  return *this;
}

qzostream& qzendl(qzostream& stream) {
  stream.PutByte('\n');
  stream.Flush();
  return stream;
}

qzostream& qzends(qzostream& stream) {
  stream.PutByte('\0');
  return stream;
}

qzostream& qzflush(qzostream& stream) {
  stream.Flush();
  return stream;
}

}  // namespace QZPlatform
