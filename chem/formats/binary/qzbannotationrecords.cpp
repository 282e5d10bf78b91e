/*
 * Hooks annotation reading and writing into a handler. The registrations are joined with &&, so
 * the first one refused ends the chain, and nothing here takes back those accepted before it.
 */
#include "chem/formats/binary/qzbannotationrecords.h"

#include "chem/formats/binary/qzbgroupfxn.h"   // for QZSystem::QZGroupReadFxn, QZCollectWriteFxn
#include "chem/formats/binary/qzbobjectdata.h"  // for QZSystem::QZBAddObjectDataFunctions

namespace QZSystem {

bool QZBRegisterAnnotationFunctions(QZBinaryIOHandler& handler) {
  QZCollectWriteFxn<QZAnnotation> groupWriter("QZAnnotation");
  groupWriter.Add(QZAnnotationPODWriteFxn());
  return handler.AddReader(QZGroupReadFxn<QZAnnotation, QZAnnotation>("QZAnnotation"), false) &&
         handler.AddReader(QZBasePODReadFxn<QZAnnotation>(), false) &&
         handler.AddWriter(groupWriter, false) &&
         QZBAddObjectDataFunctions<QZAnnotation>(handler, "QZBaseQZAnnotation");
}

}  // namespace QZSystem
