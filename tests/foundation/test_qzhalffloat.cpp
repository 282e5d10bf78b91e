// QZHalfFloat: rounding of float to half (to nearest, ties away from zero), exact widening back,
// and agreement with numpy's float16, which rounds ties to even instead.
#include "foundation/qzhalffloat.h"

#include "foundation/qzbitcast.h"  // for QZPlatform::QZBitCast
#include "tests/qztempfiles.h"

#include <sys/wait.h>  // for WIFEXITED, WEXITSTATUS
#include <unistd.h>    // for access

#include <climits>  // for INT_MIN
#include <cmath>    // for std::ldexp, std::nextafter, std::isnan
#include <cstddef>  // for size_t
#include <cstdint>  // for uint16_t, uint32_t
#include <cstdio>   // for std::remove
#include <cstdlib>  // for std::system
#include <fstream>  // for std::ifstream, std::ofstream
#include <limits>   // for std::numeric_limits
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

namespace qzhalffloat_test {

using QZPlatform::QZBitCast;
using QZPlatform::QZHalfFloat;

namespace {

float FloatFromBits(uint32_t bits) { return QZBitCast<float>(bits); }
uint32_t BitsOf(float value) { return QZBitCast<uint32_t>(value); }
// The cast keeps the low 16 bits, so callers can count in uint32_t up to 0xFFFF.
float HalfToFloat(uint32_t bits) {
  return QZHalfFloat::ToFloat(QZHalfFloat{static_cast<uint16_t>(bits)});
}

// The value of a finite half computed from its fields with float arithmetic, as a second opinion
// on ToFloat that needs neither bit tricks nor numpy.
float ValueFromFields(uint32_t bits) {
  // An exponent field of 0x1F, infinity or NaN, gets no special treatment here, so callers must
  // leave those patterns out.
  const int exponent = static_cast<int>((bits >> 10) & 0x1F);
  const float fraction = static_cast<float>(bits & 0x3FF);
  // Subnormals have no implicit leading bit and count in steps of 2^-24. Normal halves add the
  // implicit 1024: 0x3C00 has exponent 15 and fraction 0, which gives 1024 * 2^-10 = 1.
  const float magnitude = exponent == 0 ? std::ldexp(fraction, -24)
                                        : std::ldexp(1024.0f + fraction, exponent - 25);
  // Negating the magnitude, rather than subtracting it from zero, turns 0x8000 into -0.0f, which
  // the bitwise comparison in the round trip test relies on.
  return (bits & 0x8000) ? -magnitude : magnitude;
}

template <typename T>
void WriteFile(const std::string& path, const std::vector<T>& values) {
  // The stream closes when the function returns, so the data is on file before another process is
  // started to read it.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <typename T>
std::vector<T> ReadFile(const std::string& path, size_t count) {
  std::vector<T> values(count);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(values.data()), count * sizeof(T));
  // A missing or short file gives an empty vector instead of partly filled values, and the
  // caller's size checks then report it.
  if (static_cast<size_t>(in.gcount()) != count * sizeof(T)) values.clear();
  return values;
}

// Floats that probe the rounding: every finite half value, every midpoint between neighbouring
// halves (the ties) with the floats just beside it, and random floats of every exponent from far
// below the subnormal halves to far above the largest finite half. NaNs are left out because
// numpy may quiet signalling ones; their rules are tested on their own.
std::vector<float> RoundingProbes() {
  std::vector<float> probes;
  // 0x7C00 is the pattern of infinity, so the loop covers exactly the non-negative finite halves;
  // the inner loop adds their negatives.
  for (uint32_t bits = 0; bits < 0x7C00; ++bits) {
    for (float sign : {1.0f, -1.0f}) {
      const float value = HalfToFloat(bits);
      probes.push_back(sign * value);
      // The half after 0x7BFF (65504) is infinity, which has no usable midpoint. 65536, the next
      // step if the exponent went on, puts the midpoint at 65520, where rounding begins to
      // overflow.
      const float next = bits < 0x7BFF ? HalfToFloat(bits + 1) : 65536.0f;
      const float midpoint = (value + next) / 2;  // exact: it needs only one bit more than a half
      const float belowMidpoint = std::nextafter(midpoint, 0.0f);
      const float aboveMidpoint = std::nextafter(midpoint, next);
      for (float probe : {midpoint, belowMidpoint, aboveMidpoint}) probes.push_back(sign * probe);
    }
  }
  // The constant seed gives the same probes on each run, so a mismatch can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<uint32_t> exponentField(90, 150);  // 2^-37 to 2^23
  for (int i = 0; i < 100000; ++i) {
    const uint32_t sign = random() & 0x80000000u;
    // The exponent field stays between 90 and 150 and never reaches 255, so no fraction bits can
    // turn the value into an infinity or a NaN.
    probes.push_back(FloatFromBits(sign | (exponentField(random) << 23) | (random() & 0x7FFFFF)));
  }
  const float infinity = std::numeric_limits<float>::infinity();
  for (float special : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::max(), infinity, -infinity}) {
    probes.push_back(special);
  }
  return probes;
}

// Reads float32 probes, writes what QZHalfFloat must make of them and numpy's float32 value of
// every half. numpy rounds ties to even; a tie it left at the neighbour nearer to zero is moved to
// the other neighbour. Exit status 77 means numpy is missing.
const char* const NumpyOracle = R"(import sys
try:
    import numpy as np
except ImportError:
    sys.exit(77)
probes_path, halves_path, floats_path = sys.argv[1:4]
x = np.fromfile(probes_path, dtype=np.float32)
with np.errstate(all="ignore"):
    h = x.astype(np.float16)
    away = np.nextafter(h, np.copysign(np.float16(np.inf), x).astype(np.float16))
    x64, h64, away64 = x.astype(np.float64), h.astype(np.float64), away.astype(np.float64)
    tie = np.isfinite(h) & (np.abs(x64 - h64) == np.abs(away64 - x64)) & (np.abs(h64) < np.abs(x64))
h = np.where(tie, away, h)
h.view(np.uint16).tofile(halves_path)
np.arange(65536, dtype=np.uint16).view(np.float16).astype(np.float32).tofile(floats_path)
)";

}  // namespace

