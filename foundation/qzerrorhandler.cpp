// The error handler facade: formatting, the current implementation, and its creation on first use
// and destruction at the end of the process.
#include "foundation/qzerrorhandler.h"

#include <algorithm>  // for std::min
#include <atomic>     // for std::atomic
#include <cstdarg>    // for va_list, va_start, va_end
#include <cstdio>     // for std::vsnprintf
#include <cstring>    // for std::strlen
#include <mutex>      // for std::mutex, std::lock_guard, std::unique_lock
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "foundation/qzerrorhandlerimpl.h"    // for QZErrorHandlerImplBase, QZErrorLevel
#include "foundation/qzerrorhandlerstream.h"  // for QZErrorHandlerStreamImpl

namespace QZSystem {

namespace {

constexpr size_t FormatBufferSize = 8192;

using ImplList = std::vector<std::unique_ptr<QZErrorHandlerImplBase>>;

// Owned implementations are kept until the end of the process rather than destroyed when another
// is set: a thread may still be inside a call on the one just replaced.
struct FacadeState {
  std::atomic<QZErrorHandlerImplBase*> current{nullptr};
  std::mutex mutex;  // guards every change of current and the fields below
  QZErrorHandlerImplBase* defaultImpl = nullptr;
  ImplList owned;
};

// Never destroyed, so a report from a late static destructor still finds it.
FacadeState& State() {
  static FacadeState* const state = new FacadeState();
  return *state;
}

// Called with the mutex held.
QZErrorHandlerImplBase& DefaultImpl(FacadeState& state) {
  if (!state.defaultImpl) {
    state.owned.push_back(std::make_unique<QZErrorHandlerStreamImpl>());
    state.defaultImpl = state.owned.back().get();
  }
  return *state.defaultImpl;
}

QZErrorHandlerImplBase& Current() {
  FacadeState& state = State();
  if (QZErrorHandlerImplBase* impl = state.current.load(std::memory_order_acquire)) return *impl;
  std::lock_guard<std::mutex> lock(state.mutex);
  QZErrorHandlerImplBase* impl = state.current.load(std::memory_order_relaxed);
  if (!impl) {
    impl = &DefaultImpl(state);
    state.current.store(impl, std::memory_order_release);
  }
  return *impl;
}

void MakeCurrent(QZErrorHandlerImplBase& impl) {
  State().current.store(&impl, std::memory_order_release);
}

void Report(uint32_t level, const char* format, va_list values) {
  char buffer[FormatBufferSize];
  buffer[0] = '\0';
  const int formatted = std::vsnprintf(buffer, sizeof buffer, format, values);
  // A longer text stops before the buffer's last byte, which holds the terminating zero. After a
  // formatting error the text is what was written before it.
  const size_t length = formatted < 0 ? std::strlen(buffer)
                                      : std::min<size_t>(formatted, sizeof buffer - 1);
  Current().Msg(level, std::string(buffer, length));
}

// Touched only by static initialisation and destruction, which the loader runs on one thread.
int initCount = 0;

}  // namespace

void QZErrorHandler::Debug(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Report(QZErrorLevel::Debug, format, values);
  va_end(values);
}

void QZErrorHandler::Verbose(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Report(QZErrorLevel::Verbose, format, values);
  va_end(values);
}

void QZErrorHandler::Warning(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Report(QZErrorLevel::Warning, format, values);
  va_end(values);
}

void QZErrorHandler::Error(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Report(QZErrorLevel::Error, format, values);
  va_end(values);
}

void QZErrorHandler::WarningStr(const std::string& text) {
  Current().Msg(QZErrorLevel::Warning, text);
}

uint32_t QZErrorHandler::GetLevel() {
  return Current().GetLevel();
}

void QZErrorHandler::SetLevel(uint32_t level) {
  Current().SetLevel(level);
}

QZErrorHandlerImplBase& QZErrorHandler::GetImpl() {
  return Current();
}

void QZErrorHandler::SetImpl(std::unique_ptr<QZErrorHandlerImplBase> impl) {
  if (!impl) return;
  FacadeState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.owned.push_back(std::move(impl));
  MakeCurrent(*state.owned.back());
}

void QZErrorHandler::SetImpl(QZErrorHandlerImplBase& impl) {
  std::lock_guard<std::mutex> lock(State().mutex);
  MakeCurrent(impl);
}

void QZErrorHandler::SetDefaultImpl() {
  FacadeState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  MakeCurrent(DefaultImpl(state));
}

QZErrorHandlerInit::QZErrorHandlerInit() {
  if (initCount++ == 0) Current();
}

// The implementations are destroyed after the mutex is released: a destructor that reports makes a
// new default implementation, which takes the mutex.
QZErrorHandlerInit::~QZErrorHandlerInit() {
  if (--initCount != 0) return;
  ImplList doomed;
  {
    FacadeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.current.store(nullptr, std::memory_order_release);
    state.defaultImpl = nullptr;
    doomed = std::move(state.owned);
    state.owned.clear();
  }
}

}  // namespace QZSystem
