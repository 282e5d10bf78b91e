// Parsing JSON texts into documents: the parse-error and root messages, NUL bytes, the literals of
// doubles that are not finite, nesting far deeper than a stack allows, the document after a
// failure, and the version check.
#include "foundation/qzjsondocument.h"

#include <cmath>   // for std::isnan, std::nan
#include <limits>  // for std::numeric_limits
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document

#include "foundation/qzerrorhandlerimpl.h"    // for QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzjsondocument_test {

using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZSystem::QZJSONCheckVersion;
using QZSystem::QZJSONParseDocument;

namespace {

std::vector<Message> Warnings(std::initializer_list<std::string> texts) {
  std::vector<Message> messages;
  for (const std::string& text : texts) messages.push_back({QZSystem::QZErrorLevel::Warning, text});
  return messages;
}

}  // namespace

TEST(QZJSONParseDocument, ReportsTheParserOffsetAndText) {
  struct Row {
    const char* name;
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {"lone opening brace", "{", "JSON: parse error offset 1: Missing a name for object member."},
      {"array without its comma", "[1 2]",
       "JSON: parse error offset 3: Missing a comma or ']' after an array element."},
      {"empty text", "", "JSON: parse error offset 0: The document is empty."},
      {"blanks only", "  \n", "JSON: parse error offset 3: The document is empty."},
      {"trailing comma", "{\"a\":1,}",
       "JSON: parse error offset 7: Missing a name for object member."},
      {"second root", "{} {}",
       "JSON: parse error offset 3: The document root must not be followed by other values."},
      {"lone surrogate", "{\"s\":\"\\ud800\"}",
       "JSON: parse error offset 6: The surrogate pair in string is invalid."},
      {"number beyond double by its exponent", "{\"n\":1e400}",
       "JSON: parse error offset 5: Number too big to be stored in double."},
      // The library's own conversion reads these as NaN, infinity or a tiny negative number.
      {"number beyond double by its digits", "{\"n\": 9e308}",
       "JSON: parse error offset 6: Number too big to be stored in double."},
      {"negative number beyond double", "[1, -2e308]",
       "JSON: parse error offset 4: Number too big to be stored in double."},
      {"number rounding up beyond double", "{\"n\":1.7976931348623159e308}",
       "JSON: parse error offset 5: Number too big to be stored in double."},
      // Only the whole byte order mark is skipped, not any of its bytes.
      {"part of a byte order mark", "\xBB{}", "JSON: parse error offset 0: Invalid value."},
      {"byte order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF{}",
       "JSON: parse error offset 3: Invalid value."},
      // The parser takes a NUL for the end of the text; what follows it must not be lost silently.
      {"NUL after the root", std::string("{}\0{\"a\":1}", 10),
       "JSON: parse error offset 2: The document root must not be followed by other values."},
      {"NUL after blanks", std::string("{} \0", 4),
       "JSON: parse error offset 3: The document root must not be followed by other values."},
      {"NUL in a string", std::string("{\"a\":\"x\0\"}", 10),
       "JSON: parse error offset 7: Missing a closing quotation mark in string."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingHandler recorder;
    rapidjson::Document document;
    {
      ScopedHandler installed(recorder);
      EXPECT_FALSE(QZJSONParseDocument(document, row.text));
    }
    EXPECT_EQ(recorder.Messages(), Warnings({row.message}));
    EXPECT_TRUE(document.IsNull());
  }
}

// The literals in which the JSON writer gives doubles that are not finite: read only when the
// options ask for them, and then as those values. Numbers beyond the double range and misspelt
// literals stay errors.
TEST(QZJSONParseDocument, NonFiniteLiteralsWhenTheOptionsAskForThem) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  struct Row {
    const char* text;
    double value;          // NaN for NaN
    size_t refusedOffset;  // where the parse without the option fails
  };
  for (const Row& row : {Row{"[NaN]", std::nan(""), 6}, Row{"[-NaN]", std::nan(""), 7},
                         Row{"[Infinity]", infinity, 6}, Row{"[-Infinity]", -infinity, 7},
                         Row{"[Inf]", infinity, 6}, Row{"[-Inf]", -infinity, 7}}) {
    SCOPED_TRACE(row.text);
    const std::string text = std::string("{\"a\":") + row.text + "}";
    RecordingHandler recorder;
    rapidjson::Document document;
    {
      ScopedHandler installed(recorder);
      EXPECT_FALSE(QZJSONParseDocument(document, text));
    }
    EXPECT_EQ(recorder.Messages(), Warnings({"JSON: parse error offset " +
                                             std::to_string(row.refusedOffset) +
                                             ": Invalid value."}));
    ASSERT_TRUE(QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles));
    const rapidjson::Value& value = document["a"][0];
    ASSERT_TRUE(value.IsDouble());
    if (std::isnan(row.value)) {
      EXPECT_TRUE(std::isnan(value.GetDouble()));
    } else {
      EXPECT_EQ(value.GetDouble(), row.value);
    }
  }
  struct Refused {
    const char* text;
    std::string message;
  };
  for (const Refused& row :
       {Refused{"{\"a\":1e400}", "JSON: parse error offset 5: Number too big to be stored in double."},
        Refused{"{\"a\":Nan}", "JSON: parse error offset 7: Invalid value."},
        Refused{"{\"a\":Infinit}", "JSON: parse error offset 12: Invalid value."}}) {
    SCOPED_TRACE(row.text);
    RecordingHandler recorder;
    rapidjson::Document document;
    {
      ScopedHandler installed(recorder);
      EXPECT_FALSE(QZJSONParseDocument(document, row.text, QZSystem::QZJSONAnyDoubles));
    }
    EXPECT_EQ(recorder.Messages(), Warnings({row.message}));
  }
}

