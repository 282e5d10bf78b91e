// The small-object pools: cell order, growth and reuse of the caches, the allocator each mode
// selects, the static-initialisation thread, cells freed on another thread than the one that took
// them (also after that thread ended), pooled classes, and the unknown-mode error.
#include "foundation/qzmempool.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/platform/qzsystem.h"
#include "foundation/platform/qzthreadspecific.h"
#include "foundation/qzcaches.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qzpooled.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzmempool_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedErrorsNotFatal;
using QZErrorTesting::ScopedHandler;

namespace {

// Sets the pool mode for the scope. No test leaves a pooled cell behind, so changing the mode
// between tests is allowed.
class ScopedPoolMode {
 public:
  explicit ScopedPoolMode(uint32_t mode) : previous_(QZSetMemPoolMode(mode)) {}
  ~ScopedPoolMode() { QZSetMemPoolMode(previous_); }
  ScopedPoolMode(const ScopedPoolMode&) = delete;
  ScopedPoolMode& operator=(const ScopedPoolMode&) = delete;

 private:
  uint32_t previous_;
};

void OnNewThread(const std::function<void()>& action) {
  std::thread(action).join();
}

bool IsInRange(const void* cell, const void* first, size_t bytes) {
  const auto* address = static_cast<const unsigned char*>(cell);
  const auto* begin = static_cast<const unsigned char*>(first);
  return address >= begin && address < begin + bytes;
}

// The first failure of the edge cases of a fresh unbounded cache, or "": 64 cells in increasing
// address order, one after the other; the 65th in a new heap block; after all 65 are freed the
// next one is the last freed.
template <size_t CellSize>
std::string FreshUnboundedCacheFailure(QZVirtualCache& allocator, size_t blocksAtStart,
                                       const std::function<size_t()>& blockCount) {
  std::vector<void*> cells;
  for (int i = 0; i < 64; ++i) cells.push_back(allocator.Allocate());
  for (int i = 1; i < 64; ++i) {
    if (static_cast<char*>(cells[i]) != static_cast<char*>(cells[i - 1]) + CellSize) {
      return "cell " + std::to_string(i) + " does not follow cell " + std::to_string(i - 1);
    }
  }
  if (blockCount() != blocksAtStart) return "a block was added for the embedded cells";
  cells.push_back(allocator.Allocate());
  if (blockCount() != blocksAtStart + 1) return "the 65th cell added no block";
  if (IsInRange(cells[64], cells[0], 64 * CellSize)) return "the 65th cell is embedded";
  for (void* cell : cells) allocator.Free(cell);
  void* again = allocator.Allocate();
  allocator.Free(again);
  if (again != cells.back()) return "the next cell is not the last freed";
  return "";
}

// Cells in use anywhere in the test, so that handing out a cell twice is caught at once.
class LiveCells {
 public:
  void Add(void* cell) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!cells_.insert(cell).second) ++duplicates_;
  }
  void Remove(void* cell) {
    std::lock_guard<std::mutex> lock(mutex_);
    cells_.erase(cell);
  }
  int Duplicates() {
    std::lock_guard<std::mutex> lock(mutex_);
    return duplicates_;
  }

 private:
  std::mutex mutex_;
  std::set<void*> cells_;
  int duplicates_ = 0;
};

// A cell filled with its owner's mark, checked before it is freed.
constexpr size_t CellBytes = 32;
using Pool = QZPoolAlloc<CellBytes>;

struct MarkedCells {
  MarkedCells(LiveCells& live, unsigned char mark) : live(live), mark(mark) {}

  LiveCells& live;
  unsigned char mark;
  std::vector<void*> cells;
  int damaged = 0;

  void Take(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      void* cell = Pool::Allocate();
      live.Add(cell);
      std::memset(cell, mark, CellBytes);
      cells.push_back(cell);
    }
  }
  void Check() {
    for (void* cell : cells) {
      const auto* bytes = static_cast<const unsigned char*>(cell);
      for (size_t i = 0; i < CellBytes; ++i) damaged += bytes[i] != mark;
    }
  }
  void FreeAll() {
    Check();
    for (void* cell : cells) {
      live.Remove(cell);
      Pool::Free(cell);
    }
    cells.clear();
  }
};

