// The check of a connection layer ("/c") against its formula, before the InChI library reads it:
// the library trusts the two to agree and crashes when they do not. Not for other callers.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHICONNECTIONS_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHICONNECTIONS_H

#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "chem/formats/inchi/qzinchitext.h"  // for QZChem::QZInChIFormula

namespace QZChem {

// The problem with layer (the text after "/c"; empty when the section has no connection layer)
// as the connections of formula, or empty: every atom number within its component's heavy atoms
// and hydrogens (a bridging hydrogen is numbered after the heavy atoms), and every component of
// more than one heavy atom connected through all of them. Sets each component's atoms.
std::string QZCheckInChIConnections(QZInChIFormula& formula, std::string_view layer);

}  // namespace QZChem

#endif
