// Conversions between the plain built-in values and their stored bytes.
#include "dataflow/qzvaluebytes.h"

#include <utility>  // for std::move

#include "foundation/qzbitcast.h"  // for QZPlatform::QZBitCast

namespace QZDataFlow {

namespace {

// write(writer, value) writes one element; writeNull an absent one.
template <class T, class WriteElement>
QZBytes WriteVector(const QZOptionalVector<T>& values, WriteElement write,
                    void (QZCompactWriter::*writeNull)() = &QZCompactWriter::WriteNull) {
  QZCompactWriter writer;
  // The count includes absent elements, since each takes a place in the data: 5, null, 7 is
  // written with a count of 3.
  writer.WriteInt(static_cast<int64_t>(values.size()));
  for (const std::optional<T>& value : values) {
    if (value) {
      write(writer, *value);
    } else {
      (writer.*writeNull)();
    }
  }
  // The payload is a member of the local writer, so a plain return would copy it; the move avoids
  // that.
  return std::move(writer.payload);
}

// read(reader, null) reads one element. Every element takes at least one byte, so a count beyond
// the bytes that remain cannot be met.
template <class T, class ReadElement>
bool ReadVector(const QZBytes& bytes, QZOptionalVector<T>& out, ReadElement read) {
  // Empty bytes are not an empty vector, which WriteVector still writes with its count of 0.
  if (bytes.empty()) return false;
  QZCompactReader reader = QZCompactReader::Init(bytes);
  const int64_t count = reader.ReadInt();
  // Checked before reserve, so a damaged count cannot ask for a huge allocation: a count of 1000
  // with 10 bytes remaining fails here. The negative test comes first because the comparison is
  // unsigned.
  if (count < 0 || static_cast<uint64_t>(count) > reader.Remaining()) return false;
  QZOptionalVector<T> values;
  values.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    // The count test assumes one byte per element, so longer elements can still run out: with a
    // count of 3 and 3 bytes left, a first element of 3 bytes leaves nothing for the second.
    if (!reader.HasData()) return false;
    bool null = false;
    T value = read(reader, null);
    // Tested before the element is kept, so a value from a failed read never enters the list.
    if (reader.Failed()) return false;
    if (null) {
      values.emplace_back();
    } else {
      values.emplace_back(std::move(value));
    }
  }
  // Reached only when every counted element was read, so out is replaced whole or not at all.
  out = std::move(values);
  return true;
}

}  // namespace

QZBytes QZIntToBytes(long long value) {
  const int width = QZCompactIntegerWidth(value);
  QZBytes bytes;
  for (int i = 0; i < width; ++i) {
    // Lowest byte first: 300 is hex 012C with width 2, so the rounds append 2C and then 01.
    bytes.push_back(static_cast<unsigned char>(static_cast<unsigned long long>(value) >> (8 * i)));
  }
  return bytes;
}

// The cast selects the long long overload; without it the function would call itself.
QZBytes QZIntToBytes(int value) { return QZIntToBytes(static_cast<long long>(value)); }

QZBytes QZDoubleToBytes(double value) {
  QZCompactWriter writer;
  writer.WriteDouble(value);
  return std::move(writer.payload);
}

QZBytes QZStringToBytes(const std::string& text) { return QZBytes(text.begin(), text.end()); }

QZBytes QZBoolToBytes(bool value) { return QZBytes{static_cast<unsigned char>(value ? 0 : 1)}; }

QZBytes QZIntVecToBytes(const QZOptionalVector<long long>& values) {
  return WriteVector(values,
                     [](QZCompactWriter& writer, long long value) { writer.WriteInteger(value); });
}

// Doubles replace the default WriteNull with their own null writer, to pair with ReadDouble in
// QZFloatVecFromBytes.
QZBytes QZFloatVecToBytes(const QZOptionalVector<double>& values) {
  return WriteVector(
      values, [](QZCompactWriter& writer, double value) { writer.WriteDouble(value); },
      &QZCompactWriter::WriteNullDouble);
}

QZBytes QZStringVecToBytes(const QZOptionalVector<std::string>& values) {
  return WriteVector(
      values, [](QZCompactWriter& writer, const std::string& value) { writer.WriteString(value); });
}

QZBytes QZBlobVecToBytes(const QZOptionalVector<QZBytes>& values) {
  return WriteVector(
      values, [](QZCompactWriter& writer, const QZBytes& value) { writer.WriteBlob(value); });
}

// Elements have the opposite sense to QZBoolToBytes: true is 1 here, but 0 as a single value.
QZBytes QZBoolVecToBytes(const QZOptionalVector<bool>& values) {
  return WriteVector(values,
                     [](QZCompactWriter& writer, bool value) { writer.WriteByte(value ? 1 : 0); });
}

bool QZIntFromBytes(const QZBytes& bytes, long long& out) {
  if (bytes.empty() || bytes.size() > 8) return false;
  // The top bit of the last byte gives the sign, so 80 alone reads as -128 while 80 00 reads as
  // 128.
  out = QZCompactSignExtend(bytes.data(), bytes.size());
  return true;
}

bool QZDoubleFromBytes(const QZBytes& bytes, double& out) {
  // Only a minimum is required: bytes after the eighth are ignored.
  if (bytes.size() < 8) return false;
  uint64_t bits = 0;
  // Each byte is widened to 64 bits before shifting, because shifts reach 56 and would not fit an
  // int. For 1.0, the last two bytes, F0 and 3F, land at the top as hex 3FF0.
  for (int i = 0; i < 8; ++i) bits |= uint64_t{bytes[i]} << (8 * i);
  out = QZPlatform::QZBitCast<double>(bits);
  return true;
}

bool QZStringFromBytes(const QZBytes& bytes, std::string& out) {
  // Any bytes are accepted, zero bytes included, and none give an empty string, so this conversion
  // has no failing input.
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool QZBlobFromBytes(const QZBytes& bytes, QZBytes& out) {
  out = bytes;
  return true;
}

bool QZBoolFromBytes(const QZBytes& bytes, bool& out) {
  if (bytes.empty()) return false;
  out = bytes[0] == 0;
  return true;
}

bool QZIntVecFromBytes(const QZBytes& bytes, QZOptionalVector<long long>& out) {
  // ReadIntChecked reports an absent element through null, which ReadVector turns into an empty
  // optional, so a stored 0 stays distinct from no value.
  return ReadVector(bytes, out, [](QZCompactReader& reader, bool& null) -> long long {
    return reader.ReadIntChecked(null);
  });
}

bool QZFloatVecFromBytes(const QZBytes& bytes, QZOptionalVector<double>& out) {
  return ReadVector(bytes, out,
                    [](QZCompactReader& reader, bool& null) { return reader.ReadDouble(&null); });
}

bool QZStringVecFromBytes(const QZBytes& bytes, QZOptionalVector<std::string>& out) {
  return ReadVector(
      bytes, out, [](QZCompactReader& reader, bool& null) { return reader.ReadString(0, &null); });
}

bool QZBlobVecFromBytes(const QZBytes& bytes, QZOptionalVector<QZBytes>& out) {
  return ReadVector(bytes, out,
                    [](QZCompactReader& reader, bool& null) { return reader.ReadBlob(&null); });
}

bool QZBoolVecFromBytes(const QZBytes& bytes, QZOptionalVector<bool>& out) {
  return ReadVector(bytes, out,
                    [](QZCompactReader& reader, bool& null) { return reader.ReadBool(null); });
}

}  // namespace QZDataFlow
