/*
 * Turns values into a marker byte plus payload bytes and back, over a stream. The fixed-size
 * overloads funnel through WriteValue and ReadValue, while strings have their own sequence because
 * a length stands between marker and bytes. A read takes the marker, then the body, reverses it if
 * the marker says so and assigns the caller's variable last. The status passed from step to step
 * stops a sequence at its first failure, and the returned counts still include bytes moved before
 * it. QZMarkedReader and QZMarkedWriter add raw transfers under the same status and running
 * totals.
 */
#include "bio/qzmarkedvalue.h"

#include <algorithm>  // for std::min, std::reverse
#include <cstring>    // for std::memcpy

namespace QZBio {

namespace {

// Reads depend on this too: a body that is not reversed is copied straight into the value.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "values are written in memory order, which the payloads fix as little-endian");

// Which marker bit applies is decided by the type being read, not by the marker: one-byte values
// use Never and ignore both bits.
enum class Reversal { Never, Integers, Floats };

// Marker 0x41 reverses integers but not floats, 0x81 the opposite, and 0xC1 both.
bool Reverses(unsigned char marker, Reversal reversal) {
  switch (reversal) {
    case Reversal::Integers:
      return QZMarkerReversesIntegers(marker);
    case Reversal::Floats:
      return QZMarkerReversesFloats(marker);
    case Reversal::Never:
      break;
  }
  return false;
}

uint32_t WriteValue(QZPlatform::qzostream& out, const void* bytes, uint32_t size,
                    QZMarkedStatus& status) {
  if (status != QZMarkedStatus::Ok) return 0;
  const char marker = static_cast<char>(QZMarkedPlain);
  if (out.Write(&marker, 1) != 1) {
    status = QZMarkedStatus::ShortStream;
    return 0;
  }
  // A short write still counts what the stream took, so the caller's total matches the stream.
  const uint64_t written = out.Write(bytes, size);
  if (written != size) status = QZMarkedStatus::ShortStream;
  return 1 + static_cast<uint32_t>(written);
}

// Steps 1 to 4 of every read: the marker within the budget. Answers the bytes consumed (0 or 1)
// and leaves the marker in marker.
uint32_t ReadMarker(QZPlatform::qzistream& in, unsigned char& marker, QZMarkedStatus& status,
                    uint32_t budget) {
  if (status != QZMarkedStatus::Ok) return 0;
  // Tested before the stream is touched, so an exhausted budget consumes nothing.
  if (budget == 0) {
    status = QZMarkedStatus::OverBudget;
    return 0;
  }
  if (in.Read(&marker, 1) != 1) {
    status = QZMarkedStatus::ShortStream;
    return 0;
  }
  // The rejected marker has already left the stream, so the answer is 1 here as well.
  if (!QZMarkerIsValid(marker)) status = QZMarkedStatus::BadMarker;
  return 1;
}

// size bytes after the marker into bytes, reversed when the marker says so; the bytes consumed.
uint32_t ReadBody(QZPlatform::qzistream& in, unsigned char marker, void* bytes, uint32_t size,
                  Reversal reversal, QZMarkedStatus& status, uint32_t budget) {
  if (status != QZMarkedStatus::Ok) return 0;
  // The whole body must fit before any of it is read; on OverBudget the stream stands just after
  // the marker.
  if (budget < size) {
    status = QZMarkedStatus::OverBudget;
    return 0;
  }
  // Eight bytes hold the largest fixed-size value, a double; a larger type would need a larger
  // buffer.
  unsigned char buffer[8];
  const uint64_t got = in.Read(buffer, size);
  if (got != size) {
    status = QZMarkedStatus::ShortStream;
    return static_cast<uint32_t>(got);
  }
  if (Reverses(marker, reversal)) std::reverse(buffer, buffer + size);
  std::memcpy(bytes, buffer, size);
  return size;
}

template <class T>
uint32_t ReadValue(QZPlatform::qzistream& in, T& value, Reversal reversal, QZMarkedStatus& status,
                   uint32_t budget) {
  unsigned char marker = 0;
  const uint32_t used = ReadMarker(in, marker, status, budget);
  if (status != QZMarkedStatus::Ok) return used;
  T read;
  // The budget was at least 1 if the marker was read, so the subtraction cannot wrap. An int32_t
  // with a budget of 4 leaves 3 for a 4-byte body and ends OverBudget after 1 byte.
  const uint32_t body = ReadBody(in, marker, &read, sizeof(T), reversal, status, budget - used);
  if (status == QZMarkedStatus::Ok) value = read;
  return used + body;
}

}  // namespace

uint32_t QZWriteMarked(QZPlatform::qzostream& out, int32_t value, QZMarkedStatus& status) {
  return WriteValue(out, &value, sizeof(value), status);
}
uint32_t QZWriteMarked(QZPlatform::qzostream& out, uint32_t value, QZMarkedStatus& status) {
  return WriteValue(out, &value, sizeof(value), status);
}
uint32_t QZWriteMarked(QZPlatform::qzostream& out, float value, QZMarkedStatus& status) {
  return WriteValue(out, &value, sizeof(value), status);
}
uint32_t QZWriteMarked(QZPlatform::qzostream& out, double value, QZMarkedStatus& status) {
  return WriteValue(out, &value, sizeof(value), status);
}
uint32_t QZWriteMarked(QZPlatform::qzostream& out, bool value, QZMarkedStatus& status) {
  // Fixes the stored form at one byte, 0 or 1, whatever size the platform gives bool.
  const unsigned char byte = value ? 1 : 0;
  return WriteValue(out, &byte, 1, status);
}
uint32_t QZWriteMarked(QZPlatform::qzostream& out, char value, QZMarkedStatus& status) {
  return WriteValue(out, &value, 1, status);
}

uint32_t QZWriteMarked(QZPlatform::qzostream& out, const std::string& value,
                       QZMarkedStatus& status) {
  if (status != QZMarkedStatus::Ok) return 0;
  const char marker = static_cast<char>(QZMarkedPlain);
  if (out.Write(&marker, 1) != 1) {
    status = QZMarkedStatus::ShortStream;
    return 0;
  }
  // The length and the bytes must both be countable in 32 bits.
  if (value.size() > 0xFFFFFFFEull - 4) {
    // The longest accepted string has 0xFFFFFFFA bytes; with marker and length the answer is then
    // 0xFFFFFFFF, the largest a uint32_t holds. The marker is already written, hence the 1.
    status = QZMarkedStatus::TooLong;
    return 1;
  }
  const uint32_t length = static_cast<uint32_t>(value.size());
  uint64_t written = out.Write(&length, 4);
  // The characters follow only a complete length; after a partial one they would be misread as
  // part of it.
  if (written == 4) written += out.Write(value.data(), length);
  if (written != 4ull + length) status = QZMarkedStatus::ShortStream;
  return 1 + static_cast<uint32_t>(written);
}

uint32_t QZReadMarked(QZPlatform::qzistream& in, int32_t& value, QZMarkedStatus& status,
                      uint32_t budget) {
  return ReadValue(in, value, Reversal::Integers, status, budget);
}
uint32_t QZReadMarked(QZPlatform::qzistream& in, uint32_t& value, QZMarkedStatus& status,
                      uint32_t budget) {
  return ReadValue(in, value, Reversal::Integers, status, budget);
}
uint32_t QZReadMarked(QZPlatform::qzistream& in, float& value, QZMarkedStatus& status,
                      uint32_t budget) {
  return ReadValue(in, value, Reversal::Floats, status, budget);
}
uint32_t QZReadMarked(QZPlatform::qzistream& in, double& value, QZMarkedStatus& status,
                      uint32_t budget) {
  return ReadValue(in, value, Reversal::Floats, status, budget);
}
uint32_t QZReadMarked(QZPlatform::qzistream& in, bool& value, QZMarkedStatus& status,
                      uint32_t budget) {
  // Read as a plain byte because a stored value such as 2 is no valid bool representation; any
  // nonzero byte becomes true.
  unsigned char byte = 0;
  const uint32_t used = ReadValue(in, byte, Reversal::Never, status, budget);
  if (status == QZMarkedStatus::Ok) value = byte != 0;
  return used;
}
uint32_t QZReadMarked(QZPlatform::qzistream& in, char& value, QZMarkedStatus& status,
                      uint32_t budget) {
  return ReadValue(in, value, Reversal::Never, status, budget);
}

uint32_t QZReadMarked(QZPlatform::qzistream& in, std::string& value, QZMarkedStatus& status,
                      uint32_t budget) {
  unsigned char marker = 0;
  uint32_t used = ReadMarker(in, marker, status, budget);
  if (status != QZMarkedStatus::Ok) return used;
  uint32_t length = 0;
  used += ReadBody(in, marker, &length, 4, Reversal::Integers, status, budget - used);
  if (status != QZMarkedStatus::Ok) return used;
  // Compared by subtraction because used + length could wrap: 5 + 0xFFFFFFFE gives 3 in 32 bits.
  // With a budget of 10, marker and length use 5, so a length of 6 is refused and value keeps its
  // old text.
  if (length > budget - used) {
    status = QZMarkedStatus::OverBudget;
    return used;
  }
  value.clear();
  char chunk[4096];
  uint32_t left = length;
  while (left > 0) {
    const uint32_t want = std::min<uint32_t>(left, sizeof(chunk));
    const uint64_t got = in.Read(chunk, want);
    // Appended before the shortfall is tested, which is how the part that arrived is kept.
    value.append(chunk, got);
    used += static_cast<uint32_t>(got);
    left -= static_cast<uint32_t>(got);
    if (got != want) {
      status = QZMarkedStatus::ShortStream;
      break;
    }
  }
  return used;
}

// A count over the budget reads nothing. Since count is at most the 32-bit budget afterwards,
// narrowing got loses nothing; a short read still lowers the budget by what arrived.
bool QZMarkedReader::ReadRaw(void* destination, uint64_t count) {
  if (!Ok()) return false;
  if (count > budget_) {
    status_ = QZMarkedStatus::OverBudget;
    return false;
  }
  const uint64_t got = in_.Read(destination, count);
  budget_ -= static_cast<uint32_t>(got);
  if (got != count) status_ = QZMarkedStatus::ShortStream;
  return Ok();
}

// The budget is tested per chunk, not for the whole count: with 5000 left, skipping 10000 consumes
// 4096 and then ends OverBudget with 904 left. The failed status is what ends the loop.
bool QZMarkedReader::Skip(uint64_t count) {
  char chunk[4096];
  while (count > 0 && Ok()) {
    const uint64_t step = std::min<uint64_t>(count, sizeof(chunk));
    ReadRaw(chunk, step);
    count -= step;
  }
  return Ok();
}

// Bytes taken by a short write are added to the total before the status changes.
bool QZMarkedWriter::WriteRaw(const void* source, uint64_t count) {
  if (!Ok()) return false;
  const uint64_t written = out_.Write(source, count);
  written_ += written;
  if (written != count) status_ = QZMarkedStatus::ShortStream;
  return Ok();
}

}  // namespace QZBio