TEST(QZJSONParseDocument, RootMustBeAnObject) {
  for (const char* text : {"[1,2]", "1", "\"text\"", "null"}) {
    SCOPED_TRACE(text);
    RecordingHandler recorder;
    rapidjson::Document document;
    {
      ScopedHandler installed(recorder);
      EXPECT_FALSE(QZJSONParseDocument(document, text));
    }
    EXPECT_EQ(recorder.Messages(), Warnings({"JSON: Top level document must be an object"}));
  }
  rapidjson::Document document;
  EXPECT_TRUE(QZJSONParseDocument(document, " {\"a\": [1, {\"b\": null}]}\n"));
  EXPECT_TRUE(document.IsObject());
  EXPECT_TRUE(QZJSONParseDocument(document, "\xEF\xBB\xBF{\"a\": 1}"));
  EXPECT_EQ(document["a"].GetInt(), 1);
}

// A failed parse must not leave the previous text's contents in the document.
TEST(QZJSONParseDocument, FailureLeavesNoOldContents) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  rapidjson::Document document;
  ASSERT_TRUE(QZJSONParseDocument(document, "{\"version\":\"0.91\"}"));
  EXPECT_FALSE(QZJSONParseDocument(document, "{\"version\":"));
  EXPECT_TRUE(document.IsNull());
}

// A recursive parser would need about a hundred bytes of stack per level here.
TEST(QZJSONParseDocument, DeepNestingCostsNoStack) {
  constexpr size_t depth = 1000000;
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  rapidjson::Document document;
  EXPECT_FALSE(QZJSONParseDocument(document, std::string(depth, '[')));
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].text, "JSON: parse error offset 1000000: Invalid value.");

  const std::string nested = "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  EXPECT_TRUE(QZJSONParseDocument(document, nested));
  EXPECT_TRUE(document["a"].IsArray());
}

TEST(QZJSONCheckVersion, AcceptsTheSameMajorPart) {
  struct Row {
    std::string version;
    bool accepted;
  };
  for (const Row& row : {Row{"0.91", true}, Row{"0.5", true}, Row{"0", true}, Row{"0.", true},
                         Row{"0.1.2", true}, Row{"1.0", false}, Row{"", false}, Row{"00.5", false},
                         Row{" 0.5", false}, Row{".91", false}, Row{"10", false}}) {
    SCOPED_TRACE(row.version);
    RecordingHandler recorder;
    {
      ScopedHandler installed(recorder);
      EXPECT_EQ(QZJSONCheckVersion(row.version), row.accepted);
    }
    if (row.accepted) {
      EXPECT_TRUE(recorder.Messages().empty());
    } else {
      EXPECT_EQ(recorder.Messages(),
                Warnings({"JSON: document version " + row.version +
                          ", not compatible with current reader version: 0.91"}));
    }
  }
}

}  // namespace qzjsondocument_test
