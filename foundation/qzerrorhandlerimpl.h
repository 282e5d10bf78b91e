// The error handler's implementation interface: the numbered message levels, the calling thread's
// level, the message counters and the errors-fatal switch, shared by every implementation.
#ifndef QZ_FOUNDATION_QZERRORHANDLERIMPL_H
#define QZ_FOUNDATION_QZERRORHANDLERIMPL_H

#include <array>    // for std::array
#include <atomic>   // for std::atomic
#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "foundation/qzthreadlocal.h"  // for QZPlatform::QZThreadLocal

namespace QZSystem {

// Message levels. A message is delivered when its level is not below the calling thread's level, so
// a thread at Warning drops Debug, Verbose and Default messages. Levels 0 and 9 upward are not
// defined: they are still delivered by the same rule, counted in counter 0, and written with their
// number.
namespace QZErrorLevel {
inline constexpr uint32_t Debug = 1;
inline constexpr uint32_t Verbose = 2;
inline constexpr uint32_t Default = 3;  // plain text; the level every thread starts at
inline constexpr uint32_t Warning = 4;
inline constexpr uint32_t Error = 5;    // delivered as Fatal while errors are fatal, else Warning
inline constexpr uint32_t Fatal = 6;    // ends the process with status 1
inline constexpr uint32_t Usage = 7;    // ends the process with status 0
inline constexpr uint32_t Silent = 8;   // counted, never written
inline constexpr uint32_t CounterCount = 9;
}  // namespace QZErrorLevel

// One thread's level in a handler's per-thread table.
struct QZDefaultErrorLevel {
  uint32_t level = QZErrorLevel::Default;
};

// Implementations decide how a delivered message is shown; the thread levels, counters and the
// errors-fatal flag live here. Every operation may be called from any thread: the counters and the
// flag are atomic, and each thread reads and sets only its own level.
class QZErrorHandlerImplBase {
 public:
  // Counters 0, errors fatal, every thread at QZErrorLevel::Default.
  QZErrorHandlerImplBase();
  virtual ~QZErrorHandlerImplBase();
  QZErrorHandlerImplBase& operator=(const QZErrorHandlerImplBase&) = delete;

  virtual bool GetErrorsFatal() const;
  // The calling thread's level.
  virtual uint32_t GetLevel() const;
  // Level 0: the messages counted in counters 1 to 8 (counter 0 not included); 1 to 8: that
  // counter; 9 upward: counter 0, the messages of undefined levels.
  virtual uint32_t GetCount(uint32_t level) const;
  // Returns the previous setting, so that a caller can put it back.
  virtual bool SetErrorsFatal(bool fatal);
  // Sets the calling thread's level only.
  virtual void SetLevel(uint32_t level);
  virtual void CountMessage(uint32_t level);
  // Counters 1 to 8 go back to 0; counter 0 keeps its value.
  virtual void ClearCounts();

  // Delivers one message of the given level on the calling thread's level; text has no trailing
  // newline.
  virtual void Msg(uint32_t level, const std::string& text) = 0;
  virtual std::unique_ptr<QZErrorHandlerImplBase> CreateCopy() const = 0;

 protected:
  // For CreateCopy: the counters and the errors-fatal flag as they are now, and the calling
  // thread's level; every other thread starts at QZErrorLevel::Default in the copy.
  QZErrorHandlerImplBase(const QZErrorHandlerImplBase& source);

 private:
  // Mutable because a thread's first query creates its entry.
  mutable QZPlatform::QZThreadLocal<QZDefaultErrorLevel> threadLevels_;
  std::array<std::atomic<uint32_t>, QZErrorLevel::CounterCount> counts_;
  std::atomic<bool> errorsFatal_{true};
};

}  // namespace QZSystem

#endif
