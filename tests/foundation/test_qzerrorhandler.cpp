// The error handler: prefixes and counters on qzerr, per-thread levels, errors-fatal switch,
// process exits of the fatal and usage levels, the 8191-character cut, copies, installing other
// implementations, and whole lines under concurrent writers.
#include "foundation/qzerrorhandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qzerrorhandlerstream.h"
#include "foundation/qzsstream.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzerrorhandler_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedErrorsNotFatal;
using QZErrorTesting::ScopedHandler;
using QZStreamTesting::CaptureStandardError;

namespace {

// A facade call made by this file's static initialisation, before any test runs.
const uint32_t levelSeenDuringStaticInit = QZErrorHandler::GetLevel();

// Runs action on a new thread, which starts at the default level, and waits for it.
void OnNewThread(const std::function<void()>& action) {
  // Joining before the return keeps everything the action captured by reference alive, and makes
  // what the thread wrote visible to the caller.
  std::thread(action).join();
}

// A handler of its own writing to memory, so counts and levels start from nothing.
struct MemoryHandler {
  // Must stay declared before the handler: members are built in this order and destroyed in
  // reverse, so the stream exists for as long as the handler that refers to it.
  QZPlatform::qzosstream output;
  QZErrorHandlerStreamImpl handler{output};
};

}  // namespace

TEST(QZErrorHandler, FacadeWorksDuringStaticInitialisation) {
  EXPECT_EQ(levelSeenDuringStaticInit, QZErrorLevel::Default);
}

