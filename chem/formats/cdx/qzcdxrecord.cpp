/*
 * Cuts CDX input into one byte string per document and finds a document's title. Cutting walks the
 * raw stream and copies as it goes, decoding just the tags and lengths it needs from the tail of
 * the copy. The title scan runs later over such a record, reopened as a stream, and steps over
 * nested objects. QZCDXTokenizer joins the two.
 */
#include "chem/formats/cdx/qzcdxrecord.h"

#include <algorithm>  // for std::min
#include <cstdint>    // for uint16_t, uint32_t, uint64_t

#include "chem/formats/cdx/qzcdxinput.h"  // for QZChem::QZCDXInput, QZCDXPropertyData
#include "chem/formats/cdx/qzcdxtags.h"   // for QZChem::QZCDXTag, QZCDXHeaderSize
#include "foundation/qzsstream.h"         // for QZPlatform::qzisstream
#include "foundation/qzstream.h"          // for QZPlatform::qzistream

namespace QZChem {

namespace {

// Appends the next count bytes of in to record; false when fewer arrive.
bool CopyBytes(QZPlatform::qzistream& in, std::string& record, uint64_t count) {
  char block[4096];
  while (count > 0) {
    const uint64_t want = std::min<uint64_t>(sizeof block, count);
    const uint64_t got = in.Read(block, want);
    // Appended before the check, so a short read leaves its partial bytes in record.
    record.append(block, got);
    if (got != want) return false;
    count -= got;
  }
  return true;
}

// The little-endian value of the last size bytes of record.
uint32_t LastValue(const std::string& record, size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    // Without the unsigned char step a byte such as 0x80 could sign-extend and set all higher
    // bits.
    value |= static_cast<uint32_t>(static_cast<unsigned char>(record[record.size() - size + i]))
             << (8 * i);
  }
  return value;
}

}  // namespace

std::unique_ptr<std::string> QZReadCDXRecord(QZPlatform::qzistream& in) {
  if (!QZSkipCDXPadding(in)) return nullptr;
  auto record = std::make_unique<std::string>();
  if (!CopyBytes(in, *record, QZCDXHeaderSize)) return nullptr;
  // With a Document object depth runs 1, 2, back to 1 at its end tag, and 0 at the document
  // level's own.
  for (int64_t depth = 1; depth > 0;) {
    const size_t before = record->size();
    if (!CopyBytes(in, *record, 2)) {
      // A document without its last end tag ends with the input, unless an object is still open.
      if (depth != 1) return nullptr;
      // Drops the single byte a short tag read may have left behind.
      record->resize(before);
      return record;
    }
    const uint32_t tag = LastValue(*record, 2);
    if (tag == QZCDXTag::EndObject) {
      --depth;
    } else if (tag & QZCDXTag::ObjectBit) {
      ++depth;
      if (!CopyBytes(in, *record, 4)) return nullptr;
    } else {
      if (!CopyBytes(in, *record, 2)) return nullptr;
      uint32_t length = LastValue(*record, 2);
      if (length == QZCDXTag::LongLength) {
        if (!CopyBytes(in, *record, 4)) return nullptr;
        length = LastValue(*record, 4);
      }
      // Copied unread, so property bytes that look like tags cannot change depth.
      if (!CopyBytes(in, *record, length)) return nullptr;
    }
  }
  return record;
}

bool QZScanCDXObject(QZCDXInput& in, std::string& title) {
  if (!QZCheckCDXHeader(in)) return false;
  for (;;) {
    // Preset because the read's result is ignored: if tag stays untouched, running out of input
    // counts as the end.
    uint16_t tag = QZCDXTag::EndObject;
    in.ReadUInt16(tag);
    if (tag == QZCDXTag::EndObject) return true;
    if (tag == QZCDXTag::Document) {
      // Taking just the id keeps the loop at this level, so the Document's own end tag ends the
      // scan.
      uint32_t id = 0;
      if (!in.ReadUInt32(id)) return false;
    } else if (tag & QZCDXTag::ObjectBit) {
      if (!QZSkipCDXObject(in)) return true;
    } else {
      uint32_t length = 0;
      if (!in.ReadLength(length)) return false;
      QZCDXPropertyData data(in, tag, length);
      if (tag != QZCDXTag::Name) {
        if (!data.Skip()) return true;
        continue;
      }
      // A separate string, so a Name that yields no value leaves an earlier title standing.
      std::string name;
      const QZCDXValue value = data.ReadString(name);
      if (value == QZCDXValue::Failed) return false;
      if (value == QZCDXValue::Read) title = name;
    }
  }
}

std::unique_ptr<std::string> QZCDXTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  return QZReadCDXRecord(in);
}

std::string QZCDXTokenizer::GetTitle(const std::string& record) const {
  QZPlatform::qzisstream stream;
  if (!stream.OpenBuffer(record.data(), record.size(), false)) return std::string();
  QZCDXInput in(stream, "a CDX record");
  std::string title;
  // A failed scan discards even a title found before the failure.
  return QZScanCDXObject(in, title) ? title : std::string();
}

}  // namespace QZChem