TEST(QZHalfFloat, FromFloatRoundsToNearestWithTiesAwayFromZero) {
  struct Row { float value; uint16_t expected; const char* why; };
  const float infinity = std::numeric_limits<float>::infinity();
  // Near one, halves are 2^-10 apart, so 1 + 2^-11 lies midway between 0x3C00 and 0x3C01 and must
  // go to the latter. NaN payloads lose their low 13 bits: 0x7FA02000 has fraction 0x202000, which
  // becomes 0x101 and gives 0x7D01. Where the kept bits are all zero, as for 0x7F800001, the
  // result has to be 0x7C01, because 0x7C00 would be infinity.
  const Row rows[] = {
      {1.0f, 0x3C00, "one"},
      {-2.0f, 0xC000, "minus two"},
      {0.0f, 0x0000, "zero"},
      {-0.0f, 0x8000, "negative zero"},
      {65504.0f, 0x7BFF, "largest finite half"},
      {std::nextafter(65520.0f, 0.0f), 0x7BFF, "just below the tie above the largest finite half"},
      {65520.0f, 0x7C00, "that tie rounds away to infinity"},
      {std::numeric_limits<float>::max(), 0x7C00, "largest float"},
      {infinity, 0x7C00, "infinity"},
      {-infinity, 0xFC00, "negative infinity"},
      {1.0f + std::ldexp(1.0f, -11), 0x3C01, "tie above one rounds away, not to even"},
      {-1.0f - std::ldexp(1.0f, -11), 0xBC01, "negative tie rounds away from zero"},
      {2.0f - std::ldexp(1.0f, -11), 0x4000, "tie below two carries into the exponent"},
      {std::ldexp(1.0f, -14), 0x0400, "smallest normal half"},
      {std::ldexp(1.0f, -14) - std::ldexp(1.0f, -25), 0x0400,
       "tie above the largest subnormal carries into the smallest normal"},
      {std::ldexp(1023.0f, -24), 0x03FF, "largest subnormal half"},
      {std::ldexp(5.0f, -25), 0x0003, "subnormal tie between 2 and 3 rounds away, to 3"},
      {std::ldexp(1.0f, -24), 0x0001, "smallest subnormal half"},
      {std::ldexp(1.0f, -25), 0x0001, "half of it is a tie and rounds away from zero"},
      {std::nextafter(std::ldexp(1.0f, -25), 0.0f), 0x0000, "just below that tie"},
      {std::ldexp(1.0f, -26), 0x0000, "a quarter of it"},
      {-std::ldexp(1.0f, -26), 0x8000, "negative values keep their sign as zeros"},
      {std::numeric_limits<float>::denorm_min(), 0x0000, "subnormal float"},
      {FloatFromBits(0x7FC00000), 0x7E00, "quiet NaN"},
      {FloatFromBits(0x7FA02000), 0x7D01, "signalling NaN keeps the top bits of its payload"},
      {FloatFromBits(0x7F800001), 0x7C01, "NaN with its payload in dropped bits"},
      {FloatFromBits(0xFF801FFF), 0xFC01, "the same with the sign set"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Bits are compared rather than values, since -0 equals 0 and a NaN does not equal itself.
    EXPECT_EQ(QZHalfFloat::FromFloat(row.value).bits, row.expected)
        << std::hex << "float 0x" << BitsOf(row.value);
  }
}

TEST(QZHalfFloat, FromDoubleAndFromIntConvertThroughFloat) {
  struct Row { QZHalfFloat result; uint16_t expected; const char* why; };
  // The first row pins down the double rounding. Floats near one are 2^-23 apart, so the missing
  // 2^-30 is lost and the float is exactly 1 + 2^-11, a tie that goes up to 0x3C01; rounding the
  // double directly would give 0x3C00. For integers from 2048 to 4096 halves are 2 apart, so 2049
  // is a tie and becomes 2050, 0x6801.
  const Row rows[] = {
      {QZHalfFloat::FromDouble(1.0 + std::ldexp(1.0, -11) - std::ldexp(1.0, -30)), 0x3C01,
       "just below a tie, but rounding to float first lands on the tie"},
      {QZHalfFloat::FromDouble(65504.0), 0x7BFF, "largest finite half"},
      {QZHalfFloat::FromDouble(1e300), 0x7C00, "beyond the float range"},
      {QZHalfFloat::FromDouble(-1e-300), 0x8000, "below the float range, negative"},
      {QZHalfFloat::FromDouble(std::numeric_limits<double>::quiet_NaN()), 0x7E00, "quiet NaN"},
      {QZHalfFloat::FromInt(0), 0x0000, "zero"},
      {QZHalfFloat::FromInt(2049), 0x6801, "tie between 2048 and 2050 rounds away"},
      {QZHalfFloat::FromInt(-65504), 0xFBFF, "most negative finite half"},
      {QZHalfFloat::FromInt(65520), 0x7C00, "tie above the largest finite half"},
      {QZHalfFloat::FromInt(INT_MIN), 0xFC00, "most negative int"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(row.result.bits, row.expected);
  }
}

TEST(QZHalfFloat, ToFloatIsExact) {
  struct Row { uint16_t half; uint32_t expected; const char* why; };
  // Widening adds 112 to the exponent of a normal half (bias 15 to bias 127) and shifts the
  // fraction up by 13 bits. A subnormal has to be normalised first: 0x0001 is 2^-24, so its float
  // exponent field is 103 with an empty fraction, 0x33800000.
  const Row rows[] = {
      {0x0000, 0x00000000, "zero"},
      {0x8000, 0x80000000, "negative zero"},
      {0x0001, 0x33800000, "smallest subnormal, 2^-24"},
      {0x8001, 0xB3800000, "its negative"},
      {0x03FF, 0x387FC000, "largest subnormal"},
      {0x0400, 0x38800000, "smallest normal, 2^-14"},
      {0x3C00, 0x3F800000, "one"},
      {0x7BFF, 0x477FE000, "65504"},
      {0x7C00, 0x7F800000, "infinity"},
      {0xFC00, 0xFF800000, "negative infinity"},
      {0xFE00, 0xFFC00000, "negative quiet NaN"},
      {0x7D01, 0x7FA02000, "signalling NaN keeps its payload"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(BitsOf(HalfToFloat(row.half)), row.expected) << std::hex << "half 0x" << row.half;
  }
  // These two look at the float as a number, so that the table's bit patterns are not the only
  // evidence.
  EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0f, -24));
  EXPECT_TRUE(std::isnan(HalfToFloat(0xFE00)));
}

TEST(QZHalfFloat, EveryHalfSurvivesToFloatAndBack) {
  // The counter is wider than 16 bits on purpose: a uint16_t would wrap after 0xFFFF and the loop
  // would never end.
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    const float value = HalfToFloat(bits);
    // NaNs are included. Widening puts their payload in the bits that narrowing keeps, so even
    // signalling ones must come back unchanged.
    ASSERT_EQ(QZHalfFloat::FromFloat(value).bits, bits) << std::hex << "half 0x" << bits;
    // Infinities and NaNs are skipped because ValueFromFields handles finite halves only.
    if (((bits >> 10) & 0x1F) != 0x1F) {
      ASSERT_EQ(BitsOf(value), BitsOf(ValueFromFields(bits))) << std::hex << "half 0x" << bits;
    }
  }
}

