// The atoms of an mmCIF block's atom-site loop built into gemmi's model hierarchy straight from the
// text of the loop, as gemmi's structure builder (mmcif.hpp) builds them from a parsed block: for a
// large structure, parsing the loop into a string per value costs more than all the rest of the
// read, and the table of strings is the read's largest allocation.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFSITESFROMTEXT_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFSITESFROMTEXT_H

#include <exception>    // for std::exception_ptr
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include <gemmi/model.hpp>  // for gemmi::Model

#include "chem/formats/cif/qzcifcutloops.h"  // for QZChem::QZCIFCutLoop

namespace QZChem {

// Whether the sites of the loop can be built from its text: not when a column asks gemmi to split
// sites between hydrogen and deuterium.
bool QZCanBuildMMCIFSitesFromText(const QZCIFCutLoop& sites);

// What the loops hold, as gemmi would have read them from the parsed block.
struct QZMMCIFTextSites {
  std::vector<gemmi::Model> models;
  // Every site states its formal charge (none is "?" or ".").
  bool chargesStated = false;
  // The message the block check would throw for the first value of the loops it refuses, empty
  // when it refuses none.
  std::string refusal;
  // What gemmi's builder would throw for the sites (after its reading of the rest of the block,
  // whose errors come first); models then holds the sites built before it.
  std::exception_ptr fault;
};

// The models of the loop sites of text (cut by QZCutCategoryLoops; the text of a std::string, whose
// NUL after the last byte ends the last token as gemmi's strings end theirs), with the
// displacements of the loop aniso (no tags: none). Throws std::runtime_error as the block's checks
// would, before any building, for a missing column.
QZMMCIFTextSites QZBuildMMCIFSitesFromText(std::string_view text, const QZCIFCutLoop& sites,
                                           const QZCIFCutLoop& aniso);

}  // namespace QZChem

#endif
