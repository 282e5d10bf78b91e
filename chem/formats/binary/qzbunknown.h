// QZUnknownQZBData: a QZB record that no read function knew, kept in the generic data of the
// object it was read into so that it can be written back unchanged.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBUNKNOWN_H
#define QZ_CHEM_FORMATS_BINARY_QZBUNKNOWN_H

#include <cstdint>  // for uint8_t, uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for QZPlatform::qzistream
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZSystem {

class QZBase;

struct QZUnknownQZBData {
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZUnknownQZBData");

  // A record kept by the dispatch holds its payload; one passed through a generic-data body holds
  // the whole record (tag, length and payload).
  std::string payload;
  uint64_t targetType = 0;  // the class the record was read into
  std::string tagName;      // empty for an unnamed code byte
  uint8_t tagCode = 0;      // the code byte it was read with

  bool IsValid() const { return !payload.empty(); }
};

// The tag under which the dispatch keeps the records it has no reader for.
uint32_t QZBUnknownDataTag();

// Reads length payload bytes into a record; its payload is empty (not valid) when fewer came or
// memory ran out.
QZUnknownQZBData QZBUnknownRecord(QZPlatform::qzistream& stream, uint64_t targetType,
                                  uint64_t length, const char* tagName, uint8_t tagCode);

// Appends a copy of record to object's generic data under tag.
void QZBAddUnknownData(QZBase& object, uint32_t tag, const QZUnknownQZBData& record);

// The two policies for records no reader knows: objects with generic data keep them under
// QZBUnknownDataTag(), targets without (bit vectors, expressions) drop them.
void QZBAttachUnknownRecord(const QZUnknownQZBData& record, QZBase& target);
template <class T>
void QZBDropUnknownRecord(const QZUnknownQZBData&, T&) {}

}  // namespace QZSystem

#endif
