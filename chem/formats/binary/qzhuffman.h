// Canonical Huffman coding of the compressed QZB records: the frequency table, the tree and its
// code lengths, the compression dictionary that travels in front of the codes, and the encoder and
// decoder over bit streams. One implementation serves float, double and half-float values.
#ifndef QZ_CHEM_FORMATS_BINARY_QZHUFFMAN_H
#define QZ_CHEM_FORMATS_BINARY_QZHUFFMAN_H

#include <cmath>    // for std::isnan
#include <cstdint>  // for uint32_t, uint64_t, int64_t
#include <map>      // for std::map
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbitstream.h"  // for QZSystem::QZBitOStream, QZBitIStream
#include "foundation/qzhalffloat.h"           // for QZPlatform::QZHalfFloat
#include "foundation/qzstream.h"              // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZSystem {

// Values order numerically (half floats through their float value). NaNs form one key after every
// number, so a stray NaN cannot break the ordering of the table.
template <typename T>
struct QZHuffmanLess {
  static double Number(T value) { return static_cast<double>(value); }
  bool operator()(T a, T b) const {
    const double x = Number(a), y = Number(b);
    if (std::isnan(x)) return false;
    return std::isnan(y) || x < y;
  }
};
template <>
inline double QZHuffmanLess<QZPlatform::QZHalfFloat>::Number(QZPlatform::QZHalfFloat value) {
  return QZPlatform::QZHalfFloat::ToFloat(value);
}

// Values that compare equal share one key: +0 and -0 keep the bits of whichever came first.
template <typename T>
using QZHuffmanFrequencies = std::map<T, uint32_t, QZHuffmanLess<T>>;

template <typename T>
struct QZHuffmanNode {
  uint32_t count = 0;
  T value{};
  const QZHuffmanNode* first = nullptr;   // inner nodes only: the smaller child
  const QZHuffmanNode* second = nullptr;
};

template <typename T>
struct QZHuffmanCode {
  T value{};
  uint64_t alignedCode = 0;  // code << (maximum length - length)
  uint64_t code = 0;
  uint64_t length = 0;
};

// nodes gets room for the whole tree before the first node is made, so the root and its children
// point into it. None for an empty table or a count of 0 (with a warning).
template <typename T>
const QZHuffmanNode<T>* QZHuffmanBuildTree(const QZHuffmanFrequencies<T>& frequencies,
                                           std::vector<QZHuffmanNode<T>>& nodes);
// Appends one entry (value, depth) per leaf; a root that is a leaf gets length 1.
template <typename T>
void QZHuffmanCodeLengths(const QZHuffmanNode<T>* root, std::vector<QZHuffmanCode<T>>& entries);
// Longest first, equal lengths by ascending value: the order of the dictionary and the codes.
template <typename T>
void QZHuffmanSortCodes(std::vector<QZHuffmanCode<T>>& entries);
// Numbers entries in dictionary order canonically: the first gets all zeros, each next of the same
// length one more, a shorter one the next free prefix.
template <typename T>
void QZHuffmanNumberCodes(std::vector<QZHuffmanCode<T>>& entries);

// The maximum length as a data length, the level counts bit-packed, the byte-order bit, then every
// value least significant byte first. False for an empty list, a code longer than 57 bits or a
// refused byte.
template <typename T>
bool QZBWriteCompressionDictionary(QZPlatform::qzostream& out,
                                   const std::vector<QZHuffmanCode<T>>& entries);
// Fills entries in dictionary order (codes 0); false for a dictionary that is invalid, longer than
// 57 bits per code, or cut short. Storage grows only with data actually read.
template <typename T>
bool QZBReadCompressionDictionary(QZPlatform::qzistream& in,
                                  std::vector<QZHuffmanCode<T>>& entries);

template <typename T>
class QZHuffmanEncoder {
 public:
  // Builds the code and writes the dictionary at out's position; any problem is a warning and
  // leaves an encoder whose every Encode fails.
  QZHuffmanEncoder(QZPlatform::qzostream& out, const QZHuffmanFrequencies<T>& frequencies);

  bool HasCode() const { return !codes_.empty(); }
  // The value's code (exact numeric match) through the bit stream.
  bool Encode(T value);
  // Ends the code bits on a byte boundary.
  bool Flush() { return bits_.Flush(); }
  // The bytes written to out before and with the dictionary, plus the codes of every counted
  // value; 0 (with a warning) when a value has no code.
  uint64_t GetCompressedSize(const QZHuffmanFrequencies<T>& frequencies) const;

 private:
  QZBitOStream bits_;
  std::map<T, QZHuffmanCode<T>, QZHuffmanLess<T>> codes_;
  uint64_t positionAfterDictionary_ = 0;
};

template <typename T>
class QZHuffmanDecoder {
 public:
  // Reads the dictionary at in's position; an unreadable one is a warning and every Decode fails.
  explicit QZHuffmanDecoder(QZPlatform::qzistream& in);

  bool HasCode() const { return maximumLength_ > 0; }
  // The next value; false when no bits are left. Missing bits at the end of the data read as 0.
  bool Decode(T& value);
  // The bits of the codes returned so far: a caller that goes on byte-wise after the codes starts
  // at the byte after the last one holding code bits, whatever the decoder read ahead.
  uint64_t ConsumedBits() const { return consumedBits_; }

 private:
  QZBitIStream bits_;
  std::vector<QZHuffmanCode<T>> entries_;
  uint64_t lookAhead_ = 0;
  uint64_t lookAheadCount_ = 0;
  int64_t maximumLength_ = -1;
  uint64_t consumedBits_ = 0;
};

}  // namespace QZSystem

#endif
