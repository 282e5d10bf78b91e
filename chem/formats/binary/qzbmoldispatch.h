// The record readers of molecules: one record into a single- or multi-conformer molecule, with
// the records no reader knows kept on the molecule, and the writer lookup of single-conformer
// molecules.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLDISPATCH_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLDISPATCH_H

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase

namespace QZChem {

// Results as QZSystem::QZBReadRecord: Success, ReadTagFailed, EndOfFile, ReadLengthFailed or the
// reader's own. The dispatch goes by QZMolBase's (QZMCMolBase's) identifier, not the molecule's
// concrete class.
inline QZSystem::QZBReturn QZBReadMolRecord(QZPlatform::qzistream& stream, QZMolBase& mol,
                                            QZSystem::QZBinaryIOHandler& handler) {
  return QZSystem::QZBReadRecord<QZMolBase>(stream, mol, handler);
}

inline QZSystem::QZBReturn QZBReadMCMolRecord(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                              QZSystem::QZBinaryIOHandler& handler) {
  return QZSystem::QZBReadRecord<QZMCMolBase>(stream, mol, handler);
}

inline bool QZBWriteAsMolBase(QZPlatform::qzostream& stream, const QZMolBase& mol,
                              QZSystem::QZBinaryIOHandler& handler) {
  return QZSystem::QZBWriteAs<QZMolBase>(stream, mol, handler);
}

}  // namespace QZChem

#endif
