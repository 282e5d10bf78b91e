// Test helpers for the QZB format: bytes written as hexadecimal text, streams over them, and a
// scope that records the error handler's messages instead of printing them.
#ifndef QZ_TESTS_CHEM_FORMATS_BINARY_QZBTESTING_H
#define QZ_TESTS_CHEM_FORMATS_BINARY_QZBTESTING_H

#include <cctype>   // for std::isxdigit
#include <cstdio>   // for std::snprintf
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzsstream.h"            // for QZPlatform::qzisstream, qzosstream
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace QZBTesting {

// "01 3F 00" (blanks optional) as the bytes 0x01 0x3F 0x00.
inline std::string Bytes(const std::string& hex) {
  std::string bytes;
  std::string digits;
  for (char c : hex) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// Upper-case pairs separated by blanks.
inline std::string Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof(pair), "%02X", c);
    if (!hex.empty()) hex += ' ';
    hex += pair;
  }
  return hex;
}

// An in-memory stream over a copy of bytes; streams carry a 64 KB buffer, so they live on the heap.
inline std::unique_ptr<QZPlatform::qzisstream> Reading(const std::string& bytes) {
  std::unique_ptr<QZPlatform::qzisstream> stream(new QZPlatform::qzisstream);
  stream->OpenBuffer(bytes.data(), bytes.size(), true);
  return stream;
}

inline std::unique_ptr<QZPlatform::qzosstream> Writing() {
  return std::unique_ptr<QZPlatform::qzosstream>(new QZPlatform::qzosstream);
}

// A stream that refuses every byte, as a full disk does.
inline std::unique_ptr<QZPlatform::qzosstream> Refusing() {
  std::unique_ptr<QZPlatform::qzosstream> stream(new QZPlatform::qzosstream);
  stream->Close();
  return stream;
}

// Records every message of the scope, errors included, and never ends the process.
class Messages {
 public:
  Messages() : scope_(handler_), notFatal_() {}

  std::vector<std::string> Texts() const { return handler_.Texts(); }
  bool Has(const std::string& text) const { return handler_.Has(text); }

 private:
  QZErrorTesting::RecordingHandler handler_;
  QZErrorTesting::ScopedHandler scope_;
  QZErrorTesting::ScopedErrorsNotFatal notFatal_;
};

}  // namespace QZBTesting

#endif
