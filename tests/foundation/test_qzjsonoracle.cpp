// The JSON helpers against Python's json module: which texts are JSON objects, the bytes of string
// members after unescaping, number members as doubles, and which numbers fit the 32-bit getters.
// The texts are hand-picked ones, random edits of valid documents and random numbers.
#include <unistd.h>  // for access, X_OK

#include <cstdint>  // for uint64_t
#include <cstdio>   // for popen, pclose, fgets, std::remove
#include <cstdlib>  // for std::strtod
#include <cstring>  // for std::memcmp
#include <fstream>  // for std::ofstream
#include <random>   // for std::mt19937
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document

#include "foundation/qzjsondocument.h"        // for QZJSONParseDocument
#include "foundation/qzjsongetters.h"         // for QZJSONGetString, QZJSONGetDouble, ...
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler
#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::TempPath

namespace qzjsonoracle_test {

using namespace QZSystem;

namespace {

constexpr const char* Python = "/usr/bin/python3";

// Reads hex-encoded texts, one per line, and prints one verdict per text: "reject", "root" (JSON
// whose root is no object) or "object S N I U". S is the member "s": "-" when absent, "!" when not
// a string, else "x" and the hex of its bytes. N is the member "n": "-", "!" when not a number,
// else float.hex of its value. I and U are 1 when "n" is an integer that fits int32 or uint32.
// Our parser rejects NaN and Infinity, numbers beyond double, and keeps the first of duplicate
// keys; the hooks make Python do the same. Both skip a leading byte order mark, which JSON allows.
// Undecodable bytes pass through as surrogate escapes, as our parser keeps them as they are.
constexpr const char* OracleScript = R"(
import json, math, sys

def reject(text):
    raise ValueError(text)

def finite_float(text):
    value = float(text)
    if math.isinf(value):
        raise ValueError(text)
    return value

def finite_int(text):
    value = int(text)
    float(value)  # OverflowError beyond double
    return value

def first_wins(pairs):
    members = {}
    for key, value in pairs:
        members.setdefault(key, value)
    return members

absent = object()
for line in open(sys.argv[1]):
    text = bytes.fromhex(line.strip()).decode('utf-8-sig', 'surrogateescape')
    try:
        root = json.loads(text, parse_constant=reject, parse_float=finite_float,
                          parse_int=finite_int, object_pairs_hook=first_wins)
    except Exception:
        print('reject')
        continue
    if not isinstance(root, dict):
        print('root')
        continue
    s = root.get('s', absent)
    if s is absent:
        s_field = '-'
    elif isinstance(s, str):
        s_field = 'x' + s.encode('utf-8', 'surrogateescape').hex()
    else:
        s_field = '!'
    n = root.get('n', absent)
    fits_int = fits_uint = 0
    if n is absent:
        n_field = '-'
    elif isinstance(n, (int, float)) and not isinstance(n, bool):
        n_field = float(n).hex()
        if isinstance(n, int):
            fits_int = int(-2**31 <= n < 2**31)
            fits_uint = int(0 <= n < 2**32)
    else:
        n_field = '!'
    print('object', s_field, n_field, fits_int, fits_uint)
)";

std::string Hex(const std::string& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// Python's verdicts, one per text; empty when Python could not be run.
std::vector<std::string> PythonVerdicts(const std::vector<std::string>& texts) {
  const std::string script = QZStreamTesting::TempPath("qzjsonoracle.py");
  const std::string input = QZStreamTesting::TempPath("qzjsonoracle.txt");
  std::ofstream(script) << OracleScript;
  {
    std::ofstream lines(input);
    for (const std::string& text : texts) lines << Hex(text) << '\n';
  }
  std::vector<std::string> verdicts;
  const std::string command = std::string(Python) + " '" + script + "' '" + input + "'";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return verdicts;
  char line[1 << 16];
  while (std::fgets(line, sizeof line, output)) {
    std::string verdict(line);
    if (!verdict.empty() && verdict.back() == '\n') verdict.pop_back();
    verdicts.push_back(verdict);
  }
  if (pclose(output) != 0) verdicts.clear();
  std::remove(script.c_str());
  std::remove(input.c_str());
  return verdicts;
}

// Our verdict in Python's form, except that N stays a double for an exact comparison.
struct Verdict {
  std::string kind;
  std::string s;
  std::string n = "-";
  double number = 0;
  bool fitsInt = false;
  bool fitsUInt = false;
};

Verdict OurVerdict(const std::string& text) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler installed(recorder);
  rapidjson::Document document;
  Verdict verdict;
  if (!QZJSONParseDocument(document, text)) {
    const bool rootMessage =
        recorder.Messages().size() == 1 &&
        recorder.Messages()[0].text == "JSON: Top level document must be an object";
    verdict.kind = rootMessage ? "root" : "reject";
    return verdict;
  }
  verdict.kind = "object";
  const QZJSONResult<std::string> s = QZJSONGetString(document, "s", QZJSONPresence::Optional);
  verdict.s = !s.found ? "-" : s.error ? "!" : "x" + Hex(s.value);
  const QZJSONResult<double> n = QZJSONGetDouble(document, "n", QZJSONPresence::Optional);
  if (n.found) {
    verdict.n = n.error ? "!" : "number";
    verdict.number = n.value;
  }
  const QZJSONResult<int32_t> asInt = QZJSONGetInt(document, "n", QZJSONPresence::Optional);
  const QZJSONResult<uint32_t> asUInt = QZJSONGetUInt(document, "n", QZJSONPresence::Optional);
  verdict.fitsInt = asInt.found && !asInt.error;
  verdict.fitsUInt = asUInt.found && !asUInt.error;
  if (verdict.fitsInt) {
    EXPECT_EQ(asInt.value, n.value);
  }
  if (verdict.fitsUInt) {
    EXPECT_EQ(asUInt.value, n.value);
  }
  return verdict;
}

void ExpectSameVerdict(const std::string& python, const Verdict& ours) {
  std::istringstream fields(python);
  std::string kind, s, n;
  int fitsInt = 0, fitsUInt = 0;
  fields >> kind;
  ASSERT_EQ(ours.kind, kind);
  if (kind != "object") return;
  fields >> s >> n >> fitsInt >> fitsUInt;
  EXPECT_EQ(ours.s, s);
  if (n == "-" || n == "!") {
    EXPECT_EQ(ours.n, n);
  } else {
    ASSERT_EQ(ours.n, "number");
    const double expected = std::strtod(n.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&ours.number, &expected, sizeof expected), 0)
        << "ours " << ours.number << ", Python's " << n;
  }
  EXPECT_EQ(ours.fitsInt, fitsInt != 0);
  EXPECT_EQ(ours.fitsUInt, fitsUInt != 0);
}

