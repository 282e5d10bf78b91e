// JSON records: one object at a time out of a top-level array or a sequence of objects, and the
// "title" member of the top-level object.
#include "chem/formats/json/qzjsontokenizer.h"

#include <cstring>  // for std::memchr

#include "foundation/qzcharclass.h"     // for QZSystem::QZIsBlankTabOrLineEnd
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"        // for QZPlatform::qzistream

namespace QZChem {

namespace {

// A double-quote character closes or opens a string unless an odd number of backslashes precede
// it (each pair of backslashes is one escaped backslash).
class StringState {
 public:
  // Takes the next character; true while it is inside a string (its quotes included).
  bool Take(char c) {
    if (inString_) {
      if (c == '"' && backslashes_ % 2 == 0) inString_ = false;
      backslashes_ = c == '\\' ? backslashes_ + 1 : 0;
      return true;
    }
    if (c == '"') {
      inString_ = true;
      backslashes_ = 0;
      return true;
    }
    return false;
  }

 private:
  bool inString_ = false;
  size_t backslashes_ = 0;
};

size_t SkipSpace(const std::string& text, size_t position) {
  while (position < text.size() && QZSystem::QZIsBlankTabOrLineEnd(text[position])) ++position;
  return position;
}

// The end of the string whose opening quote is at text[open]: the index of its closing quote, or
// the text's size when it has none.
size_t StringEnd(const std::string& text, size_t open) {
  size_t backslashes = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '"' && backslashes % 2 == 0) return i;
    backslashes = text[i] == '\\' ? backslashes + 1 : 0;
  }
  return text.size();
}

// Consumes the input up to the next '{' or its end.
void SkipToObject(QZPlatform::qzistream& in) {
  while (in.Refill()) {
    const char* at = in.BufferCurrent();
    const auto* brace = static_cast<const char*>(std::memchr(at, '{', in.BufferedBytes()));
    if (brace) {
      in.Consume(static_cast<size_t>(brace - at));
      return;
    }
    in.Consume(in.BufferedBytes());
  }
}

}  // namespace

// Brackets are counted from where this call began: the array that an earlier record opened may
// close here (the count goes below 0), but one opened here must close before the input ends and
// must not hold another array.
std::unique_ptr<std::string> QZJSONTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  int c = in.GetChar();
  int arrays = 0;
  while (c != -1 && (QZSystem::QZIsBlankTabOrLineEnd(static_cast<char>(c)) || c == '[' ||
                     c == ']' || c == ',')) {
    if (c == '[' && ++arrays > 1) {
      QZSystem::QZErrorHandler::Warning(
          "invalid json document: an array holds an array, not a molecule object");
      return nullptr;
    }
    if (c == ']') --arrays;
    c = in.GetChar();
  }
  if (c == -1) {
    if (arrays > 0) {
      QZSystem::QZErrorHandler::Warning("invalid json document: the array is not closed");
    }
    return nullptr;
  }
  if (c != '{') {
    // One warning for the whole run of text that is not an object: the next object, if any, is
    // read by the next call.
    QZSystem::QZErrorHandler::Warning("invalid json document");
    SkipToObject(in);
    return nullptr;
  }
  StringState strings;
  size_t depth = 0;
  do {
    const char byte = static_cast<char>(c);
    record_ += byte;
    if (!strings.Take(byte)) {
      if (byte == '{') ++depth;
      if (byte == '}') --depth;
    }
    if (depth == 0) break;
    c = in.GetChar();
  } while (c != -1);
  return TakeRecord();
}

// Only a member of the top-level object counts, and the first "title" string at that level
// decides: a value that is not a string there gives no title.
std::string QZJSONTokenizer::GetTitle(const std::string& record) const {
  size_t depth = 0;
  for (size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth == 0) return std::string();
      --depth;
    } else if (c == '"') {
      const size_t close = StringEnd(record, i);
      if (close >= record.size()) return std::string();
      const bool isTitle = depth == 1 && record.compare(i, close - i + 1, "\"title\"") == 0;
      i = close;
      if (!isTitle) continue;
      size_t at = SkipSpace(record, close + 1);
      if (at >= record.size() || record[at] != ':') return std::string();
      at = SkipSpace(record, at + 1);
      if (at >= record.size() || record[at] != '"') return std::string();
      const size_t end = StringEnd(record, at);
      return record.substr(at + 1, end - at - 1);
    }
  }
  return std::string();
}

}  // namespace QZChem
