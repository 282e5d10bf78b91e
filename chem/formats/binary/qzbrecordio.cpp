#include "chem/formats/binary/qzbrecordio.h"

#include <sanitizer/asan_interface.h>  // for ASAN_POISON_MEMORY_REGION, without effect elsewhere

#include <algorithm>  // for std::min
#include <array>      // for std::array
#include <new>        // for std::bad_alloc, placement new

#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBReadTag, QZBReadDataLength
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler

namespace QZSystem {

using QZPlatform::qzistream;
using QZPlatform::qzisstream;
using QZPlatform::qzostream;
using QZPlatform::qzosstream;

namespace {

thread_local unsigned nestingDepth = 0;

// Writers nest a few records deep; streams let go beyond this many are freed.
constexpr size_t kKeptScratchStreams = 8;

// The memory of scratch streams let go on this thread, each from the global operator new for one
// stream and uninitialised. A fixed array, so that letting a stream go never allocates.
struct ScratchStreamMemory {
  std::array<void*, kKeptScratchStreams> kept{};
  size_t count = 0;

  ~ScratchStreamMemory() {
    while (count > 0) {
      void* memory = kept[--count];
      ASAN_UNPOISON_MEMORY_REGION(memory, sizeof(qzosstream));
      ::operator delete(memory);
    }
  }
};

thread_local ScratchStreamMemory scratchStreamMemory;

}  // namespace

QZBReturn QZBReadRecordHeader(qzistream& stream, QZBRecordHeader& header) {
  header.length = 0;
  if (!QZBReadTag(stream, header.name, header.code) || (header.code == 0 && !header.name[0])) {
    return QZBReturn::ReadTagFailed;
  }
  if (QZBAtEnd(stream)) return QZBReturn::EndOfFile;
  header.length = QZBReadDataLength(stream, QZBMaxDataLength);
  if (header.length == 0) {
    return QZBAtEnd(stream) ? QZBReturn::EndOfFile : QZBReturn::ReadLengthFailed;
  }
  return QZBReturn::Success;
}

bool QZBPayload::Read(qzistream& stream, uint64_t length) {
  size_ = 0;
  heap_.clear();
  if (length <= InlineSize) {
    if (stream.Read(inline_, length) != length) return false;
    size_ = length;
    return true;
  }
  try {
    // Through the inline buffer: the heap part holds only bytes that have arrived.
    while (heap_.size() < length) {
      const uint64_t step = std::min<uint64_t>(length - heap_.size(), InlineSize);
      const uint64_t got = stream.Read(inline_, step);
      heap_.append(inline_, got);
      if (got != step) {
        heap_.clear();
        return false;
      }
    }
  } catch (const std::bad_alloc&) {
    heap_.clear();
    return false;
  }
  size_ = length;
  return true;
}

std::unique_ptr<qzisstream> QZBPayload::OpenStream() const {
  // Not make_unique, which would clear the stream's 64 KB buffer first.
  std::unique_ptr<qzisstream> stream(new qzisstream);
  if (size_ > 0) stream->OpenBuffer(Data(), size_, false);
  return stream;
}

void QZBScratchStreamRelease::operator()(qzosstream* stream) const {
  stream->~qzosstream();
  ScratchStreamMemory& memory = scratchStreamMemory;
  if (memory.count == kKeptScratchStreams) {
    ::operator delete(stream);
    return;
  }
  ASAN_POISON_MEMORY_REGION(stream, sizeof(qzosstream));
  memory.kept[memory.count++] = stream;
}

QZBScratchStreamPtr QZBScratchStream() {
  ScratchStreamMemory& memory = scratchStreamMemory;
  void* place = nullptr;
  if (memory.count == 0) {
    place = ::operator new(sizeof(qzosstream));
  } else {
    place = memory.kept[--memory.count];
    ASAN_UNPOISON_MEMORY_REGION(place, sizeof(qzosstream));
  }
  // Default-initialised, not value-initialised, which would clear the 64 KB buffer first.
  return QZBScratchStreamPtr(new (place) qzosstream);
}

uint64_t QZBRemaining(qzisstream& stream) {
  const int64_t left = stream.Size() - stream.Tell();
  return left > 0 ? static_cast<uint64_t>(left) : 0;
}

bool QZBWriteRecord(qzostream& stream, const char* name, const std::string& payload) {
  if (payload.empty()) return true;
  if (payload.size() > QZBMaxDataLength) return false;
  return QZBWriteTag(stream, name) &&
         QZBWriteDataLength(stream, static_cast<uint32_t>(payload.size())) &&
         stream.WriteString(payload) == payload.size();
}

void QZBReportNoMemory() {
  QZErrorHandler::Warning("Reading QZB file failed due to insufficient memory");
}

QZBNestingGuard::QZBNestingGuard() : allowed_(++nestingDepth <= MaxDepth) {
  if (!allowed_) {
    QZErrorHandler::Warning("QZBinary records nested deeper than %u levels",
                            static_cast<unsigned>(MaxDepth));
  }
}

QZBNestingGuard::~QZBNestingGuard() { --nestingDepth; }

}  // namespace QZSystem