// Texts chosen for the places where JSON readers tend to differ.
std::vector<std::string> HandPickedTexts() {
  return {
      R"({"s": "plain", "n": 1})",
      R"({"s": "\u00e9\u20ac\ud83d\ude00", "n": -0})",
      R"({"s": "a\u0000b\n\t\"\\\/", "n": -0.0})",
      R"({"s": "\x"})",
      R"({"s": "\u12"})",
      "{\"s\": \"tab\tinside\"}",
      R"({"s": 5, "n": "5"})",
      R"({"n": true})",
      R"({"n": 2147483647})",
      R"({"n": 2147483648})",
      R"({"n": -2147483648})",
      R"({"n": -2147483649})",
      R"({"n": 4294967295})",
      R"({"n": 4294967296})",
      R"({"n": 9007199254740993})",
      R"({"n": 18446744073709551615})",
      R"({"n": 18446744073709551616})",
      R"({"n": 123456789012345678901234567890})",
      R"({"n": 0.1})",
      R"({"n": 2.2250738585072011e-308})",
      R"({"n": 4.9406564584124654e-324})",
      R"({"n": 2.4703282292062328e-324})",
      R"({"n": 1e-400})",
      R"({"n": 1.7976931348623157e308})",
      R"({"n": 1.7976931348623158e308})",
      R"({"n": 1.8e308})",
      R"({"n": 1e400})",
      R"({"n": 9e308})",
      R"({"n": -2e308})",
      R"({"n": 1.0e309})",
      R"({"n": 8.988465674311580536566680e307})",
      R"({"n": 0.30000000000000004441})",
      R"({"n": 1E+2})",
      R"({"n": 5.0})",
      R"({"n": 01})",
      R"({"n": .5})",
      R"({"n": 1.})",
      R"({"n": -})",
      R"({"n": +1})",
      R"({"n": NaN})",
      R"({"n": Infinity})",
      R"({"n": 1, "n": 2})",
      R"({"s": "first", "s": 2})",
      "{\"s\": \"bytes \xff\xfe\"}",
      std::string("{\"s\": \"NUL \0 inside\"}", 21),
      std::string("{\"n\": 1}\0", 9),
      "\xef\xbb\xbf{\"n\": 1}",
      "\xef\xbb{}",
      "\xbf{}",
      "\xef\xbb\xbf\xef\xbb\xbf{}",
      "{} ",
      " \t\r\n{}",
      "{}\f",
      "[]",
      "\"text\"",
      "null",
      "",
      "{",
      "{\"a\":1,}",
      "[1,]",
      "{'s': 1}",
      "{\"s\" 1}",
      "{\"a\": [1, 2, {\"b\": null}], \"s\": \"x\"}",
  };
}

