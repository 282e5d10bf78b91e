// SMILES as a molecule format: one line of a SMILES or CXSMILES file read into a molecule, and the
// SMILES column of table formats (CSV) turned into a molecule with its aromaticity and stereo.
#ifndef QZ_CHEM_FORMATS_QZSMILESLINE_H
#define QZ_CHEM_FORMATS_QZSMILESLINE_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;

// The next line of the stream parsed as SMILES (the title after it) into mol. Flavor bit 0x2 keeps
// the written bond classes (no Kekule form), bit 0x1 parses strictly; extended reads the CXSMILES
// extension. A missing or empty line, or one that starts with '#', a blank, a TAB or NUL, gives
// false. Cis/trans stereo of double bonds in rings of fewer than 7 atoms is removed.
bool QZReadSmilesLine(qzmolistream& ims, QZMolBase& mol, uint32_t flavor, bool extended);

// Clears mol and parses smiles leniently, with the enhanced-stereo extension; text after them
// becomes the title. Then, whether or not the parse succeeded, rings, aromaticity model 2 and the
// stereocentres. Returns the parse result.
bool QZSmilesToMolecule(QZMolBase& mol, const std::string& smiles);

}  // namespace QZChem

#endif
