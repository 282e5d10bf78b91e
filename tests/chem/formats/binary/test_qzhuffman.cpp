// Canonical Huffman codes and their compression dictionary, byte for byte: the tie-breaks of the
// tree, the canonical numbering, the dictionary layout and the decoder, with the refusals of
// dictionaries that cannot be valid.
#include <gtest/gtest.h>

#include <cmath>    // for std::signbit
#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/binary/qzhuffman.h"
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzhuffman_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZPlatform::QZHalfFloat;
using QZSystem::QZHuffmanDecoder;
using QZSystem::QZHuffmanEncoder;
using QZSystem::QZHuffmanFrequencies;

namespace {

// The dictionary, then the values coded in order and flushed.
template <typename T>
std::string EncodeAll(const QZHuffmanFrequencies<T>& frequencies, const std::vector<T>& values) {
  // The text is taken only after Flush, since codes are packed as bits and the last byte may still
  // be incomplete until then.
  auto out = Writing();
  {
    QZHuffmanEncoder<T> encoder(*out, frequencies);
    for (T value : values) EXPECT_TRUE(encoder.Encode(value));
    EXPECT_TRUE(encoder.Flush());
  }
  return Hex(out->Str());
}

// Up to count values; zero padding at the end of the data decodes too, so callers know the count.
template <typename T>
std::vector<T> DecodeAll(const std::string& hex, size_t count) {
  // Decoding ends at count or at the first failure, so a refused dictionary yields an empty
  // vector. Without the limit, padding would add values: three one-bit codes flushed as the byte
  // 00 would read back as eight.
  auto in = Reading(Bytes(hex));
  QZHuffmanDecoder<T> decoder(*in);
  std::vector<T> values;
  T value{};
  while (values.size() < count && decoder.Decode(value)) values.push_back(value);
  return values;
}

// Code lengths by value, in ascending value order.
std::vector<uint64_t> Lengths(const QZHuffmanFrequencies<float>& frequencies) {
  // The code entries need not be in value order, so each value is looked up among them. A value
  // without an entry adds no length, which leaves the result short and makes the comparison fail.
  std::vector<QZSystem::QZHuffmanNode<float>> nodes;
  std::vector<QZSystem::QZHuffmanCode<float>> entries;
  QZSystem::QZHuffmanCodeLengths(QZSystem::QZHuffmanBuildTree(frequencies, nodes), entries);
  std::vector<uint64_t> lengths;
  for (const auto& [value, count] : frequencies) {
    for (const auto& entry : entries) {
      if (entry.value == value) lengths.push_back(entry.length);
    }
  }
  return lengths;
}

// The codes are 00 for 1, 01 for 2 and 1 for 0, the most frequent value. The input 0 1 0 2 0
// becomes 1 00 1 01 1, and one zero bit of padding completes 10010110, the final byte 96.
TEST(QZHuffman, ThreeValuesGiveTheDictionaryAndOneCodeByte) {
  const QZHuffmanFrequencies<float> frequencies{{0.0f, 3}, {1.0f, 1}, {2.0f, 1}};
  const std::vector<float> values{0.0f, 1.0f, 0.0f, 2.0f, 0.0f};
  const std::string hex = EncodeAll(frequencies, values);
  EXPECT_EQ(hex, "82 68 00 00 80 3F 00 00 00 40 00 00 00 00 96");
  EXPECT_EQ(DecodeAll<float>(hex, 5), values);
}

TEST(QZHuffman, LengthsFollowCreationOrderOnTies) {
  struct Case {
    const char* what;
    QZHuffmanFrequencies<float> frequencies;
    std::vector<uint64_t> lengths;
  };
  // In the second row, 1+2 and 3+4 form two pairs of count 2. The leaf 5 then joins the older
  // pair, which pushes 1 and 2 down to length 3. In the third row the leaves 3 and 4 merge with
  // each other first; joining the pair 1+2 to leaf 3 instead would give lengths 3, 3, 2, 1.
  const Case cases[] = {
      {"one value", {{7.0f, 5}}, {1}},
      {"leaf before the older pair", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}, {3, 3, 2, 2, 2}},
      {"leaves of 2 merge before the pair of 2", {{1, 1}, {2, 1}, {3, 2}, {4, 2}}, {2, 2, 2, 2}},
      {"three values", {{1, 1}, {2, 1}, {3, 2}}, {2, 2, 1}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Lengths(row.frequencies), row.lengths);
  }
}

