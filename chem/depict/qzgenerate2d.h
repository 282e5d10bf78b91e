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
// With useMacrocycleLayout, ring systems around a ring of 9 to 64 atoms are drawn by the macrocycle
// layout first. True when every component was laid out; without the macrocycle layout the layout
// always achieves that. A component whose macrocycle layout fails makes the result false at once:
// the components before it keep their new coordinates and the dimension is not set.
bool QZGenerate2DCoordinates(QZMolBase& mol, bool useMacrocycleLayout = false);

// Lays out one connected molecule in place, its root atom at the origin. False, with nothing
// written, when the macrocycle layout was asked for and failed.
bool QZLayoutComponent(QZMolBase& mol, bool useMacrocycleLayout = false);

}  // namespace QZChem

#endif
