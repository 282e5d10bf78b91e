// File streams over numbered file descriptors: qzifstream reads, qzofstream writes, qziofstream opens
// read-write for scratch files that are read back at given offsets with QZFileReadAt.
#ifndef QZ_FOUNDATION_QZFSTREAM_H
#define QZ_FOUNDATION_QZFSTREAM_H

#include <cstdint>  // for int64_t, uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for qzistream, qzostream

namespace QZPlatform {

// Paths are UTF-8 texts; one that is not well-formed UTF-8 does not open. Files are always binary
// (POSIX has no text mode) and open for other readers and writers too. The stream owns descriptors
// above 2 and closes them; the standard descriptors 0, 1 and 2 are never closed.
class qzifstream : public qzistream {
 public:
  // Closed: nothing to read until Open.
  qzifstream();
  // Reads from an already open descriptor (-1 for none), for example standard input.
  explicit qzifstream(int descriptor);
  ~qzifstream() override;

  // Reads on from position; false (the stream then at its end) when the position cannot be reached
  // or holds no byte, so seeking to exactly the file's length is false. Standard input cannot seek.
  bool Seek(int64_t position) override;
  // The file's length, keeping the read position and the buffered bytes; 0 for standard input, a
  // closed stream, or a descriptor that cannot seek (a pipe).
  int64_t Size() override;

  int Descriptor() const { return descriptor_; }

 protected:
  bool OpenImpl(const char* path) override;
  // Refused (false) for standard input, so Open on qzin fails and leaves it reading.
  bool CloseImpl() override;
  // Reads the next 65536 bytes. At the end of the file the base position goes back to 0, so Tell is
  // 0 there; a read error also ends the input and is recorded (HasError).
  bool Fill() override;

 private:
  int descriptor_ = -1;
};

class qzofstream : public qzostream {
 public:
  // Writes to an already open descriptor; with -1 the stream is closed and every write fails.
  explicit qzofstream(int descriptor = -1);
  // A copy would close the same descriptor twice.
  qzofstream(const qzofstream&) = delete;
  // Closes, writing the buffered bytes out. A QZIOError on the way is reported on qzerr.
  ~qzofstream() override;

  // Writes the buffered bytes. A short or failed write sets the fail flag, which stays set until the
  // stream is opened again; the write is still attempted while the flag is set.
  bool Flush() override;
  // Sets the room aside (QZReserveFileSpace) in a file the stream opened by path, for more bytes
  // than one flush writes; room left over when the stream closes is given back then.
  void Preallocate(uint64_t count) override;

  int Descriptor() const { return descriptor_; }
  // The system's error code (errno) of the write that failed the stream, for example ENOSPC or
  // EFBIG; 0 while no write has failed since the stream was opened.
  int WriteErrorNumber() const { return writeErrorNumber_; }
  // The path of the last Open, kept after Close so that a failure of the last flush can name it;
  // empty for a stream made on a descriptor.
  const std::string& Path() const { return path_; }

 protected:
  // Write-only, created with mode 0644 (less the umask), truncated.
  bool OpenImpl(const char* path) override;
  void CloseImpl() override;

  // Opens path with the given open(2) access flags, created and truncated with mode 0644.
  bool OpenWithAccess(const char* path, int access);
  // Fails the stream with the system's error code, as a failed write does.
  void RecordWriteError(int errorNumber);
  // The buffered bytes, then the block, each in one write(2) loop; fails the stream as Flush does.
  uint64_t WriteThrough(const char* source, uint64_t count) override;
  // The buffered bytes, then the pieces, in writev(2) calls of many pieces each.
  uint64_t WritePiecesThrough(const QZBytePiece* pieces, size_t count, uint64_t total) override;

  // What Path answers; set by Open, which a subclass writing elsewhere may correct.
  std::string path_;

 private:
  int descriptor_ = -1;
  int writeErrorNumber_ = 0;
  // Whether Preallocate set room aside in the file since it was opened.
  bool preallocated_ = false;
};

// How messages name an output stream: a file's path in double quotes, "standard output",
// "standard error", or "the output stream" for any other stream.
std::string QZOutputStreamName(const qzostream& stream);
// Why output to the stream failed: the system's reason for a file ("No space left on device"),
// else "the stream cannot take output".
std::string QZOutputFailureReason(const qzostream& stream);

// A new qziofstream has room but no file: a write before Open fails at the first flush. Pending
// writes must be flushed before the data is read back with QZFileReadAt, which bypasses the buffer.
class qziofstream : public qzofstream {
 public:
  qziofstream();

 protected:
  // Read-write, created with mode 0644, truncated.
  bool OpenImpl(const char* path) override;
};

// Reads count bytes at the absolute offset straight into destination, without moving the
// descriptor's file position or touching the stream's buffer, so several threads may read one file.
// Returns the bytes read (fewer at the end of the file), or -1 with errno EBADF when the stream has no
// file and EIO when the read fails.
int64_t QZFileReadAt(const qzifstream& file, void* destination, uint32_t count, uint64_t offset);
int64_t QZFileReadAt(const qziofstream& file, void* destination, uint32_t count, uint64_t offset);

}  // namespace QZPlatform

#endif
