// Test helpers around the error handler: an implementation that records what it is given, and
// scoped changes of the process-wide handler that put the previous state back.
#ifndef QZ_TESTS_FOUNDATION_QZERRORTESTING_H
#define QZ_TESTS_FOUNDATION_QZERRORTESTING_H

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr
#include <mutex>       // for std::mutex, std::lock_guard
#include <string>      // for std::string
#include <utility>     // for std::move
#include <vector>      // for std::vector

#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorHandlerImplBase

namespace QZErrorTesting {

struct Message {
  uint32_t level;
  std::string text;
  bool operator==(const Message& other) const {
    return level == other.level && text == other.text;
  }
};

// Keeps every message it is handed, unfiltered, writes nothing and never ends the process. An
// optional hook runs inside Msg, before the message is kept.
class RecordingHandler : public QZSystem::QZErrorHandlerImplBase {
 public:
  RecordingHandler() = default;
  explicit RecordingHandler(std::function<void()> hook) : hook_(std::move(hook)) {}

  void Msg(uint32_t level, const std::string& text) override {
    if (hook_) hook_();
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({level, text});
  }

  std::unique_ptr<QZSystem::QZErrorHandlerImplBase> CreateCopy() const override {
    return std::unique_ptr<QZSystem::QZErrorHandlerImplBase>(new RecordingHandler(*this));
  }

  std::vector<Message> Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Message& message : Messages()) texts.push_back(message.text);
    return texts;
  }

  // Whether some message holds part.
  bool Has(const std::string& part) const {
    for (const Message& message : Messages()) {
      if (message.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  RecordingHandler(const RecordingHandler& source)
      : QZErrorHandlerImplBase(source), hook_(source.hook_), messages_(source.Messages()) {}

  std::function<void()> hook_;
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
};

// Makes handler the facade's implementation for the scope, then the default one again.
class ScopedHandler {
 public:
  explicit ScopedHandler(QZSystem::QZErrorHandlerImplBase& handler) {
    QZSystem::QZErrorHandler::SetImpl(handler);
  }
  ~ScopedHandler() { QZSystem::QZErrorHandler::SetDefaultImpl(); }
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;
};

// Errors of the current implementation are not fatal for the scope.
class ScopedErrorsNotFatal {
 public:
  ScopedErrorsNotFatal()
      : handler_(QZSystem::QZErrorHandler::GetImpl()), wasFatal_(handler_.SetErrorsFatal(false)) {}
  ~ScopedErrorsNotFatal() { handler_.SetErrorsFatal(wasFatal_); }
  ScopedErrorsNotFatal(const ScopedErrorsNotFatal&) = delete;
  ScopedErrorsNotFatal& operator=(const ScopedErrorsNotFatal&) = delete;

 private:
  QZSystem::QZErrorHandlerImplBase& handler_;
  bool wasFatal_;
};

}  // namespace QZErrorTesting

#endif
