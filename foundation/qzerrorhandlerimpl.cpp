// Thread levels, counters and the errors-fatal switch of every error handler implementation.
#include "foundation/qzerrorhandlerimpl.h"

namespace QZSystem {

namespace {

// Counter 0 collects every level without a counter of its own.
size_t CounterIndex(uint32_t level) {
  // Keeps the index inside counts_, which has nine entries: level 8 gives 8, while 9 or 200 gives
  // 0.
  return level < QZErrorLevel::CounterCount ? level : 0;
}

}  // namespace

QZErrorHandlerImplBase::QZErrorHandlerImplBase() {
  // Before C++20 a default-constructed atomic holds no defined value, so each counter needs this
  // store.
  for (std::atomic<uint32_t>& count : counts_) count.store(0, std::memory_order_relaxed);
}

QZErrorHandlerImplBase::QZErrorHandlerImplBase(const QZErrorHandlerImplBase& source)
    : errorsFatal_(source.GetErrorsFatal()) {
  for (size_t i = 0; i < counts_.size(); ++i) {
    // Atomics cannot be copied, so each value is loaded and stored singly; messages counted
    // meanwhile may reach some counters and not others.
    counts_[i].store(source.counts_[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
  }
  threadLevels_.Get()->level = source.GetLevel();
}

QZErrorHandlerImplBase::~QZErrorHandlerImplBase() = default;

bool QZErrorHandlerImplBase::GetErrorsFatal() const {
  return errorsFatal_.load();
}

uint32_t QZErrorHandlerImplBase::GetLevel() const {
  return threadLevels_.Get()->level;
}

uint32_t QZErrorHandlerImplBase::GetCount(uint32_t level) const {
  // Level 0 asks for the sum, so counter 0 is reached only through an undefined level: after two
  // warnings and one message of level 12, GetCount(0) is 2 and GetCount(12) is 1.
  if (level != 0) return counts_[CounterIndex(level)].load(std::memory_order_relaxed);
  uint32_t defined = 0;
  for (uint32_t counter = 1; counter < QZErrorLevel::CounterCount; ++counter) {
    defined += counts_[counter].load(std::memory_order_relaxed);
  }
  return defined;
}

bool QZErrorHandlerImplBase::SetErrorsFatal(bool fatal) {
  // One atomic step, so of two threads switching at once each gets the value it replaced.
  return errorsFatal_.exchange(fatal);
}

void QZErrorHandlerImplBase::SetLevel(uint32_t level) {
  threadLevels_.Get()->level = level;
}

void QZErrorHandlerImplBase::CountMessage(uint32_t level) {
  counts_[CounterIndex(level)].fetch_add(1, std::memory_order_relaxed);
}

void QZErrorHandlerImplBase::ClearCounts() {
  for (uint32_t counter = 1; counter < QZErrorLevel::CounterCount; ++counter) {
    counts_[counter].store(0, std::memory_order_relaxed);
  }
}

}  // namespace QZSystem
