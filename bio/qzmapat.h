// QZMapAt: the checked lookup of an ordered map, failing with one text whatever standard library
// the toolkit is built with.
#ifndef QZ_BIO_QZMAPAT_H
#define QZ_BIO_QZMAPAT_H

#include <stdexcept>  // for std::out_of_range

namespace QZBio {

// The text that callers of the design-unit record catch; std::map::at words it differently in each
// library.
constexpr const char* QZInvalidMapKeyText = "invalid map<K, T> key";

// The value under key; std::out_of_range with QZInvalidMapKeyText when there is none.
template <class Map>
const typename Map::mapped_type& QZMapAt(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  if (found == map.end()) throw std::out_of_range(QZInvalidMapKeyText);
  return found->second;
}

}  // namespace QZBio

#endif