// Orders the steps of threads: each Arrive counts one, WaitFor(n) returns once n have been counted.
class Arrivals {
 public:
  void Arrive() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  void WaitFor(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

struct PooledThing : QZPooled<PooledThing, 24> {
  virtual ~PooledThing() = default;
  char bytes[16] = {};
};

// Too large for the 24-byte class it inherits.
struct LargerThing : PooledThing {
  char more[40] = {};
};

}  // namespace

TEST(QZMemPool, DefaultModeAndStaticInitThread) {
  EXPECT_EQ(QZGetMemPoolMode(), QZMemPoolModes::PerThreadUnbounded);
  EXPECT_EQ(QZStaticInitThreadId(), QZPlatform::QZCurrentThreadId());
}

TEST(QZMemPool, UnboundedCacheHandsOutEmbeddedCellsInOrderThenGrows) {
  auto cache = std::make_unique<QZUnboundedCache<24>>();
  EXPECT_EQ(FreshUnboundedCacheFailure<24>(*cache, 0, [&] { return cache->BlockCount(); }), "");
}

// The first pooled allocation of a worker thread in a new process meets a fresh cache; in this
// process earlier threads may have left caches behind for later threads to take over.
TEST(QZMemPoolDeathTest, WorkerThreadOfANewProcessStartsWithAFreshCache) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string failure;
        OnNewThread([&] {
          QZVirtualCache* allocator = QZPoolAlloc<40>::Instance();
          auto* cache = dynamic_cast<QZUnboundedCache<40>*>(allocator);
          failure = cache ? FreshUnboundedCacheFailure<40>(*allocator, 0,
                                                           [&] { return cache->BlockCount(); })
                          : "not an unbounded cache";
        });
        std::fputs(failure.c_str(), stderr);
        std::exit(failure.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^$");
}

// Heap cells go back to the heap, so after everything is freed the list holds the embedded cells
// only: freeing the heap cells last would otherwise put them first in line.
TEST(QZMemPool, BoundedCacheFallsBackToTheHeap) {
  auto cache = std::make_unique<QZBoundedCache<16>>();
  std::vector<void*> embedded;
  for (int i = 0; i < 64; ++i) embedded.push_back(cache->Allocate());
  std::vector<void*> heap;
  for (int i = 0; i < 3; ++i) heap.push_back(cache->Allocate());
  for (void* cell : heap) EXPECT_FALSE(IsInRange(cell, embedded[0], 64 * 16));

  cache->Free(embedded[10]);
  EXPECT_EQ(cache->Allocate(), embedded[10]);

  for (void* cell : embedded) cache->Free(cell);
  for (void* cell : heap) cache->Free(cell);
  std::set<void*> again;
  for (int i = 0; i < 64; ++i) again.insert(cache->Allocate());
  EXPECT_EQ(again, std::set<void*>(embedded.begin(), embedded.end()));
  void* beyond = cache->Allocate();
  EXPECT_FALSE(IsInRange(beyond, embedded[0], 64 * 16));
  cache->Free(beyond);
  for (void* cell : again) cache->Free(cell);
}

// The test program's main thread ran the library's static initialisers.
TEST(QZMemPool, StaticInitThreadUsesTheProcessWideCaches) {
  struct Row {
    uint32_t perThread;
    uint32_t processWide;
  };
  for (const Row& row : {Row{QZMemPoolModes::PerThreadUnbounded, QZMemPoolModes::Unbounded},
                         Row{QZMemPoolModes::PerThreadBounded, QZMemPoolModes::Bounded}}) {
    SCOPED_TRACE(row.perThread);
    QZVirtualCache* perThread;
    QZVirtualCache* processWide;
    QZVirtualCache* onWorker;
    {
      ScopedPoolMode mode(row.perThread);
      perThread = QZPoolAlloc<16>::Instance();
      OnNewThread([&] { onWorker = QZPoolAlloc<16>::Instance(); });
    }
    {
      ScopedPoolMode mode(row.processWide);
      processWide = QZPoolAlloc<16>::Instance();
    }
    EXPECT_EQ(perThread, processWide);
    EXPECT_NE(onWorker, processWide);
  }
}

// Both threads are alive at once, so neither can take over the other's cache.
TEST(QZMemPool, WorkerThreadsHaveTheirOwnCaches) {
  for (uint32_t poolMode : {QZMemPoolModes::PerThreadUnbounded, QZMemPoolModes::PerThreadBounded}) {
    SCOPED_TRACE(poolMode);
    ScopedPoolMode mode(poolMode);
    Arrivals arrivals;
    QZVirtualCache* first[2] = {};
    QZVirtualCache* second[2] = {};
    auto worker = [&](QZVirtualCache** seen) {
      seen[0] = QZPoolAlloc<72>::Instance();
      arrivals.Arrive();
      arrivals.WaitFor(3);
      seen[1] = QZPoolAlloc<72>::Instance();
    };
    std::thread a(worker, first);
    std::thread b(worker, second);
    arrivals.WaitFor(2);
    arrivals.Arrive();
    a.join();
    b.join();
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(second[0], second[1]);
    EXPECT_NE(QZPoolAlloc<72>::Instance(), first[0]);
    // Size classes have separate caches.
    EXPECT_NE(static_cast<void*>(QZPoolAlloc<72>::Instance()),
              static_cast<void*>(QZPoolAlloc<8>::Instance()));
  }
}

// Every mode gives the allocator kind it names, and its cells work from several threads at once
// (one thread for the unguarded modes).
TEST(QZMemPool, EveryModeServesItsAllocatorKind) {
  struct Row {
    uint32_t mode;
    int threads;
    std::function<bool(QZVirtualCache*)> isExpectedKind;
  };
  auto is = [](auto* typed) {
    using Kind = std::remove_pointer_t<decltype(typed)>;
    return [](QZVirtualCache* allocator) { return dynamic_cast<Kind*>(allocator) != nullptr; };
  };
  const std::vector<Row> rows = {
      {QZMemPoolModes::Bounded, 1, is(static_cast<QZBoundedCache<32>*>(nullptr))},
      {QZMemPoolModes::MutexedBounded, 4, is(static_cast<QZMutexedBoundedCache<32>*>(nullptr))},
      {QZMemPoolModes::PerThreadBounded, 4, is(static_cast<QZBoundedCache<32>*>(nullptr))},
      {QZMemPoolModes::Unbounded, 1, is(static_cast<QZUnboundedCache<32>*>(nullptr))},
      {QZMemPoolModes::Mutexed, 4, is(static_cast<QZMutexedCache<32>*>(nullptr))},
      {QZMemPoolModes::PerThreadUnbounded, 4, is(static_cast<QZUnboundedCache<32>*>(nullptr))},
      {QZMemPoolModes::System, 4, is(static_cast<QZSystemAlloc<32>*>(nullptr))},
      {QZMemPoolModes::SpinlockedBounded, 4,
       is(static_cast<QZSpinlockedBoundedCache<32>*>(nullptr))},
      {QZMemPoolModes::Spinlocked, 4, is(static_cast<QZSpinlockedCache<32>*>(nullptr))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    ScopedPoolMode mode(row.mode);
    bool kindOnWorker = false;
    OnNewThread([&] { kindOnWorker = row.isExpectedKind(Pool::Instance()); });
    EXPECT_TRUE(kindOnWorker);

    LiveCells live;
    std::vector<MarkedCells> owners;
    for (int t = 0; t < row.threads; ++t) {
      owners.emplace_back(live, static_cast<unsigned char>(t + 1));
    }
    std::vector<std::thread> threads;
    for (MarkedCells& owner : owners) {
      threads.emplace_back([&owner] {
        for (int round = 0; round < 20; ++round) {
          owner.Take(150);
          owner.FreeAll();
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(live.Duplicates(), 0);
    for (const MarkedCells& owner : owners) EXPECT_EQ(owner.damaged, 0);
  }
}

// The threaded reader's pattern: cells taken on one thread are freed on another, both threads keep
// working, and the thread that took them ends while the other still holds some. Freed cells join
// the freeing thread's cache and the ended thread's cache lives on, so no cell is handed out twice
// or used after its memory went away (which AddressSanitizer would report).
TEST(QZMemPool, CellsFreedOnAnotherThreadStayValid) {
  for (uint32_t poolMode : {QZMemPoolModes::PerThreadUnbounded, QZMemPoolModes::PerThreadBounded}) {
    SCOPED_TRACE(poolMode);
    ScopedPoolMode mode(poolMode);
    LiveCells live;
    Arrivals arrivals;
    MarkedCells handedOver{live, 0xA1};  // taken by A, freed by B
    MarkedCells keptByB{live, 0xA2};     // taken by A, still held by B after A ends
    MarkedCells ofA{live, 0xA3};
    MarkedCells ofB{live, 0xB1};
    MarkedCells ofC{live, 0xC1};

    std::thread a([&] {
      handedOver.Take(200);
      arrivals.Arrive();
      ofA.Take(300);  // while B frees A's cells and takes its own
      arrivals.WaitFor(2);
      ofA.FreeAll();
      keptByB.Take(100);
    });
    std::thread b([&] {
      arrivals.WaitFor(1);
      handedOver.FreeAll();
      ofB.Take(300);
      arrivals.Arrive();
      arrivals.WaitFor(3);  // A has ended
      keptByB.Check();
      ofB.FreeAll();
      ofB.Take(500);
      // A new thread may take over the cache A left behind; it must not meet B's cells.
      std::thread([&] { ofC.Take(400); }).join();
      keptByB.FreeAll();
      ofB.FreeAll();
    });
    a.join();
    arrivals.Arrive();
    b.join();
    OnNewThread([&] { ofC.FreeAll(); });

    EXPECT_EQ(live.Duplicates(), 0);
    for (const MarkedCells* cells : {&handedOver, &keptByB, &ofA, &ofB, &ofC}) {
      EXPECT_EQ(cells->damaged, 0);
    }
  }
}

// Releases that run at a thread's end after the pools parked its caches (those of a thread-specific
// pointer made after the pools' own) still free and take cells: they choose a cache anew instead
// of using a parked one, which the threads starting meanwhile take over. No cell is handed out
// twice, and the sanitizer builds see no cell used by two threads at once.
TEST(QZMemPool, ReleasesAfterTheThreadsCachesWereParked) {
  const uint32_t perThreadModes[] = {QZMemPoolModes::PerThreadUnbounded,
                                     QZMemPoolModes::PerThreadBounded};
  // The pools' thread-specific pointers of this class exist before the test's own.
  for (uint32_t poolMode : perThreadModes) {
    ScopedPoolMode mode(poolMode);
    OnNewThread([] { Pool::Free(Pool::Allocate()); });
  }
  static QZPlatform::QZThreadSpecific lateRelease([](void* late) {
    auto* cells = static_cast<MarkedCells*>(late);
    cells->FreeAll();
    cells->Take(50);
    cells->FreeAll();
  });
  for (uint32_t poolMode : perThreadModes) {
    SCOPED_TRACE(poolMode);
    ScopedPoolMode mode(poolMode);
    LiveCells live;
    constexpr int kStarters = 20;
    std::vector<MarkedCells> ending(kStarters, MarkedCells{live, 0xD1});
    std::vector<MarkedCells> starting(kStarters, MarkedCells{live, 0xD2});
    for (int i = 0; i < kStarters; ++i) {
      std::thread ends([&] {
        ending[i].Take(100);
        lateRelease.Set(&ending[i]);
      });
      std::thread starts([&] {
        starting[i].Take(100);
        starting[i].FreeAll();
      });
      ends.join();
      starts.join();
    }
    EXPECT_EQ(live.Duplicates(), 0);
    for (int i = 0; i < kStarters; ++i) {
      EXPECT_EQ(ending[i].damaged + starting[i].damaged, 0);
      EXPECT_TRUE(ending[i].cells.empty());
    }
  }
}

// new and delete of a pooled class go to its size class; a larger derived class uses the heap.
TEST(QZMemPool, PooledClassesUseTheirSizeClass) {
  OnNewThread([] {
    PooledThing* thing = new PooledThing();
    delete thing;
    void* cell = QZPoolAlloc<24>::Allocate();
    EXPECT_EQ(cell, static_cast<void*>(thing));

    QZPoolAlloc<24>::Free(cell);
    PooledThing* larger = new LargerThing();
    EXPECT_NE(static_cast<void*>(larger), cell);
    delete larger;  // through the base: the size passed is the larger one
    void* next = QZPoolAlloc<24>::Allocate();
    EXPECT_EQ(next, cell);
    QZPoolAlloc<24>::Free(next);
    QZPoolAlloc<24>::Free(nullptr);
  });
}

TEST(QZMemPool, EightByteClassHasItsOwnAllocationFunction) {
  OnNewThread([] {
    void* cell = QZMemPoolAllocate();
    std::memset(cell, 0x5A, 8);
    QZPoolAlloc<8>::Free(cell);
    EXPECT_EQ(QZPoolAlloc<8>::Allocate(), cell);
    QZPoolAlloc<8>::Free(cell);
  });
}

// A block of some bytes is a cell of the smallest class that holds them, handed out again once it
// is freed; past the largest class it is a heap block. Blocks freed on another thread are valid.
TEST(QZMemPool, BlocksOfBytesTakeTheSmallestClassThatHoldsThem) {
  OnNewThread([] {
    const struct {
      size_t bytes;
      size_t cell;  // 0: the general heap
    } rows[] = {{1, 8},   {8, 8},    {9, 16},    {32, 32}, {57, 72},
                {80, 80}, {81, 192}, {192, 192}, {193, 0}, {4096, 0}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.bytes);
      void* block = QZPoolAllocateBytes(row.bytes);
      std::memset(block, 0x5A, row.bytes);
      QZPoolFreeBytes(block, row.bytes);
      if (row.cell == 0) continue;
      EXPECT_EQ(QZPoolSizeClassFor(row.bytes, 8), row.cell);
      // The class's own allocation hands the freed block out first.
      void* again = QZPoolAllocateBytes(row.cell);
      EXPECT_EQ(again, block);
      QZPoolFreeBytes(again, row.cell);
    }
    std::vector<void*> blocks;
    for (size_t bytes : {24, 72, 1000}) blocks.push_back(QZPoolAllocateBytes(bytes));
    std::thread([&] {
      size_t i = 0;
      for (size_t bytes : {24, 72, 1000}) QZPoolFreeBytes(blocks[i++], bytes);
    }).join();
  });
}

TEST(QZMemPoolDeathTest, UnknownModeIsFatalByDefault) {
  EXPECT_EXIT(
      {
        QZSetMemPoolMode(7);
        QZPoolAlloc<32>::Instance();
      },
      testing::ExitedWithCode(1), "^Fatal: Unrecognized QZMemPoolMode \\(7\\)\n$");
}

// With errors not fatal there is no allocator: allocation fails as a failed allocation does.
TEST(QZMemPool, UnknownModeGivesNoAllocator) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  ScopedPoolMode mode(7);
  EXPECT_EQ(QZPoolAlloc<32>::Instance(), nullptr);
  EXPECT_THROW(QZMemPoolAllocate(), std::bad_alloc);
  const std::vector<Message> expected(2, {QZErrorLevel::Error, "Unrecognized QZMemPoolMode (7)"});
  EXPECT_EQ(recorder.Messages(), expected);
}

}  // namespace qzmempool_test
