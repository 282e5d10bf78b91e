/*
 * Checks the value side of the QZPy runtime against live Python objects: scalar and text
 * conversion, results turned into Python values, argument unpacking and the wording of the errors
 * raised. Conversions are driven by a table. Each row's Python expression is evaluated, passed
 * through Convert to one conversion and its matching Is* test, then compared by status and by the
 * value rendered as text. The remaining tests call the runtime directly and read the pending
 * exception back through TakeError as "Type: message", relying on that call to clear it before the
 * next step.
 */
#include "python/runtime/qzpyarguments.h"

#include <gtest/gtest.h>

#include <string>

#include "qzpytesting.h"

namespace qzpyargumentstest {

namespace {

using QZPy::ArgStatus;
using QZPyTesting::Eval;
using QZPyTesting::Object;
using QZPyTesting::TakeError;

// Selects the conversion a table row exercises. A new entry needs its own case in Convert: without
// one the starting values there agree with each other, and a row expecting a mismatch would pass
// without testing anything.
enum class Kind { Int, Unsigned, Size, Difference, Double, Bool, Char, Text };

// One table row. The expression is Python source, so a backslash meant for Python is doubled in
// the C++ literal. Refused rows carry an empty value that is not compared.
struct ConversionCase {
  Kind kind;
  const char* expression;
  ArgStatus expected;
  const char* value;  // the converted value as text, for accepted rows
};

// Writes each NUL as a backslash and a zero, because the expected values are C strings and would
// end at a real NUL. The three characters of 'a\0b' come back as four, which the table can spell
// out.
std::string Printable(const std::string& text) {
  std::string result;
  for (char c : text) result += c == '\0' ? std::string("\\0") : std::string(1, c);
  return result;
}

// Converts obj as `kind`; the value comes back as text, the Is* test must agree with the status.
ArgStatus Convert(Kind kind, PyObject* obj, std::string* value) {
  ArgStatus status = ArgStatus::TypeMismatch;
  bool accepted_by_test = false;
  switch (kind) {
    case Kind::Int: {
      // Here and in the other cases the value is rendered even after a refusal; the caller looks
      // at it only when the row expects Ok.
      int v = 0;
      status = QZPy::ToInt(obj, &v);
      *value = std::to_string(v);
      accepted_by_test = QZPy::IsInt(obj);
      break;
    }
    case Kind::Unsigned: {
      unsigned v = 0;
      status = QZPy::ToUnsigned(obj, &v);
      *value = std::to_string(v);
      accepted_by_test = QZPy::IsUnsigned(obj);
      break;
    }
    case Kind::Size: {
      std::size_t v = 0;
      status = QZPy::ToSize(obj, &v);
      *value = std::to_string(v);
      accepted_by_test = QZPy::IsSize(obj);
      break;
    }
    case Kind::Difference: {
      std::ptrdiff_t v = 0;
      status = QZPy::ToDifference(obj, &v);
      *value = std::to_string(v);
      accepted_by_test = QZPy::IsDifference(obj);
      break;
    }
    case Kind::Double: {
      double v = 0;
      status = QZPy::ToDouble(obj, &v);
      *value = std::to_string(v);
      accepted_by_test = QZPy::IsDouble(obj);
      break;
    }
    case Kind::Bool: {
      bool v = false;
      status = QZPy::ToBool(obj, &v);
      *value = v ? "1" : "0";
      accepted_by_test = QZPy::IsBool(obj);
      break;
    }
    case Kind::Char: {
      // Starts from a non-zero character because two rows expect 0. A conversion that returned Ok
      // without writing would show up as 120. The result is rendered as a number so that NUL and
      // negative values stay readable.
      char v = 'x';
      status = QZPy::ToChar(obj, &v);
      *value = std::to_string(static_cast<int>(v));
      accepted_by_test = QZPy::IsChar(obj);
      break;
    }
    case Kind::Text: {
      std::string v;
      status = QZPy::ToText(obj, &v);
      *value = Printable(v);
      // The dispatch test lets None through: the body then raises the null-reference message.
      accepted_by_test = QZPy::IsText(obj) && status != ArgStatus::Null;
      break;
    }
  }
  // An overflow counts as a refusal here too: for 2147483648 ToInt reports Overflow, so IsInt has
  // to be false. If the two disagreed, a type test could choose a call whose conversion then
  // fails.
  EXPECT_EQ(accepted_by_test, status == ArgStatus::Ok);
  return status;
}

class PyRuntimeConversionTable : public testing::TestWithParam<ConversionCase> {};

// Runs one row. The value is compared only for accepted rows, as text, so one test body serves all
// the kinds.
TEST_P(PyRuntimeConversionTable, AcceptsAndRefusesAtTheBoundaries) {
  const ConversionCase& row = GetParam();
  Object obj = Eval(row.expression);
  // A null result means the expression itself failed to evaluate, so the row stops before a null
  // object reaches the conversion.
  ASSERT_NE(obj, nullptr);
  std::string value;
  EXPECT_EQ(Convert(row.kind, obj.get(), &value), row.expected);
  if (row.expected == ArgStatus::Ok) {
    EXPECT_EQ(value, row.value);
  }
  // Refusals are reported by the status alone. A Python exception left behind, say for 2**100,
  // would surface later in an unrelated call.
  EXPECT_EQ(TakeError(), "") << "a conversion leaves no error pending";
}

constexpr ArgStatus Ok = ArgStatus::Ok;
constexpr ArgStatus Mismatch = ArgStatus::TypeMismatch;
constexpr ArgStatus Overflow = ArgStatus::Overflow;

INSTANTIATE_TEST_SUITE_P(
    Values, PyRuntimeConversionTable,
    testing::Values(
        // int and the enumerations: signed 32-bit, bool counts as int.
        ConversionCase{Kind::Int, "2147483647", Ok, "2147483647"},
        ConversionCase{Kind::Int, "-2147483648", Ok, "-2147483648"},
        ConversionCase{Kind::Int, "2147483648", Overflow, ""},
        ConversionCase{Kind::Int, "-2147483649", Overflow, ""},
        ConversionCase{Kind::Int, "2**100", Overflow, ""},
        ConversionCase{Kind::Int, "True", Ok, "1"},
        ConversionCase{Kind::Int, "2.5", Mismatch, ""},
        ConversionCase{Kind::Int, "'1'", Mismatch, ""},
        ConversionCase{Kind::Int, "None", Mismatch, ""},
        ConversionCase{Kind::Int, "type('I', (int,), {})(7)", Ok, "7"},
        ConversionCase{Kind::Unsigned, "4294967295", Ok, "4294967295"},
        ConversionCase{Kind::Unsigned, "0", Ok, "0"},
        ConversionCase{Kind::Unsigned, "4294967296", Overflow, ""},
        ConversionCase{Kind::Unsigned, "-1", Overflow, ""},
        ConversionCase{Kind::Unsigned, "1.0", Mismatch, ""},
        ConversionCase{Kind::Size, "2**64 - 1", Ok, "18446744073709551615"},
        ConversionCase{Kind::Size, "2**64", Overflow, ""},
        ConversionCase{Kind::Size, "-1", Overflow, ""},
        ConversionCase{Kind::Size, "'3'", Mismatch, ""},
        ConversionCase{Kind::Difference, "2**63 - 1", Ok, "9223372036854775807"},
        ConversionCase{Kind::Difference, "-2**63", Ok, "-9223372036854775808"},
        ConversionCase{Kind::Difference, "2**63", Overflow, ""},
        ConversionCase{Kind::Difference, "[]", Mismatch, ""},
        // double: floats and the ints a double holds.
        ConversionCase{Kind::Double, "3", Ok, "3.000000"},
        ConversionCase{Kind::Double, "-2.5", Ok, "-2.500000"},
        ConversionCase{Kind::Double, "True", Ok, "1.000000"},
        ConversionCase{Kind::Double, "type('F', (float,), {})(1.5)", Ok, "1.500000"},
        ConversionCase{Kind::Double, "2**1024", Mismatch, ""},
        ConversionCase{Kind::Double, "'1.0'", Mismatch, ""},
        // bool: exactly True or False.
        ConversionCase{Kind::Bool, "True", Ok, "1"},
        ConversionCase{Kind::Bool, "False", Ok, "0"},
        ConversionCase{Kind::Bool, "1", Mismatch, ""},
        ConversionCase{Kind::Bool, "0", Mismatch, ""},
        ConversionCase{Kind::Bool, "None", Mismatch, ""},
        // char: one UTF-8 byte, the empty text as NUL, or a small int.
        ConversionCase{Kind::Char, "'a'", Ok, "97"},
        ConversionCase{Kind::Char, "''", Ok, "0"},
        ConversionCase{Kind::Char, "'\\0'", Ok, "0"},
        ConversionCase{Kind::Char, "'ab'", Mismatch, ""},
        ConversionCase{Kind::Char, "'\\u00e9'", Mismatch, ""},
        ConversionCase{Kind::Char, "127", Ok, "127"},
        ConversionCase{Kind::Char, "-128", Ok, "-128"},
        ConversionCase{Kind::Char, "128", Overflow, ""},
        ConversionCase{Kind::Char, "-129", Overflow, ""},
        ConversionCase{Kind::Char, "1.0", Mismatch, ""},
        // text: strict UTF-8 with NULs kept; None is a null reference.
        ConversionCase{Kind::Text, "'abc'", Ok, "abc"},
        ConversionCase{Kind::Text, "'a\\0b'", Ok, "a\\0b"},
        ConversionCase{Kind::Text, "''", Ok, ""},
        ConversionCase{Kind::Text, "'\\u00e9'", Ok, "\xc3\xa9"},
        ConversionCase{Kind::Text, "'\\udc80'", Mismatch, ""},
        ConversionCase{Kind::Text, "b'abc'", Mismatch, ""},
        ConversionCase{Kind::Text, "5", Mismatch, ""},
        ConversionCase{Kind::Text, "None", ArgStatus::Null, ""}));

// Shows that text does not always make the round trip. The byte 0xff is not valid UTF-8 and
// becomes the lone surrogate U+DCFF (0xDC00 + 0xFF). Strict UTF-8 cannot encode that surrogate, so
// ToText refuses the very object FromText made.
TEST(PyRuntimeResults, TextDecodesInvalidBytesAsSurrogatesWhichTextArgumentsRefuse) {
  Object text(QZPy::FromText(std::string("a\xff", 2)));
  ASSERT_NE(text, nullptr);
  Object expected = Eval("'a\\udcff'");
  // The comparison returns 1 for equal, 0 for unequal and -1 on error, so testing for exactly 1
  // also catches a comparison that raised.
  EXPECT_EQ(PyObject_RichCompareBool(text.get(), expected.get(), Py_EQ), 1);
  std::string value;
  EXPECT_EQ(QZPy::ToText(text.get(), &value), ArgStatus::TypeMismatch);
  EXPECT_EQ(TakeError(), "");
}

// Pairs each built result with the Python literal it should equal. The two arrays run in parallel
// and the loop bound of 5 is their length, so all three change together.
TEST(PyRuntimeResults, ScalarsBecomeTheirPythonValues) {
  Object values[] = {Object(QZPy::FromBool(true)), Object(QZPy::FromInt(-5)),
                     Object(QZPy::FromSize(18446744073709551615ull)),
                     Object(QZPy::FromDouble(2.5)), Object(QZPy::None())};
  const char* expected[] = {"True", "-5", "18446744073709551615", "2.5", "None"};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i]);
    Object wanted = Eval(expected[i]);
    EXPECT_EQ(PyObject_RichCompareBool(values[i].get(), wanted.get(), Py_EQ), 1);
    // Equality is not enough in Python, where True == 1 and 2 == 2.0; the type check tells a bool
    // from an int.
    EXPECT_EQ(Py_TYPE(values[i].get()), Py_TYPE(wanted.get()));
  }
}

