// QZFormLinkRecordBond: the bond that a PDB or mmCIF LINK record names, checked against the
// atoms' radii and marked so that connectivity perception never breaks it.
#ifndef QZ_CHEM_PERCEPTION_QZLINKBOND_H
#define QZ_CHEM_PERCEPTION_QZLINKBOND_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// a and b are atoms of mol that the reader found (null when it did not). Skips, silently but for a
// debug message, a null atom and two standard amino acids other than a CYS pair; false only when
// the distance is not strictly between 0.5 and 1.5 times the radius sum (or is not finite).
// Otherwise marks both atoms, forms a single bond unless one exists (and marks it), and returns
// true. A metal's link (a zinc bound to a cysteine) is a bond like any other.
bool QZFormLinkRecordBond(QZAtomBase* a, QZAtomBase* b, QZMolBase& mol);

}  // namespace QZChem

#endif
