// The automorphisms of a ring system (atoms by element and degree, bonds by order when asked), as
// permutations of atom positions, kept per thread by the ring system's labelled graph: drawings of
// many molecules meet the same few ring systems (benzene, piperidine, indole), and the search for
// a ring system's symmetries costs far more than the rest of its placement.
#ifndef QZ_CHEM_DEPICT_QZRINGAUTOMORPHISMS_H
#define QZ_CHEM_DEPICT_QZRINGAUTOMORPHISMS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;

// One automorphism: by atom position in the ring system's atom order, the position of the atom it
// is laid onto in the search's own copy of the query.
using QZRingAutomorphism = std::vector<uint32_t>;

// Every automorphism the substructure search finds (at most its default limit), in its order.
// bondOptions are the search's bond expression options (0 or QZBondExprOption::BondOrder). Two
// ring systems with the same atoms, bonds and neighbour orders by position get the same list; the
// list lives until the next call on this thread.
const std::vector<QZRingAutomorphism>& QZFindRingAutomorphisms(const QZMolBase& ringSystem,
                                                               uint32_t bondOptions);

}  // namespace QZChem

#endif