// What each level looks like on descriptor 2 through the process-wide handler. Each row runs on a
// fresh thread with the thread level low enough to deliver it.
TEST(QZErrorHandler, LevelsReachStandardErrorWithTheirPrefixes) {
  struct Row {
    const char* name;
    uint32_t threadLevel;
    std::function<void()> send;
    const char* written;
  };
  // A message below the thread level is dropped, so the level 0 row needs thread level 0, while 9
  // and 4294967295 pass at 3. The "ready text" row holds a "%d" that must come out unchanged,
  // since WarningStr does no formatting.
  const std::vector<Row> rows = {
      {"debug", 1, [] { QZErrorHandler::Debug("d%d", 1); }, "Debug: d1\n"},
      {"verbose", 1, [] { QZErrorHandler::Verbose("v%s", "x"); }, "vx\n"},
      {"default", 1, [] { QZErrorHandler::GetImpl().Msg(3, "plain"); }, "plain\n"},
      {"warning", 3, [] { QZErrorHandler::Warning("w %u", 7u); }, "Warning: w 7\n"},
      {"ready text", 3, [] { QZErrorHandler::WarningStr("100%d"); }, "Warning: 100%d\n"},
      {"level 0", 0, [] { QZErrorHandler::GetImpl().Msg(0, "z"); }, "Unknown Error Level(0): z\n"},
      {"level 9", 3, [] { QZErrorHandler::GetImpl().Msg(9, "n"); }, "Unknown Error Level(9): n\n"},
      {"level 4294967295", 3, [] { QZErrorHandler::GetImpl().Msg(4294967295u, "m"); },
       "Unknown Error Level(4294967295): m\n"},
      {"silent", 3, [] { QZErrorHandler::GetImpl().Msg(8, "s"); }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The capture encloses the whole life of the thread, so its output is complete before the text
    // is compared.
    const std::string written = CaptureStandardError([&] {
      OnNewThread([&] {
        QZErrorHandler::SetLevel(row.threadLevel);
        row.send();
      });
    });
    EXPECT_EQ(written, row.written);
  }
}

TEST(QZErrorHandler, FreshThreadDropsDebugAndVerboseWithoutCountingThem) {
  // The process-wide handler keeps its counts from one test to the next, so they are compared with
  // values taken beforehand, not with fixed numbers.
  QZErrorHandlerImplBase& handler = QZErrorHandler::GetImpl();
  const uint32_t debugBefore = handler.GetCount(1);
  const uint32_t verboseBefore = handler.GetCount(2);
  const uint32_t warningsBefore = handler.GetCount(4);
  // Starts at 0 so that the 3 expected below can only have come from the new thread.
  uint32_t threadLevel = 0;
  const std::string written = CaptureStandardError([&] {
    OnNewThread([&] {
      threadLevel = QZErrorHandler::GetLevel();
      QZErrorHandler::Debug("d");
      QZErrorHandler::Verbose("v");
      QZErrorHandler::Warning("w");
    });
  });
  EXPECT_EQ(threadLevel, 3u);
  EXPECT_EQ(written, "Warning: w\n");
  // Levels 1 and 2 lie below the thread's 3 and are dropped before they are counted; the warning,
  // 4, is both written and counted.
  EXPECT_EQ(handler.GetCount(1), debugBefore);
  EXPECT_EQ(handler.GetCount(2), verboseBefore);
  EXPECT_EQ(handler.GetCount(4), warningsBefore + 1);
}

TEST(QZErrorHandler, LevelsBelongToTheirThread) {
  MemoryHandler memory;
  memory.handler.SetLevel(6);
  uint32_t otherBefore = 0;
  uint32_t otherAfter = 0;
  OnNewThread([&] {
    otherBefore = memory.handler.GetLevel();
    memory.handler.SetLevel(1);
    otherAfter = memory.handler.GetLevel();
  });
  // The new thread sees the default 3, not the 6 set by its creator, and its own change to 1
  // leaves that 6 alone.
  EXPECT_EQ(otherBefore, 3u);
  EXPECT_EQ(otherAfter, 1u);
  EXPECT_EQ(memory.handler.GetLevel(), 6u);
}

// Counter 0 takes the undefined levels; GetCount(0) sums only the defined counters.
TEST(QZErrorHandler, UndefinedLevelsAreCountedApart) {
  MemoryHandler memory;
  // With any higher level the message of level 0 would be filtered out and never reach its
  // counter.
  memory.handler.SetLevel(0);
  memory.handler.Msg(0, "zero");
  memory.handler.Msg(12, "twelve");
  memory.handler.Msg(4, "four");
  memory.handler.Msg(8, "eight");
  EXPECT_EQ(memory.output.Str(),
            "Unknown Error Level(0): zero\nUnknown Error Level(12): twelve\nWarning: four\n");
  struct Row {
    uint32_t asked;
    uint32_t count;
  };
  // Levels 0 and 12 both land in counter 0, which is read by asking for an undefined level such as
  // 9: 2. Asking for 0 gives the sum over the defined levels instead, here one warning and one
  // silent message: also 2.
  for (const Row& row : {Row{0, 2}, Row{9, 2}, Row{4294967295u, 2}, Row{4, 1}, Row{8, 1},
                         Row{1, 0}}) {
    SCOPED_TRACE(row.asked);
    EXPECT_EQ(memory.handler.GetCount(row.asked), row.count);
  }
}

TEST(QZErrorHandler, SilentLevelIsCountedButNotWritten) {
  MemoryHandler memory;
  memory.handler.Msg(8, "hidden");
  EXPECT_EQ(memory.output.Str(), "");
  EXPECT_EQ(memory.handler.GetCount(8), 1u);
}

TEST(QZErrorHandler, ClearCountsKeepsCounterZero) {
  MemoryHandler memory;
  memory.handler.Msg(9, "undefined");
  memory.handler.Msg(4, "warning");
  memory.handler.Msg(8, "silent");
  memory.handler.ClearCounts();
  // Asked through 9, because GetCount(0) would return the sum of the defined counters and hide
  // that this one survived.
  EXPECT_EQ(memory.handler.GetCount(9), 1u);
  EXPECT_EQ(memory.handler.GetCount(0), 0u);
  EXPECT_EQ(memory.handler.GetCount(4), 0u);
  EXPECT_EQ(memory.handler.GetCount(8), 0u);
}

TEST(QZErrorHandler, ErrorIsAWarningWhenNotFatal) {
  QZErrorHandlerImplBase& handler = QZErrorHandler::GetImpl();
  const uint32_t warningsBefore = handler.GetCount(4);
  const uint32_t fatalBefore = handler.GetCount(6);
  std::string written;
  {
    // Errors are non-fatal only inside this block; the check after it shows that the switch is
    // back on.
    ScopedErrorsNotFatal notFatal;
    EXPECT_FALSE(handler.GetErrorsFatal());
    written = CaptureStandardError([] { QZErrorHandler::Error("e %s", "here"); });
  }
  EXPECT_TRUE(handler.GetErrorsFatal());
  EXPECT_EQ(written, "Warning: e here\n");
  // The error is counted under the level it was turned into: counter 4 rises by one, while 5 and 6
  // stay as they were.
  EXPECT_EQ(handler.GetCount(4), warningsBefore + 1);
  EXPECT_EQ(handler.GetCount(5), 0u);
  EXPECT_EQ(handler.GetCount(6), fatalBefore);
}

// The fatal conversion happens only for delivered errors, so a filtered one goes on quietly.
TEST(QZErrorHandler, FilteredErrorWritesNothingAndGoesOn) {
  MemoryHandler memory;
  // Makes the test meaningful: if the error, level 5, got past the thread level of 6, it would
  // turn fatal and end the test process.
  ASSERT_TRUE(memory.handler.GetErrorsFatal());
  memory.handler.SetLevel(6);
  memory.handler.Msg(QZErrorLevel::Error, "e");
  EXPECT_EQ(memory.output.Str(), "");
  EXPECT_EQ(memory.handler.GetCount(0), 0u);
}

TEST(QZErrorHandlerDeathTest, ErrorIsFatalByDefault) {
  // The statement runs in a child process. The anchored pattern requires the one line to be all
  // that the child writes to standard error.
  EXPECT_EXIT(QZErrorHandler::Error("e %d", 5), testing::ExitedWithCode(1), "^Fatal: e 5\n$");
}

TEST(QZErrorHandlerDeathTest, FatalAndUsageEndTheProcessEvenWhenFiltered) {
  struct Row {
    const char* name;
    uint32_t threadLevel;
    uint32_t level;
    int status;
    const char* written;
  };
  // In the filtered rows the message is below the thread level (6 under 7, 7 under 8), so nothing
  // is written, but the exit still happens: status 1 for fatal, 0 for usage.
  for (const Row& row : {Row{"fatal delivered", 3, 6, 1, "^Fatal: x\n$"},
                         Row{"fatal filtered", 7, 6, 1, "^$"},
                         Row{"usage delivered", 3, 7, 0, "^Usage: x\n$"},
                         Row{"usage filtered", 8, 7, 0, "^$"}}) {
    SCOPED_TRACE(row.name);
    // The level is set inside the statement, so it changes only the child process and not the
    // thread running the tests.
    EXPECT_EXIT(
        {
          QZErrorHandler::SetLevel(row.threadLevel);
          QZErrorHandler::GetImpl().Msg(row.level, "x");
        },
        testing::ExitedWithCode(row.status), row.written);
  }
}

TEST(QZErrorHandler, FormattedTextsStopAt8191Characters) {
  // Declared outside the inner block so that it outlives its installation and can be read once the
  // previous handler is back.
  RecordingHandler recorder;
  const std::string exact(8191, 'a');
  const std::string longer(9000, 'b');
  {
    ScopedHandler installed(recorder);
    QZErrorHandler::Warning("%s", exact.c_str());
    QZErrorHandler::Debug("%s", longer.c_str());
    // The format yields 8191 + 3 = 8194 characters, so exactly the text "cut" is lost.
    QZErrorHandler::Error("%s%s", exact.c_str(), "cut");
    QZErrorHandler::WarningStr(longer);
  }
  // The error arrives here still as Error: turning it into a warning or a fatal message is left to
  // the installed implementation. The last text keeps all 9000 characters, since the limit applies
  // to formatted messages and WarningStr passes its text on as it is.
  const std::vector<Message> expected = {{QZErrorLevel::Warning, exact},
                                         {QZErrorLevel::Debug, longer.substr(0, 8191)},
                                         {QZErrorLevel::Error, exact},
                                         {QZErrorLevel::Warning, longer}};
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST(QZErrorHandler, LongWarningReachesStandardErrorCut) {
  const std::string longer(9000, 'c');
  const std::string written = CaptureStandardError([&] {
    QZErrorHandler::Warning("%s", longer.c_str());
  });
  // The limit covers the message alone; the prefix and the line end come on top of the 8191
  // characters.
  EXPECT_EQ(written, "Warning: " + longer.substr(0, 8191) + "\n");
}

TEST(QZErrorHandler, CopyTakesTheCallersLevelAndTheCounters) {
  MemoryHandler memory;
  memory.handler.Msg(4, "w");
  memory.handler.Msg(9, "u");
  memory.handler.SetErrorsFatal(false);
  memory.handler.SetLevel(5);
  // Only the level of the thread calling CreateCopy is carried over. Any other thread starts at
  // the default 3 on the copy, as checked below.
  const std::unique_ptr<QZErrorHandlerImplBase> copy = memory.handler.CreateCopy();
  EXPECT_EQ(copy->GetLevel(), 5u);
  uint32_t otherThreadLevel = 0;
  OnNewThread([&] { otherThreadLevel = copy->GetLevel(); });
  EXPECT_EQ(otherThreadLevel, 3u);
  EXPECT_EQ(copy->GetCount(4), 1u);
  EXPECT_EQ(copy->GetCount(9), 1u);
  // The next message depends on this: level 5 passes the copied thread level of 5, and with fatal
  // errors on it would end the process instead of becoming a warning.
  EXPECT_FALSE(copy->GetErrorsFatal());

  // The copy writes to the same stream and counts on its own.
  copy->Msg(5, "from the copy");
  EXPECT_EQ(memory.output.Str(), "Warning: w\nUnknown Error Level(9): u\nWarning: from the copy\n");
  // One warning came with the copy and one was added to it, while the original stays at 1.
  EXPECT_EQ(copy->GetCount(4), 2u);
  EXPECT_EQ(memory.handler.GetCount(4), 1u);
}

// An owned implementation takes the messages until the default comes back with its own counters.
TEST(QZErrorHandler, OtherImplementationsCanBeSet) {
  QZErrorHandlerImplBase& defaultImpl = QZErrorHandler::GetImpl();
  const uint32_t warningsBefore = defaultImpl.GetCount(4);
  auto owned = std::make_unique<RecordingHandler>();
  // Taken before the move, which leaves the pointer empty.
  RecordingHandler& recorder = *owned;
  QZErrorHandler::SetImpl(std::move(owned));
  EXPECT_EQ(&QZErrorHandler::GetImpl(), &recorder);
  QZErrorHandler::Warning("to the recorder");
  QZErrorHandler::SetDefaultImpl();
  EXPECT_EQ(&QZErrorHandler::GetImpl(), &defaultImpl);
  // The default handler returns as the same object, and the warning sent in between did not touch
  // its counter.
  EXPECT_EQ(defaultImpl.GetCount(4), warningsBefore);
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>{{4, "to the recorder"}}));
}

