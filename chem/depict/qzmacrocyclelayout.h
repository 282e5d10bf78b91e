// 2D coordinates for a ring system around a macrocycle (its smallest ring of 9 to 64 atoms): the
// macrocycle is drawn as the boundary of a shape of hexagonal cells, so that its bonds are one long
// and its angles 120 degrees, the shape and its rotation chosen so that substituted atoms point
// out, the smaller rings sharing its bonds fit outside, and its double bonds keep their cis/trans
// stereo; the smaller rings are drawn as regular polygons and close contacts relaxed.
#ifndef QZ_CHEM_DEPICT_QZMACROCYCLELAYOUT_H
#define QZ_CHEM_DEPICT_QZMACROCYCLELAYOUT_H

namespace QZChem {

class QZMolBase;

// Whether some ring system of at least n atoms holds four or more non-aromatic single bonds whose
// smallest ring has n or more atoms, or one such aromatic bond (aromaticity of model 2 on a copy).
bool QZHasLargeRing(const QZMolBase& mol, unsigned n);

// Lays out the ring-system molecule (the atoms of one ring system and the bonds between them, with
// their implicit hydrogens); ring perception must have run. True when every atom received
// coordinates (x, y, 0). False, with nothing written, for fewer than 9 atoms, no ring of 9 to 64
// atoms, two such rings sharing atoms, or no fitting shape; false after writing the placed atoms
// when some atom (of a spiro ring, say) could not be placed.
bool QZLayoutMacrocycle(QZMolBase& mol);

}  // namespace QZChem

#endif
