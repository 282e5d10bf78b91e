// Reading the CDX object stream: the elementary reads with their messages, the header test,
// skipping of objects, and property values bounded by the length their property announces.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXINPUT_H
#define QZ_CHEM_FORMATS_CDX_QZCDXINPUT_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint8_t, uint16_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// A byte stream read as CDX, with the name messages give it (a file name in double quotes,
// "in-memory data", "a CDX record"). Every failed read is reported once, where it happened, as
// "Error: <read> failed at position: <byte position> reading <name>".
class QZCDXInput {
 public:
  QZCDXInput(QZPlatform::qzistream& stream, std::string name);

  QZPlatform::qzistream& Stream() { return stream_; }
  const std::string& Name() const { return name_; }

  // Exactly size bytes; size 0 reports "Error: ReadData failed due to 0 valued parameter".
  bool ReadData(void* buffer, size_t size);
  bool ReadUInt8(uint8_t& value);
  bool ReadUInt16(uint16_t& value);
  bool ReadUInt32(uint32_t& value);
  bool ReadInt32(int32_t& value);
  // A property's length: 16 bits, or 0xFFFF and then 32 bits.
  bool ReadLength(uint32_t& length);
  // Skips count bytes; running into the end of the input is reported as a failed read.
  bool Skip(uint64_t count);
  // Whether the input has ended: no byte left and the end of input reached.
  bool Exhausted();

 private:
  void ReportFailure(const char* read, long long position) const;

  QZPlatform::qzistream& stream_;
  std::string name_;
};

// How a property value came out of its data: read; skipped because the announced length cannot
// hold it (a warning, the stream stays in step); or a read that failed.
enum class QZCDXValue { Read, Skipped, Failed };

// The data of one property: reads stay inside the length the property announces, and what the
// reader does not take is skipped, so that a property announcing more or fewer bytes than its
// value keeps the stream in step with the file.
class QZCDXPropertyData {
 public:
  QZCDXPropertyData(QZCDXInput& in, uint16_t tag, uint32_t length)
      : in_(in), tag_(tag), length_(length) {}

  // Reads a value of size bytes (little-endian) and skips the rest of the property. A property
  // that announces fewer bytes than the value needs is skipped whole with a warning.
  QZCDXValue ReadUInt8(uint8_t& value);
  QZCDXValue ReadUInt16(uint16_t& value);
  QZCDXValue ReadInt32s(int32_t* values, size_t count);
  QZCDXValue ReadUInt32(uint32_t& value);
  // A CDX string: the style-run count, the runs (skipped) and the text to the end of the data;
  // the text grows only by bytes that arrive. A style-run count that the length cannot hold
  // skips the property with a warning.
  QZCDXValue ReadString(std::string& text);
  // As many 32-bit values as the data holds (a list of object ids); the list grows only by values
  // that arrive, and a trailing part of a value is skipped.
  QZCDXValue ReadInt32List(std::vector<int32_t>& values);
  // A signed 16-bit count n and |n| 16-bit values that are dropped; n = 0 is refused with
  // "Error: ReadData failed due to 0 valued parameter", as a list of no values is no list.
  QZCDXValue SkipElementList();
  // Skips the whole data.
  bool Skip() { return in_.Skip(length_); }

 private:
  // Whether size more bytes fit the announced length; else the warning and a skip of the rest.
  QZCDXValue Fits(size_t size, const char* what);
  QZCDXValue Finish() { return in_.Skip(length_ - used_) ? QZCDXValue::Read : QZCDXValue::Failed; }
  // A value of size bytes through read, inside the announced length, then the rest skipped.
  template <class Read>
  QZCDXValue ReadSized(size_t size, Read read);

  QZCDXInput& in_;
  uint16_t tag_;
  uint32_t length_;
  uint32_t used_ = 0;
};

// "Error: <operation> failed due to 0 valued parameter": a read or write of nothing, or a missing
// value, which the CDX code reports alike.
void QZReportCDXZeroParameter(const char* operation);

// Reads the 28-byte header. An input with no byte left gives false without a message; a short
// header "CDX file header truncated!", a wrong magic "Incorrect CDX file magic number" (both
// false); another version "Unrecognized CDX file version number" and still true.
bool QZCheckCDXHeader(QZCDXInput& in);

// Steps over the zero bytes that drawing programs pad a file with after its last document; true
// when a byte follows them (the start of another document), false at the end of the input. A
// document never begins with a zero byte, so padding cannot hide one.
bool QZSkipCDXPadding(QZPlatform::qzistream& stream);

// Skips the rest of an object whose start tag has just been read: its id, its properties and its
// nested objects up to its own end tag.
bool QZSkipCDXObject(QZCDXInput& in);

}  // namespace QZChem

#endif
