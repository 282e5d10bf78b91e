#include "chem/io/qzbinaryhandlersource.h"

#include "chem/io/qzmolstream.h"  // for QZChem::qzmolstreambase

namespace QZChem {

namespace {

// A function-local static, so that the registration of another translation unit's static
// initialiser finds it constructed whatever the order of initialisation.
QZBinaryHandlerSource& Source() {
  static QZBinaryHandlerSource source;
  return source;
}

size_t CurrentInitializerCount() {
  const QZBinaryHandlerSource& source = Source();
  return source.initializerCount ? source.initializerCount() : 0;
}

}  // namespace

void QZSetBinaryHandlerSource(const QZBinaryHandlerSource& source) { Source() = source; }

void qzmolstreambase::SetBinaryHandler(std::unique_ptr<QZSystem::QZBase> handler) {
  binaryHandler_ = std::move(handler);
  initializerCount_ = CurrentInitializerCount();
}

void qzmolstreambase::RefreshBinaryHandler() {
  const QZBinaryHandlerSource& source = Source();
  if (!binaryHandler_ || !source.make) return;
  const size_t count = CurrentInitializerCount();
  if (count == initializerCount_) return;
  binaryHandler_ = source.make(format_);
  initializerCount_ = count;
}

}  // namespace QZChem
