// The aromaticity step that follows every read and precedes the writers of aromatic formats, chosen
// by the common bits of a flavor word.
#ifndef QZ_CHEM_FORMATS_QZAROMATICITYSTEP_H
#define QZ_CHEM_FORMATS_QZAROMATICITYSTEP_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// Rings first when the flavor has QZFlavor::PerceiveRings; then the aromaticity model of the
// flavor's model bit, or defaultModel without one, replacing every flag. MMFF searches rings of up
// to 6 atoms and repeats the search after excluding.
void QZApplyAromaticityStep(QZMolBase& mol, uint32_t flavor, uint32_t defaultModel);

}  // namespace QZChem

#endif
