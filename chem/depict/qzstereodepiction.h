// Whether a 2D drawing conveys the specified stereo, and its repair: around a tetrahedral centre
// no hydrogen sits on the centre and no two neighbours point the same way; across a cis/trans
// double bond every pair of substituents lies on the side the stereo demands. The depiction pass
// lays a molecule out anew, repairs what these checks find and removes the old wedge marks.
#ifndef QZ_CHEM_DEPICT_QZSTEREODEPICTION_H
#define QZ_CHEM_DEPICT_QZSTEREODEPICTION_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// New 2D coordinates, the repairs, and every bond's wedge/hash mark removed; true when the atom
// and bond drawings are both correct at the end.
bool QZCorrectStereoDepiction(QZMolBase& mol);

// Every centre with tetrahedral stereo (double bond with cis/trans stereo) passes its test. A
// molecule without atoms passes; one whose dimension is not 2 fails with a warning.
bool QZHasCorrectAtomStereoDepiction(const QZMolBase& mol);
bool QZHasCorrectBondStereoDepiction(const QZMolBase& mol);

// The test of one centre (bond); a null bond fails.
bool QZCheckAtomStereoDepiction(const QZAtomBase& atom);
bool QZCheckBondStereoDepiction(const QZBondBase* bond);

// Repairs the failing centres (turning a neighbour, or the branch beyond it, about the centre by
// 10 degrees and more) or bonds (turning one substituent about its double-bond atom by up to 120
// degrees), then answers the whole check.
bool QZCheckAtomStereoDepiction2(QZMolBase& mol);
bool QZCheckBondStereoDepiction2(QZMolBase& mol);

}  // namespace QZChem

#endif