// Accept turns a status into control flow: true with nothing raised for Ok, otherwise false with
// an exception pending. Overflow selects OverflowError, while a mismatch and a null both give
// TypeError and differ only in the text.
TEST(PyRuntimeArgumentMessages, NameFunctionArgumentAndType) {
  EXPECT_TRUE(QZPy::Accept(ArgStatus::Ok, "MaestroAtom_x_set", 2, "double"));
  EXPECT_EQ(TakeError(), "");
  struct Row {
    ArgStatus status;
    const char* message;
  };
  const Row rows[] = {
      {ArgStatus::TypeMismatch, "TypeError: in method 'MaestroAtom_x_set', argument 2 of type 'double'"},
      {ArgStatus::Overflow, "OverflowError: in method 'MaestroAtom_x_set', argument 2 of type 'double'"},
      {ArgStatus::Null,
       "TypeError: invalid null reference in method 'MaestroAtom_x_set', argument 2 of type 'double'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_FALSE(QZPy::Accept(row.status, "MaestroAtom_x_set", 2, "double"));
    EXPECT_EQ(TakeError(), row.message);
  }
}

// A fixed count must match exactly. The refusals come first and reuse the same output array;
// TakeError between them keeps one error from being read as the next.
TEST(PyRuntimeUnpacking, FixedCountsReportExpectedAndGiven) {
  Object one = Eval("(1,)");
  PyObject* out[2] = {nullptr, nullptr};
  EXPECT_FALSE(QZPy::UnpackArguments(one.get(), "MaestroAtom_x_set", 2, out));
  EXPECT_EQ(TakeError(), "TypeError: MaestroAtom_x_set expected 2 arguments, got 1");
  // A null argument tuple is worded "got none", which keeps it apart from a tuple of the wrong
  // length.
  EXPECT_FALSE(QZPy::UnpackArguments(nullptr, "MaestroAtom_x_set", 2, out));
  EXPECT_EQ(TakeError(), "TypeError: MaestroAtom_x_set expected 2 arguments, got none");
  // The list has the right number of items, so this refusal is about the container: a tuple is
  // required, and the error is a SystemError instead of a TypeError.
  Object list = Eval("[1, 2]");
  EXPECT_FALSE(QZPy::UnpackArguments(list.get(), "MaestroAtom_x_set", 2, out));
  EXPECT_EQ(TakeError(), "SystemError: UnpackTuple() argument list is not a tuple");
  Object two = Eval("(1, 'b')");
  ASSERT_TRUE(QZPy::UnpackArguments(two.get(), "MaestroAtom_x_set", 2, out));
  // The outputs are the tuple's own items, compared by identity. The test releases none of them,
  // so they are to be used only while the tuple is alive.
  EXPECT_EQ(out[0], PyTuple_GetItem(two.get(), 0));
  EXPECT_EQ(out[1], PyTuple_GetItem(two.get(), 1));
}

// The expected text must list the same prototypes, in the same order, as RaiseReadOverloads.
// Adjacent literals join, so the first prototype is one line although it is split here. Each
// prototype ends with a newline, the last one included.
constexpr const char* kReadOverloads =
    "Wrong number or type of arguments for overloaded function 'QZReadMaestro'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &,"
    "QZMaestro::QZMaestroReaderConfig)\n"
    "    QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &)\n";

// Passes on the null that RaiseOverloadError returns, so a caller can raise and return in one
// statement.
PyObject* RaiseReadOverloads() {
  return QZPy::RaiseOverloadError(
      "QZReadMaestro",
      {"QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &,"
       "QZMaestro::QZMaestroReaderConfig)",
       "QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &)"});
}

// The two calls work as a pair. Four arguments against a maximum of three make UnpackOverloaded
// return -1 with a TypeError pending, and RaiseOverloadError puts that message in front of its own
// text. Taking the error between the calls would lose the first part.
TEST(PyRuntimeOverloads, TooManyArgumentsJoinsTheCountMessage) {
  Object four = Eval("(1, 2, 3, 4)");
  PyObject* out[3] = {nullptr, nullptr, nullptr};
  EXPECT_EQ(QZPy::UnpackOverloaded(four.get(), "QZReadMaestro", 3, out), -1);
  EXPECT_EQ(RaiseReadOverloads(), nullptr);
  EXPECT_EQ(TakeError(), std::string("TypeError: QZReadMaestro expected at most 3 arguments, got 4"
                                     "\nAdditional information:\n") +
                             kReadOverloads);
}

TEST(PyRuntimeOverloads, AMissingTupleIsACountError) {
  PyObject* out[3] = {nullptr, nullptr, nullptr};
  EXPECT_EQ(QZPy::UnpackOverloaded(nullptr, "QZReadMaestro", 3, out), -1);
  EXPECT_EQ(TakeError(), "TypeError: QZReadMaestro expected at most 3 arguments, got none");
}

// On success UnpackOverloaded returns how many arguments were given, here 1 of at most 3, which a
// dispatcher can use to choose among overloads. Nothing is pending afterwards, so the overload
// text has no count message before it.
TEST(PyRuntimeOverloads, NoPendingErrorGivesTheOverloadTextAlone) {
  Object one = Eval("('file.mae',)");
  PyObject* out[3] = {nullptr, nullptr, nullptr};
  EXPECT_EQ(QZPy::UnpackOverloaded(one.get(), "QZReadMaestro", 3, out), 1);
  EXPECT_EQ(out[0], PyTuple_GetItem(one.get(), 0));
  RaiseReadOverloads();
  EXPECT_EQ(TakeError(), std::string("TypeError: ") + kReadOverloads);
}

// The pending ValueError vanishes, text included, in contrast to the count TypeError above, which
// is kept as the opening of the new message.
TEST(PyRuntimeOverloads, OtherPendingErrorsAreReplaced) {
  PyErr_SetString(PyExc_ValueError, "unrelated");
  RaiseReadOverloads();
  EXPECT_EQ(TakeError(), std::string("TypeError: ") + kReadOverloads);
}

}  // namespace

}  // namespace qzpyargumentstest
