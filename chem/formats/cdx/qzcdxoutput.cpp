/*
 * Appends the items of a CDX document to one byte string, which WriteTo hands over whole. Numbers
 * wider than a byte go through PutUInt16 and PutUInt32, so byte order is settled in one place. The
 * caller puts the header first and closes each PutObjectBegin with its own end, after the object's
 * properties and nested objects. WriteTo leaves the bytes in place, so a second call writes them
 * again.
 */
#include "chem/formats/cdx/qzcdxoutput.h"

#include "chem/formats/cdx/qzcdxinput.h"  // for QZChem::QZReportCDXZeroParameter
#include "chem/formats/cdx/qzcdxtags.h"   // for QZChem::QZCDXTag, QZCDXHeaderSize
#include "chem/io/qzmolstream.h"          // for QZChem::qzmolostream
#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"          // for QZPlatform::qzostream

namespace QZChem {

void QZCDXOutput::PutUInt16(uint16_t value) {
  // Shifting gives low byte first on any host: 0x8003 goes out as 03 80.
  bytes_ += static_cast<char>(value & 0xFF);
  bytes_ += static_cast<char>(value >> 8);
}

void QZCDXOutput::PutUInt32(uint32_t value) {
  PutUInt16(static_cast<uint16_t>(value & 0xFFFF));
  PutUInt16(static_cast<uint16_t>(value >> 16));
}

void QZCDXOutput::PutHeader() {
  bytes_ += QZCDXMagic;
  bytes_ += QZCDXVersion;
  bytes_ += "\x04\x03\x02\x01";
  // The 12 bytes taken off are magic and version, 8 together, and the 4 above.
  bytes_.append(QZCDXHeaderSize - 12, '\0');
}

uint32_t QZCDXOutput::PutObjectBegin(uint16_t tag, uint32_t& counter) {
  PutUInt16(tag);
  const uint32_t id = counter++;
  PutUInt32(id);
  return id;
}

void QZCDXOutput::PutLength(uint32_t length) {
  // The marker cannot itself be a short length: 65534 goes out as FE FF, 65535 as FF FF FF FF 00
  // 00.
  if (length < QZCDXTag::LongLength) {
    PutUInt16(static_cast<uint16_t>(length));
  } else {
    PutUInt16(QZCDXTag::LongLength);
    PutUInt32(length);
  }
}

void QZCDXOutput::PutProperty8(uint16_t tag, uint8_t value) {
  PutUInt16(tag);
  PutLength(1);
  bytes_ += static_cast<char>(value);
}

void QZCDXOutput::PutProperty16(uint16_t tag, uint16_t value) {
  PutUInt16(tag);
  PutLength(2);
  PutUInt16(value);
}

void QZCDXOutput::PutProperty32(uint16_t tag, uint32_t value) {
  PutUInt16(tag);
  PutLength(4);
  PutUInt32(value);
}

void QZCDXOutput::PutPropertyInt32s(uint16_t tag, const int32_t* values, size_t count) {
  PutUInt16(tag);
  PutLength(static_cast<uint32_t>(4 * count));
  for (size_t i = 0; i < count; ++i) PutUInt32(static_cast<uint32_t>(values[i]));
}

bool QZCDXOutput::PutPropertyString(uint16_t tag, const std::string& text) {
  PutUInt16(tag);
  // The length covers the two-byte count too: a text of 5 bytes gives 7.
  PutLength(static_cast<uint32_t>(text.size() + 2));
  PutUInt16(0);
  if (text.empty()) {
    QZReportCDXZeroParameter("WriteData");
    return false;
  }
  bytes_ += text;
  return true;
}

bool QZCDXOutput::WriteTo(qzmolostream& oms) const {
  if (!oms.HasStream()) return false;
  QZPlatform::qzostream& stream = oms.GetStream();
  // Taken before the write, so the warning names where the document starts.
  const long long position = stream.Tell();
  stream.Write(bytes_.data(), bytes_.size());
  if (oms.IsValid()) return true;
  QZSystem::QZErrorHandler::Warning("Error: WriteData failed at position: %lld writing %s",
                                    position, oms.GetStreamName().c_str());
  return false;
}

}  // namespace QZChem
