// Generic data of molecules and atoms as Maestro properties: the way back of ApplyProperties, for
// the int, double and text values stored under tag names that a Maestro key formats to.
#ifndef QZ_MAESTRO_QZMAESTRODATAPROPERTIES_H
#define QZ_MAESTRO_QZMAESTRODATAPROPERTIES_H

#include <cstdint>        // for uint32_t, uint64_t
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map

#include "maestro/qzmaestrorecords.h"       // for QZMaestro::MaestroPropertyMap
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter

namespace QZSystem {
class QZBase;
}

namespace QZMaestro {

// Works out each tag's key once per conversion: a protein repeats the same atom data on every atom.
class MaestroDataProperties {
 public:
  // tags must outlive this object.
  explicit MaestroDataProperties(const QZMaestroTagConverter& tags) : tags_(tags) {}

  // Adds the object's data to properties: int data as "i" (or "b" under a "b_" name), double data
  // as "r" and text as "s" keys, built with ToMaestroTag and kept only when ToFormatted gives the
  // tag name back. Keys that properties already holds and keys for which taken is true stay as
  // they are; so do the toolkit's own "__" names, data of other types and all but the first
  // entry of a tag.
  void Add(const QZSystem::QZBase& object, bool (*taken)(const std::string& key),
           MaestroPropertyMap& properties);

 private:
  // The key of the tag for a value of the type letter; empty when none maps back.
  const std::string& Key(uint32_t tag, char type);

  const QZMaestroTagConverter& tags_;
  std::unordered_map<uint64_t, std::string> keys_;  // by tag and type letter
};

}  // namespace QZMaestro

#endif
