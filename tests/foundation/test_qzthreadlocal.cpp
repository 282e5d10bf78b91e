// QZThreadLocal: one value per thread and object, released when the thread ends or when the object
// is destroyed, in either order, and also when the two happen at once.
#include "foundation/qzthreadlocal.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace qzthreadlocal_test {

using QZPlatform::QZThreadLocal;

namespace {

// Counts live instances and those destroyed on the thread that made them. It starts at 3 like the
// error handler's per-thread level.
struct Counted {
  static std::atomic<int> live;
  static std::atomic<int> diedOnOwnThread;
  unsigned level = 3;
  std::thread::id maker = std::this_thread::get_id();
  Counted() { ++live; }
  ~Counted() {
    --live;
    if (maker == std::this_thread::get_id()) ++diedOnOwnThread;
  }
};
std::atomic<int> Counted::live{0};
std::atomic<int> Counted::diedOnOwnThread{0};

// Lets the test thread wait until a number of workers arrived, and the workers wait for a release.
class Rendezvous {
 public:
  void Arrive() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++arrived_;
    changed_.notify_all();
  }
  void WaitForArrivals(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return arrived_ >= count; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  void WaitForRelease() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return released_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool released_ = false;
};

}  // namespace

TEST(QZThreadLocal, ThreadsGetSeparateValuesThatStartAtTheDefault) {
  QZThreadLocal<Counted> levels;
  Counted* mine = levels.Get();
  EXPECT_EQ(mine->level, 3u);
  mine->level = 7;
  EXPECT_EQ(levels.Get(), mine);

  Counted* theirs = nullptr;
  unsigned theirStart = 0;
  std::thread([&] {
    theirs = levels.Get();
    theirStart = theirs->level;
    theirs->level = 9;
  }).join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirStart, 3u);
  EXPECT_EQ(levels.Get()->level, 7u);
}

TEST(QZThreadLocal, OneThreadGetsOneValuePerObject) {
  QZThreadLocal<Counted> first, second;
  Counted* a = first.Get();
  Counted* b = second.Get();
  EXPECT_NE(a, b);
  a->level = 1;
  EXPECT_EQ(second.Get()->level, 3u);
  EXPECT_EQ(first.Get(), a);
}

TEST(QZThreadLocal, NewObjectInTheOldOnesPlaceStartsFresh) {
  const int before = Counted::live;
  std::optional<QZThreadLocal<Counted>> slot;
  slot.emplace();
  slot->Get()->level = 8;
  EXPECT_EQ(Counted::live, before + 1);
  slot.reset();
  EXPECT_EQ(Counted::live, before);

  slot.emplace();  // same storage, so the same address
  EXPECT_EQ(slot->Get()->level, 3u);
  EXPECT_EQ(Counted::live, before + 1);
}

TEST(QZThreadLocal, ThreadEndReleasesItsValuesOnItsOwnThread) {
  const int before = Counted::live;
  const int diedBefore = Counted::diedOnOwnThread;
  QZThreadLocal<Counted> first, second;
  Rendezvous rendezvous;
  std::thread worker([&] {
    first.Get()->level = 4;
    second.Get()->level = 5;
    rendezvous.Arrive();
    rendezvous.WaitForRelease();
  });
  rendezvous.WaitForArrivals(1);
  EXPECT_EQ(Counted::live, before + 2);
  rendezvous.Release();
  worker.join();
  EXPECT_EQ(Counted::live, before);
  EXPECT_EQ(Counted::diedOnOwnThread, diedBefore + 2);

  // Both objects stay usable by other threads.
  unsigned later = 0;
  std::thread([&] { later = first.Get()->level; }).join();
  EXPECT_EQ(later, 3u);
  EXPECT_EQ(second.Get()->level, 3u);
}

TEST(QZThreadLocal, ObjectDestructionReleasesValuesOfThreadsStillRunning) {
  constexpr int Workers = 3;
  const int before = Counted::live;
  auto doomed = std::make_unique<QZThreadLocal<Counted>>();
  QZThreadLocal<Counted> successor;
  Rendezvous rendezvous;
  std::atomic<int> freshLevels{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < Workers; ++w) {
    workers.emplace_back([&] {
      doomed->Get()->level = 6;
      rendezvous.Arrive();
      rendezvous.WaitForRelease();
      if (successor.Get()->level == 3) ++freshLevels;
    });
  }
  rendezvous.WaitForArrivals(Workers);
  EXPECT_EQ(Counted::live, before + Workers);
  doomed.reset();
  EXPECT_EQ(Counted::live, before);  // the workers are still waiting
  rendezvous.Release();
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(freshLevels, Workers);
  EXPECT_EQ(Counted::live, before);
}

// Threads end while the objects they used are destroyed; whichever side comes second must find
// nothing of the other's left to touch (the sanitizer build checks the memory).
TEST(QZThreadLocal, ThreadEndAndObjectDestructionAtOnce) {
  constexpr int Rounds = 20;
  constexpr int Workers = 4;
  constexpr int Objects = 6;
  const int before = Counted::live;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::unique_ptr<QZThreadLocal<Counted>>> objects;
    for (int o = 0; o < Objects; ++o) objects.push_back(std::make_unique<QZThreadLocal<Counted>>());
    Rendezvous rendezvous;
    std::vector<std::thread> workers;
    for (int w = 0; w < Workers; ++w) {
      workers.emplace_back([&] {
        for (auto& object : objects) object->Get();
        rendezvous.Arrive();
        rendezvous.WaitForRelease();
      });
    }
    rendezvous.WaitForArrivals(Workers);
    ASSERT_EQ(Counted::live, before + Workers * Objects);
    rendezvous.Release();
    for (auto& object : objects) object.reset();
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(Counted::live, before);
  }
}

// A thread_local made before the thread's first Get is destroyed after the thread's cache, and its
// destructor may still ask for a value: it gets a working one, the same one on a second call, and
// the object releases it when destroyed.
TEST(QZThreadLocal, ValueAskedForDuringThreadExitGoesWithTheObject) {
  struct AsksOnExit {
    QZThreadLocal<Counted>* target = nullptr;
    std::atomic<unsigned>* startLevel = nullptr;
    std::atomic<bool>* sameOnSecondCall = nullptr;
    ~AsksOnExit() {
      if (!target) return;
      Counted* value = target->Get();
      *startLevel = value->level;
      value->level = 2;
      *sameOnSecondCall = target->Get() == value && value->level == 2;
    }
  };

  const int before = Counted::live;
  auto levels = std::make_unique<QZThreadLocal<Counted>>();
  std::atomic<unsigned> startLevel{0};
  std::atomic<bool> sameOnSecondCall{false};
  std::thread([&] {
    thread_local AsksOnExit probe;
    probe.startLevel = &startLevel;
    probe.sameOnSecondCall = &sameOnSecondCall;
    probe.target = levels.get();
    levels->Get()->level = 7;
  }).join();
  EXPECT_EQ(startLevel, 3u);
  EXPECT_TRUE(sameOnSecondCall);
  EXPECT_EQ(Counted::live, before + 1);
  levels.reset();
  EXPECT_EQ(Counted::live, before);
}

}  // namespace qzthreadlocal_test
