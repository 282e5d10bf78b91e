// QZBitCast: reads the bits of one trivially copyable value as another type of the same size, the
// well-defined way (a byte copy) rather than through a pointer or union of the other type.
#ifndef QZ_FOUNDATION_QZBITCAST_H
#define QZ_FOUNDATION_QZBITCAST_H

#include <cstring>      // for std::memcpy
#include <type_traits>  // for std::is_trivially_copyable_v

namespace QZPlatform {

template <typename To, typename From>
To QZBitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "QZBitCast needs types of equal size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "QZBitCast needs trivially copyable types");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace QZPlatform

#endif
