// Quoted values that the CIF metadata stored on a molecule keeps as text fields, turned back into
// the quoted values for gemmi.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFQUOTEDFIELDS_H
#define QZ_CHEM_FORMATS_CIF_QZCIFQUOTEDFIELDS_H

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block

namespace QZChem {

// The metadata keeps a quoted value longer than a line as a text field around the quoted text
// (QZFormatCIFValue); gemmi takes a field's text as it stands, quotes and all. Every value of the
// block that is a text field of one line between matching quotes becomes that quoted line.
void QZUnwrapQuotedTextFields(gemmi::cif::Block& block);

}  // namespace QZChem

#endif
