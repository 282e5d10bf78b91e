// The unit cell of a structure handed to gemmi's writers: gemmi fractionalizes with it and rounds
// fractional differences to int in its nearest-image search of connections, so a cell without a
// volume, or positions too many cells apart, must not reach that search.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFCELL_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFCELL_H

#include <gemmi/model.hpp>  // for gemmi::Structure

namespace QZChem {

class QZMolBase;

// Replaces a crystal cell by no cell, with a warning naming mol and the cell, when a length is not
// finite and positive, an angle not strictly between 0 and 180 degrees, the volume not finite and
// positive, or an atom of the first model so far from the others (or no number) that the search
// between them under the cell and its symmetry images would leave the int range. The space group
// stays. True when the cell was kept (or there was none).
bool QZDropUnsearchableCell(gemmi::Structure& structure, const QZMolBase& mol);

}  // namespace QZChem

#endif
