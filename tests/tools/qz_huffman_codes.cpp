// Reads frequency tables from standard input, one a line ("f", "d" or "h" for float, double or
// half float, then value:count pairs), and prints for each the hex bytes of the compression
// dictionary followed by the codes of every counted value, count times each in ascending value
// order, flushed. tests/chem/formats/binary/check_huffman.py compares them with a canonical
// Huffman coder of its own.
// Usage: qz_huffman_codes < tables
#include <cstdio>    // for std::printf
#include <iostream>  // for std::cin, std::getline
#include <memory>   // for std::make_unique
#include <sstream>  // for std::istringstream
#include <string>   // for std::string

#include "chem/formats/binary/qzhuffman.h"  // for QZSystem::QZHuffmanEncoder
#include "foundation/qzhalffloat.h"         // for QZPlatform::QZHalfFloat
#include "foundation/qzsstream.h"           // for QZPlatform::qzosstream

using QZPlatform::QZHalfFloat;

namespace {

template <typename T>
T FromText(double value) {
  return static_cast<T>(value);
}
template <>
QZHalfFloat FromText<QZHalfFloat>(double value) {
  return QZHalfFloat::FromDouble(value);
}

template <typename T>
void PrintCodes(std::istringstream& pairs) {
  QZSystem::QZHuffmanFrequencies<T> frequencies;
  std::string pair;
  while (pairs >> pair) {
    const size_t colon = pair.find(':');
    if (colon == std::string::npos) continue;
    frequencies[FromText<T>(std::stod(pair.substr(0, colon)))] +=
        static_cast<uint32_t>(std::stoul(pair.substr(colon + 1)));
  }
  auto out = std::make_unique<QZPlatform::qzosstream>();
  {
    QZSystem::QZHuffmanEncoder<T> encoder(*out, frequencies);
    for (const auto& [value, count] : frequencies) {
      for (uint32_t i = 0; i < count; ++i) encoder.Encode(value);
    }
    encoder.Flush();
  }
  for (unsigned char byte : out->Str()) std::printf("%02X", byte);
  std::printf("\n");
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream pairs(line);
    std::string type;
    pairs >> type;
    if (type == "f") PrintCodes<float>(pairs);
    if (type == "d") PrintCodes<double>(pairs);
    if (type == "h") PrintCodes<QZHalfFloat>(pairs);
  }
  return 0;
}
