// Choosing wedge and hash marks for the stereocentres of a 2D drawing from their tetrahedral
// stereo: which bond of a centre carries the mark, the extra marks that keep one mark from being
// ambiguous, and whether each is a wedge or a hash.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLWEDGEPERCEPTION_H
#define QZ_CHEM_FORMATS_MDL_QZMDLWEDGEPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// Replaces every Hash and Wedge by marks chosen from the atoms' stereo (Wavy and DoubleEither
// stay); centres are taken in atom order, and marks placed for one constrain the next. True when
// any centre got marks.
bool QZMDLPerceiveBondStereo(QZMolBase& mol);

// Marks for one centre with tetrahedral stereo and 3 or 4 neighbours. With clearOwn the centre's
// own marks are removed first (and put back when none can be chosen). caller names the operation
// in the message about a missing bond (null: this one). True when marks were removed or set.
bool QZMDLPerceiveBondStereoOfStereocenter(QZAtomBase& centre, bool clearOwn, const char* caller);

// How well the single bond to nbr suits the centre's mark; 0 for a bond that cannot carry it (not
// single, or the neighbour's own wedge). Acyclic bonds to terminal hydrogens score highest (253).
uint32_t QZWedgeBondScore(const QZBondBase& bond, const QZAtomBase& nbr);

}  // namespace QZChem

#endif
