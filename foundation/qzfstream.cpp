// File streams over POSIX descriptors.
#include "foundation/qzfstream.h"

#include <algorithm>  // for std::min
#include <cerrno>     // for errno, EIO
#include <climits>    // for IOV_MAX
#include <cstring>    // for std::strerror
#include <fcntl.h>    // for O_RDONLY, O_WRONLY, O_RDWR, O_CREAT, O_TRUNC
#include <unistd.h>   // for close, lseek

#include "foundation/platform/qzfile.h"  // for QZOpenFileUTF8, QZReadSome, QZWriteAll, QZReadAt, ...
#include "foundation/qzioerror.h"        // for QZIOError
#include "foundation/qzstdstreams.h"     // for qzerr

namespace QZPlatform {

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
constexpr int kLastStandardDescriptor = 2;

void CloseOwnedDescriptor(int descriptor) {
  if (descriptor > kLastStandardDescriptor) ::close(descriptor);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// qzifstream

qzifstream::qzifstream() = default;

qzifstream::qzifstream(int descriptor) : descriptor_(descriptor) { endOrFail_ = descriptor == -1; }

qzifstream::~qzifstream() { Close(); }

bool qzifstream::OpenImpl(const char* path) {
  descriptor_ = path ? QZOpenFileUTF8(path, O_RDONLY, 0) : -1;
  return descriptor_ != -1;
}

bool qzifstream::CloseImpl() {
  if (descriptor_ == kStandardInput) return false;
  CloseOwnedDescriptor(descriptor_);
  descriptor_ = -1;
  endOrFail_ = true;
  return true;
}

bool qzifstream::Fill() {
  if (descriptor_ == -1) return false;
  const ssize_t count = QZReadSome(descriptor_, buffer_, kBufferSize);
  if (count > 0) {
    basePosition_ += current_ - start_;
    current_ = start_ = buffer_;
    end_ = buffer_ + count;
    return true;
  }
  if (count < 0) ioError_ = true;
  current_ = end_ = start_ = buffer_;
  basePosition_ = 0;
  endOrFail_ = true;
  return false;
}

bool qzifstream::Seek(int64_t position) {
  if (descriptor_ == -1 || descriptor_ == kStandardInput) return false;
  if (::lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) == -1) return false;
  basePosition_ = position;
  current_ = end_ = start_ = buffer_;
  endOrFail_ = false;
  return Fill();
}

// The length comes from moving the descriptor to the end and back to where the buffered block ends,
// so the buffered bytes and the read position stay as they were and nothing is read again.
int64_t qzifstream::Size() {
  if (descriptor_ == -1 || descriptor_ == kStandardInput) return 0;
  sizeKnown_ = true;
  size_ = 0;
  const off_t here = ::lseek(descriptor_, 0, SEEK_CUR);
  if (here == -1) return 0;
  const off_t length = ::lseek(descriptor_, 0, SEEK_END);
  if (::lseek(descriptor_, here, SEEK_SET) == -1) {
    // The descriptor cannot be put back, so what follows the buffer is out of reach.
    ioError_ = true;
    return 0;
  }
  size_ = length == -1 ? 0 : length;
  return size_;
}

// ---------------------------------------------------------------------------------------------------
// qzofstream

qzofstream::qzofstream(int descriptor) : descriptor_(descriptor) {
  ResetOutput();
  if (descriptor != -1) {
    endOrFail_ = false;
    end_ = start_ + kBufferSize;
  }
}

qzofstream::~qzofstream() {
  try {
    Close();
  } catch (const QZIOError& error) {
    qzerr << "Caught QZIOError during qzofstream destruction: " << error.what() << qzendl;
  }
}

bool qzofstream::OpenWithAccess(const char* path, int access) {
  writeErrorNumber_ = 0;
  path_ = path ? path : "";
  descriptor_ = path ? QZOpenFileUTF8(path, access | O_CREAT | O_TRUNC, kNewFileMode) : -1;
  return descriptor_ != -1;
}

bool qzofstream::OpenImpl(const char* path) { return OpenWithAccess(path, O_WRONLY); }

void qzofstream::CloseImpl() {
  // A write that failed, or a writer that stopped short, leaves room beyond the end of the file.
  if (preallocated_) QZReleaseSpaceBeyondEnd(descriptor_);
  preallocated_ = false;
  CloseOwnedDescriptor(descriptor_);
  endOrFail_ = true;
  descriptor_ = -1;
}

void qzofstream::RecordWriteError(int errorNumber) {
  writeErrorNumber_ = errorNumber;
  endOrFail_ = true;
  ioError_ = true;
}

void qzofstream::Preallocate(uint64_t count) {
  // A descriptor handed over may be anywhere in its file, and may be shared.
  if (path_.empty() || descriptor_ == -1 || count <= kBufferSize) return;
  const auto position = static_cast<uint64_t>(basePosition_ + (current_ - buffer_));
  if (QZReserveFileSpace(descriptor_, position, count)) preallocated_ = true;
}

bool qzofstream::Flush() {
  if (descriptor_ == -1) return false;
  const auto pending = static_cast<size_t>(current_ - buffer_);
  errno = 0;
  if (pending > 0 && QZWriteAll(descriptor_, buffer_, pending) < pending) {
    // A device that takes no byte without saying why is reported as an I/O error.
    RecordWriteError(errno != 0 ? errno : EIO);
  }
  basePosition_ += pending;
  current_ = buffer_;
  return !endOrFail_;
}

uint64_t qzofstream::WriteThrough(const char* source, uint64_t count) {
  if (descriptor_ == -1 || !Flush()) return 0;
  errno = 0;
  if (QZWriteAll(descriptor_, source, static_cast<size_t>(count)) < count) {
    RecordWriteError(errno != 0 ? errno : EIO);
  }
  basePosition_ += count;
  return endOrFail_ ? 0 : count;
}

uint64_t qzofstream::WritePiecesThrough(const QZBytePiece* pieces, size_t count, uint64_t total) {
  if (descriptor_ == -1 || !Flush()) return 0;
  errno = 0;
  iovec batch[IOV_MAX];  // the most pieces one writev takes
  uint64_t written = 0;
  for (size_t first = 0; first < count && written < total; first += IOV_MAX) {
    const size_t batched = std::min<size_t>(IOV_MAX, count - first);
    size_t bytes = 0;
    for (size_t i = 0; i < batched; ++i) {
      batch[i].iov_base = const_cast<void*>(pieces[first + i].bytes);
      batch[i].iov_len = pieces[first + i].count;
      bytes += pieces[first + i].count;
    }
    const size_t done = QZWriteAllPieces(descriptor_, batch, static_cast<int>(batched));
    written += done;
    if (done < bytes) break;
  }
  if (written < total) RecordWriteError(errno != 0 ? errno : EIO);
  basePosition_ += total;
  return endOrFail_ ? 0 : total;
}

std::string QZOutputStreamName(const qzostream& stream) {
  const auto* file = dynamic_cast<const qzofstream*>(&stream);
  if (!file) return "the output stream";
  if (!file->Path().empty()) return "\"" + file->Path() + "\"";
  if (file->Descriptor() == kStandardOutput) return "standard output";
  if (file->Descriptor() == kStandardError) return "standard error";
  return "the output stream";
}

std::string QZOutputFailureReason(const qzostream& stream) {
  const auto* file = dynamic_cast<const qzofstream*>(&stream);
  const int error = file ? file->WriteErrorNumber() : 0;
  return error != 0 ? std::strerror(error) : "the stream cannot take output";
}

// ---------------------------------------------------------------------------------------------------
// qziofstream

qziofstream::qziofstream() {
  end_ = start_ + kBufferSize;
  endOrFail_ = false;
}

bool qziofstream::OpenImpl(const char* path) { return OpenWithAccess(path, O_RDWR); }

// ---------------------------------------------------------------------------------------------------
// Positioned reads

int64_t QZFileReadAt(const qzifstream& file, void* destination, uint32_t count, uint64_t offset) {
  return QZReadAt(file.Descriptor(), destination, count, offset);
}

int64_t QZFileReadAt(const qziofstream& file, void* destination, uint32_t count, uint64_t offset) {
  return QZReadAt(file.Descriptor(), destination, count, offset);
}

}  // namespace QZPlatform
