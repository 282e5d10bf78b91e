// Bit vectors when the heap has no room: every operation that allocates reports at error level,
// returns its failure value and leaves the vector valid. Each test runs in a child process whose
// address space can then grow by only a few megabytes, so the large allocations really fail.
#include "foundation/qzbitvector.h"

#include <sys/resource.h>  // for setrlimit, RLIMIT_AS
#include <unistd.h>        // for sysconf

#include <cstdint>     // for uint64_t
#include <cstdio>      // for std::fputs
#include <cstdlib>     // for std::_Exit
#include <fstream>     // for std::ifstream
#include <functional>  // for std::function
#include <string>      // for std::string
#include <vector>      // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"        // for QZErrorLevel
#include "tests/foundation/qzbitvectortesting.h"  // for WithBits, SetBitsOf
#include "tests/foundation/qzerrortesting.h"      // for RecordingHandler, ScopedHandler
#include "tests/qzsanitizerbuild.h"                // for QZ_ADDRESS_SANITIZER_BUILD

namespace qzbitvectormemory_test {

using QZBitVectorTesting::SetBitsOf;
using QZBitVectorTesting::WithBits;
using QZErrorTesting::Message;
using QZSystem::QZBitVector;

namespace {

// What the address space may still grow by once limited: the error handler's few small
// allocations fit, every allocation the tests expect to fail is at least twice as large.
constexpr uint64_t HeadroomBytes = uint64_t{8} << 20;
// 2^27 bits are 16 MiB of words, and 32 MiB of text.
constexpr uint64_t LargeSize = uint64_t{1} << 27;

Message NoMemoryFor(uint64_t bits) {
  return {QZSystem::QZErrorLevel::Error,
          "QZBitVector: no memory for " + std::to_string(bits) + " bits"};
}

// Runs inside the death-test child. The test makes its large inputs, calls LimitMemory, runs the
// operations that must fail and records what it finds; Finish ends the child with status 0 when
// every expectation held, else with 1 after writing the broken ones to standard error.
class LowMemoryChild {
 public:
  LowMemoryChild() : installed_(recorder_) {}

  void LimitMemory() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + HeadroomBytes;
    const rlimit both{limit, limit};
    Expect(statm && setrlimit(RLIMIT_AS, &both) == 0, "the address space limit is set");
  }

  void Expect(bool holds, const std::string& what) {
    if (!holds) broken_ += "expected: " + what + "\n";
  }

  void ExpectMessages(const std::vector<Message>& expected) {
    const std::vector<Message> messages = recorder_.Messages();
    std::string got;
    for (const Message& message : messages) got += " [" + message.text + "]";
    Expect(messages == expected, "the reported messages, got" + got);
  }

  [[noreturn]] void Finish() {
    std::fputs(broken_.c_str(), stderr);
    // No exit handlers: the child shares the parent's state and ends here.
    std::_Exit(broken_.empty() ? 0 : 1);
  }

 private:
  QZErrorTesting::RecordingHandler recorder_;
  QZErrorTesting::ScopedHandler installed_;
  std::string broken_;
};

void ExpectInLowMemory(const std::function<void(LowMemoryChild&)>& test) {
  EXPECT_EXIT(
      {
        LowMemoryChild child;
        test(child);
        child.Finish();
      },
      testing::ExitedWithCode(0), "^$");
}

}  // namespace

TEST(QZBitVectorMemoryDeathTest, GrowingFailsAndKeepsTheVector) {
  ExpectInLowMemory([](LowMemoryChild& child) {
    QZBitVector inlineVector = WithBits(20, {3, 19});
    QZBitVector heapVector = WithBits(100, {3, 99});
    child.LimitMemory();
    // From the inline word to a new heap array, and from a heap array to a larger one.
    child.Expect(!inlineVector.Resize(LargeSize), "Resize of an inline vector fails");
    child.Expect(!heapVector.Resize(LargeSize), "Resize of a heap vector fails");
    child.Expect(!heapVector.SetBit(LargeSize - 1), "SetBit past the end fails");
    child.Expect(!inlineVector.ClearBit(LargeSize - 1), "ClearBit past the end fails");
    child.Expect(inlineVector == WithBits(20, {3, 19}), "the inline vector is unchanged");
    child.Expect(heapVector == WithBits(100, {3, 99}), "the heap vector is unchanged");
    // Both stay usable.
    child.Expect(heapVector.SetBit(150) && heapVector.GetSize() == 151, "a small growth works");
    child.Expect(inlineVector.Resize(40) && SetBitsOf(inlineVector) == std::vector<uint32_t>{3, 19},
                 "a small move to the heap works");
    child.ExpectMessages(std::vector<Message>(4, NoMemoryFor(LargeSize)));
  });
}

TEST(QZBitVectorMemoryDeathTest, FailedCopyIsEmptyAndFailedAssignmentChangesNothing) {
  ExpectInLowMemory([](LowMemoryChild& child) {
    const QZBitVector large = WithBits(LargeSize, {0, LargeSize - 1});
    QZBitVector target = WithBits(100, {42});
    child.LimitMemory();
    const QZBitVector copy(large);
    child.Expect(copy.GetSize() == 0 && copy.CountBits() == 0, "the failed copy is empty");
    target = large;
    child.Expect(target == WithBits(100, {42}),
                 "the failed assignment leaves the target as it was");
    child.ExpectMessages(std::vector<Message>(2, NoMemoryFor(LargeSize)));
  });
}

// The digits need 4 bits each: 2^25 digits are 16 MiB of words, twice the headroom.
TEST(QZBitVectorMemoryDeathTest, ReadingTooLargeATextChangesNothing) {
  ExpectInLowMemory([](LowMemoryChild& child) {
    const std::string text = std::string(uint64_t{1} << 25, 'F') + "J";
    QZBitVector vector = WithBits(70, {5});
    child.LimitMemory();
    child.Expect(!vector.SetFromString(text), "reading fails");
    child.Expect(vector == WithBits(70, {5}), "the vector is unchanged");
    child.ExpectMessages({NoMemoryFor(uint64_t{1} << 27)});
  });
}

// Under AddressSanitizer a failed operator new ends the process instead of throwing, whatever its
// options say, so only plain builds can see the text writer's failure.
TEST(QZBitVectorMemoryDeathTest, WritingTooLargeATextKeepsTheOldText) {
#ifdef QZ_ADDRESS_SANITIZER_BUILD
  GTEST_SKIP() << "AddressSanitizer does not let operator new throw std::bad_alloc";
#endif
  ExpectInLowMemory([](LowMemoryChild& child) {
    const QZBitVector large = WithBits(LargeSize, {1});
    std::string text = "old";
    child.LimitMemory();
    child.Expect(!large.ToCompactText(text, 0), "writing fails");
    child.Expect(text == "old", "the text is unchanged");
    child.ExpectMessages(
        {{QZSystem::QZErrorLevel::Error, "QZBitVector: no memory for the text of 134217728 bits"}});
  });
}

}  // namespace qzbitvectormemory_test
