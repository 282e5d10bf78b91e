#include "chem/formats/binary/qzbmolstream.h"

#include <memory>  // for std::unique_ptr, std::make_unique

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBAtEnd
#include "chem/formats/binary/qzbmoldispatch.h"  // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbqmolrecords.h"  // for QZChem::QZBWriteMolOrQuery
#include "chem/io/qzformat.h"                    // for QZChem::QZFormat
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler

namespace QZChem {

QZSystem::QZBinaryIOHandler& QZGetBinaryHandler(qzmolstreambase& stream) {
  if (auto* handler = dynamic_cast<QZSystem::QZBinaryIOHandler*>(stream.GetBinaryHandler())) {
    return *handler;
  }
  auto handler = std::make_unique<QZSystem::QZBinaryIOHandler>();
  // Lookups take the first match, so the compressed writers registered first win on format 25.
  if (stream.GetFormat() == QZFormat::QZZ) handler->RegisterDefaults(true, true);
  QZSystem::QZBinaryIOHandler::RunDefaultInitializers(*handler);
  QZSystem::QZBinaryIOHandler& kept = *handler;
  stream.SetBinaryHandler(std::move(handler));
  return kept;
}

bool QZReadQZBMolecule(qzmolistream& ims, QZMolBase& mol) {
  if (!ims.IsReadable()) return false;
  QZPlatform::qzistream& stream = ims.GetStream();
  if (QZSystem::QZBAtEnd(stream)) return false;
  const QZSystem::QZBReturn result = QZBReadMolRecord(stream, mol, QZGetBinaryHandler(ims));
  if (result == QZSystem::QZBReturn::Success) return true;
  if (!QZSystem::QZBAtEnd(stream) || result != QZSystem::QZBReturn::EndOfFile) {
    QZSystem::QZErrorHandler::Warning("Error reading QZB record: %s",
                                      QZSystem::QZBReturnName(result));
  }
  // The rest of a record that failed is not where the next one starts.
  char skipped[4096];
  while (stream.Read(skipped, sizeof(skipped)) == sizeof(skipped)) {
  }
  return false;
}

bool QZWriteQZBMolecule(qzmolostream& oms, const QZMolBase& mol) {
  if (!oms.HasStream()) return false;
  QZPlatform::qzostream& stream = oms.GetStream();
  return QZBWriteMolOrQuery(stream, mol, QZGetBinaryHandler(oms)) && !stream.HasError();
}

}  // namespace QZChem
