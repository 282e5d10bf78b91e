// Plain, quote-aware and white-space splitting, CSV-style quoting and joining.
#include "foundation/qzsplit.h"

#include <cstdint>  // for uint8_t

#include "foundation/qzcharclass.h"   // for QZIsBlankTabOrLineEnd
#include "foundation/qzstringutil.h"  // for QZStripQuotes

namespace QZSystem {

namespace {

// A set of bytes as 256 flags, built once per call so each test is one lookup.
class ByteSet {
 public:
  explicit ByteSet(const std::string& bytes) {
    for (const char c : bytes) flags_[static_cast<uint8_t>(c)] = true;
  }
  bool Contains(char c) const { return flags_[static_cast<uint8_t>(c)]; }

 private:
  bool flags_[256] = {};
};

size_t NextDelimiter(const std::string& text, size_t from, const ByteSet& delimiters) {
  while (from < text.size() && !delimiters.Contains(text[from])) ++from;
  return from;
}

size_t SkipDelimiters(const std::string& text, size_t from, const ByteSet& delimiters) {
  while (from < text.size() && delimiters.Contains(text[from])) ++from;
  return from;
}

// Where the field that starts at start ends: at the first delimiter after its closing quote when it
// starts with a quote, otherwise at its first delimiter; at the end of the text when there is none.
size_t FieldEnd(const std::string& text, size_t start, const ByteSet& delimiters,
                const ByteSet& quotes) {
  const size_t size = text.size();
  if (start + 1 >= size || !quotes.Contains(text[start])) {
    return NextDelimiter(text, start, delimiters);
  }
  const char quote = text[start];
  for (size_t i = start + 1; i < size; ++i) {
    if (text[i] != quote) continue;
    if (i + 1 < size && text[i + 1] == quote) {
      ++i;
      continue;
    }
    return NextDelimiter(text, i + 1, delimiters);
  }
  return size;
}

// The shared loop of the plain and the quote-aware split: fieldEnd(start) says where the field
// that starts at start ends. With KeepEmpty every delimiter ends one field, so a text with n
// delimiters outside quotes gives n + 1 fields.
template <class Container, class FieldEndFunction>
void SplitFields(Container& out, const std::string& text, const ByteSet& delimiters,
                 QZDelimiterRuns runs, FieldEndFunction fieldEnd) {
  const size_t size = text.size();
  if (runs == QZDelimiterRuns::Collapse) {
    for (size_t start = SkipDelimiters(text, 0, delimiters); start < size;) {
      const size_t end = fieldEnd(start);
      out.emplace_back(text, start, end - start);
      start = SkipDelimiters(text, end, delimiters);
    }
    return;
  }
  size_t start = 0;
  while (true) {
    const size_t end = fieldEnd(start);
    out.emplace_back(text, start, end - start);
    if (end == size) return;
    start = end + 1;
    if (start == size) {
      out.emplace_back();
      return;
    }
  }
}

template <class Container>
void SplitPlain(Container& out, const std::string& text, const std::string& delimiters,
                QZDelimiterRuns runs) {
  out.clear();
  const ByteSet delimiterSet(delimiters);
  SplitFields(out, text, delimiterSet, runs,
              [&](size_t start) { return NextDelimiter(text, start, delimiterSet); });
}

}  // namespace

bool QZSplit(std::vector<std::string>& out, const std::string& text, const std::string& delimiters,
             QZDelimiterRuns runs) {
  SplitPlain(out, text, delimiters, runs);
  return true;
}

bool QZSplitToList(std::list<std::string>& out, const std::string& text,
                   const std::string& delimiters, QZDelimiterRuns runs) {
  SplitPlain(out, text, delimiters, runs);
  return true;
}

bool QZSplitQuoted(std::vector<std::string>& out, const std::string& text,
                   const std::string& delimiters, const std::string& quotes, QZDelimiterRuns runs) {
  out.clear();
  if (text.empty()) return true;
  if (delimiters.empty()) return false;
  const ByteSet delimiterSet(delimiters);
  const ByteSet quoteSet(quotes);
  SplitFields(out, text, delimiterSet, runs,
              [&](size_t start) { return FieldEnd(text, start, delimiterSet, quoteSet); });
  return true;
}

bool QZSplitFields(std::vector<std::string>& out, const std::string& line, char delimiter,
                   char quote) {
  const std::string quotes(1, quote);
  const bool ok =
      QZSplitQuoted(out, line, std::string(1, delimiter), quotes, QZDelimiterRuns::KeepEmpty);
  for (std::string& field : out) field = QZStripQuotes(QZCollapseQuotes(field, quotes), quotes);
  return ok;
}

std::string QZCollapseQuotes(const std::string& field, const std::string& quotes) {
  if (field.size() <= 3 || quotes.find(field.front()) == std::string::npos ||
      field.back() != field.front()) {
    return field;
  }
  const char quote = field.front();
  std::string collapsed(1, quote);
  const size_t last = field.size() - 1;
  for (size_t i = 1; i < last; ++i) {
    collapsed.push_back(field[i]);
    if (field[i] == quote && i + 1 < last && field[i + 1] == quote) ++i;
  }
  collapsed.push_back(quote);
  return collapsed;
}

std::string QZQuoteField(const std::string& field, char delimiter, char quote) {
  if (field.empty() || (field.find(delimiter) == std::string::npos && field.front() != quote)) {
    return field;
  }
  std::string quoted(1, quote);
  for (const char c : field) {
    quoted.push_back(c);
    if (c == quote) quoted.push_back(quote);
  }
  quoted.push_back(quote);
  return quoted;
}

std::string QZJoin(const std::vector<std::string>& texts, const std::string& separator,
                   QZSeparatorAfterLast after) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  if (after == QZSeparatorAfterLast::Yes && !texts.empty()) joined += separator;
  return joined;
}

// The empty fields of KeepEmpty follow the separator runs, not single separators: a leading run
// gives one field of its own, and then every run longer than one byte or reaching the end one more.
bool QZSplitWhitespace(std::vector<std::string>& out, const std::string& text, QZDelimiterRuns runs,
                       size_t limit, size_t* consumed) {
  out.clear();
  const bool keepEmpty = runs == QZDelimiterRuns::KeepEmpty;
  const size_t size = text.size();
  if (keepEmpty && size > 0 && QZIsBlankTabOrLineEnd(text[0])) out.emplace_back();
  size_t position = 0;
  while (true) {
    const size_t runStart = position;
    while (position < size && QZIsBlankTabOrLineEnd(text[position])) ++position;
    if (keepEmpty && (position - runStart > 1 || position == size)) out.emplace_back();
    if (position == size) break;
    if (limit != 0 && out.size() >= limit) break;
    const size_t fieldStart = position;
    while (position < size && !QZIsBlankTabOrLineEnd(text[position])) ++position;
    out.emplace_back(text, fieldStart, position - fieldStart);
    if (position == size) break;
  }
  if (consumed) *consumed = position;
  return true;
}

}  // namespace QZSystem
