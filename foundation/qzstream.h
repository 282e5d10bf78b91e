// The buffered byte streams' shared base: qzstream, the abstract input stream qzistream and the output
// stream qzostream (used as it is, a sink that discards and counts what is written), with line and
// token reading, raw reads and writes, formatted extraction and insertion, and the manipulators.
#ifndef QZ_FOUNDATION_QZSTREAM_H
#define QZ_FOUNDATION_QZSTREAM_H

#include <array>    // for std::array
#include <cstddef>  // for size_t
#include <cstdint>  // for int64_t, uint64_t, uint32_t
#include <string>   // for std::string

namespace QZPlatform {

class qzistream;
class qzostream;

// A run of bytes that lies apart from the others handed to qzostream::WritePieces with it.
struct QZBytePiece {
  const void* bytes;  // may be null only when count is 0
  size_t count;
};

// Every stream carries its 65536-byte buffer inside the object, so making a stream allocates nothing
// for buffering. The valid area is [start_, end_); current_ is the next byte to read or the next free
// byte to write, and the stream position is basePosition_ + (current_ - start_).
class qzstream {
 public:
  static constexpr size_t kBufferSize = 65536;

  virtual ~qzstream() = default;
  qzstream(const qzstream&) = delete;
  qzstream& operator=(const qzstream&) = delete;

  // False: the plain streams cannot move.
  virtual bool Seek(int64_t position);
  // 0 when the stream does not know its length.
  virtual int64_t Size();
  virtual int64_t Tell() const;

  // Whether Size has measured the stream, and what it found; wrappers answer Size with this cache.
  bool SizeKnown() const { return sizeKnown_; }
  int64_t CachedSize() const { return size_; }
  // Bytes moved by the last Read, ReadString, read-everything extraction, stream copy or Write.
  uint64_t LastCount() const { return lastCount_; }
  // True once the device (or the stream this one wraps) reported an error: a failed read, a short
  // write, or corrupt data in a decoding subclass. Unlike the end-or-fail flag it tells an error
  // apart from the ordinary end of the input, and it stays set, across Close too (the last flush of
  // an output stream happens inside Close), until the stream is opened or attached again.
  bool HasError() const { return ioError_; }

 protected:
  qzstream() = default;

  char buffer_[kBufferSize];
  char* current_ = buffer_;
  char* start_ = buffer_;
  char* end_ = buffer_;
  uint64_t lastCount_ = 0;
  int64_t basePosition_ = 0;
  int64_t size_ = 0;
  bool sizeKnown_ = false;
  // Input: no more input or not open. Output: failed or not open.
  bool endOrFail_ = true;
  // See HasError; subclasses set it for the device errors and corrupt data they detect.
  bool ioError_ = false;
};

using qzistreamManipulator = qzistream& (*)(qzistream&);
using qzostreamManipulator = qzostream& (*)(qzostream&);
using qzstreamManipulator = qzstream& (*)(qzstream&);

// Input streams read from [current_, end_) and call Fill when it runs out; Fill may reuse the whole
// buffer because it is only called when no unread bytes remain. Input streams are not copied.
class qzistream : public qzstream {
 public:
  ~qzistream() override = default;

  // Closes first; when the close is refused (standard input) nothing changes and the result is false.
  bool Open(const char* path);
  bool Open(const std::string& path);
  void Close();

  // The end flag: no more input, or not open.
  bool AtEnd() const { return endOrFail_; }
  size_t BufferedBytes() const { return static_cast<size_t>(end_ - current_); }

  // In-place access for parsers that scan the buffer themselves: the unread bytes are
  // [BufferCurrent(), BufferEnd()), Consume(n) steps over n of them (at most all), and Refill loads
  // the next block once they are used up (true at once while unread bytes remain; false at the end).
  const char* BufferCurrent() const { return current_; }
  const char* BufferEnd() const { return end_; }
  void Consume(size_t count);
  bool Refill();

