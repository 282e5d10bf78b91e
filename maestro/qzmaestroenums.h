// The three small enumerations of the Maestro library's configuration. They are plain 32-bit values:
// the bit values combine with bitwise or, and values outside the named ones are kept as given.
#ifndef QZ_MAESTRO_QZMAESTROENUMS_H
#define QZ_MAESTRO_QZMAESTROENUMS_H

#include <cstdint>  // for uint32_t

namespace QZMaestro {

// Which parts of a full Maestro key (type letter, owner, name) appear in a toolkit tag name.
enum QZMaestroTag : uint32_t {
  TAG_NONE = 0,
  TAG_TYPE = 1,
  TAG_OWNER = 2,
  TAG_NAME = 4,
  TAG_ALL = 7,
};

// The perception steps run after a record has become a molecule, always in bit order.
enum QZMaestroPerception : uint32_t {
  PERCEPTION_NONE = 0,
  PERCEPTION_CONNECTIVITY = 1,
  PERCEPTION_RINGS = 2,
  PERCEPTION_BOND_ORDERS = 4,
  PERCEPTION_IMPLICIT_HYDROGENS = 8,
  PERCEPTION_FORMAL_CHARGES = 16,
  PERCEPTION_ALL = 31,
  PERCEPTION_DEFAULT = 26,  // rings, implicit hydrogens and formal charges
};

enum QZMaestroWriteMode : uint32_t {
  WRITE_CREATE = 0,
  WRITE_APPEND = 1,
};

}  // namespace QZMaestro

#endif
