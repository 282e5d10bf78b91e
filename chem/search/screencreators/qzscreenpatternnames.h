// The texts the screen tables build feature names from: the readable form of a SMARTS row and the
// near-atom feature names.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNNAMES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNNAMES_H

#include <string>  // for std::string

namespace QZChem {

// Bracketed atomic numbers of C, N, O, P and S and every atomic number of the four halogens become
// element symbols: [#6]1~[#6]~[#7]~1 reads C1~C~N~1 and [#9,#17] reads [F,Cl]; [#6;R] stays.
std::string QZScreenPatternDisplayName(const std::string& smarts);
// "A min neighbors (radius B) (CX)".
std::string QZScreenMinNeighborsName(unsigned neighbors, unsigned radius, unsigned times);

}  // namespace QZChem

#endif
