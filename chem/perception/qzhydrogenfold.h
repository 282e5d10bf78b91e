// Explicit hydrogen atoms folded back into their neighbours' implicit counts, keeping tetrahedral
// stereo, with options that keep polar, stereo-defining and isotopic hydrogens; and the small
// hydrogen queries the search and the SMILES writer ask.
#ifndef QZ_CHEM_PERCEPTION_QZHYDROGENFOLD_H
#define QZ_CHEM_PERCEPTION_QZHYDROGENFOLD_H

namespace QZChem {

class QZMolBase;

// True when at least one hydrogen was removed.
bool QZFoldHydrogensIntoCounts(QZMolBase& mol, bool keepPolar, bool keepStereo, bool keepIsotopes);

}  // namespace QZChem

#endif
