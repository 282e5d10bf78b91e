// Buffer discipline of the stream base classes: opening and closing, raw reads and writes, line and
// token scanning, and stream-to-stream copies.
#include "foundation/qzstream.h"

#include <algorithm>  // for std::min
#include <cstdint>    // for uint64_t
#include <cstring>    // for memcpy, memchr

#if defined(__SSE2__)
#include <emmintrin.h>  // for _mm_loadu_si128, _mm_min_epu8, _mm_cmpeq_epi8, _mm_movemask_epi8
#endif

namespace QZPlatform {

namespace {

constexpr size_t kCopyBlockSize = 4096;

// The bytes a line keeps: a TAB and every byte from 32 up; the other control bytes are dropped.
constexpr bool IsKeptInLine(unsigned char c) { return c == '\t' || c >= 32; }

// The words below hold the first byte of the text in their lowest byte.
constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// A mark in the high bit of each byte of word below 32 (a line end, a TAB or a byte a line
// drops), and maybe of some bytes after the first: the subtraction borrows only upwards, out of
// a byte below 32, so the lowest mark is always exact.
uint64_t BytesBelow32(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  return (word - 32 * kOnes) & ~word & kHighBits;
}

// The whole-line path passes over the bytes from 32 up without a look at each.
static_assert(
    [] {
      for (unsigned c = 32; c < 256; ++c) {
        if (!IsKeptInLine(static_cast<unsigned char>(c))) return false;
      }
      return true;
    }(),
    "a line keeps every byte from 32 up");

// The first byte below 32 (a line end, a TAB or a byte a line drops) in [p, end), or end: eight
// bytes at a time while eight are left, where the lowest mark finds the word's first such byte.
const char* FirstBelow32InWords(const char* p, const char* end) {
  if (kHostIsLittleEndian) {
    for (; end - p >= 8; p += 8) {
      uint64_t word;
      memcpy(&word, p, sizeof word);
      if (const uint64_t marks = BytesBelow32(word)) {
        return p + static_cast<unsigned>(__builtin_ctzll(marks)) / 8;
      }
    }
  }
  while (p != end && static_cast<unsigned char>(*p) >= 32) ++p;
  return p;
}

#if defined(__SSE2__)
// A bit for each of the sixteen bytes from p that is below 32: one whose unsigned minimum with 31
// is itself.
unsigned Below32Marks(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i below32 = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(31)), bytes);
  return static_cast<unsigned>(_mm_movemask_epi8(below32));
}
#endif

// The same, 32 bytes a step where x86-64 always has the instructions for it (a typical text line
// takes two or three steps), then sixteen.
const char* FirstBelow32(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 32; p += 32) {
    if (const unsigned marks = Below32Marks(p) | Below32Marks(p + 16) << 16) {
      return p + __builtin_ctz(marks);
    }
  }
  if (end - p >= 16) {
    if (const unsigned marks = Below32Marks(p)) return p + __builtin_ctz(marks);
    p += 16;
  }
#endif
  return FirstBelow32InWords(p, end);
}

// WholePlainLine for a line whose first byte below 32, at p (or p == end), is no LF: TABs are
// passed over, a run of CRs before the LF ends the line too. Out of line, so that the common
// line saves none of the registers its loops need.
[[gnu::noinline]] size_t WholeLineBeyondFirstStop(const char* current, const char* p,
                                                  const char* end, size_t limit, size_t& consumed,
                                                  bool& hasTab) {
  bool tab = false;
  // The only byte below 32 a line keeps is the TAB.
  while (p != end && IsKeptInLine(static_cast<unsigned char>(*p))) {
    tab = true;
    p = FirstBelow32(p + 1, end);
  }
  // The first byte that a line does not keep ends it when it is an LF or starts a run of CRs
  // with an LF after it; any other the byte-by-byte scan drops.
  const char* const lineEnd = p;
  while (p != end && *p == '\r') ++p;
  if (p == end || *p != '\n') return std::string::npos;
  const auto length = static_cast<size_t>(lineEnd - current);
  if (length > limit) return std::string::npos;
  consumed = static_cast<size_t>(p + 1 - current);
  hasTab = tab;
  return length;
}

