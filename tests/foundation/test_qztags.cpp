// The tag registry: reserved ids, numbering across chunk edges, running out of ids (reported
// through the error handler, without the lock), byte order of names, unknown ids, and consistent
// interning from many threads.
#include "foundation/qztags.h"

#include "foundation/qzerrorhandlerimpl.h"
#include "tests/foundation/qzerrortesting.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace qztags_test {

using namespace QZSystem;

namespace {

constexpr uint32_t NamesInChunkZero = QZTagRegistry::NamesPerChunk - QZTagRegistry::FirstNewTag;

// Interns "<prefix><i>" for i in [0, count) and returns the ids.
std::vector<uint32_t> InternNumbered(QZTagRegistry& registry, const std::string& prefix,
                                     uint32_t count) {
  std::vector<uint32_t> ids;
  ids.reserve(count);
  for (uint32_t i = 0; i < count; ++i) ids.push_back(registry.Intern(prefix + std::to_string(i)));
  return ids;
}

std::vector<std::string> NamesOf(const QZTagRegistry& registry, const std::vector<uint32_t>& ids) {
  std::vector<std::string> names;
  for (uint32_t id : ids) names.emplace_back(registry.Name(id));
  return names;
}

}  // namespace

TEST(QZTags, ReservedIdsAndNullNames) {
  EXPECT_EQ(QZGetTag(nullptr), 0u);
  EXPECT_EQ(QZGetTag(""), 0u);
  EXPECT_EQ(QZGetTagFromString(""), 0u);
  EXPECT_EQ(QZGetTag("QZBondStereo"), 55u);
  EXPECT_STREQ(QZGetTagName(0), "");
  EXPECT_STREQ(QZGetTagName(55), "QZBondStereo");
  // Reserved ids other than 0 and 55 are nameless, and no name lookup hands them out.
  for (uint32_t reserved : {1u, 13u, 45u, 57u, 64u, 1023u}) {
    SCOPED_TRACE(reserved);
    EXPECT_STREQ(QZGetTagName(reserved), "");
  }
}

TEST(QZTags, TemporaryPointerTagIsInternedAtLoad) {
  EXPECT_GE(QZTemporaryPtrTag, QZTagRegistry::FirstNewTag);
  EXPECT_STREQ(QZGetTagName(QZTemporaryPtrTag), "__TEMPORARY_PTR_TAG__");
  EXPECT_EQ(QZGetTag("__TEMPORARY_PTR_TAG__"), QZTemporaryPtrTag);
  EXPECT_EQ(QZInternalPrefix, "__qz__");
}

TEST(QZTags, StringFormsDifferOnlyInHowTheyReadEmbeddedNul) {
  const std::string withNul("nul\0tail", 8);
  const uint32_t fullLength = QZGetTagFromString(withNul);
  const uint32_t upToNul = QZGetTagFromStdString(withNul);
  EXPECT_EQ(upToNul, QZGetTag("nul"));
  EXPECT_NE(fullLength, upToNul);
  EXPECT_EQ(std::string(QZGetTagName(upToNul)), "nul");
  // Only the full-length form can name it; the returned C text stops at the NUL.
  EXPECT_EQ(QZGetTagFromString(withNul), fullLength);
  EXPECT_STREQ(QZGetTagName(fullLength), "nul");
}

TEST(QZTags, NewNamesCountUpFromFirstNewTagAndRepeatFromAnyThread) {
  QZTagRegistry registry;
  EXPECT_EQ(registry.Intern("first"), 1024u);
  EXPECT_EQ(registry.Intern("second"), 1025u);
  EXPECT_EQ(registry.Intern("first"), 1024u);
  uint32_t fromOtherThread = 0;
  std::thread([&] { fromOtherThread = registry.Intern("second"); }).join();
  EXPECT_EQ(fromOtherThread, 1025u);
  EXPECT_EQ(registry.Intern("third"), 1026u);
}

