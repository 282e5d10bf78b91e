// Numbering of a molecule's connected components and of its ring systems into caller-supplied
// per-atom label arrays.
#ifndef QZ_CHEM_MODEL_QZCOMPONENTS_H
#define QZ_CHEM_MODEL_QZCOMPONENTS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// labels has GetMaxAtomIdx() entries. Every live atom's entry receives its component number, from
// 1, numbered in the atom order of each component's first atom; entries of unused indices become 0.
// Returns the number of components.
uint32_t QZDetermineComponents(const QZMolBase& mol, uint32_t* labels);

// labels has GetMaxAtomIdx() entries. Every ring atom's entry receives the number, from 1, of its
// ring system: the atoms joined to it through ring bonds. All other entries become 0. Reads the
// ring flags as they stand (QZPerceiveRings first). Returns the number of ring systems.
uint32_t QZDetermineRingSystems(const QZMolBase& mol, uint32_t* labels);

}  // namespace QZChem

#endif
