// A drawing for ring systems that neither a template nor regular polygons can draw (bridged and
// caged systems): the atoms are placed so that their distances follow the graph distances of the
// ring system (stress majorization from a classical scaling start), scaled to a mean bond length
// of 1.0. Deterministic: the same molecule gives the same drawing.
#ifndef QZ_CHEM_DEPICT_QZRINGSYSTEMSTRESS_H
#define QZ_CHEM_DEPICT_QZRINGSYSTEMSTRESS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// The largest ring system drawn this way; the cost grows with the square of the atom count.
constexpr uint32_t QZMaxStressLayoutAtoms = 120;

// Whether the regular-polygon placement draws the connected ring-system molecule with every bond
// about one long and no two atoms on top of each other.
bool QZPolygonsDrawRingSystem(QZMolBase& ringSystem);

// Sets 2D coordinates (z = 0) for every atom of the connected ring-system molecule; false, with
// nothing changed, for more than QZMaxStressLayoutAtoms atoms.
bool QZStressLayoutRingSystem(QZMolBase& ringSystem);

}  // namespace QZChem

#endif
