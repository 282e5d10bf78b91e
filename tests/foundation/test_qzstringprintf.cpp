// QZStringPrintf: texts on both sides of the first buffer's size, the retry with the length glibc
// reports, the size limit, and the decimal point under a comma locale.
#include "foundation/qzstringprintf.h"

#include <cerrno>  // for errno, EDOM
#include <cstdio>  // for std::snprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"     // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"   // for RecordingHandler, ScopedHandler
#include "tests/foundation/qzlocaletesting.h"  // for CommaDecimalLocale

namespace qzstringprintf_test {

using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZSystem::QZStringPrintf;

TEST(QZStringPrintf, FormatsLikePrintf) {
  EXPECT_EQ(QZStringPrintf("%s=%d (%.3f)", "x", -7, 0.5), "x=-7 (0.500)");
  EXPECT_EQ(QZStringPrintf("%s", ""), "");
  EXPECT_EQ(QZStringPrintf(nullptr), "");
  EXPECT_EQ(QZStringPrintf("%c%c", 'a', '\0'), std::string("a\0", 2)) << "a NUL byte is kept";
}

// 8191 characters fit the first buffer with the terminator; 8192 and more take the retry.
TEST(QZStringPrintf, LongTextsAreWhole) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  for (const size_t length : {8191u, 8192u, 8193u, 10000u, 100000u}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'q');
    EXPECT_EQ(QZStringPrintf("%s", text.c_str()), text);
    const std::string padded = QZStringPrintf("%*d|%s", static_cast<int>(length), 42, "end");
    ASSERT_EQ(padded.size(), length + 4);
    EXPECT_EQ(padded.substr(length - 2), "42|end") << "the retry reads the values again";
  }
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZStringPrintf, TextsBeyondTheLimitAreRefusedWithAWarning) {
  RecordingHandler recorder;
  {
    ScopedHandler installed(recorder);
    // Texts rather than literals, which the compiler would already refuse.
    const std::string widthBeyondIntMax = "%2147483648d";
    const std::string widthIntMax = "%2147483647d";
    // glibc refuses a width beyond INT_MAX at once (EOVERFLOW).
    EXPECT_EQ(QZStringPrintf(widthBeyondIntMax.c_str(), 1), "");
    // 2147483647 characters need one byte more than the limit with their terminator; glibc counts
    // them (a few seconds), then nothing is allocated.
    EXPECT_EQ(QZStringPrintf(widthIntMax.c_str(), 1), "");
  }
  const Message expected{QZSystem::QZErrorLevel::Warning,
                         "Unable to resize string memory: 2147483648 (2147483647)"};
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>{expected, expected}));
}

TEST(QZStringPrintf, AnUnconvertibleWideCharacterGivesAnEmptyText) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  errno = EDOM;
  EXPECT_EQ(QZStringPrintf("a%lsb", L"\xd800"), "") << "a lone surrogate has no multibyte form";
  EXPECT_EQ(errno, EDOM) << "errno is left as the caller had it";
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZStringPrintf, NumbersIgnoreTheProcessLocale) {
  const QZLocaleTesting::CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a comma decimal point";
  char reference[32];
  std::snprintf(reference, sizeof reference, "%.1f", 1.5);
  ASSERT_STREQ(reference, "1,5") << "the locale is in force for the C library";
  EXPECT_EQ(QZStringPrintf("%.1f %g %e", 1.5, 0.25, 2.0), "1.5 0.25 2.000000e+00");
  EXPECT_EQ(QZStringPrintf("%s", std::string(9000, '1').c_str()).size(), 9000u);
  EXPECT_EQ(QZStringPrintf("%*.1f", 9000, 1.5).substr(8997), "1.5") << "the retry too";
}

}  // namespace qzstringprintf_test
