// The digit-by-digit reading of PDB numbers gives, field for field and bit for bit, what the
// general parsers (fast_float for reals, std::from_chars for integers, after the leading blanks and
// a '+') give: on the fields PDB writers print, and on random fields that mix plain numbers with
// exponents, signs, stray characters and more digits than the fast reading takes.
#include "chem/formats/pdb/qzpdbdecimal.h"

#include <fast_float/fast_float.h>  // for fast_float::from_chars
#include <gtest/gtest.h>

#include <charconv>  // for std::from_chars
#include <cmath>     // for std::isfinite, std::signbit
#include <cstdint>   // for uint64_t
#include <cstdio>    // for std::snprintf
#include <cstring>   // for std::memcmp
#include <random>    // for std::mt19937, std::uniform_int_distribution
#include <string>    // for std::string

#include "chem/formats/pdb/qzpdbcolumns.h"  // for QZChem::QZPDBLine

namespace qzpdbdecimal_test {

namespace {

// The field from its first non-blank character, without a leading '+'.
std::string NumberText(const std::string& field) {
  size_t start = field.find_first_not_of(' ');
  if (start == std::string::npos) return std::string();
  if (field[start] == '+') ++start;
  return field.substr(start);
}

// The general readings, as QZPDBLine made them before the digit-by-digit one.
double GeneralReal(const std::string& field) {
  const std::string text = NumberText(field);
  double value = 0.0;
  const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec != std::errc() || !std::isfinite(value) ? 0.0 : value;
}

bool GeneralFiniteReal(const std::string& field, double& value) {
  std::string text = NumberText(field);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return false;
  double parsed = 0.0;
  const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

int GeneralInt(const std::string& field) {
  const std::string text = NumberText(field);
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads field at columns 31 on through QZPDBLine and compares every reading with the general one.
void ExpectGeneralReadings(const std::string& field) {
  SCOPED_TRACE("field \"" + field + "\"");
  const QZChem::QZPDBLine line(std::string(30, ' ') + field);
  const size_t first = 31;
  const size_t last = 30 + field.size();
  EXPECT_TRUE(SameBits(line.Real(first, last), GeneralReal(field)));
  double fast = 7.0, general = 7.0;
  EXPECT_EQ(line.FiniteReal(first, last, fast), GeneralFiniteReal(field, general));
  EXPECT_TRUE(SameBits(fast, general));
  EXPECT_EQ(line.Int(first, last), GeneralInt(field));
}

TEST(PDBDecimal, ReadsPrintedFieldsDigitByDigit) {
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> thousandths(-99999999, 999999999);
  const char* const formats[] = {"%8.3f", "%6.2f", "%5.2f", "%10.5f"};
  char text[32];
  for (int i = 0; i < 20000; ++i) {
    const char* format = formats[i % 4];
    std::snprintf(text, sizeof text, format, thousandths(random) / 1000.0);
    const std::string field(text);
    const char* const end = field.data() + field.size();
    double value = 0.0;
    ASSERT_EQ(QZChem::QZScanPDBDecimal(field.data(), end, value), end) << field;
    double general = 0.0;
    ASSERT_TRUE(GeneralFiniteReal(field, general)) << field;
    ASSERT_TRUE(SameBits(value, general)) << field;
  }
}

TEST(PDBDecimal, ReadsSerialsDigitByDigit) {
  char text[16];
  for (const int serial : {0, 1, 7, 42, 99999, -9999, 123456789}) {
    std::snprintf(text, sizeof text, "%5d", serial);
    const std::string field(text);
    int value = -1;
    EXPECT_NE(QZChem::QZScanPDBInteger(field.data(), field.data() + field.size(), value),
              nullptr)
        << field;
    EXPECT_EQ(value, serial);
  }
}

// Each row one form the fast reading must leave to the general parsers, or must read alike.
TEST(PDBDecimal, EdgeFormsReadAsTheGeneralParsers) {
  const char* const fields[] = {
      "  -0.000",  // negative zero keeps its sign
      "   0.000", "     -0.", "   12.  ", "  .500  ", "  -.5   ",
      "   +1.25",  // the general parsers skip a '+'
      "  1.5e3 ", "  1.5E-3", "1.5x    ", " 1.5 2.5", "  1..5  ", "  --1   ", "   -    ",
      "        ", "  inf   ", "  nan   ", "1234567890123456",  // 16 digits: past the fast reading
      "123456789012345", "0.00000000000001", "9999999999", "-2147483648", "2147483648",
      "  12 34 ", "\t1.5    ",
  };
  for (const char* field : fields) ExpectGeneralReadings(field);
}

// The serials and residue numbers are read as one word: rows of the forms where a word reading
// could go wrong (signs, blanks inside and after, no digits, the characters just outside '0' to
// '9', bytes from 128 up, a field that is all digits).
TEST(PDBDecimal, IntegerFieldsReadAsTheGeneralParsers) {
  const char* const fields[] = {
      "    1", "99999", "-9999", "  -12", "-   1", "  1-2", "+  12", "     ", "    -", "12 34",
      "   -0", "00012", " 1234", "1234 ", "/1234", "123:4", " 12/3", "  1\x7F", " \xB0""12",
      "12\xFF""3", "\t  12", " 12\t3", "1234", "-123", " -  ", "0000", "   +", ":999",
  };
  for (const char* field : fields) ExpectGeneralReadings(field);
}

// The fixed forms checked for the characters next to the digits and for bytes from 128 up, which
// the word reading must refuse as the general parsers do.
TEST(PDBDecimal, FixedFormsRefuseTheCharactersNextToTheDigits) {
  const char* const fields[] = {
      "  12./45", "  12.:45", "  /2.345", "  :2.345", " \xB0""2.345", "  12.34\xFF",
      "\x7F""123.456", "  1.0/", " 20.:0", " 2\xC0.00", "  -1.5/ ", "  \t1.345",
  };
  for (const char* field : fields) ExpectGeneralReadings(field);
}

TEST(PDBDecimal, RandomFieldsReadAsTheGeneralParsers) {
  std::mt19937 random(17122026);
  // Mostly digits, so that many fields are plain numbers, with every character that changes the
  // form among them.
  const std::string alphabet = "0123456789012345678901234567890123456789  ..-+eEx";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<size_t> width(1, 18);
  for (int i = 0; i < 50000; ++i) {
    std::string field(width(random), ' ');
    for (char& c : field) c = alphabet[pick(random)];
    ExpectGeneralReadings(field);
    if (HasFailure()) return;
  }
}

// The fixed forms of coordinates ("%8.3f") and of occupancy and B-factor ("%6.2f"), read as one
// word: fields of every arrangement of blanks, signs and digits around the point, a few with
// another character.
TEST(PDBDecimal, FixedFormsReadAsTheGeneralParsers) {
  const char* const fields[] = {
      "-999.999", "9999.999", "   0.000", "  -0.000", "   -.123", "    .123", "-  1.000",
      " 1 2.345", "12-4.567", "1234.56 ", "1234.5-6", "+123.456", "  12.3e4", "--12.345",
      " - 1.234", "0000.000", "-000.001", "   1.   ", "  1.00", " 20.00", "-99.99", "   .50",
      "  -.50", " - 1.0", "999.99", "  0.00", " -0.00", "1 2.00",
  };
  for (const char* field : fields) ExpectGeneralReadings(field);
  struct Form {
    size_t width;
    size_t point;
    bool blankAfter;  // a fixed form followed by a blank column, as the B-factor is read
  };
  std::mt19937 random(1712);
  const std::string alphabet = "0123456789012345678901234567890123456789    --+.x";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> digit(0, 9);
  for (const Form form : {Form{8, 4, false}, Form{6, 3, false}, Form{7, 3, true}}) {
    for (int i = 0; i < 30000; ++i) {
      std::string field(form.width, ' ');
      for (char& c : field) c = alphabet[pick(random)];
      field[form.point] = '.';
      // Half the fields have digits after the point, as writers print them.
      if (i % 2 == 0) {
        for (size_t column = form.point + 1; column < form.width; ++column) {
          field[column] = static_cast<char>('0' + digit(random));
        }
      }
      if (form.blankAfter && i % 4 != 0) field.back() = ' ';
      ExpectGeneralReadings(field);
      if (HasFailure()) return;
    }
  }
}

// The float readings of the fixed forms multiply where the double ones divide: for every number of
// digits the forms hold, the float is the double reading rounded to a float.
TEST(PDBDecimal, FloatsOfTheFixedFormsAreTheDoublesRounded) {
  using QZChem::QZPDBDecimalDetail::ScaledDown;
  for (uint32_t digits = 0; digits < 10000000; ++digits) {
    const float fast = ScaledDown<3, float>(digits);
    if (fast != static_cast<float>(ScaledDown<3, double>(digits))) FAIL() << digits << " / 1000";
  }
  for (uint32_t digits = 0; digits < 100000; ++digits) {
    const float fast = ScaledDown<2, float>(digits);
    if (fast != static_cast<float>(ScaledDown<2, double>(digits))) FAIL() << digits << " / 100";
  }
  for (const char* field : {"-999.999", "   0.000", "  -0.000", "   -.123", "  12.345"}) {
    const QZChem::QZPDBLine line(std::string(30, ' ') + field);
    float coordinate = 7.0f;
    double wide = 7.0;
    EXPECT_EQ(line.FiniteReal(31, 38, coordinate), line.FiniteReal(31, 38, wide)) << field;
    EXPECT_EQ(std::signbit(coordinate), std::signbit(wide)) << field;
    EXPECT_EQ(coordinate, static_cast<float>(wide)) << field;
  }
  for (const char* field : {"  1.00", " 20.00", "-99.99", "999.99", " 1.5e1", "  .50 "}) {
    const QZChem::QZPDBLine line(std::string(54, ' ') + field);
    EXPECT_EQ(line.FloatReal(55, 60), static_cast<float>(line.Real(55, 60))) << field;
  }
}

}  // namespace

}  // namespace qzpdbdecimal_test
