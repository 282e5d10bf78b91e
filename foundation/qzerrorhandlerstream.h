// QZErrorHandlerStreamImpl: the default error handler implementation, one prefixed line per message
// on an output stream (qzerr unless told otherwise), with the process exits of the fatal and usage
// levels.
#ifndef QZ_FOUNDATION_QZERRORHANDLERSTREAM_H
#define QZ_FOUNDATION_QZERRORHANDLERSTREAM_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <mutex>    // for std::mutex
#include <string>   // for std::string

#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorHandlerImplBase
#include "foundation/qzstdstreams.h"        // for QZPlatform::QZStandardStreamsInit, qzerr
#include "foundation/qzstream.h"            // for QZPlatform::qzostream

namespace QZSystem {

// A delivered message is written as its level's prefix ("Debug: ", "Warning: ", "Fatal: ",
// "Usage: ", "Unknown Error Level(<n>): ", or none for levels 2 and 3; level 8 writes nothing), the
// text, a newline and a flush, and counted, all under one lock, so lines of different threads never
// mix. Then, with the lock released, level Fatal ends the process with exit status 1 and level
// Usage with status 0, whether the message was delivered or filtered. Write failures are ignored.
class QZErrorHandlerStreamImpl : public QZErrorHandlerImplBase {
 public:
  // Writes to qzerr.
  QZErrorHandlerStreamImpl();
  // Writes to output, which is not owned and must outlive the handler.
  explicit QZErrorHandlerStreamImpl(QZPlatform::qzostream& output);
  ~QZErrorHandlerStreamImpl() override;

  void Msg(uint32_t level, const std::string& text) override;
  // Same output stream, a lock of its own.
  std::unique_ptr<QZErrorHandlerImplBase> CreateCopy() const override;

 private:
  QZErrorHandlerStreamImpl(const QZErrorHandlerStreamImpl& source);

  void Write(uint32_t level, const std::string& text);

  // Keeps qzerr built for as long as a handler may write to it, whichever static initialisers and
  // destructors run first.
  QZPlatform::QZStandardStreamsInit standardStreams_;
  QZPlatform::qzostream* output_;
  std::mutex outputMutex_;
};

}  // namespace QZSystem

#endif