// The length of the line at [current, end) when the buffered bytes hold all of it up to an LF,
// it ends at that LF or at a run of CRs before it, it keeps every byte before its end and it is
// at most limit bytes long: such a line is what the byte-by-byte scan would copy. Otherwise
// npos; consumed and hasTab are then untouched, else the line's bytes with its end (up to and
// with the LF) and whether a TAB is among its bytes. One pass finds the end and checks the bytes
// before it.
size_t WholePlainLine(const char* current, const char* end, size_t limit, size_t& consumed,
                      bool& hasTab) {
  const char* const p = FirstBelow32(current, end);
  // Most lines end at an LF right after their text.
  const auto length = static_cast<size_t>(p - current);
  if (p != end && *p == '\n' && length <= limit) {
    consumed = length + 1;
    hasTab = false;
    return length;
  }
  return WholeLineBeyondFirstStop(current, p, end, limit, consumed, hasTab);
}

}  // namespace

bool qzstream::Seek(int64_t) { return false; }

int64_t qzstream::Size() { return 0; }

int64_t qzstream::Tell() const { return basePosition_ + (current_ - start_); }

// ---------------------------------------------------------------------------------------------------
// Input

// Constant-initialised (the lambdas are constexpr), so a static initialiser elsewhere may read lines
// before this file's own initialisers have run.
const qzistream::ByteRoleTable qzistream::kLineRoles = [] {
  ByteRoleTable roles{};
  for (size_t c = 0; c < roles.size(); ++c) {
    roles[c] = IsKeptInLine(static_cast<unsigned char>(c)) ? ByteRole::Keep : ByteRole::Drop;
  }
  roles['\n'] = ByteRole::End;
  roles['\r'] = ByteRole::EndAtCarriageReturn;
  return roles;
}();

// The whitespace set is that of isspace in the C locale; a CR ends a token like any blank.
const qzistream::ByteRoleTable qzistream::kTokenRoles = [] {
  ByteRoleTable roles{};
  for (size_t c = 0; c < roles.size(); ++c) roles[c] = c > 32 ? ByteRole::Keep : ByteRole::Drop;
  for (const char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) {
    roles[static_cast<unsigned char>(blank)] = ByteRole::End;
  }
  return roles;
}();

void qzistream::ResetInput() {
  sizeKnown_ = false;
  endOrFail_ = true;
  current_ = start_ = end_ = buffer_;
  basePosition_ = 0;
  size_ = 0;
}

bool qzistream::Open(const char* path) {
  if (!CloseImpl()) return false;
  ResetInput();
  ioError_ = false;
  const bool opened = OpenImpl(path);
  endOrFail_ = !opened;
  return opened;
}

bool qzistream::Open(const std::string& path) { return Open(path.c_str()); }

void qzistream::Close() {
  if (CloseImpl()) ResetInput();
}

bool qzistream::LoadMore() {
  current_ = end_;
  return Fill() && current_ < end_;
}

bool qzistream::Refill() { return current_ < end_ || LoadMore(); }

void qzistream::Consume(size_t count) { current_ += std::min(count, BufferedBytes()); }

bool qzistream::MoveWithinBuffer(int64_t position) {
  if (position < basePosition_ || position - basePosition_ >= end_ - start_) return false;
  current_ = start_ + (position - basePosition_);
  endOrFail_ = false;
  return true;
}

uint64_t qzistream::Read(void* destination, uint64_t count) {
  lastCount_ = 0;
  if (!destination) return 0;
  auto* out = static_cast<char*>(destination);
  uint64_t done = 0;
  while (done < count && Refill()) {
    const size_t take = static_cast<size_t>(std::min<uint64_t>(BufferedBytes(), count - done));
    memcpy(out + done, current_, take);
    current_ += take;
    done += take;
  }
  lastCount_ = done;
  return done;
}

uint64_t qzistream::ReadString(std::string& text, uint64_t count) {
  text.clear();
  lastCount_ = 0;
  while (text.size() < count && Refill()) {
    const size_t take = static_cast<size_t>(std::min<uint64_t>(BufferedBytes(), count - text.size()));
    text.append(current_, take);
    current_ += take;
  }
  lastCount_ = text.size();
  return lastCount_;
}

bool qzistream::Skip(int64_t count) {
  if (count <= 0) return count == 0;
  auto left = static_cast<uint64_t>(count);
  while (left > BufferedBytes()) {
    left -= BufferedBytes();
    if (!LoadMore()) return false;
  }
  current_ += left;
  return true;
}

int qzistream::GetChar() {
  if (!Refill()) return -1;
  return static_cast<unsigned char>(*current_++);
}

