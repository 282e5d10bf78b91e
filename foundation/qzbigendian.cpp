// Element input and output with the most significant byte first, the order in which the binary
// formats store their 2-, 4- and 8-byte numbers.
#include <algorithm>  // for std::reverse, std::reverse_copy, std::min
#include <limits>     // for std::numeric_limits

#include "foundation/qzstdstreams.h"  // for qzerr
#include "foundation/qzstream.h"

namespace QZPlatform {

namespace {

constexpr bool kHostIsBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
// A multiple of every reordered element size, so a block always holds whole elements.
constexpr size_t kReorderBlockSize = 4096;

// True for the sizes whose bytes are reordered; size 1 and the undefined sizes move unchanged.
bool IsElementSize(uint64_t size) { return size == 2 || size == 4 || size == 8; }

bool NeedsReordering(uint64_t size) { return IsElementSize(size) && !kHostIsBigEndian; }

void ReportUndefinedBlockSize(uint64_t size) {
  qzerr << "Error: undefined block size - " << static_cast<unsigned long long>(size) << qzendl;
}

// size * count, or false when it does not fit in 64 bits.
bool TotalBytes(uint64_t size, uint32_t count, uint64_t& total) {
  if (count != 0 && size > std::numeric_limits<uint64_t>::max() / count) return false;
  total = size * count;
  return true;
}

}  // namespace

uint64_t qzistream::ReadBigEndian(qzistream& stream, void* destination, uint64_t size,
                                  uint32_t count) {
  uint64_t total;
  if (!destination || size == 0 || !TotalBytes(size, count, total)) return 0;
  const uint64_t got = stream.Read(destination, total);
  if (NeedsReordering(size)) {
    auto* element = static_cast<char*>(destination);
    for (uint64_t i = 0; i < got / size; ++i, element += size) std::reverse(element, element + size);
  } else if (size != 1 && !IsElementSize(size)) {
    ReportUndefinedBlockSize(size);
  }
  return got;
}

uint64_t qzostream::WriteBigEndian(qzostream& stream, const void* source, uint64_t size,
                                   uint32_t count) {
  uint64_t total;
  if (!source || size == 0 || !TotalBytes(size, count, total)) return 0;
  if (!NeedsReordering(size)) {
    const uint64_t written = stream.Write(source, total);
    if (size != 1 && !IsElementSize(size)) ReportUndefinedBlockSize(size);
    return written;
  }
  const auto* element = static_cast<const char*>(source);
  const size_t elementsPerBlock = kReorderBlockSize / size;
  uint64_t written = 0;
  for (uint64_t left = count; left > 0;) {
    char block[kReorderBlockSize];
    const auto elements = static_cast<size_t>(std::min<uint64_t>(left, elementsPerBlock));
    char* out = block;
    for (size_t i = 0; i < elements; ++i, element += size, out += size) {
      std::reverse_copy(element, element + size, out);
    }
    const auto blockBytes = static_cast<uint64_t>(out - block);
    if (stream.Write(block, blockBytes) != blockBytes) break;
    written += blockBytes;
    left -= elements;
  }
  return written;
}

}  // namespace QZPlatform