// Chunk 0 holds ids 1024 to 0x7FFF, that is 31,744 new names; the next opens chunk 1 at 0x10000.
TEST(QZTags, NameAfterChunkZeroFillsGets65536) {
  QZTagRegistry registry(2);
  const std::vector<uint32_t> ids = InternNumbered(registry, "fill-", NamesInChunkZero);
  EXPECT_EQ(ids.front(), 1024u);
  EXPECT_EQ(ids.back(), 32767u);
  EXPECT_EQ(registry.Intern("opens chunk 1"), 65536u);
  EXPECT_STREQ(registry.Name(65536), "opens chunk 1");
  EXPECT_EQ(registry.Intern("second in chunk 1"), 65537u);
  EXPECT_STREQ(registry.Name(32767), ("fill-" + std::to_string(NamesInChunkZero - 1)).c_str());
  // Ids between the chunks are never used.
  for (uint32_t unused : {0x8000u, 0xABCDu, 0xFFFFu}) {
    SCOPED_TRACE(unused);
    EXPECT_STREQ(registry.Name(unused), "");
  }
}

// With a one-chunk table the registry is full after chunk 0: a new name is refused with a message
// and the id 0 instead of overwriting chunk 0 or indexing past the table. Names already there keep
// working. Errors are not fatal here, so the message comes as a warning and the call returns.
TEST(QZTags, FullRegistryRefusesNewNamesClearly) {
  QZTagRegistry registry(1);
  InternNumbered(registry, "fill-", NamesInChunkZero);
  uint32_t refused;
  std::string message;
  {
    QZErrorTesting::ScopedErrorsNotFatal notFatal;
    testing::internal::CaptureStderr();
    refused = registry.Intern("one too many");
    message = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(refused, 0u);
  EXPECT_EQ(message, "Warning: QZTagRegistry: out of tag ids after 31744 names, unable to register "
                     "\"one too many\"\n");
  EXPECT_EQ(registry.Intern("fill-0"), 1024u);
  EXPECT_EQ(registry.Intern("QZBondStereo"), 55u);
  EXPECT_STREQ(registry.Name(1024), "fill-0");
  EXPECT_STREQ(registry.Name(0x10000), "");
}

TEST(QZTagsDeathTest, FullRegistryEndsTheProcessWhileErrorsAreFatal) {
  EXPECT_EXIT(
      {
        QZTagRegistry registry(1);
        InternNumbered(registry, "fill-", NamesInChunkZero);
        registry.Intern("one too many");
      },
      testing::ExitedWithCode(1),
      "^Fatal: QZTagRegistry: out of tag ids after 31744 names, unable to register "
      "\"one too many\"\n$");
}

// The refusal is reported after the registry's lock is released: a handler that has another thread
// look up a name of the same registry while it reports is not blocked (with the lock held, the
// join below would never return).
TEST(QZTags, FullRegistryReportsWithoutHoldingItsLock) {
  QZTagRegistry registry(1);
  InternNumbered(registry, "fill-", NamesInChunkZero);
  uint32_t foundMeanwhile = 0;
  QZErrorTesting::RecordingHandler handler([&] {
    std::thread([&] { foundMeanwhile = registry.Intern("fill-7"); }).join();
  });
  uint32_t refused;
  {
    QZErrorTesting::ScopedHandler installed(handler);
    refused = registry.Intern("one too many");
  }
  EXPECT_EQ(refused, 0u);
  EXPECT_EQ(foundMeanwhile, 1031u);
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].level, QZErrorLevel::Error);
}

