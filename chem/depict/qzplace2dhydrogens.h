// 2D positions for the explicit hydrogens of a molecule that already has a 2D drawing: around a
// lone atom, on the far side of a terminal atom, between the two neighbours of a chain atom, or in
// the widest gaps between the neighbours, at 0.75 times the mean heavy-atom bond length.
#ifndef QZ_CHEM_DEPICT_QZPLACE2DHYDROGENS_H
#define QZ_CHEM_DEPICT_QZPLACE2DHYDROGENS_H

namespace QZChem {

class QZMolBase;

// Places the hydrogens of every heavy atom, then removes every bond's wedge/hash mark. True when
// every atom's hydrogens got positions; false at once, with nothing changed, unless the molecule
// has dimension 2.
bool QZPlace2DHydrogens(QZMolBase& mol);

}  // namespace QZChem

#endif
