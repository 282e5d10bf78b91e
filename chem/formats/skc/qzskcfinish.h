// The steps that finish an ISIS sketch after its last record: wedges and hashes from the bonds'
// stereo codes with the stereo they give, and the split of a reaction drawn with one arrow.
#ifndef QZ_CHEM_FORMATS_SKC_QZSKCFINISH_H
#define QZ_CHEM_FORMATS_SKC_QZSKCFINISH_H

namespace QZChem {

class QZMolBase;

// Integer bond type 1 gives the Wedge mark, 6 the Hash mark; then rings, atom stereo from the
// marks, and the cis/trans stereo the drawing shows for the double bonds that are not of type 3
// ("either").
void QZPerceiveSKCBondStereo(QZMolBase& mol);

// Points in the sketch's own coordinates (1/240 inch, y down), converted as atom positions are.
struct QZSKCPoint {
  float x;
  float y;
};

// Every atom nearer the head than the tail is a product (role 3), every other one a reactant
// (role 1), and the molecule becomes a reaction. False, setting nothing, when a bond joins a
// reactant to a product.
bool QZSplitSKCReaction(QZMolBase& mol, QZSKCPoint tail, QZSKCPoint head);

// The position of a sketch point: x = X / 240 - 6, y = 4 - Y / 240, in single precision.
float QZSKCToX(float sketchX);
float QZSKCToY(float sketchY);

}  // namespace QZChem

#endif