  // A line ends at LF, CR or CR LF (a run of CRs and one LF after it count as one line end). TAB and
  // bytes 32-255 are kept, other control bytes dropped. True when a line, possibly empty, was read;
  // false only when no input at all was left.
  bool GetLine(std::string& line);
  // GetLine into a zero-terminated buffer of size bytes; a longer line is cut at size - 1 characters
  // and its rest skipped (still true). False for size 0.
  bool GetLineBuffer(char* buffer, size_t size);
  // The same, and the length of the text stored (where its zero is), for readers that would
  // otherwise count it again.
  bool GetLineBuffer(char* buffer, size_t size, size_t& length);
  // What GetLineBuffer stored: the length of the text and whether a TAB is among it, which the
  // line's scan learns on its way, for readers that treat TABs apart.
  struct StoredLine {
    size_t length = 0;
    bool hasTab = false;
  };
  bool GetLineBuffer(char* buffer, size_t size, StoredLine& stored);
  bool SkipLine();
  // True when count bytes were skipped; Skip(0) is true, a negative count false. Skipping past the end
  // is false and leaves the stream at its end.
  bool Skip(int64_t count);
  // The next byte as 0-255, or -1 at the end of the input.
  int GetChar();

  // Bytes copied into destination (fewer than count at the end of the input); also the last count.
  uint64_t Read(void* destination, uint64_t count);
  // The name the record readers use for Read.
  uint64_t ReadBuffered(void* destination, uint64_t count) { return Read(destination, count); }
  // Replaces text with the next count bytes; returns how many came.
  uint64_t ReadString(std::string& text, uint64_t count);
  // A whitespace-ended token into a zero-terminated buffer: the first blank, TAB, LF, VT, FF or CR
  // ends it and is consumed (so a token that starts at whitespace is empty), other bytes below 33 are
  // dropped. A longer token is cut at size - 1 bytes and the rest of its line skipped. False when no
  // input was left or size is 0.
  bool ReadToken(char* buffer, size_t size);

  // Copies the rest of this input to output in 4096-byte blocks until the input ends or the output
  // refuses a block; returns the bytes copied, also recorded as this input's last count.
  uint64_t CopyTo(qzostream& output);

  // Positions the stream at position when that byte is buffered (base position <= position < base
  // position + the buffered area) and clears the end flag; false, changing nothing, otherwise.
  // Wrappers move their source this way without asking it to seek.
  bool MoveWithinBuffer(int64_t position);

  // count elements of size bytes stored with the most significant byte first, converted to the host's
  // order in place. Sizes 1 (plain bytes), 2, 4 and 8 are known; any other size moves the bytes
  // unchanged and reports "Error: undefined block size - <size>" on qzerr. Returns the bytes read over
  // all elements; an element cut short by the end of the input is left as it came.
  static uint64_t ReadBigEndian(qzistream& stream, void* destination, uint64_t size, uint32_t count);

  // Copies the rest of this input into output (see CopyTo).
  virtual qzistream& operator>>(qzostream& output);
  // The numeric extractions read one token and convert it locale-independently: a token that does not
  // start with a number, or one out of range, gives 0 (and is still consumed). Integers are read as
  // 32-bit values; short slots keep the low 16 bits, unsigned slots take the 32-bit pattern.
  virtual qzistream& operator>>(double& value);
  virtual qzistream& operator>>(float& value);
  virtual qzistream& operator>>(long& value);
  virtual qzistream& operator>>(int& value);
  virtual qzistream& operator>>(short& value);
  virtual qzistream& operator>>(unsigned long& value);
  virtual qzistream& operator>>(unsigned int& value);
  virtual qzistream& operator>>(unsigned short& value);
  // The whole rest of the input.
  virtual qzistream& operator>>(std::string& text);
  // One byte; 0xFF at the end of the input.
  virtual qzistream& operator>>(char& value);
  virtual qzistream& operator>>(signed char& value);
  virtual qzistream& operator>>(unsigned char& value);
  // Consumes one byte: true when there was one, whatever its value.
  virtual qzistream& operator>>(bool& value);
  virtual qzistream& operator>>(qzistreamManipulator manipulator);
  virtual qzistream& operator>>(qzstreamManipulator manipulator);

