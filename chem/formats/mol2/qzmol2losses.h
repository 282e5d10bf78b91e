// What a MOL2 record cannot hold of a molecule, told when the molecule is written: a record has no
// mass numbers and no stereo marks (readers take stereo from the coordinates alone), and one
// without hydrogen atoms cannot say that an atom has none.
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2LOSSES_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2LOSSES_H

namespace QZChem {

class QZMolBase;
struct QZMOL2RecordText;

// One warning naming the record and the first atom (numbered from 1 in atom order) of each loss:
// an isotope, tetrahedral stereo that flat coordinates do not show, or a drawn double bond left
// without cis/trans stereo, which a reader takes from the coordinates. Nothing for coordinates
// that coincide: the write dispatch has said that the atoms are written at one point.
void QZWarnMOL2Losses(const QZMolBase& mol);

// False, with a warning naming the record and the first such atom, when the hydrogen-free read
// (format 4) of the record would give an atom hydrogens it does not have
// (QZFindMOL2HydrogensReadOtherwise): the molecule is refused, since what the read would change is
// atoms. MOL2 with H (format 7) reads the same record as given.
bool QZCheckMOL2HydrogensKept(const QZMolBase& mol, const QZMOL2RecordText& text,
                              bool chargesStated);

}  // namespace QZChem

#endif
