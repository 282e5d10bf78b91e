// Reading a JSON text into a document with the system's uniform messages, and the check that a
// document's version text is one this reader understands.
#ifndef QZ_FOUNDATION_QZJSONDOCUMENT_H
#define QZ_FOUNDATION_QZJSONDOCUMENT_H

#include <string_view>  // for std::string_view

#include <rapidjson/fwd.h>  // for rapidjson::Document

namespace QZSystem {

// Documents whose version text has the same part before its first "." are accepted.
inline constexpr std::string_view QZJSONReaderVersion = "0.91";

// How QZJSONParseDocument reads a text.
struct QZJSONParseOptions {
  // The start of a parse error's message, for a text whose own format words it.
  const char* parseErrorLead = "JSON: parse error";
  // Also the number literals NaN, Inf and Infinity with or without a leading '-', the form in
  // which QZJSONWriter (qzjsonwriter.h) writes doubles that are not finite.
  bool nonFiniteNumbers = false;
};

// The options of the readers of documents that may hold values of any double, grid values among
// them: whatever the JSON writer wrote, they read back.
inline constexpr QZJSONParseOptions QZJSONAnyDoubles = {"JSON: parse error", true};

// Parses the whole text into document. A text that is not JSON gives the warning "<parse error
// lead> offset N: <the JSON library's English text>" and leaves document null; a root that is not
// an object gives "JSON: Top level document must be an object" and leaves document holding that
// root. Both return false; nothing ends the process. A leading UTF-8 byte order mark is skipped
// (offsets still count it). Integers that fit 64 bits are kept exactly, all other numbers become
// the nearest double, read without the process locale; a number beyond the double range is a parse
// error ("Number too big to be stored in double."), also when the non-finite literals are accepted.
// Nesting depth costs heap, not stack. The text need not be valid UTF-8: string bytes are kept as
// they are.
bool QZJSONParseDocument(rapidjson::Document& document, std::string_view text,
                         const QZJSONParseOptions& options);
// The same with the default options.
bool QZJSONParseDocument(rapidjson::Document& document, std::string_view text);

// True when the part of version before its first "." (all of it without one) equals that of
// QZJSONReaderVersion, so "0", "0.5" and "0.91" pass; otherwise the warning "JSON: document version
// <version>, not compatible with current reader version: 0.91" and false.
bool QZJSONCheckVersion(std::string_view version);

}  // namespace QZSystem

#endif
