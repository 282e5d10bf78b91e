// The update of the CIF metadata stored on a molecule after the molecule was edited.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFUPDATE_H
#define QZ_CHEM_FORMATS_CIF_QZCIFUPDATE_H

namespace QZChem {

class QZCIFOptions;
class QZMolBase;

// QZCIFMetadata::Update of the set built from mol.
bool QZUpdateStoredCIFMetadata(QZMolBase& mol, const QZCIFOptions& options);

}  // namespace QZChem

#endif
