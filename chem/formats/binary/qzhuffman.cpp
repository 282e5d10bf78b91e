/*
 * Gives floating-point values canonical Huffman codes and packs them into a bit stream. The
 * encoder turns frequencies into a tree and the tree into code lengths, sorts these, writes the
 * dictionary and numbers the codes; the decoder reads the dictionary and numbers them again. The
 * dictionary holds the values and how many codes each length has, but no codes: both sides arrive
 * at the same ones by numbering the same list, longest code first. So the sort must come before
 * writing and numbering, and the dictionary before the first code.
 */
#include "chem/formats/binary/qzhuffman.h"

#include <algorithm>  // for std::sort, std::upper_bound
#include <cstdio>     // for std::snprintf
#include <cstring>    // for std::memcpy
#include <deque>      // for std::deque
#include <functional> // for std::greater
#include <queue>      // for std::priority_queue
#include <string>     // for std::string

#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBWriteDataLength64, QZBReadDataLength
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler

using QZPlatform::QZHalfFloat;

namespace QZSystem {

namespace {

// Width of a level count that may hold 0 .. free code words: floor(log2(free + 1)) + 1.
uint64_t LevelCountWidth(uint64_t freeCodes) {
  // For 2 free codes v goes 3, 1 and the width is 2, enough for 0 to 2; for 4 it goes 5, 2, 1 and
  // the width is 3. Writer and reader must both use this formula, since the width itself is not
  // stored.
  uint64_t width = 1;
  for (uint64_t v = freeCodes + 1; v > 1; v >>= 1) ++width;
  return width;
}

bool HostIsLittleEndian() {
  const uint16_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

template <typename T>
void ReverseBytes(T& value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
}

// Fixed notation with the digits of the value type, for the size warning.
std::string FormatValue(float value) { return std::to_string(value); }
// The largest double has 309 digits before the point; with sign, point, 12 decimals and the
// terminator that is 324 characters, so 400 hold any value.
std::string FormatValue(double value) {
  char text[400];
  std::snprintf(text, sizeof(text), "%.12f", value);
  return text;
}
std::string FormatValue(QZHalfFloat value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(QZHalfFloat::ToFloat(value)));
  return text;
}

}  // namespace

// The tree lives in the caller's nodes: the result and the child pointers point into that vector,
// which must outlive them and not grow afterwards.
template <typename T>
const QZHuffmanNode<T>* QZHuffmanBuildTree(const QZHuffmanFrequencies<T>& frequencies,
                                           std::vector<QZHuffmanNode<T>>& nodes) {
  nodes.clear();
  if (frequencies.empty()) return nullptr;
  // A tree of n leaves has n - 1 inner nodes. Reserving all 2n - 1 keeps push_back from moving the
  // nodes, which would leave the child pointers dangling.
  nodes.reserve(2 * frequencies.size() - 1);
  // Smallest count first; among equal counts the node made first (lower position in nodes).
  using Entry = std::pair<uint32_t, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  for (const auto& [value, count] : frequencies) {
    if (count == 0) {
      QZErrorHandler::Warning(
          "Frequency of zero given to QZHuffmanEncoder, a zero frequency doesn't make sense");
      nodes.clear();
      return nullptr;
    }
    QZHuffmanNode<T> leaf;
    leaf.count = count;
    leaf.value = value;
    nodes.push_back(leaf);
    queue.emplace(count, nodes.size() - 1);
  }
  // Counts 1, 1, 2 first join the two ones into a node of 2, then the leaf of 2 with that node,
  // which gives depths 2, 2, 1. A single value skips the loop and its leaf is the root.
  while (queue.size() > 1) {
    const size_t a = queue.top().second;
    queue.pop();
    const size_t b = queue.top().second;
    queue.pop();
    QZHuffmanNode<T> inner;
    inner.count = nodes[a].count + nodes[b].count;
    inner.first = &nodes[a];
    inner.second = &nodes[b];
    nodes.push_back(inner);
    queue.emplace(inner.count, nodes.size() - 1);
  }
  return &nodes[queue.top().second];
}

template <typename T>
void QZHuffmanCodeLengths(const QZHuffmanNode<T>* root, std::vector<QZHuffmanCode<T>>& entries) {
  if (root == nullptr) return;
  // A root that is itself a leaf has depth 0, but a code without bits could not be written or
  // counted, so it gets length 1.
  if (root->first == nullptr) {
    QZHuffmanCode<T> entry;
    entry.value = root->value;
    entry.length = 1;
    entries.push_back(entry);
    return;
  }
  // Walks the tree level by level without recursion; the depth at which a leaf is met is its code
  // length.
  std::deque<std::pair<const QZHuffmanNode<T>*, uint64_t>> level{{root, 0}};
  while (!level.empty()) {
    const auto [node, depth] = level.front();
    level.pop_front();
    if (node->first == nullptr) {
      QZHuffmanCode<T> entry;
      entry.value = node->value;
      entry.length = depth;
      entries.push_back(entry);
      continue;
    }
    level.emplace_back(node->first, depth + 1);
    level.emplace_back(node->second, depth + 1);
  }
}

template <typename T>
void QZHuffmanSortCodes(std::vector<QZHuffmanCode<T>>& entries) {
  const QZHuffmanLess<T> less;
  std::sort(entries.begin(), entries.end(),
            [&less](const QZHuffmanCode<T>& a, const QZHuffmanCode<T>& b) {
              // The tie-break by value makes the order depend on lengths and values alone, not on
              // the shape of the tree.
              if (a.length != b.length) return a.length > b.length;
              return less(a.value, b.value);
            });
}

// Expects the lengths in falling order; a rising one would make the unsigned shift distance wrap.
template <typename T>
void QZHuffmanNumberCodes(std::vector<QZHuffmanCode<T>>& entries) {
  if (entries.empty()) return;
  const uint64_t maximum = entries.front().length;
  uint64_t previous = maximum, base = 0, next = 0;
  for (QZHuffmanCode<T>& entry : entries) {
    if (entry.length != previous) {
      // Lengths 2, 2, 1 give codes 00 and 01, then base (0 + 2) >> 1 = 1 and code 1. The shift
      // drops the extra bits from the next unused longer code, so no code is the prefix of
      // another.
      base = (base + next) >> (previous - entry.length);
      next = 0;
    }
    entry.code = base + next;
    // Moved to the left end of a window of maximum bits, the codes of the example become 0, 1, 2:
    // a rising sequence, which the search in Decode needs.
    entry.alignedCode = entry.code << (maximum - entry.length);
    ++next;
    previous = entry.length;
  }
}

template <typename T>
bool QZBWriteCompressionDictionary(QZPlatform::qzostream& out,
                                   const std::vector<QZHuffmanCode<T>>& entries) {
  if (entries.empty()) return false;
  const uint64_t maximum = entries.front().length;
  // Longer codes could be neither written with one WriteBits nor decoded with one window.
  if (maximum == 0 || maximum > QZBitStreamMaxBits) return false;
  if (!QZBWriteDataLength64(out, maximum)) return false;
  {
    QZBitOStream bits(out);
    // Length 1 offers two code words, and each word left unused there offers two of the next
    // length. For lengths 2, 2, 1 the counts are 1 of 2 and then 2 of 2, each written in 2 bits.
    uint64_t freeCodes = 2;
    auto shortest = entries.rbegin();
    for (uint64_t length = 1; length <= maximum; ++length) {
      uint64_t count = 0;
      // The entries run from longest to shortest, so the levels are counted from the back.
      for (; shortest != entries.rend() && shortest->length == length; ++shortest) ++count;
      const uint64_t width = LevelCountWidth(freeCodes);
      if (width > QZBitStreamMaxBits) {
        QZErrorHandler::Warning(
            "Unable to write more than %d bits at once to QZBitOStream::WriteBits",
            static_cast<int>(QZBitStreamMaxBits));
        return false;
      }
      if (count > freeCodes || !bits.WriteBits(count, width)) return false;
      freeCodes = 2 * (freeCodes - count);
    }
    // The values are stored as raw memory, so one bit records the byte order of the writing
    // machine. The flush has to come before them, because they go straight to out and not through
    // the bit writer.
    if (!bits.WriteBits(HostIsLittleEndian() ? 1 : 0, 1) || !bits.Flush()) return false;
  }
  for (const QZHuffmanCode<T>& entry : entries) {
    if (out.Write(&entry.value, sizeof(T)) != sizeof(T)) return false;
  }
  return true;
}

// Appends to entries and may leave some there when it fails, so the caller has to discard them.
template <typename T>
bool QZBReadCompressionDictionary(QZPlatform::qzistream& in,
                                  std::vector<QZHuffmanCode<T>>& entries) {
  const uint64_t maximum = QZBReadDataLength(in, QZBMaxDataLength);
  if (maximum == 0 || maximum > QZBitStreamMaxBits) return false;
  std::vector<uint64_t> levelCounts;
  {
    QZBitIStream bits(in);
    uint64_t freeCodes = 2;
    for (uint64_t length = 1; length <= maximum; ++length) {
      // The shorter codes have used up every word, so the deeper levels that maximum announces
      // cannot exist. Words left over after the last level are accepted: a lone value uses one of
      // the two.
      if (freeCodes == 0) return false;
      const uint64_t width = LevelCountWidth(freeCodes);
      if (width > QZBitStreamMaxBits) {
        QZErrorHandler::Warning(
            "Unable to read more than %d bits at once from QZBitIStream::ReadBits",
            static_cast<int>(QZBitStreamMaxBits));
        return false;
      }
      uint64_t count = 0;
      if (bits.ReadBits(count, width) != width || count > freeCodes) return false;
      levelCounts.push_back(count);
      freeCodes = 2 * (freeCodes - count);
    }
    uint64_t flag = 0;
    if (bits.ReadBits(flag, 1) != 1) return false;
    // Reverses the values only when the writer's byte order differs from this machine's.
    const bool swap = (flag == 1) != HostIsLittleEndian();
    // The bit reader is dropped with the rest of its byte; the values start at the next byte.
    for (uint64_t length = maximum; length >= 1; --length) {
      // Longest first, as written, so the entries arrive in the order that numbering needs and are
      // not sorted again. The list grows with the values read, so a count the stream cannot back
      // ends at the first missing value.
      for (uint64_t i = 0; i < levelCounts[length - 1]; ++i) {
        QZHuffmanCode<T> entry;
        if (in.Read(&entry.value, sizeof(T)) != sizeof(T)) return false;
        if (swap) ReverseBytes(entry.value);
        entry.length = length;
        entries.push_back(entry);
      }
    }
  }
  // With no entry at all the decoder could not take the length of the first one.
  return !entries.empty();
}

// A failure here shows only as a warning: codes_ stays empty, and Encode then returns false for
// each value.
template <typename T>
QZHuffmanEncoder<T>::QZHuffmanEncoder(QZPlatform::qzostream& out,
                                      const QZHuffmanFrequencies<T>& frequencies)
    : bits_(out) {
  if (frequencies.empty()) {
    QZErrorHandler::Warning(
        "No frequencies given to QZHuffmanEncoder, no way to generate an encoding");
    return;
  }
  std::vector<QZHuffmanNode<T>> nodes;
  const QZHuffmanNode<T>* root = QZHuffmanBuildTree(frequencies, nodes);
  if (root == nullptr) {
    QZErrorHandler::Warning(
        "Failed to generate a Huffman tree, unable to initialize a Huffman encoder");
    return;
  }
  std::vector<QZHuffmanCode<T>> entries;
  QZHuffmanCodeLengths(root, entries);
  QZHuffmanSortCodes(entries);
  if (!QZBWriteCompressionDictionary(out, entries)) {
    QZErrorHandler::Warning("Unable to write the compression dictionary");
    return;
  }
  positionAfterDictionary_ = static_cast<uint64_t>(out.Tell());
  QZHuffmanNumberCodes(entries);
  for (const QZHuffmanCode<T>& entry : entries) codes_.emplace(entry.value, entry);
}

template <typename T>
bool QZHuffmanEncoder<T>::Encode(T value) {
  const auto found = codes_.find(value);
  if (found == codes_.end()) return false;
  return bits_.WriteBits(found->second.code, found->second.length);
}

template <typename T>
uint64_t QZHuffmanEncoder<T>::GetCompressedSize(const QZHuffmanFrequencies<T>& frequencies) const {
  uint64_t bits = 0;
  for (const auto& [value, count] : frequencies) {
    const auto found = codes_.find(value);
    if (found == codes_.end()) {
      QZErrorHandler::Warning("Unable to calculate compressed size since '%s' is not in the dictionary",
                              FormatValue(value).c_str());
      return 0;
    }
    // Counts 1, 1, 2 with lengths 2, 2, 1 make 6 bits, rounded up to 1 byte before the position
    // after the dictionary is added.
    bits += static_cast<uint64_t>(count) * found->second.length;
  }
  return (bits + 7) / 8 + positionAfterDictionary_;
}

template <typename T>
QZHuffmanDecoder<T>::QZHuffmanDecoder(QZPlatform::qzistream& in) : bits_(in) {
  if (!QZBReadCompressionDictionary(in, entries_)) {
    QZErrorHandler::Warning("Unable to read the compression dictionary");
    entries_.clear();
    return;
  }
  QZHuffmanNumberCodes(entries_);
  // The first entry has the longest code. The length is set only after a good read; Decode refuses
  // to work while it is not positive.
  maximumLength_ = static_cast<int64_t>(entries_.front().length);
}

template <typename T>
bool QZHuffmanDecoder<T>::Decode(T& value) {
  if (maximumLength_ <= 0) return false;
  const auto maximum = static_cast<uint64_t>(maximumLength_);
  // At least 1, because each code uses up one bit or more of the previous window.
  const uint64_t wanted = maximum - lookAheadCount_;
  uint64_t fresh = 0;
  const uint64_t got = bits_.ReadBits(fresh, wanted);
  if (lookAheadCount_ == 0 && got == 0) return false;
  // Joins the bits left from the last call with the new ones; at the end of the stream zeros fill
  // the missing places. Such zeros can decode to further values, so the caller must know how many
  // values to ask for.
  const uint64_t window = (lookAhead_ << wanted) | (fresh << (wanted - got));
  // A code owns the windows from its aligned code up to the next one. With aligned codes 0, 1, 2
  // and input 101, the window 10 finds code 1 and keeps the bit 0; the next window, 01, finds code
  // 01.
  const auto after = std::upper_bound(
      entries_.begin(), entries_.end(), window,
      [](uint64_t w, const QZHuffmanCode<T>& entry) { return w < entry.alignedCode; });
  const QZHuffmanCode<T>& entry = *(after - 1);  // the first aligned code is 0
  value = entry.value;
  lookAheadCount_ = maximum - entry.length;
  lookAhead_ = window & ((uint64_t{1} << lookAheadCount_) - 1);
  // Counts the bits of the codes decoded, not those read ahead.
  consumedBits_ += entry.length;
  return true;
}

#define QZ_HUFFMAN_INSTANCES(T)                                                                 \
  template const QZHuffmanNode<T>* QZHuffmanBuildTree(const QZHuffmanFrequencies<T>&,          \
                                                      std::vector<QZHuffmanNode<T>>&);         \
  template void QZHuffmanCodeLengths(const QZHuffmanNode<T>*, std::vector<QZHuffmanCode<T>>&); \
  template void QZHuffmanSortCodes(std::vector<QZHuffmanCode<T>>&);                            \
  template void QZHuffmanNumberCodes(std::vector<QZHuffmanCode<T>>&);                          \
  template bool QZBWriteCompressionDictionary(QZPlatform::qzostream&,                          \
                                              const std::vector<QZHuffmanCode<T>>&);           \
  template bool QZBReadCompressionDictionary(QZPlatform::qzistream&,                           \
                                             std::vector<QZHuffmanCode<T>>&);                  \
  template class QZHuffmanEncoder<T>;                                                          \
  template class QZHuffmanDecoder<T>;

// The templates are defined in this source file, so other sources can link only against the value
// types listed here; a new one also needs a FormatValue overload.
QZ_HUFFMAN_INSTANCES(float)
QZ_HUFFMAN_INSTANCES(double)
QZ_HUFFMAN_INSTANCES(QZHalfFloat)

#undef QZ_HUFFMAN_INSTANCES

}  // namespace QZSystem
