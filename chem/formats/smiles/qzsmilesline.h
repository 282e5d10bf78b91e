// SMILES as a molecule format: one line of a SMILES or CXSMILES file read into a molecule, and the
// SMILES column of table formats (CSV) turned into a molecule with its aromaticity and stereo.
#ifndef QZ_CHEM_FORMATS_SMILES_QZSMILESLINE_H
#define QZ_CHEM_FORMATS_SMILES_QZSMILESLINE_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;

// The input flavor bits of the SMILES and CXSMILES files (formats 1 and 27); the fixed forms
// (5, 6, 9) take none.
namespace QZIFlavor {
namespace SMILES {
constexpr uint32_t Strict = 0x1;            // the parser refuses what it would otherwise repair
constexpr uint32_t SkipKekulization = 0x2;  // the written bond classes stay (no Kekule form)
constexpr uint32_t All = Strict | SkipKekulization;
}  // namespace SMILES
}  // namespace QZIFlavor

// The next line of the stream parsed as SMILES (the title after it) into mol, with the parse
// options of the flavor's QZIFlavor::SMILES bits; extended reads the CXSMILES extension. A missing
// line, or one that begins no record (QZBeginsSmilesRecord), gives false. Cis/trans stereo of
// double bonds in rings of fewer than 7 atoms is removed.
bool QZReadSmilesLine(qzmolistream& ims, QZMolBase& mol, uint32_t flavor, bool extended);

// Clears mol and parses smiles leniently, with the enhanced-stereo extension; text after them
// becomes the title. Then, whether or not the parse succeeded, rings, aromaticity model 2 and the
// stereocentres. Returns the parse result.
bool QZSmilesToMolecule(QZMolBase& mol, const std::string& smiles);

}  // namespace QZChem

#endif
