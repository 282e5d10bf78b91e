// Parsing one piece of a Maestro text from memory.
#include "maestro/qzmaestrochunkentries.h"

#include <algorithm>  // for std::max, std::min
#include <istream>    // for std::istream
#include <memory>     // for std::shared_ptr, std::make_shared
#include <streambuf>  // for std::streambuf
#include <string>     // for std::string

#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader, Block

#include "maestro/qzmaestroentryblock.h"  // for ReadMaestroEntryBlock

namespace QZMaestro {

namespace {

// The 16 KiB that suit entries of tens of atoms; 8 buffers at most for a large entry's tables.
constexpr size_t kSmallEntryBuffer = 16384;
constexpr size_t kBuffersPerBlock = 8;

// The piece's text as a stream, without a copy.
class TextBuf : public std::streambuf {
 public:
  explicit TextBuf(const std::string& text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

class TextStream : public std::istream {
 public:
  explicit TextStream(const std::string& text) : std::istream(nullptr), buffer_(text) {
    rdbuf(&buffer_);
  }

 private:
  TextBuf buffer_;
};

}  // namespace

size_t MaestroParseBufferBytes(size_t longest_block) {
  return std::max(kSmallEntryBuffer, longest_block / kBuffersPerBlock + 1);
}

void ReadMaestroChunk(const MaestroTextChunk& chunk, MaestroChunkEntries& entries) {
  entries.count = 0;
  entries.failed = false;
  try {
    // No larger than the text: maeparser allocates and zeroes the whole buffer.
    const size_t buffer = std::min(MaestroParseBufferBytes(chunk.longest_block),
                                   std::max<size_t>(chunk.text.size(), 1));
    schrodinger::mae::Reader reader(std::make_shared<TextStream>(chunk.text), buffer);
    while (std::shared_ptr<schrodinger::mae::Block> block = reader.next("f_m_ct")) {
      if (entries.count == entries.records.size()) entries.records.emplace_back();
      ReadMaestroEntryBlock(*block, entries.records[entries.count]);
      ++entries.count;
    }
  } catch (...) {
    entries.failed = true;
  }
}

}  // namespace QZMaestro
