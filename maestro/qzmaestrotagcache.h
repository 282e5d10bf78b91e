// The toolkit tags of Maestro property keys, each key formatted and looked up once and then kept:
// a protein repeats the same atom keys on every atom, and the entries of one file mostly repeat
// the same keys.
#ifndef QZ_MAESTRO_QZMAESTROTAGCACHE_H
#define QZ_MAESTRO_QZMAESTROTAGCACHE_H

#include <cstddef>        // for size_t
#include <cstdint>        // for uint32_t
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::pair
#include <vector>         // for std::vector

#include "maestro/qzmaestroenums.h"         // for QZMaestro::QZMaestroTag
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter

namespace QZMaestro {

class MaestroTagCache {
 public:
  // The tags from here on are those that tags formats; what was kept under another format goes.
  void Use(const QZMaestroTagConverter& tags);
  // The tag of key. Use comes first.
  uint32_t Get(const std::string& key);
  // The same for the position-th key of a map: the atoms of one table list the same keys in the
  // same order, so the key met at that position last time is tried first.
  uint32_t Get(size_t position, const std::string& key);

 private:
  // Beyond this many keys the cache starts again, so that a file of ever new keys cannot fill it.
  static constexpr size_t kMaxKeys = 4096;

  const QZMaestroTagConverter* tags_ = nullptr;
  QZMaestroTag format_ = TAG_NONE;  // the format that ids_ were made under
  std::unordered_map<std::string, uint32_t> ids_;
  std::vector<std::pair<std::string, uint32_t>> byPosition_;
};

}  // namespace QZMaestro

#endif
