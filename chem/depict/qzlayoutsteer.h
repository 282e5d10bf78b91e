// Steering a drawing away from its clashes in one pass: the drawing is built again atom by atom,
// and at every bond the clash removal may flip, the side beyond it is drawn the way in which its
// next atoms meet fewer of the atoms already drawn. This costs time linear in the atoms, so it
// reaches the clashes of long chains and polymers that trying flip after flip on whole drawings
// cannot afford.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTSTEER_H
#define QZ_CHEM_DEPICT_QZLAYOUTSTEER_H

namespace QZChem {

class QZLayoutWork;

// Takes the steered drawing (its flipped marks and built coordinates) when its clash score is
// lower than that of the drawing the atom records hold, which must be the build of their present
// marks; true when it was taken.
bool QZSteerLayoutFromClashes(QZLayoutWork& work);

}  // namespace QZChem

#endif
