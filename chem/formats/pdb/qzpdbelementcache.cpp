#include "chem/formats/pdb/qzpdbelementcache.h"

#include <cstring>  // for std::memcpy

#include "chem/formats/pdb/qzpdbcolumns.h"  // for QZChem::QZPDBLine

namespace QZChem {

size_t QZPDBElementCache::KeyHash::operator()(const Key& key) const {
  // Fibonacci hashing spreads the characters over the high bits the buckets are taken from.
  return static_cast<size_t>((key.head ^ (uint64_t{key.tail} << 29)) * 0x9E3779B97F4A7C15ull >> 20);
}

void QZPDBElementCache::Assign(const QZPDBLine& line, QZAtomBase& atom) {
  char head[8], tail[4];
  std::memcpy(head, line.Columns(13, 16).data(), 4);
  std::memcpy(head + 4, line.Columns(18, 20).data(), 3);
  head[7] = line.At(77);
  tail[0] = line.At(78);
  tail[1] = line.At(79);
  tail[2] = line.Length() >= 78 ? 1 : 0;
  tail[3] = 0;
  Key key;
  std::memcpy(&key.head, head, sizeof head);
  std::memcpy(&key.tail, tail, sizeof tail);
  auto found = decisions_.find(key);
  if (found == decisions_.end()) found = decisions_.emplace(key, QZDecidePDBElement(line)).first;
  QZSetPDBElement(found->second, atom);
}

}  // namespace QZChem
