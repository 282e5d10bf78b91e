// The 2D wedge, hash and wavy marks of bonds (the bond datum "QZBondStereo", fixed tag
// QZSystem::QZTagRegistry::BondStereoTag): removing them all, as every new 2D drawing does before
// its marks are chosen afresh.
#ifndef QZ_CHEM_MODEL_QZBONDSTEREOMARKS_H
#define QZ_CHEM_MODEL_QZBONDSTEREOMARKS_H

namespace QZChem {

class QZMolBase;

// Deletes "QZBondStereo" from every bond, Wavy and DoubleEither included; always true.
bool QZClearBondStereoMarks(QZMolBase& mol);

}  // namespace QZChem

#endif
