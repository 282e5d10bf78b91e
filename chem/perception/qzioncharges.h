// Charges of bare ions (atoms with neither bonds nor hydrogens) by element and, for several
// transition metals, by residue name or the partial charge read from the file; and the one
// conversion of real charges to integers that charge perception uses.
#ifndef QZ_CHEM_PERCEPTION_QZIONCHARGES_H
#define QZ_CHEM_PERCEPTION_QZIONCHARGES_H

namespace QZChem {

class QZAtomBase;

// The formal charge that an atom of valence 0 takes, 0 when its element gives none. Boron,
// carbon, nitrogen, oxygen, phosphorus and sulfur give none; hydrogen gives +1.
int QZGetBareIonCharge(const QZAtomBase& atom);

// The charge truncated toward zero; NaN gives 0 and values beyond the int range the nearest limit.
int QZTruncateCharge(double charge);

}  // namespace QZChem

#endif
