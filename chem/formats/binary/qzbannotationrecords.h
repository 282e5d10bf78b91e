// Annotations in the QZB format: the "QZAnnotation" group record holding an annotation's generic
// data, and the typed data record "QZBaseQZAnnotation" of an annotation kept by another object.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBANNOTATIONRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBANNOTATIONRECORDS_H

#include "chem/formats/binary/qzannotation.h"       // for QZSystem::QZAnnotation
#include "chem/formats/binary/qzbgenericdata.h"     // for QZSystem::QZBaseWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord

namespace QZSystem {

using QZAnnotationPODWriteFxn = QZBaseWriteFxn<QZAnnotation>;

// One record into an annotation; records no reader knows stay on it as unknown data.
inline QZBReturn QZBReadAnnotationRecord(QZPlatform::qzistream& stream, QZAnnotation& annotation,
                                         QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZAnnotation>(stream, annotation, handler);
}

// Registers, in this order, the group reader, the generic-data reader, the group writer (with the
// generic-data writer as its one child), and the typed data record "QZBaseQZAnnotation" (its data
// writer first, then its reader). None becomes a default. True when all were accepted.
bool QZBRegisterAnnotationFunctions(QZBinaryIOHandler& handler);

}  // namespace QZSystem

#endif
