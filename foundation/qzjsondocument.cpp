// Parsing JSON texts into documents, with the numbers converted here rather than by the library,
// and checking document versions.
#include "foundation/qzjsondocument.h"

#include <charconv>      // for std::from_chars
#include <cmath>         // for std::isinf
#include <cstdint>       // for int64_t, uint64_t
#include <limits>        // for std::numeric_limits
#include <string>        // for std::string
#include <system_error>  // for std::errc

#include <fast_float/fast_float.h>   // for fast_float::from_chars
#include <rapidjson/document.h>      // for rapidjson::Document
#include <rapidjson/error/en.h>      // for rapidjson::GetParseError_En
#include <rapidjson/memorystream.h>  // for rapidjson::MemoryStream
#include <rapidjson/reader.h>        // for rapidjson::Reader, rapidjson::kParseIterativeFlag

#include "foundation/qzcharclass.h"     // for QZSystem::QZIsDigit
#include "foundation/qzerrorhandler.h"  // for QZErrorHandler

namespace QZSystem {

namespace {

using rapidjson::SizeType;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// NaN, Inf or Infinity, each perhaps after a '-'; a NaN's sign is not kept.
double NonFiniteValue(std::string_view literal) {
  if (literal.find('N') != std::string_view::npos) return std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  return literal.front() == '-' ? -infinity : infinity;
}

// Hands the reader's events on to the document, which builds its values with exact sizes on its own
// heap stack, except numbers: the reader delivers them as text (kParseNumbersAsStringsFlag), and
// the library's own conversion turns some numbers beyond the double range into infinity, NaN or
// small garbage. Here every number becomes an exact integer or the nearest double, and one beyond
// the double range ends the parse. The literals NaN and Infinity, when accepted, come as text too.
class NumberConvertingHandler {
 public:
  NumberConvertingHandler(rapidjson::Document& document, const rapidjson::MemoryStream& input)
      : document_(document), input_(input) {}

  bool Null() { return document_.Null(); }
  bool Bool(bool value) { return document_.Bool(value); }
  bool Int(int value) { return document_.Int(value); }
  bool Uint(unsigned value) { return document_.Uint(value); }
  bool Int64(int64_t value) { return document_.Int64(value); }
  bool Uint64(uint64_t value) { return document_.Uint64(value); }
  bool Double(double value) { return document_.Double(value); }
  bool String(const char* text, SizeType length, bool copy) {
    return document_.String(text, length, copy);
  }
  bool StartObject() { return document_.StartObject(); }
  bool Key(const char* text, SizeType length, bool copy) {
    return document_.Key(text, length, copy);
  }
  bool EndObject(SizeType members) { return document_.EndObject(members); }
  bool StartArray() { return document_.StartArray(); }
  bool EndArray(SizeType elements) { return document_.EndArray(elements); }

  // The reader has checked the grammar. Integers that fit 64 bits keep their exact value and get
  // the integer kinds the getters test; all other numbers become the nearest double (fast_float
  // rounds correctly and ignores the process locale).
  bool RawNumber(const char* text, SizeType length, bool) {
    const char* end = text + length;
    // Every JSON number ends in a digit: only NaN and the infinities, when accepted, do not.
    if (!QZIsDigit(end[-1])) return Double(NonFiniteValue(std::string_view(text, length)));
    if (std::string_view(text, length).find_first_of(".eE") == std::string_view::npos) {
      if (text[0] == '-') {
        int64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc()) return Int64(value);
      } else {
        uint64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc()) return Uint64(value);
      }
    }
    double value = 0;
    fast_float::from_chars(text, end, value);
    if (std::isinf(value)) {
      // The reader stands just after the number's last character.
      refusedNumberOffset_ = input_.Tell() - length;
      return false;
    }
    return Double(value);
  }

  // Where the number that ended the parse starts; valid after RawNumber returned false.
  size_t RefusedNumberOffset() const { return refusedNumberOffset_; }

 private:
  rapidjson::Document& document_;
  const rapidjson::MemoryStream& input_;
  size_t refusedNumberOffset_ = 0;
};

void ReportParseError(const char* lead, size_t offset, rapidjson::ParseErrorCode code) {
  QZErrorHandler::Warning("%s offset %zu: %s", lead, offset, rapidjson::GetParseError_En(code));
}

std::string_view MajorPart(std::string_view version) {
  return version.substr(0, version.find('.'));
}

}  // namespace

bool QZJSONParseDocument(rapidjson::Document& document, std::string_view text,
                         const QZJSONParseOptions& options) {
  // The iterative reader keeps its nesting on the heap, so deeply nested input cannot overflow the
  // stack.
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
  constexpr unsigned nonFiniteFlags = flags | rapidjson::kParseNanAndInfFlag;
  rapidjson::MemoryStream input(text.data(), text.size());
  // A leading byte order mark may be ignored; offsets still count its three bytes.
  if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
    for (size_t i = 0; i < ByteOrderMark.size(); ++i) input.Take();
  }
  rapidjson::ParseResult result;
  size_t refusedNumberOffset = 0;
  const auto generate = [&](rapidjson::Document& target) {
    NumberConvertingHandler handler(target, input);
    rapidjson::Reader reader;
    result = options.nonFiniteNumbers ? reader.Parse<nonFiniteFlags>(input, handler)
                                      : reader.Parse<flags>(input, handler);
    refusedNumberOffset = handler.RefusedNumberOffset();
    return !result.IsError();
  };
  // A fresh document, swapped in whatever happens: a failure leaves document null rather than
  // holding an earlier text's contents.
  rapidjson::Document parsed;
  parsed.Populate(generate);
  bool parsedWhole = false;
  if (result.Code() == rapidjson::kParseErrorTermination) {
    ReportParseError(options.parseErrorLead, refusedNumberOffset,
                     rapidjson::kParseErrorNumberTooBig);
  } else if (result.IsError()) {
    ReportParseError(options.parseErrorLead, result.Offset(), result.Code());
  } else if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    // The reader takes a NUL byte for the end of the text, so one that follows a complete root
    // ends the parse without an error; but nothing may follow the root, and a NUL is never JSON.
    ReportParseError(options.parseErrorLead, nul, rapidjson::kParseErrorDocumentRootNotSingular);
  } else {
    parsedWhole = true;
  }
  if (!parsedWhole) parsed.SetNull();
  document.Swap(parsed);
  if (!parsedWhole) return false;
  if (!document.IsObject()) {
    QZErrorHandler::Warning("JSON: Top level document must be an object");
    return false;
  }
  return true;
}

bool QZJSONParseDocument(rapidjson::Document& document, std::string_view text) {
  return QZJSONParseDocument(document, text, QZJSONParseOptions());
}

bool QZJSONCheckVersion(std::string_view version) {
  if (MajorPart(version) == MajorPart(QZJSONReaderVersion)) return true;
  QZErrorHandler::Warning(
      "JSON: document version %s, not compatible with current reader version: %s",
      std::string(version).c_str(), std::string(QZJSONReaderVersion).c_str());
  return false;
}

}  // namespace QZSystem
