// The ring side of the macrocycle layout: the size of the macrocycle, a ring of a given size as an
// ordered path, the macrocycle atoms whose substituents need room (sites), and the smaller rings
// that share atoms with the macrocycle. Every search keeps its own stack, so that large ring
// systems need no deep call stack.
#ifndef QZ_CHEM_DEPICT_QZMACROCYCLERINGS_H
#define QZ_CHEM_DEPICT_QZMACROCYCLERINGS_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The ring sizes the macrocycle layout draws: smaller rings are drawn as templates of their own,
// and no larger ring is searched for.
constexpr uint32_t QZSmallestMacrocycle = 9;
constexpr uint32_t QZLargestMacrocycle = 64;

using QZAtomPath = std::vector<QZAtomBase*>;

// A path atom whose substituents (or hydrogens) must point somewhere; weight grows with the size of
// the branches beyond it.
struct QZMacrocycleSite {
  int32_t position;
  int32_t weight;
};

// One macrocycle atom of an attached ring; leaves: the atom has a neighbour in that ring off the
// macrocycle.
struct QZSharedAtomRecord {
  int32_t position;
  int32_t ring;
  bool leaves;
};

// What the shape search needs to know about the macrocycle.
struct QZMacrocycleSites {
  std::vector<int32_t> hetero;  // positions of atoms that are not carbon, ascending
  std::vector<QZMacrocycleSite> sites;
};

// A macrocycle double bond with cis/trans stereo, from path atom position to position + 1: cis
// when the ring atoms before and after it must lie on the same side.
struct QZRingBondStereo {
  int32_t position;
  bool cis;
};

struct QZFusedRings {
  std::vector<QZAtomPath> rings;  // in ring order each
  std::vector<QZSharedAtomRecord> records;
};

// The bonds plus implicit hydrogens of an atom.
uint32_t QZLayoutDegree(const QZAtomBase& atom);

// The smallest k from 9 to 64 (and the atom count) for which some atom lies in a ring of exactly
// k atoms; 0 when there is none.
uint32_t QZSmallestMacrocycleSize(const QZMolBase& mol);

// The atom's bonds that lie in a ring of exactly n atoms.
uint32_t QZAtomRingBondCount(const QZAtomBase& atom, uint32_t n);

// A ring of exactly n atoms through atom, in ring order with atom first, over bonds that lie in
// rings of n atoms: a depth-first search taking each atom's neighbours in bond order. False (path
// empty) when there is none, for a null atom and for n below 3.
bool QZFindRingPath(QZAtomBase* atom, uint32_t n, QZAtomPath& path);

// The number of atoms reachable from nbr without passing through ringAtom, nbr included; 0 when
// either is null.
int32_t QZBranchSize(QZAtomBase* nbr, QZAtomBase* ringAtom);

QZMacrocycleSites QZCollectMacrocycleSites(const QZAtomPath& path);

// The macrocycle bonds whose cis/trans stereo is specified, in path order.
std::vector<QZRingBondStereo> QZCollectRingBondStereo(const QZAtomPath& path);

// The rings of fewer than n atoms that share an atom with the macrocycle path, each once, and a
// record per shared atom.
QZFusedRings QZCollectFusedRings(const QZMolBase& mol, const QZAtomPath& path);

}  // namespace QZChem

#endif
