// QZErrorHandler: the process-wide error handler. Debug texts, warnings and errors of the whole
// toolkit go through it, formatted printf-style and handed to the current implementation, which
// filters them by the calling thread's level.
#ifndef QZ_FOUNDATION_QZERRORHANDLER_H
#define QZ_FOUNDATION_QZERRORHANDLER_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

namespace QZSystem {

class QZErrorHandlerImplBase;

// Until another implementation is set, the current one is a QZErrorHandlerStreamImpl writing to
// qzerr, made on first use, so reports from any file's static initialisers work. Under it an Error
// is written as "Fatal: " and ends the process with status 1 while errors are fatal (the default);
// with GetImpl().SetErrorsFatal(false) it is written as "Warning: " and the call returns. Texts are
// formatted into an 8192-byte buffer, so at most 8191 characters of a text arrive; formatting
// happens even when the message is then filtered.
class QZErrorHandler {
 public:
  static void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // A ready text at warning level, not formatted and not cut.
  static void WarningStr(const std::string& text);

  // The calling thread's level on the current implementation; a thread starts at
  // QZErrorLevel::Default (3). A caller that silences a stretch of work sets its level and puts the
  // old one back afterwards; other threads are not affected.
  static uint32_t GetLevel();
  static void SetLevel(uint32_t level);

  // The current implementation, for its counters and its errors-fatal switch.
  static QZErrorHandlerImplBase& GetImpl();

  // Makes impl the current implementation; the facade owns it from now on.
  static void SetImpl(std::unique_ptr<QZErrorHandlerImplBase> impl);
  // Makes impl the current implementation without taking it: the caller keeps it alive while it is
  // current and until calls that other threads began on it have returned.
  static void SetImpl(QZErrorHandlerImplBase& impl);
  // Makes the default implementation current again, with the counters and thread levels it had.
  static void SetDefaultImpl();
};

// Makes the default implementation before the first static initialiser of any including file runs,
// and destroys the implementations the facade owns after the last static destructor of those files:
// every including file holds one of these, and the first constructed and the last destroyed do the
// work. A report after that gets a new default implementation, which then lasts until the process
// ends.
class QZErrorHandlerInit {
 public:
  QZErrorHandlerInit();
  ~QZErrorHandlerInit();
  QZErrorHandlerInit(const QZErrorHandlerInit&) = delete;
  QZErrorHandlerInit& operator=(const QZErrorHandlerInit&) = delete;
};

static const QZErrorHandlerInit qzErrorHandlerInit;

}  // namespace QZSystem

#endif