// Runs of kept bytes go to sink(run, length) in one step; sink returns how many it took, and taking
// fewer means the caller's space is full: the unit is cut there and the rest of its line skipped.
template <class Sink>
void qzistream::ScanUnit(const ByteRoleTable& roles, Sink& sink) {
  for (;;) {
    if (!Refill()) return;
    char* run = current_;
    while (current_ < end_ && roles[static_cast<unsigned char>(*current_)] == ByteRole::Keep) {
      ++current_;
    }
    const auto length = static_cast<size_t>(current_ - run);
    if (length > 0) {
      const size_t taken = sink(run, length);
      if (taken < length) {
        current_ = run + taken;
        SkipRestOfLine();
        return;
      }
    }
    if (current_ == end_) continue;
    const ByteRole role = roles[static_cast<unsigned char>(*current_++)];
    if (role == ByteRole::Drop) continue;
    if (role == ByteRole::EndAtCarriageReturn) SkipCarriageReturnTail();
    return;
  }
}

// After a CR: further CRs and one LF behind them belong to the same line end.
void qzistream::SkipCarriageReturnTail() {
  while (Refill()) {
    if (*current_ == '\r') {
      ++current_;
      continue;
    }
    if (*current_ == '\n') ++current_;
    return;
  }
}

void qzistream::SkipRestOfLine() {
  auto discard = [](const char*, size_t length) { return length; };
  ScanUnit(kLineRoles, discard);
}

bool qzistream::ScanUnitInto(const ByteRoleTable& roles, char* buffer, size_t size,
                             StoredLine& stored) {
  stored = StoredLine();
  if (!buffer || size == 0) return false;
  buffer[0] = '\0';
  if (!Refill()) return false;
  if (&roles == &kLineRoles) {
    size_t consumed = 0;
    const size_t whole = WholePlainLine(current_, end_, size - 1, consumed, stored.hasTab);
    if (whole != std::string::npos) {
      memcpy(buffer, current_, whole);
      buffer[whole] = '\0';
      current_ += consumed;
      stored.length = whole;
      return true;
    }
  }
  ScanUnitPiecewise(roles, buffer, size, stored);
  return true;
}

void qzistream::ScanUnitPiecewise(const ByteRoleTable& roles, char* buffer, size_t size,
                                  StoredLine& stored) {
  // Only a line keeps TABs; the runs of a token hold none.
  const bool keepsTabs = &roles == &kLineRoles;
  auto copy = [&](const char* run, size_t runLength) {
    const size_t taken = std::min(runLength, size - 1 - stored.length);
    memcpy(buffer + stored.length, run, taken);
    if (keepsTabs && memchr(run, '\t', taken)) stored.hasTab = true;
    stored.length += taken;
    return taken;
  };
  ScanUnit(roles, copy);
  buffer[stored.length] = '\0';
}

bool qzistream::GetLine(std::string& line) {
  line.clear();
  if (!Refill()) return false;
  size_t consumed = 0;
  bool hasTab = false;
  const size_t length = WholePlainLine(current_, end_, line.max_size(), consumed, hasTab);
  if (length != std::string::npos) {
    line.assign(current_, length);
    current_ += consumed;
    return true;
  }
  auto append = [&line](const char* run, size_t length) {
    line.append(run, length);
    return length;
  };
  ScanUnit(kLineRoles, append);
  return true;
}

bool qzistream::GetLineBuffer(char* buffer, size_t size) {
  StoredLine stored;
  return ScanUnitInto(kLineRoles, buffer, size, stored);
}

bool qzistream::GetLineBuffer(char* buffer, size_t size, size_t& length) {
  StoredLine stored;
  const bool read = ScanUnitInto(kLineRoles, buffer, size, stored);
  length = stored.length;
  return read;
}

bool qzistream::GetLineBuffer(char* buffer, size_t size, StoredLine& stored) {
  return ScanUnitInto(kLineRoles, buffer, size, stored);
}

bool qzistream::SkipLine() {
  if (!Refill()) return false;
  SkipRestOfLine();
  return true;
}

bool qzistream::ReadToken(char* buffer, size_t size) {
  StoredLine stored;
  return ScanUnitInto(kTokenRoles, buffer, size, stored);
}

uint64_t qzistream::CopyTo(qzostream& output) {
  char block[kCopyBlockSize];
  uint64_t total = 0;
  while (!(BufferedBytes() == 0 && AtEnd()) && !output.Failed()) {
    const uint64_t count = Read(block, sizeof block);
    if (count == 0) break;
    const uint64_t written = output.Write(block, count);
    total += count;
    if (written != count) break;
  }
  lastCount_ = total;
  return total;
}

