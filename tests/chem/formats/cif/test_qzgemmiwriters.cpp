// Numbers as gemmi's writers print them (stb_sprintf's "%.9g" of a double, "%.6g" of a float): the
// expected texts are stb_sprintf's own, through ties (which it rounds up where the C library
// rounds to even), a rounding that carries into the next digit, the bounds of the exponent form,
// signs and zeros.
#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/formats/cif/qzgemmiwriters.h"  // for QZChem::QZPutGemmiNumber, kGemmiNumberRoom

namespace qzgemmiwriters_test {

template <typename Number>
struct NumberCase {
  Number value;
  const char* text;
};

TEST(QZGemmiWriters, DoublesAsNineDigitG) {
  const NumberCase<double> cases[] = {
      {17.047, "17.047"},
      {-123.456, "-123.456"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1234567.125, "1234567.13"},
      {1234567.135, "1234567.14"},
      {9.9999999996, "10"},
      {0.0001, "0.0001"},
      {0.000099999999999, "0.0001"},
      {1e-5, "1e-05"},
      {999999999.4, "999999999"},
      {999999999.6, "1e+09"},
      {123456789.0, "123456789"},
      {1e9, "1e+09"},
      {0.1, "0.1"},
      {2.5e-4, "0.00025"},
      {-0.00012345678951, "-0.00012345679"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    char text[QZChem::kGemmiNumberRoom];
    EXPECT_EQ(std::string(text, QZChem::QZPutGemmiNumber(text, row.value)), row.text);
  }
}

TEST(QZGemmiWriters, FloatsAsSixDigitG) {
  const NumberCase<float> cases[] = {
      {16.03125f, "16.0313"}, {20.5f, "20.5"},         {0.5f, "0.5"},
      {1.0f, "1"},            {99.99999f, "100"},      {0.0001f, "0.0001"},
      {1e-5f, "1e-05"},       {123456.5f, "123457"},   {1234567.0f, "1.23457e+06"},
      {-0.25f, "-0.25"},      {3.14159265f, "3.14159"}, {0.015625f, "0.015625"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    char text[QZChem::kGemmiNumberRoom];
    EXPECT_EQ(std::string(text, QZChem::QZPutGemmiNumber(text, row.value)), row.text);
  }
}

}  // namespace qzgemmiwriters_test
