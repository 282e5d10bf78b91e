// The working storage of one conversion of an entry into a molecule, which a reader keeps from one
// entry to the next so that each entry fills the storage of the one before instead of allocating
// its own.
#ifndef QZ_MAESTRO_QZMAESTROCONVERTSCRATCH_H
#define QZ_MAESTRO_QZMAESTROCONVERTSCRATCH_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "maestro/qzmaestrotagcache.h"  // for QZMaestro::MaestroTagCache

#include "chem/model/qzmolbase.h"  // for QZChem::QZBondRequest

namespace QZChem {
class QZAtomBase;
}

namespace QZMaestro {

// One bond made so far, kept with its lower atom: the other atom, the lower atom's bond made before
// (kNoPair for none) and whether its row named the lower atom first.
struct MaestroAtomPair {
  static constexpr size_t kNoPair = ~size_t{0};
  size_t high;
  size_t next;
  bool fromLow;
};

// Each member but the tags is filled anew by every conversion: what it held before means nothing.
struct MaestroConvertScratch {
  // Beyond this many atoms an entry's storage goes when its conversion ends, so that a reader keeps
  // at most a few megabytes after a very large entry.
  static constexpr size_t kMaxKeptAtoms = size_t{1} << 16;

  std::vector<QZChem::QZAtomBase*> atoms;             // atom i of the entry
  std::vector<float> coords;                          // x, y, z of each atom
  std::vector<size_t> lastPair;                       // per atom, its pair made last
  std::vector<MaestroAtomPair> pairs;                 // the pairs of the bonds made
  std::vector<QZChem::QZBondRequest> bonds;           // the bonds to make, in row order
  std::vector<std::pair<size_t, int32_t>> hydrogens;  // the atoms that state their count
  MaestroTagCache tags;  // the tags of the property keys, kept whatever the entry's size

  // Lets the storage go when an entry of more than kMaxKeptAtoms atoms filled it.
  void ReleaseIfLarge() {
    if (atoms.capacity() <= kMaxKeptAtoms && pairs.capacity() <= kMaxKeptAtoms) return;
    atoms = decltype(atoms)();
    coords = decltype(coords)();
    lastPair = decltype(lastPair)();
    pairs = decltype(pairs)();
    bonds = decltype(bonds)();
    hydrogens = decltype(hydrogens)();
  }
};

}  // namespace QZMaestro

#endif