// Without the output lock the two threads would share qzerr's buffer mid-line.
TEST(QZErrorHandler, ConcurrentWritersNeverMixWithinALine) {
  constexpr int LinesPerThread = 400;
  const std::string padding(300, '.');
  // The name is captured by value because this parameter is gone once the inner function is
  // returned; the padding is captured by reference and outlives both threads.
  auto writer = [&](char name) {
    return [&, name] {
      for (int i = 0; i < LinesPerThread; ++i) {
        QZErrorHandler::Warning("%c %d %s", name, i, padding.c_str());
      }
    };
  };
  // Both threads are joined inside the capture, so no line can arrive after the text has been
  // collected.
  const std::string written = CaptureStandardError([&] {
    std::thread first(writer('A'));
    std::thread second(writer('B'));
    first.join();
    second.join();
  });
  std::istringstream lines(written);
  std::string line;
  // The next index expected from each writer, A at 0 and B at 1. Lines of the two may alternate in
  // any way, but each writer's own lines must come in order.
  int next[2] = {0, 0};
  while (std::getline(lines, line)) {
    // The shortest possible start, "Warning: A 0", has 12 characters. The prefix takes the first
    // 9, so the writer's name is at index 9.
    ASSERT_GE(line.size(), 12u) << line;
    const char name = line[9];
    ASSERT_TRUE(name == 'A' || name == 'B') << line;
    int& expectedIndex = next[name - 'A'];
    EXPECT_EQ(line, "Warning: " + std::string(1, name) + " " + std::to_string(expectedIndex) + " " +
                        padding);
    ++expectedIndex;
  }
  // Together with the order check, this proves that no line was lost or doubled.
  EXPECT_EQ(next[0], LinesPerThread);
  EXPECT_EQ(next[1], LinesPerThread);
}

}  // namespace qzerrorhandler_test