 protected:
  qzistream() = default;

  // Open the path; false when it cannot be opened.
  virtual bool OpenImpl(const char* path) = 0;
  // Let the device go; false refuses the close (the stream stays as it is).
  virtual bool CloseImpl() = 0;
  // Load more input into the buffer, called only when current_ == end_; true when at least one byte
  // is now buffered in [current_, end_), false at the end of the input (with the end flag set).
  virtual bool Fill() = 0;

  // Back to "nothing open": pointers at the inline buffer, counters 0, size unknown, end flag set.
  void ResetInput();

 private:
  // How the line and token scanners treat each byte value.
  enum class ByteRole : unsigned char { Keep, Drop, End, EndAtCarriageReturn };
  using ByteRoleTable = std::array<ByteRole, 256>;
  static const ByteRoleTable kLineRoles;
  static const ByteRoleTable kTokenRoles;

  // current_ = end_, then Fill; false unless a byte came.
  bool LoadMore();

  template <class Sink>
  void ScanUnit(const ByteRoleTable& roles, Sink& sink);
  // Stores the unit zero-terminated, with the count of its bytes kept.
  bool ScanUnitInto(const ByteRoleTable& roles, char* buffer, size_t size, StoredLine& stored);
  // The byte-by-byte scan that ScanUnitInto falls back to, the unit's start buffered. Out of line,
  // so that the whole-line path saves none of the registers its loops need.
  [[gnu::noinline]] void ScanUnitPiecewise(const ByteRoleTable& roles, char* buffer, size_t size,
                                           StoredLine& stored);
  void SkipCarriageReturnTail();
  void SkipRestOfLine();
  int32_t ExtractLong32();
  double ExtractDouble();
};

// Output streams store into [current_, end_) and call Flush when the buffer is full. A closed output
// stream keeps end_ == start_, so every write reaches Flush, which then fails.
class qzostream : public qzstream {
 public:
  // A sink with room that discards what is written and counts it (Tell).
  qzostream();
  // The copy holds the same buffered bytes, counters and flags in its own buffer. Copied as a plain
  // qzostream it is a sink whose Tell equals the original's: a cheap way to learn whether, and how
  // much, anything has been written.
  qzostream(const qzostream& other);
  qzostream& operator=(const qzostream&) = delete;
  ~qzostream() override = default;

  // Flushes and closes, then opens path; false (and failed) when it cannot be opened.
  bool Open(const char* path);
  bool Open(const std::string& path);
  void Close();

  // The fail flag: a write to the device failed, or the stream is not open.
  bool Failed() const { return endOrFail_; }
  bool HasRoom() const { return current_ < end_; }

  // Hands the buffered bytes on; the plain stream adds their count to the base position and drops
  // them. Returns false when the stream has failed.
  virtual bool Flush();
  // Hands every byte written so far on to the device, through the streams this one writes into:
  // once it returned true, a reader of the device finds all of them, even if the writing process
  // dies next. Streams that hold bytes back beyond Flush (gzip) emit them here in a form a reader
  // can already decode. False when the stream has failed. Here: Flush.
  virtual bool Sync();
  // A hint that about count more bytes are to be written: a stream that keeps its text in memory
  // (qzosstream) makes room for them at once, rather than by doublings that each copy the text so
  // far. Other streams ignore it.
  virtual void ExpectMore(uint64_t count) {}
  // A promise that exactly count more bytes are to be written next. A file stream has the file
  // system set aside their room at once, without changing the file's length, which spares the
  // writes the allocation of it block by block (a quarter of the time on ext4). Other streams
  // ignore it.
  virtual void Preallocate(uint64_t count) {}