// Far fewer names than a chunk holds exist in either registry, so none of these ids is in use.
TEST(QZTags, UnknownIdsGiveTheEmptyText) {
  QZTagRegistry registry;
  const uint32_t last = registry.Intern("only name");
  EXPECT_STREQ(registry.Name(last + 1), "");  // the next id, not given out yet

  struct Row { uint32_t id; const char* why; };
  for (const Row& row : {Row{32767, "end of chunk 0"},
                         Row{0x8000, "index beyond a chunk's names"},
                         Row{0x10000, "chunk that does not exist yet"},
                         Row{0x7FFF7FFF, "last id of the last chunk"},
                         Row{0x80000000, "chunk number past the table"},
                         Row{0xFFFFFFFF, "largest id"}}) {
    SCOPED_TRACE(row.why);
    for (const QZTagRegistry* inspected : {&registry, &QZTagRegistry::Instance()}) {
      const char* name = inspected->Name(row.id);
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, "");
    }
    EXPECT_STREQ(QZGetTagName(row.id), "");
  }
}

// "B" (0x42) sorts before "a" (0x61). A thread whose copy has only "B" must not stop at "B" when it
// looks for "a": it takes the lock and then holds both, in byte order.
TEST(QZTags, ThreadCopyIsRefreshedForNamesItHasNotSeen) {
  QZTagRegistry registry;
  std::promise<void> sawB, aRegistered;
  std::vector<uint32_t> copyBefore, copyAfter;
  uint32_t idB = 0, idASeenByThread = 0;
  std::thread other([&] {
    idB = registry.Intern("B");
    copyBefore = registry.ThreadViewIds();
    sawB.set_value();
    aRegistered.get_future().wait();
    idASeenByThread = registry.Intern("a");
    copyAfter = registry.ThreadViewIds();
  });
  sawB.get_future().wait();
  const uint32_t idA = registry.Intern("a");
  const uint32_t idHigh = registry.Intern("\xC3\xA9");  // a byte above 0x7F sorts after "a"
  aRegistered.set_value();
  other.join();

  EXPECT_EQ(idASeenByThread, idA);
  EXPECT_EQ(NamesOf(registry, copyBefore), (std::vector<std::string>{"", "B", "QZBondStereo"}));
  EXPECT_EQ(NamesOf(registry, copyAfter),
            (std::vector<std::string>{"", "B", "QZBondStereo", "a", "\xC3\xA9"}));
  EXPECT_EQ(copyAfter, (std::vector<uint32_t>{0, idB, 55, idA, idHigh}));
}

TEST(QZTags, EightThreadsInternOverlappingNamesConsistently) {
  constexpr int Threads = 8;
  constexpr int NamesPerThread = 600;
  constexpr int Stride = 150;  // each thread shares three quarters of its names with the next
  const int nameCount = Stride * (Threads - 1) + NamesPerThread;
  auto nameOf = [](int n) { return "stress-" + std::to_string(n); };

  std::promise<void> start;
  std::shared_future<void> go = start.get_future().share();
  std::vector<std::vector<uint32_t>> seen(Threads, std::vector<uint32_t>(nameCount, 0));
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&, t] {
      go.wait();
      // Odd threads walk their range backwards, so that threads meet each other's new names.
      for (int k = 0; k < NamesPerThread; ++k) {
        const int n = t * Stride + (t % 2 ? NamesPerThread - 1 - k : k);
        const std::string name = nameOf(n);
        seen[t][n] = t % 3 ? QZGetTagFromString(name) : QZGetTag(name.c_str());
      }
    });
  }
  start.set_value();
  for (std::thread& thread : threads) thread.join();

  std::vector<uint32_t> ids;
  for (int n = 0; n < nameCount; ++n) {
    SCOPED_TRACE(nameOf(n));
    uint32_t id = 0;
    for (int t = 0; t < Threads; ++t) {
      if (seen[t][n] == 0) continue;
      if (id == 0) id = seen[t][n];
      EXPECT_EQ(seen[t][n], id) << "thread " << t;
    }
    ASSERT_NE(id, 0u);
    EXPECT_EQ(QZGetTagName(id), nameOf(n));
    EXPECT_EQ(QZGetTagFromString(nameOf(n)), id);
    ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two names share an id";
}

}  // namespace qztags_test
