// The check an InChI passes before the InChI library reads it: the library trusts its layers to
// agree with each other and crashes or leaks when they do not, so such text is told apart here
// and never handed over.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHICHECK_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHICHECK_H

#include <string>       // for std::string
#include <string_view>  // for std::string_view

namespace QZChem {

// What makes inchi (the InChI alone, without title or AuxInfo) unfit for the library, as a phrase
// for a warning; empty when nothing does. Checked: the bytes are printable, the text begins with
// "InChI=", the layers come in their order with the characters each may hold, each formula (main,
// fixed-H, reconnected) is made of components of elements and counts within the library's atom
// limit, and in the main and reconnected sections the connection, hydrogen, isotopic and stereo
// layers name atoms within their components, each connection layer describes its formula and no
// atom has more isotopic hydrogens than hydrogens. The rest is left to the library, which refuses
// it cleanly.
std::string QZFindInChIProblem(std::string_view inchi);

}  // namespace QZChem

#endif