  // Stores count bytes, flushing whenever the buffer fills; returns count (also the last count), or 0
  // when source is null or a flush failed (the last count then holds the bytes already stored). A
  // write that exactly fills the buffer does not flush it.
  uint64_t Write(const void* source, uint64_t count);
  // The name the record writers use for Write.
  uint64_t WriteBuffered(const void* source, uint64_t count) { return Write(source, count); }
  // The pieces one after another, as a Write of each would store them; returns the bytes of all of
  // them, or 0 when a piece has no bytes or a flush failed. Pieces larger together than the buffer
  // go to the device past it, as Write's large blocks do, and a file takes many of them in one
  // call: rows that lie apart in memory are written without being gathered into a block first.
  uint64_t WritePieces(const QZBytePiece* pieces, size_t count);
  // All bytes of text, embedded zero bytes included.
  uint64_t WriteString(const std::string& text);
  // Stores one byte, flushing first when the buffer is full; false when no room could be made.
  bool PutByte(char byte);

  // count elements of size bytes written most significant byte first (see qzistream::ReadBigEndian).
  // Returns the bytes the stream accepted: size * count unless a write failed.
  static uint64_t WriteBigEndian(qzostream& stream, const void* source, uint64_t size,
                                 uint32_t count);

  // Copies the rest of input (see qzistream::CopyTo).
  virtual qzostream& operator<<(qzistream& input);
  // Numbers as printf would format them in the C locale: integers in decimal, floating-point values
  // "%f"-style with six decimals whatever the process locale.
  virtual qzostream& operator<<(unsigned long long value);
  virtual qzostream& operator<<(double value);
  virtual qzostream& operator<<(float value);
  virtual qzostream& operator<<(unsigned long value);
  virtual qzostream& operator<<(long value);
  virtual qzostream& operator<<(unsigned int value);
  virtual qzostream& operator<<(int value);
  virtual qzostream& operator<<(unsigned short value);
  virtual qzostream& operator<<(short value);
  virtual qzostream& operator<<(char value);
  virtual qzostream& operator<<(signed char value);
  virtual qzostream& operator<<(unsigned char value);
  // The character '0' or '1'.
  virtual qzostream& operator<<(bool value);
  // The bytes up to the first zero byte (WriteString writes them all).
  virtual qzostream& operator<<(const std::string& text);
  // The bytes up to the zero byte; a null pointer writes nothing.
  virtual qzostream& operator<<(const char* text);
  virtual qzostream& operator<<(const signed char* text);
  virtual qzostream& operator<<(const unsigned char* text);
  virtual qzostream& operator<<(qzostreamManipulator manipulator);
  virtual qzostream& operator<<(qzstreamManipulator manipulator);

 protected:
  // Open the path; the plain stream has no device and fails.
  virtual bool OpenImpl(const char* path);
  // Let the device go.
  virtual void CloseImpl();

  // Back to "not open": pointers at the inline buffer, counters 0, size unknown, fail flag set.
  void ResetOutput();

  // Flushes, then hands count bytes straight to the device, past the buffer; returns count, or 0
  // when this stream has no such path (and then does nothing) or the write failed. Write uses it
  // for blocks larger than the buffer, which copying through the buffer would only slow. Here: 0.
  virtual uint64_t WriteThrough(const char* source, uint64_t count);
  // WriteThrough for count pieces of total bytes in all; here: 0.
  virtual uint64_t WritePiecesThrough(const QZBytePiece* pieces, size_t count, uint64_t total);

 private:
  // Stores count bytes as Write does and returns how many were stored.
  uint64_t Store(const char* source, uint64_t count);
  // Flush, then true only when the flush made room.
  bool MakeRoom();
  template <class Integer>
  qzostream& InsertInteger(Integer value);
  qzostream& InsertFixed(double value);
};

// Puts a line feed, then flushes.
qzostream& qzendl(qzostream& stream);
// Puts a zero byte.
qzostream& qzends(qzostream& stream);
qzostream& qzflush(qzostream& stream);

}  // namespace QZPlatform

#endif