TEST(QZHalfFloat, AgreesWithNumpyFloat16) {
  const char* const python = "/usr/bin/python3";
  if (::access(python, X_OK) != 0) GTEST_SKIP() << python << " is not installed";

  const std::string prefix = QZTesting::TempFilePath("qzhalffloat", "");
  const std::string scriptPath = prefix + "oracle.py", probesPath = prefix + "probes.f32",
                    halvesPath = prefix + "halves.u16", floatsPath = prefix + "floats.f32";
  const std::vector<float> probes = RoundingProbes();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before Python opens it.
  std::ofstream(scriptPath) << NumpyOracle;
  WriteFile(probesPath, probes);
  const std::string command = std::string(python) + " " + scriptPath + " " + probesPath + " " +
                              halvesPath + " " + floatsPath;
  // The result is a wait status, not the exit code itself, hence the WIFEXITED and WEXITSTATUS
  // macros further down.
  const int status = std::system(command.c_str());
  // Results are loaded and all four files removed before the status is looked at, because the skip
  // and the ASSERTs below leave the test at once and would otherwise leave the files behind. If
  // the script wrote nothing, both vectors are simply empty.
  const std::vector<uint16_t> expectedHalves = ReadFile<uint16_t>(halvesPath, probes.size());
  const std::vector<float> numpyFloats = ReadFile<float>(floatsPath, 65536);
  for (const std::string& path : {scriptPath, probesPath, halvesPath, floatsPath}) {
    std::remove(path.c_str());
  }
  // 77 is the code the script exits with when importing numpy fails; any other nonzero status is a
  // test failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "numpy is not installed";
  ASSERT_EQ(status, 0) << command;
  // Both sizes must be right before the loops below index these vectors without further checks.
  ASSERT_EQ(expectedHalves.size(), probes.size());
  ASSERT_EQ(numpyFloats.size(), 65536u);

  // Both loops share this count, so at most ten mismatches are printed in all, and ten in the
  // first loop keep the second from running.
  int mismatches = 0;
  for (size_t i = 0; i < probes.size() && mismatches < 10; ++i) {
    const uint16_t half = QZHalfFloat::FromFloat(probes[i]).bits;
    if (half != expectedHalves[i]) {
      ++mismatches;
      ADD_FAILURE() << std::hex << "float 0x" << BitsOf(probes[i]) << " gives half 0x" << half
                    << ", numpy (ties away from zero) 0x" << expectedHalves[i];
    }
  }
  for (uint32_t bits = 0; bits <= 0xFFFF && mismatches < 10; ++bits) {
    const float ours = HalfToFloat(bits), numpys = numpyFloats[bits];
    // For a NaN it is enough that ours is a NaN as well, whatever its payload. Everything else is
    // compared by bits, so the sign of a zero counts.
    const bool same = std::isnan(numpys) ? std::isnan(ours) : BitsOf(ours) == BitsOf(numpys);
    if (!same) {
      ++mismatches;
      ADD_FAILURE() << std::hex << "half 0x" << bits << " gives float 0x" << BitsOf(ours)
                    << ", numpy 0x" << BitsOf(numpys);
    }
  }
}

}  // namespace qzhalffloat_test
