// QZScreenType: what a stored screen names to be read back: the type id, bit count, name and
// 16-bit version code of one screen type, and the version code of a "major.minor.patch" text.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENTYPE_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENTYPE_H

#include <cstdint>      // for int32_t, uint16_t
#include <memory>       // for std::unique_ptr
#include <string>       // for std::string
#include <string_view>  // for std::string_view

namespace QZChem {

// The type ids of the three screen types; several ring counters take one as their aromaticity mode.
namespace QZScreenTypeId {
inline constexpr int32_t Molecule = 1;
inline constexpr int32_t MDL = 2;
inline constexpr int32_t SMARTS = 3;
}  // namespace QZScreenTypeId

constexpr bool QZIsMoleculeScreenType(int type) { return type == QZScreenTypeId::Molecule; }
constexpr bool QZIsMDLScreenType(int type) { return type == QZScreenTypeId::MDL; }
constexpr bool QZIsSMARTSScreenType(int type) { return type == QZScreenTypeId::SMARTS; }

// (a * 4096 + b * 16 + c) mod 65536 for the text "a.b.c": runs of dots are one separator, leading
// dots are skipped, a piece that is not a number and a missing piece count as 0, pieces after the
// third are ignored. "0.9.0" gives 144, and 16.0.0 wraps round to 0.
uint16_t QZScreenVersionCode(std::string_view text);

// One per screen creator, built by its constructor; never copied.
struct QZScreenTypeDescriptor {
  QZScreenTypeDescriptor(int32_t typeId, int32_t bitCount, std::string typeName, uint16_t versionCode)
      : type(typeId), bitCount(bitCount), name(std::move(typeName)), version(versionCode) {}
  QZScreenTypeDescriptor(const QZScreenTypeDescriptor&) = delete;
  QZScreenTypeDescriptor& operator=(const QZScreenTypeDescriptor&) = delete;

  int32_t type;
  int32_t bitCount;
  std::string name;
  uint16_t version;
};

// The handle everything refers to a screen type by. It owns its descriptor; the creator owns the
// handle, and screens and the creator registry only point to it.
class QZScreenType {
 public:
  explicit QZScreenType(std::unique_ptr<QZScreenTypeDescriptor> descriptor)
      : descriptor_(std::move(descriptor)) {}
  QZScreenType(const QZScreenType&) = delete;
  QZScreenType& operator=(const QZScreenType&) = delete;

  int32_t GetType() const { return descriptor_->type; }
  int32_t GetBitCount() const { return descriptor_->bitCount; }
  uint16_t GetVersion() const { return descriptor_->version; }
  std::string GetName() const { return descriptor_->name; }

 private:
  std::unique_ptr<QZScreenTypeDescriptor> descriptor_;  // never null
};

}  // namespace QZChem

#endif
