// What a MOL2 record cannot hold of a molecule, told when the molecule is written: a record has no
// mass numbers and no stereo marks (readers take stereo from the coordinates alone).
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2LOSSES_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2LOSSES_H

namespace QZChem {

class QZMolBase;

// One warning naming the record and the first atom (numbered from 1 in atom order) of each loss:
// an isotope, or tetrahedral stereo that flat coordinates do not show. Nothing for coordinates
// that coincide: the write dispatch has said that the atoms are written at one point.
void QZWarnMOL2Losses(const QZMolBase& mol);

}  // namespace QZChem

#endif
