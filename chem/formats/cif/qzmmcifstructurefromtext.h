// gemmi's structure of an mmCIF block whose atom-site loops are read from the block's text rather
// than parsed: the rest of the block is parsed and built by gemmi as before, the sites are built
// from the text (qzmmcifsitesfromtext.h), and the categories gemmi's builder looks up in the
// sites are read once the sites are there.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFSTRUCTUREFROMTEXT_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFSTRUCTUREFROMTEXT_H

#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block
#include <gemmi/model.hpp>   // for gemmi::Structure

#include "chem/formats/cif/qzcifcutloops.h"  // for QZChem::QZCIFCutLoop

namespace QZChem {

// Whether the atom sites of text can be read from it: cut then holds the text without the loops of
// "_atom_site." and "_atom_site_anisotrop.", loops those two loops (QZCutCategoryLoops). False
// when the cut fails, the block has no site loop, or the sites need gemmi's parsed block.
bool QZCutMMCIFSiteLoops(const std::string& text, std::string& cut,
                         std::vector<QZCIFCutLoop>& loops);

// Whether block, parsed from the cut, gives the structure that the whole text gives: not when it
// still holds items of the site categories (data items outside the cut loops), or a loop that mixes
// a category read after the sites with others.
bool QZBlockLeavesSitesToText(const gemmi::cif::Block& block);

// The structure of block (parsed from the cut of text) with the sites of loops, checked as
// QZMakeStructureFromMMCIFBlock checks a whole block; block loses the categories read after the
// sites. chargesStated tells whether every site states its formal charge. Throws what the checks
// and gemmi's builder throw for the whole block, std::runtime_error naming the problem.
gemmi::Structure QZMakeStructureWithTextSites(gemmi::cif::Block& block, std::string_view text,
                                              const std::vector<QZCIFCutLoop>& loops,
                                              bool& chargesStated);

}  // namespace QZChem

#endif