TEST(QZHuffman, DictionaryBytes) {
  struct Case {
    const char* what;
    QZHuffmanFrequencies<float> frequencies;
    std::vector<float> values;
    const char* hex;
  };
  // The last byte of each row holds the codes. The values 3 1 2 give 1 00 01, padded to 10001000,
  // or 88. Four equal counts give 00 01 10 11, which fills 1B with no padding. A lone value still
  // takes one bit, so that its repeats can be counted.
  const Case cases[] = {
      {"a single value costs one bit", {{2.0f, 9}}, {2.0f, 2.0f, 2.0f}, "81 60 00 00 00 40 00"},
      {"three values", {{1, 1}, {2, 1}, {3, 2}}, {3, 1, 2},
       "82 68 00 00 80 3F 00 00 00 40 00 00 40 40 88"},
      {"four equal counts", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {1, 2, 3, 4},
       "82 24 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 1B"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(EncodeAll(row.frequencies, row.values), row.hex);
    EXPECT_EQ(DecodeAll<float>(row.hex, row.values.size()), row.values);
  }
}

// The two zeros compare equal, so the second increment finds the existing key and the sign of the
// first one inserted is kept. Encoding -0.0 therefore works, but it decodes as +0.0.
TEST(QZHuffman, SignedZerosShareTheFirstKey) {
  QZHuffmanFrequencies<double> frequencies;
  ++frequencies[0.0];
  ++frequencies[-0.0];
  ++frequencies[1.0];
  ASSERT_EQ(frequencies.size(), 2u);
  EXPECT_FALSE(std::signbit(frequencies.begin()->first));
  const std::string hex = EncodeAll(frequencies, std::vector<double>{-0.0, 1.0});
  const std::vector<double> back = DecodeAll<double>(hex, 2);
  ASSERT_GE(back.size(), 2u);
  EXPECT_FALSE(std::signbit(back[0]));
  EXPECT_EQ(back[1], 1.0);
}

// The values a b a become the bits 010, padded to 40. Half floats are compared by their bits,
// which makes the check exact.
TEST(QZHuffman, HalfFloatsAndDoublesRoundTrip) {
  const QZHalfFloat a = QZHalfFloat::FromFloat(-1.5f), b = QZHalfFloat::FromFloat(0.25f);
  const QZHuffmanFrequencies<QZHalfFloat> halves{{a, 2}, {b, 1}};
  // Two values of length 1, codes 0 and 1 by ascending value; two bytes each.
  const std::string hex = EncodeAll(halves, std::vector<QZHalfFloat>{a, b, a});
  EXPECT_EQ(hex, "81 A0 00 BE 00 34 40");
  const std::vector<QZHalfFloat> back = DecodeAll<QZHalfFloat>(hex, 3);
  ASSERT_GE(back.size(), 3u);
  EXPECT_EQ(back[0].bits, a.bits);
  EXPECT_EQ(back[1].bits, b.bits);
  EXPECT_EQ(back[2].bits, a.bits);
  const QZHuffmanFrequencies<double> doubles{{1.5, 1}};
  EXPECT_EQ(EncodeAll(doubles, std::vector<double>{1.5}), "81 60 00 00 00 00 00 00 F8 3F 00");
}

// Nine values are asked for but eight come back: the single data byte holds eight one-bit codes,
// and the ninth Decode fails.
TEST(QZHuffman, OtherByteOrderIsReversed) {
  // The byte-order bit 0: each value is stored most significant byte first.
  EXPECT_EQ(DecodeAll<float>("81 40 40 00 00 00 00", 9), std::vector<float>(8, 2.0f));
}

TEST(QZHuffman, LookAheadAtTheEndStillDecodes) {
  // Codes 00 01 1 for 1, 2, 3: the last byte holds 1 then 00 (value 1 from zero padding too).
  const std::vector<float> back = DecodeAll<float>("82 68 00 00 80 3F 00 00 00 40 00 00 40 40 80", 2);
  ASSERT_GE(back.size(), 2u);
  EXPECT_EQ(back[0], 3.0f);
  EXPECT_EQ(back[1], 1.0f);
}

// Each of these inputs must yield no value and the same warning, whether the dictionary is cut
// short or contradicts itself. BA announces a length of 58, just one above the limit of 57.
TEST(QZHuffman, UnusableDictionariesAreRefused) {
  struct Case {
    const char* what;
    const char* hex;
  };
  const Case cases[] = {
      {"length 0", "80 40 00 00 80 3F"},
      {"a level count above the free codes", "81 E0 00 00 80 3F"},
      {"no values", "81 60"},
      {"value cut short", "81 60 00 00"},
      {"counts cut short", "8A"},
      {"codes longer than 57 bits", "BA"},
      {"announced length without data", "7F 7F 7F 7F 8F"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // The recorder is set up before DecodeAll constructs the decoder, so that it also catches
    // warnings raised during construction.
    QZBTesting::Messages recorder;
    EXPECT_TRUE(DecodeAll<float>(row.hex, 1).empty());
    EXPECT_TRUE(recorder.Has("Unable to read the compression dictionary"));
  }
}

TEST(QZHuffman, EncoderWithoutCode) {
  struct Case {
    const char* what;
    QZHuffmanFrequencies<float> frequencies;
    std::vector<std::string> warnings;
  };
  // One zero count spoils the whole table: 1.0 has a usable count of 2, yet it cannot be encoded
  // either.
  const Case cases[] = {
      {"empty table", {}, {"No frequencies given to QZHuffmanEncoder, no way to generate an encoding"}},
      {"a zero count",
       {{1.0f, 2}, {2.0f, 0}},
       {"Frequency of zero given to QZHuffmanEncoder, a zero frequency doesn't make sense",
        "Failed to generate a Huffman tree, unable to initialize a Huffman encoder"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages recorder;
    auto out = Writing();
    QZHuffmanEncoder<float> encoder(*out, row.frequencies);
    EXPECT_FALSE(encoder.HasCode());
    EXPECT_FALSE(encoder.Encode(1.0f));
    for (const std::string& warning : row.warnings) EXPECT_TRUE(recorder.Has(warning));
    // Nothing may reach the stream without a code, not even the start of a dictionary.
    EXPECT_EQ(out->Str(), "");
  }
}

// The size is worked out from the counts alone, with no value encoded: two one-bit codes used 10
// times each make 20 bits, and 1 + 18 + 3 gives 22.
TEST(QZHuffman, CompressedSizeCountsWhatWasWrittenBefore) {
  auto out = Writing();
  out->PutByte('\x8A');
  const QZHuffmanFrequencies<double> frequencies{{0.0, 10}, {1.5, 10}};
  QZHuffmanEncoder<double> encoder(*out, frequencies);
  // 1 byte before, 2 + 16 of dictionary, 20 bits of codes in 3 bytes.
  EXPECT_EQ(encoder.GetCompressedSize(frequencies), 22u);
  QZBTesting::Messages recorder;
  const QZHuffmanFrequencies<double> other{{2.0, 1}};
  // A value outside the dictionary has no code length, so the result is 0 along with a warning;
  // Encode refuses the same value below.
  EXPECT_EQ(encoder.GetCompressedSize(other), 0u);
  EXPECT_TRUE(recorder.Has(
      "Unable to calculate compressed size since '2.000000000000' is not in the dictionary"));
  EXPECT_FALSE(encoder.Encode(2.0));
}

}  // namespace

}  // namespace qzhuffman_test
