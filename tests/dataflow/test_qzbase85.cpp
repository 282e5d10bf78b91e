// Base85 against the values of its definition and against Python's base64.b85encode and
// b85decode, which use the same digits: random byte strings both ways and random texts, valid
// and not.
#include <algorithm>  // for std::remove
#include <optional>   // for std::optional
#include <random>     // for std::mt19937
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "dataflow/qzbase85.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Hex, HexOf
#include "tests/foundation/qzpythonoracle.h"   // for RunPython, PythonAvailable

namespace qzbase85_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Hex;
using QZDataFlowTesting::HexOf;

// Reads lines "E <hex bytes>" and "D <text>", prints for each the encoding, or the hex of the
// decoded bytes, or "refused" when b85decode raises.
constexpr const char* kOracle = R"(
import base64, sys
for line in sys.stdin:
    kind, _, rest = line.rstrip("\n").partition(" ")
    if kind == "E":
        print(base64.b85encode(bytes.fromhex(rest)).decode("ascii"))
    else:
        try:
            print(base64.b85decode(rest.encode("ascii")).hex().upper())
        except ValueError:
            print("refused")
)";

std::string Compact(const QZBytes& bytes) {
  std::string hex = HexOf(bytes);
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

TEST(QZBase85, ValuesOfTheDefinition) {
  EXPECT_EQ(QZBase85Encode(QZBytes()), "");
  EXPECT_EQ(QZBase85Encode(Hex("00 00 00 00")), "00000");
  EXPECT_EQ(QZBase85Encode(Hex("01")), "0R");
  EXPECT_EQ(QZBase85Encode(Hex("FF FF FF FF")), "|NsC0");
  EXPECT_EQ(QZBase85Decode("0R"), Hex("01"));
  EXPECT_EQ(QZBase85Decode(""), QZBytes());
  // A single trailing digit gives no byte.
  EXPECT_EQ(QZBase85Decode("000000"), Hex("00 00 00 00"));
  EXPECT_FALSE(QZBase85Decode("00 00"));
  EXPECT_FALSE(QZBase85Decode("~~~~~"));
}

TEST(QZBase85, AgreesWithPython) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  std::mt19937 random(85);
  std::vector<QZBytes> blobs;
  std::vector<std::string> texts;
  std::string input;
  for (int i = 0; i < 300; ++i) {
    QZBytes blob(i % 23);
    for (unsigned char& byte : blob) byte = static_cast<unsigned char>(random());
    blobs.push_back(blob);
    input += "E " + Compact(blob) + "\n";
  }
  // Texts of digits only (some overflow), with a foreign character now and then.
  const std::string digits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~";
  for (int i = 0; i < 300; ++i) {
    std::string text(i % 17, '0');
    for (char& c : text) c = digits[random() % digits.size()];
    if (i % 10 == 9 && !text.empty()) text[random() % text.size()] = ',';
    texts.push_back(text);
    input += "D " + text + "\n";
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(kOracle, input, lines));
  ASSERT_EQ(lines.size(), blobs.size() + texts.size());
  for (size_t i = 0; i < blobs.size(); ++i) {
    EXPECT_EQ(QZBase85Encode(blobs[i]), lines[i]) << HexOf(blobs[i]);
    EXPECT_EQ(QZBase85Decode(lines[i]), blobs[i]) << lines[i];
  }
  int refused = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& expected = lines[blobs.size() + i];
    const std::optional<QZBytes> decoded = QZBase85Decode(texts[i]);
    refused += expected == "refused";
    if (expected == "refused") {
      EXPECT_FALSE(decoded) << texts[i];
    } else {
      ASSERT_TRUE(decoded) << texts[i];
      EXPECT_EQ(Compact(*decoded), expected) << texts[i];
    }
  }
  // Both kinds of texts were met.
  EXPECT_GT(refused, 10);
  EXPECT_LT(refused, 290);
}

}  // namespace qzbase85_test
