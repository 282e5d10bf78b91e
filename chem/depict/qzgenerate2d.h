// New 2D coordinates for a whole molecule: each connected component is laid out (ring systems
// from templates or polygons, chains as zigzags, clashes removed by bond flips), and several
// components stand left to right, centred on y = 0, 2.0 apart (2.0 more between the reactants and
// the products of a reaction). Coordinates are in bond-length units, z = 0.
#ifndef QZ_CHEM_DEPICT_QZGENERATE2D_H
#define QZ_CHEM_DEPICT_QZGENERATE2D_H

namespace QZChem {

class QZMolBase;

// Lays out every component and sets dimension 2; a molecule without atoms stays unchanged. Map
// indices and reaction roles are as before afterwards (a molecule with roles stays a reaction).
// True when every component was laid out, which the layout always achieves.
bool QZGenerate2DCoordinates(QZMolBase& mol);

// Lays out one connected molecule in place, its root atom at the origin.
void QZLayoutComponent(QZMolBase& mol);

}  // namespace QZChem

#endif
