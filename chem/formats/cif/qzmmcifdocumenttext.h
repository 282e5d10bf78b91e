// The text of a document the mmCIF writer made: gemmi writes its items in the PDBx style, and the
// atom-site tables, which the document holds only the places of, are written in their places
// straight from the structure.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFDOCUMENTTEXT_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFDOCUMENTTEXT_H

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

namespace QZPlatform {
class qzostream;
}

namespace QZChem {

class QZMMCIFAtomSites;

// Writes the first block of document to out, the places of tables filled from sites (left empty
// when sites is null); out's fail flag tells whether all of it went.
void QZWriteMMCIFDocument(QZPlatform::qzostream& out, const gemmi::cif::Document& document,
                          const QZMMCIFAtomSites* sites);

}  // namespace QZChem

#endif