qzistream& qzistream::operator>>(qzostream& output) {
  CopyTo(output);
  return *this;
}

// ---------------------------------------------------------------------------------------------------
// Output

qzostream::qzostream() {
  end_ = start_ + kBufferSize;
  sizeKnown_ = true;
  endOrFail_ = false;
}

qzostream::qzostream(const qzostream& other) : qzstream() {
  const auto pending = static_cast<size_t>(other.current_ - other.start_);
  memcpy(buffer_, other.start_, pending);
  current_ = buffer_ + pending;
  end_ = buffer_ + (other.end_ - other.start_);
  lastCount_ = other.lastCount_;
  basePosition_ = other.basePosition_;
  size_ = other.size_;
  sizeKnown_ = other.sizeKnown_;
  endOrFail_ = other.endOrFail_;
  ioError_ = other.ioError_;
}

bool qzostream::OpenImpl(const char*) { return false; }

void qzostream::CloseImpl() {}

bool qzostream::Flush() {
  basePosition_ += current_ - start_;
  current_ = start_;
  return !endOrFail_;
}

bool qzostream::Sync() { return Flush(); }

void qzostream::ResetOutput() {
  sizeKnown_ = false;
  endOrFail_ = true;
  current_ = start_ = end_ = buffer_;
  basePosition_ = 0;
  size_ = 0;
}

bool qzostream::Open(const char* path) {
  Flush();
  CloseImpl();
  ResetOutput();
  ioError_ = false;
  if (!OpenImpl(path)) return false;
  endOrFail_ = false;
  end_ = start_ + kBufferSize;
  return true;
}

bool qzostream::Open(const std::string& path) { return Open(path.c_str()); }

void qzostream::Close() {
  Flush();
  CloseImpl();
  ResetOutput();
}

// A flush that reports success without making room (a closed memory stream) must not keep a write
// looping, so room is checked as well as the result.
bool qzostream::MakeRoom() { return Flush() && current_ < end_; }

uint64_t qzostream::Store(const char* source, uint64_t count) {
  uint64_t stored = 0;
  for (;;) {
    const auto room = static_cast<uint64_t>(end_ - current_);
    const uint64_t left = count - stored;
    if (left <= room) {
      memcpy(current_, source + stored, static_cast<size_t>(left));
      current_ += left;
      return count;
    }
    memcpy(current_, source + stored, static_cast<size_t>(room));
    current_ += room;
    stored += room;
    if (!MakeRoom()) return stored;
  }
}

uint64_t qzostream::WriteThrough(const char*, uint64_t) { return 0; }

uint64_t qzostream::Write(const void* source, uint64_t count) {
  if (!source) return 0;
  const char* bytes = static_cast<const char*>(source);
  if (count > kBufferSize && current_ < end_) {
    lastCount_ = WriteThrough(bytes, count);
    if (lastCount_ == count) return count;
    if (Failed()) return 0;
  }
  lastCount_ = Store(bytes, count);
  return lastCount_ == count ? count : 0;
}

uint64_t qzostream::WritePiecesThrough(const QZBytePiece*, size_t, uint64_t) { return 0; }

uint64_t qzostream::WritePieces(const QZBytePiece* pieces, size_t count) {
  uint64_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!pieces[i].bytes && pieces[i].count > 0) return 0;
    total += pieces[i].count;
  }
  if (total > kBufferSize && current_ < end_) {
    lastCount_ = WritePiecesThrough(pieces, count, total);
    if (lastCount_ == total) return total;
    if (Failed()) return 0;
  }
  lastCount_ = 0;
  for (size_t i = 0; i < count; ++i) {
    if (pieces[i].count == 0) continue;  // its bytes may be null
    const uint64_t stored = Store(static_cast<const char*>(pieces[i].bytes), pieces[i].count);
    lastCount_ += stored;
    if (stored < pieces[i].count) return 0;
  }
  return total;
}

uint64_t qzostream::WriteString(const std::string& text) { return Write(text.data(), text.size()); }

bool qzostream::PutByte(char byte) {
  if (current_ == end_ && !MakeRoom()) return false;
  *current_++ = byte;
  return true;
}

qzostream& qzostream::operator<<(qzistream& input) {
  input.CopyTo(*this);
  return *this;
}

}  // namespace QZPlatform