// Valid documents edited at random: characters deleted, doubled, replaced or inserted from JSON's
// own alphabet, plus control bytes and bytes that are not UTF-8. No edit can make a "d", so no \u
// escape turns into a lone surrogate, which Python keeps and our parser refuses.
std::vector<std::string> EditedTexts(size_t count) {
  const std::vector<std::string> seeds = {
      R"({"s": "abc", "n": 12.5})",
      R"({"n": -7, "s": "\u00e9\n"})",
      R"({"list": [1, 2.5e3, true, null], "s": "", "n": 4294967295})",
      R"({"o": {"s": 1}, "n": 1e-5, "s": "x\"y"})",
      R"({"n": 2147483647, "n": 0})",
  };
  const std::string alphabet = "{}[]\",:0123456789.eE+- \t\n\\/untrlfas";
  std::mt19937 random(1234);
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) {
    std::string text = seeds[random() % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int edit = 0; edit < edits && !text.empty(); ++edit) {
      const size_t at = random() % text.size();
      const uint32_t kind = random() % 10;
      const char c = kind == 9
                         ? static_cast<char>(random() % 2 ? random() % 32 : 128 + random() % 128)
                         : alphabet[random() % alphabet.size()];
      if (kind < 3) {
        text.erase(at, 1);
      } else if (kind < 4) {
        text.insert(at, 1, text[at]);
      } else if (kind < 7) {
        text[at] = c;
      } else {
        text.insert(at, 1, c);
      }
    }
    texts.push_back(text);
  }
  return texts;
}

// Numbers with up to 25 significant digits and exponents across the whole double range and past
// its ends, where a conversion that is not correctly rounded or misses overflow shows.
std::vector<std::string> NumberTexts(size_t count) {
  std::mt19937 random(99);
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) {
    std::string number = random() % 2 ? "-" : "";
    const size_t digits = 1 + random() % 25;
    const size_t point = random() % (digits + 1);
    for (size_t d = 0; d < digits; ++d) {
      if (d == point && d > 0) number += '.';
      number += static_cast<char>((d == 0 ? '1' + random() % 9 : '0' + random() % 10));
    }
    if (random() % 4 != 0) number += "e" + std::to_string(static_cast<int>(random() % 660) - 340);
    texts.push_back("{\"n\": " + number + "}");
  }
  return texts;
}

}  // namespace

TEST(QZJSONOracle, AgreesWithPythonsJsonModule) {
  if (access(Python, X_OK) != 0) GTEST_SKIP() << Python << " is not installed";
  std::vector<std::string> texts = HandPickedTexts();
  const std::vector<std::string> edited = EditedTexts(4000);
  texts.insert(texts.end(), edited.begin(), edited.end());
  const std::vector<std::string> numbers = NumberTexts(3000);
  texts.insert(texts.end(), numbers.begin(), numbers.end());
  const std::vector<std::string> verdicts = PythonVerdicts(texts);
  ASSERT_EQ(verdicts.size(), texts.size()) << "running " << Python << " failed";
  size_t objects = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "text " << i << ": " << texts[i]);
    ExpectSameVerdict(verdicts[i], OurVerdict(texts[i]));
    objects += verdicts[i].rfind("object", 0) == 0;
  }
  // The edits must leave enough valid documents to compare values, and break enough others.
  EXPECT_GT(objects, texts.size() / 10);
  EXPECT_LT(objects, texts.size() * 9 / 10);
}

}  // namespace qzjsonoracle_test
