// The steps that finish a CDX document once its end tag was read: dropping unattached bonds and
// expanded abbreviations, Kekule form, hydrogens, dimension, rings, the y mirror and the stereo
// that the drawing and its CIP labels give.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXFINISH_H
#define QZ_CHEM_FORMATS_CDX_QZCDXFINISH_H

namespace QZChem {

struct QZCDXReadContext;

void QZFinishCDXDocument(QZCDXReadContext& context);

}  // namespace QZChem

#endif
