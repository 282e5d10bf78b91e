#include "chem/formats/binary/qzbrecordio.h"

#include <algorithm>  // for std::min
#include <new>        // for std::bad_alloc

#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBReadTag, QZBReadDataLength
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler

namespace QZSystem {

using QZPlatform::qzistream;
using QZPlatform::qzisstream;
using QZPlatform::qzostream;
using QZPlatform::qzosstream;

namespace {

thread_local unsigned nestingDepth = 0;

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

std::unique_ptr<qzosstream> QZBScratchStream() {
  return std::unique_ptr<qzosstream>(new QZPlatform::qzosstream);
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
