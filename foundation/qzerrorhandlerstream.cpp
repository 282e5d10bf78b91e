// The default error handler implementation: level filter, prefixes, counting and process exits.
#include "foundation/qzerrorhandlerstream.h"

#include <cstdlib>  // for std::exit

namespace QZSystem {

QZErrorHandlerStreamImpl::QZErrorHandlerStreamImpl() : output_(&QZPlatform::qzerr) {}

QZErrorHandlerStreamImpl::QZErrorHandlerStreamImpl(QZPlatform::qzostream& output)
    : output_(&output) {}

QZErrorHandlerStreamImpl::QZErrorHandlerStreamImpl(const QZErrorHandlerStreamImpl& source)
    : QZErrorHandlerImplBase(source), output_(source.output_) {}

QZErrorHandlerStreamImpl::~QZErrorHandlerStreamImpl() = default;

std::unique_ptr<QZErrorHandlerImplBase> QZErrorHandlerStreamImpl::CreateCopy() const {
  return std::unique_ptr<QZErrorHandlerImplBase>(new QZErrorHandlerStreamImpl(*this));
}

void QZErrorHandlerStreamImpl::Msg(uint32_t level, const std::string& text) {
  // A filtered Error keeps its level, so it never ends the process; filtered Fatal and Usage do.
  if (level >= GetLevel()) {
    if (level == QZErrorLevel::Error) {
      level = GetErrorsFatal() ? QZErrorLevel::Fatal : QZErrorLevel::Warning;
    }
    std::lock_guard<std::mutex> lock(outputMutex_);
    Write(level, text);
    CountMessage(level);
  }
  // Exit runs the static destructors, so it must not happen while this handler's lock is held.
  if (level == QZErrorLevel::Fatal) std::exit(1);
  if (level == QZErrorLevel::Usage) std::exit(0);
}

// Called with the lock held.
void QZErrorHandlerStreamImpl::Write(uint32_t level, const std::string& text) {
  QZPlatform::qzostream& out = *output_;
  switch (level) {
    case QZErrorLevel::Silent:
      return;
    case QZErrorLevel::Debug:
      out << "Debug: ";
      break;
    case QZErrorLevel::Verbose:
    case QZErrorLevel::Default:
      break;
    case QZErrorLevel::Warning:
      out << "Warning: ";
      break;
    case QZErrorLevel::Fatal:
      out << "Fatal: ";
      break;
    case QZErrorLevel::Usage:
      out << "Usage: ";
      break;
    default:
      out << "Unknown Error Level(" << level << "): ";
      break;
  }
  out.WriteString(text);
  out << QZPlatform::qzendl;
}

}  // namespace QZSystem
