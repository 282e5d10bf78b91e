/*
 * Moves single five-byte items between a stream and memory, keeping the caller's status and byte
 * count up to date. Both readers go through one routine and differ only in the type bit that makes
 * them reverse the value. Nothing here sets the status to Ok, so the caller does that before the
 * first item, and gives the readers the payload length in remaining.
 */
#include "grid/qzbitem.h"

#include <algorithm>  // for std::reverse

namespace QZSystem {

namespace {

constexpr uint8_t kKindMask = 0x1F;
constexpr uint8_t kItemKind = 1;
constexpr uint8_t kSwappedInt = 0x40;
constexpr uint8_t kSwappedFloat = 0x80;

uint32_t ReadItem(QZPlatform::qzistream& stream, void* destination, uint32_t* status,
                  uint32_t* remaining, uint8_t swapBit) {
  if (*status != QZBItemStatus::Ok) return 0;
  if (*remaining == 0) {
    *status = QZBItemStatus::LengthUsedUp;
    return 0;
  }
  uint8_t type = 0;
  if (stream.Read(&type, 1) != 1) {
    *status = QZBItemStatus::ShortStream;
    return 0;
  }
  --*remaining;
  if ((type & kKindMask) != kItemKind) {
    *status = QZBItemStatus::WrongKind;
    return 1;
  }
  // The type byte is already paid for: with 5 left at the start, 4 remain here and the item fits;
  // with 4, only 3 remain and it is refused before the value is read.
  if (*remaining < 4) {
    *status = QZBItemStatus::LengthUsedUp;
    return 1;
  }
  *remaining -= 4;
  const uint64_t got = stream.Read(destination, 4);
  if (type & swapBit) {
    auto* bytes = static_cast<unsigned char*>(destination);
    std::reverse(bytes, bytes + 4);
  }
  if (got < 4) *status = QZBItemStatus::ShortStream;
  return 1 + static_cast<uint32_t>(got);
}

}  // namespace

uint32_t QZBReadIntItem(QZPlatform::qzistream& stream, void* destination, uint32_t* status,
                        uint32_t* remaining) {
  return ReadItem(stream, destination, status, remaining, kSwappedInt);
}

uint32_t QZBReadFloatItem(QZPlatform::qzistream& stream, void* destination, uint32_t* status,
                          uint32_t* remaining) {
  return ReadItem(stream, destination, status, remaining, kSwappedFloat);
}

uint32_t QZBWriteItem(QZPlatform::qzostream& stream, const void* source, uint32_t* status,
                      uint8_t flag) {
  if (*status != QZBItemStatus::Ok) return 0;
  // Multiplying by 32 puts flag above the five kind bits: 2 gives 0x41, 4 gives 0x81. The value
  // bytes are not reordered to match.
  const uint8_t type = static_cast<uint8_t>(kItemKind + 32 * flag);
  if (stream.Write(&type, 1) != 1) {
    *status = QZBItemStatus::ShortStream;
    return 0;
  }
  const uint64_t written = stream.Write(source, 4);
  if (written < 4) *status = QZBItemStatus::ShortStream;
  return 1 + static_cast<uint32_t>(written);
}

}  // namespace QZSystem
