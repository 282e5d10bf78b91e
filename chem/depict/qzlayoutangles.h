// The angle rules for everything no template or ring polygon placed: chains as zigzags, the free
// directions of substituents, four-connected atoms as crosses (a sulfonyl's oxygens opposite each
// other), and the marks that make cis/trans double bonds come out as specified.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTANGLES_H
#define QZ_CHEM_DEPICT_QZLAYOUTANGLES_H

#include <cstdint>  // for uint8_t, uint32_t

namespace QZChem {

class QZLayoutWork;

// Fills every slot still unset, atom by atom in atom order; atoms marked in mask (a byte per atom
// index, may be null) never become kind TwoPreset.
void QZAssignLayoutAngles(QZLayoutWork& work, const uint8_t* mask);

// For every non-ring double bond with cis/trans stereo: mirrors the far side (flipped mark) when
// the angles would draw the other isomer, and keeps the clash removal from flipping it.
void QZMarkStereoBondFlips(QZLayoutWork& work);

}  // namespace QZChem

#endif
