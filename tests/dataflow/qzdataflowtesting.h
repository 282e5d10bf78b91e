// Helpers of the data-flow tests: bytes from and to hex texts, section bytes built by hand, and a
// scope that records the warnings of the error handler.
#ifndef QZ_TESTS_DATAFLOW_QZDATAFLOWTESTING_H
#define QZ_TESTS_DATAFLOW_QZDATAFLOWTESTING_H

#include <cstdio>  // for std::snprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "dataflow/qzcompactcodec.h"          // for QZDataFlow::QZBytes, QZCompactWriter
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace QZDataFlowTesting {

using QZDataFlow::QZBytes;

// "82 80 00" -> {0x82, 0x80, 0x00}; blanks are ignored.
inline QZBytes Hex(const std::string& text) {
  QZBytes bytes;
  std::string digits;
  for (const char c : text) {
    if (c == ' ') continue;
    digits.push_back(c);
    if (digits.size() == 2) {
      bytes.push_back(static_cast<unsigned char>(std::stoul(digits, nullptr, 16)));
      digits.clear();
    }
  }
  return bytes;
}

// {0x82, 0x80, 0x00} -> "82 80 00".
inline std::string HexOf(const QZBytes& bytes) {
  std::string text;
  for (const unsigned char byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    if (!text.empty()) text.push_back(' ');
    text += pair;
  }
  return text;
}

inline QZBytes Text(const std::string& text) { return QZBytes(text.begin(), text.end()); }

// A named section around payload, forced.
inline QZBytes Section(const std::string& name, const QZBytes& payload) {
  QZDataFlow::QZCompactWriter writer;
  writer.name = name;
  writer.payload = payload;
  QZBytes bytes;
  writer.WriteSection(bytes, QZDataFlow::QZEmptySection::Force);
  return bytes;
}

inline QZBytes Concat(std::vector<QZBytes> parts) {
  QZBytes bytes;
  for (const QZBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The texts of the warnings given while it lives; nothing reaches the standard error stream.
class Warnings {
 public:
  Warnings() : scope_(recorder_) {}
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& message : recorder_.Messages()) texts.push_back(message.text);
    return texts;
  }

 private:
  QZErrorTesting::RecordingHandler recorder_;
  QZErrorTesting::ScopedHandler scope_;
};

}  // namespace QZDataFlowTesting

#endif
