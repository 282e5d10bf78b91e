// The marked value encoding of the design-unit and receptor payloads: every value is one marker
// byte (0x01 as written) followed by its little-endian bytes; strings carry a 32-bit length. A
// reader accepts any marker whose low five bits are 1 and takes bit 0x40 (integers and string
// lengths) and bit 0x80 (floats and doubles) as "stored byte-reversed".
//
// One status word runs through all calls of a payload operation: once it is not Ok, every call does
// nothing and answers 0, so a payload is read or written as one straight sequence of calls and the
// status is looked at only where the payload must stop.
#ifndef QZ_BIO_QZMARKEDVALUE_H
#define QZ_BIO_QZMARKEDVALUE_H

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZBio {

enum class QZMarkedStatus : int32_t {
  Ok = 0,
  BadMarker = 1,    // a marker whose low five bits are not 1
  ShortStream = 4,  // the stream gave or took fewer bytes than asked
  OverBudget = 5,   // the value does not fit into the bytes left in the budget
  TooLong = 6,      // a string too long for its 32-bit length (writer only)
};

// The marker every writer writes.
inline constexpr unsigned char QZMarkedPlain = 0x01;
// The budget of reads that nothing limits.
inline constexpr uint32_t QZMarkedUnlimited = 0xFFFFFFFFu;

// Each answers the bytes written: 1 + the value's size, 5 + its length for a string.
uint32_t QZWriteMarked(QZPlatform::qzostream& out, int32_t value, QZMarkedStatus& status);
uint32_t QZWriteMarked(QZPlatform::qzostream& out, uint32_t value, QZMarkedStatus& status);
uint32_t QZWriteMarked(QZPlatform::qzostream& out, float value, QZMarkedStatus& status);
uint32_t QZWriteMarked(QZPlatform::qzostream& out, double value, QZMarkedStatus& status);
uint32_t QZWriteMarked(QZPlatform::qzostream& out, bool value, QZMarkedStatus& status);
uint32_t QZWriteMarked(QZPlatform::qzostream& out, char value, QZMarkedStatus& status);
uint32_t QZWriteMarked(QZPlatform::qzostream& out, const std::string& value,
                       QZMarkedStatus& status);
// A literal would otherwise be written as a bool.
uint32_t QZWriteMarked(QZPlatform::qzostream& out, const char* value,
                       QZMarkedStatus& status) = delete;

// Each answers the bytes consumed (the marker counts 1) and never consumes more than budget. The
// value is changed only by a read that got all its bytes, except a string, which keeps what
// arrived before the stream ended. A string's bytes are taken as they arrive, so a length the
// budget allows but the stream does not hold costs no allocation of that size.
uint32_t QZReadMarked(QZPlatform::qzistream& in, int32_t& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);
uint32_t QZReadMarked(QZPlatform::qzistream& in, uint32_t& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);
uint32_t QZReadMarked(QZPlatform::qzistream& in, float& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);
uint32_t QZReadMarked(QZPlatform::qzistream& in, double& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);
uint32_t QZReadMarked(QZPlatform::qzistream& in, bool& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);
uint32_t QZReadMarked(QZPlatform::qzistream& in, char& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);
uint32_t QZReadMarked(QZPlatform::qzistream& in, std::string& value, QZMarkedStatus& status,
                      uint32_t budget = QZMarkedUnlimited);

// Whether a marker byte is one a reader accepts.
inline bool QZMarkerIsValid(unsigned char marker) { return (marker & 0x1F) == 0x01; }
// Whether the values a marker governs are stored byte-reversed.
inline bool QZMarkerReversesIntegers(unsigned char marker) { return (marker & 0x40) != 0; }
inline bool QZMarkerReversesFloats(unsigned char marker) { return (marker & 0x80) != 0; }

// A reader of one payload: the stream, its status and the budget left, which every read lowers by
// what it consumed.
class QZMarkedReader {
 public:
  QZMarkedReader(QZPlatform::qzistream& in, uint32_t budget) : in_(in), budget_(budget) {}

  template <class T>
  QZMarkedReader& operator()(T& value) {
    budget_ -= QZReadMarked(in_, value, status_, budget_);
    return *this;
  }
  // Takes count raw bytes (no marker) into destination: OverBudget or ShortStream when they are
  // not all there.
  bool ReadRaw(void* destination, uint64_t count);
  // Passes over count raw bytes, with the same results as ReadRaw.
  bool Skip(uint64_t count);

  bool Ok() const { return status_ == QZMarkedStatus::Ok; }
  QZMarkedStatus Status() const { return status_; }
  // Lets a caller that found a value it cannot accept end the sequence.
  void Fail(QZMarkedStatus status) {
    if (Ok()) status_ = status;
  }
  uint32_t Budget() const { return budget_; }
  QZPlatform::qzistream& Stream() { return in_; }

 private:
  QZPlatform::qzistream& in_;
  QZMarkedStatus status_ = QZMarkedStatus::Ok;
  uint32_t budget_;
};

// A writer of one payload: the stream, its status and the bytes written so far.
class QZMarkedWriter {
 public:
  explicit QZMarkedWriter(QZPlatform::qzostream& out) : out_(out) {}

  template <class T>
  QZMarkedWriter& operator()(const T& value) {
    written_ += QZWriteMarked(out_, value, status_);
    return *this;
  }
  // Raw bytes without a marker: ShortStream when the stream took fewer.
  bool WriteRaw(const void* source, uint64_t count);

  bool Ok() const { return status_ == QZMarkedStatus::Ok; }
  QZMarkedStatus Status() const { return status_; }
  // Lets a caller that found something it cannot write end the sequence.
  void Fail(QZMarkedStatus status) {
    if (Ok()) status_ = status;
  }
  uint64_t Written() const { return written_; }

 private:
  QZPlatform::qzostream& out_;
  QZMarkedStatus status_ = QZMarkedStatus::Ok;
  uint64_t written_ = 0;
};

}  // namespace QZBio

#endif
