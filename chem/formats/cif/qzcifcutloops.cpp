#include "chem/formats/cif/qzcifcutloops.h"

#include <algorithm>      // for std::all_of, std::any_of
#include <array>          // for std::array
#include <cstddef>        // for size_t
#include <cstdint>        // for uint32_t, UINT32_MAX
#include <cstring>        // for std::memchr
#include <string>         // for std::string
#include <string_view>    // for std::string_view
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::pair, std::move

#include "chem/formats/cif/qzciftokens.h"  // for QZChem::QZCIFTokenScanner

namespace QZChem {

namespace {

// The tags of the block's own items, whatever their case: gemmi fails a block that repeats one,
// which a cut could hide.
class BlockTags {
 public:
  // False when the tag came before.
  bool Add(std::string_view tag) {
    std::string lower(tag);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return tags_.insert(std::move(lower)).second;
  }

 private:
  std::unordered_set<std::string> tags_;
};

using Kind = QZCIFTokenKind;
using Token = QZCIFToken;
using Scanner = QZCIFTokenScanner;

size_t LineBreaks(std::string_view text) {
  size_t count = 0;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data();; ++count) {
    const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
    if (!found) return count;
    at = static_cast<const char*>(found) + 1;
  }
}

struct Loop {
  size_t begin = 0;
  size_t end = 0;
  std::vector<std::string_view> tags;
  size_t valuesBegin = 0;
  size_t values = 0;
  // Where each value stands, kept only for a loop that may be cut and asked for.
  std::vector<QZCIFCutLoop::Span> spans;
};

// The bytes of the lines of values the loop scan takes whole (TakePlainLines): a value's bytes,
// those of them that begin no plain value (a quote, a tag, a comment, a frame reference), the
// initials of reserved words, blanks, and any other byte, which only the scanner may judge.
enum PlainLineByte : unsigned char {
  kPlainLineOther,
  kPlainLineBlank,
  kPlainLineValue,
  kPlainLineNoStart,
  kPlainLineReservedInitial,
};

constexpr std::array<unsigned char, 256> kPlainLineBytes = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = '!'; c <= '~'; ++c) classes[static_cast<size_t>(c)] = kPlainLineValue;
  for (const char c : {'\'', '"', '_', '#', '$'}) {
    classes[static_cast<unsigned char>(c)] = kPlainLineNoStart;
  }
  for (const char c : {'d', 'l', 's', 'g', 'D', 'L', 'S', 'G'}) {
    classes[static_cast<unsigned char>(c)] = kPlainLineReservedInitial;
  }
  for (const char c : {' ', '\t', '\r'}) classes[static_cast<unsigned char>(c)] = kPlainLineBlank;
  return classes;
}();

unsigned char PlainLineByteOf(char c) { return kPlainLineBytes[static_cast<unsigned char>(c)]; }

// A word the scanner takes for a reserved word (or refuses as one).
bool IsReservedWord(std::string_view word) {
  return word.size() >= 5 &&
         (QZCIFStartsWithNoCase(word, "data_") || QZCIFStartsWithNoCase(word, "loop_") ||
          QZCIFStartsWithNoCase(word, "save_") || QZCIFStartsWithNoCase(word, "global_") ||
          QZCIFStartsWithNoCase(word, "stop_"));
}

// Counts the words of text[begin, end), a line without its line break, into loop (their spans
// too when asked); false, with loop as it was, when some word is not a plain value.
bool TakePlainLine(std::string_view text, size_t begin, size_t end, Loop& loop, bool keepSpans) {
  const char* const data = text.data();
  const char* at = data + begin;
  const char* const lineEnd = data + end;
  const size_t spansBefore = loop.spans.size();
  size_t values = 0;
  const char* lastEnd = nullptr;
  while (at < lineEnd) {
    const unsigned char first = PlainLineByteOf(*at);
    if (first == kPlainLineBlank) {
      ++at;
      continue;
    }
    const char* const word = at;
    if (first == kPlainLineOther || first == kPlainLineNoStart) break;
    do {
      ++at;
    } while (at < lineEnd && PlainLineByteOf(*at) >= kPlainLineValue);
    if ((at < lineEnd && PlainLineByteOf(*at) != kPlainLineBlank) ||
        (first == kPlainLineReservedInitial &&
         IsReservedWord(std::string_view(word, static_cast<size_t>(at - word))))) {
      at = word;
      break;
    }
    ++values;
    lastEnd = at;
    if (keepSpans) {
      loop.spans.push_back({static_cast<uint32_t>(word - data), static_cast<uint32_t>(at - data)});
    }
  }
  if (at < lineEnd) {
    loop.spans.resize(spansBefore);
    return false;
  }
  loop.values += values;
  if (lastEnd) loop.end = static_cast<size_t>(lastEnd - data);
  return true;
}

// The values of a loop fill most of a large text, a row a line, and a line of plain words (none a
// quote, text field, comment, tag or reserved word) holds nothing but values: from the end of a
// value that ends its line, such whole lines are counted (and their spans kept) without the
// scanner, which goes on at the first other line. Returns where it goes on, or 0 when no line was
// taken.
size_t TakePlainLines(std::string_view text, size_t valueEnd, Loop& loop, bool keepSpans) {
  size_t at = valueEnd;
  while (at < text.size() && PlainLineByteOf(text[at]) == kPlainLineBlank) ++at;
  if (at == text.size() || text[at] != '\n') return 0;
  size_t resume = 0;
  // A ';' that opens a line opens a text field.
  for (size_t line = at + 1; line < text.size() && text[line] != ';';) {
    const size_t lineEnd = text.find('\n', line);
    if (lineEnd == std::string_view::npos || !TakePlainLine(text, line, lineEnd, loop, keepSpans)) {
      break;
    }
    line = resume = lineEnd + 1;
  }
  return resume;
}

// The loop after its "loop_" token: its tags, then its values up to the next tag, reserved word
// or the end (held back for the caller). False where the parser would fail.
// A loop whose first tag is of one of categories (none given: no loop) keeps its value spans.
bool ReadLoop(Scanner& scanner, std::string_view text, const Token& start,
              const std::vector<std::string>* spanCategories, Loop& loop) {
  loop.begin = start.begin;
  Token token;
  for (;;) {
    if (!scanner.Next(token)) return false;
    if (token.kind != Kind::Tag) break;
    loop.tags.push_back(text.substr(token.begin, token.end - token.begin));
    loop.end = token.end;
  }
  if (loop.tags.empty()) return false;
  loop.valuesBegin = token.kind == Kind::Value ? token.begin : loop.end;
  const bool spans =
      spanCategories &&
      std::any_of(spanCategories->begin(), spanCategories->end(), [&](const std::string& category) {
        return QZCIFStartsWithNoCase(loop.tags.front(), category);
      });
  while (token.kind == Kind::Value) {
    ++loop.values;
    if (spans) {
      loop.spans.push_back({static_cast<uint32_t>(token.begin), static_cast<uint32_t>(token.end)});
    }
    loop.end = token.end;
    if (const size_t resume = TakePlainLines(text, token.end, loop, spans)) {
      scanner = Scanner(text, resume);
    }
    if (!scanner.Next(token)) return false;
  }
  if (loop.values % loop.tags.size() != 0) return false;
  scanner.Hold(token);
  return true;
}

}  // namespace

bool QZCutCategoryLoops(const std::string& text, const std::vector<std::string>& categories,
                        std::string& cut, std::vector<QZCIFCutLoop>* loops) {
  // Offsets of value spans fit 32 bits.
  if (loops && text.size() > UINT32_MAX) return false;
  Scanner scanner(text);
  std::vector<bool> met(categories.size(), false);
  std::vector<std::pair<size_t, size_t>> spans;
  std::vector<QZCIFCutLoop> found(categories.size());
  Token token;
  if (!scanner.Next(token) || token.kind != Kind::Data) return false;
  bool inFrame = false;
  BlockTags tags;
  for (;;) {
    if (!scanner.Next(token)) return false;
    // The parser keeps only the first block's items; what follows is parsed as it stands.
    if (token.kind == Kind::End || token.kind == Kind::Data) break;
    switch (token.kind) {
      case Kind::Tag: {
        const std::string_view tag(text.data() + token.begin, token.end - token.begin);
        if (!inFrame && !tags.Add(tag)) return false;
        if (!scanner.Next(token) || token.kind != Kind::Value) return false;
        break;
      }
      case Kind::Save:
        if (inFrame) return false;
        inFrame = true;
        break;
      case Kind::SaveEnd:
        if (!inFrame) return false;
        inFrame = false;
        break;
      case Kind::Loop: {
        Loop loop;
        if (!ReadLoop(scanner, text, token, loops && !inFrame ? &categories : nullptr, loop)) {
          return false;
        }
        if (inFrame) break;
        for (std::string_view tag : loop.tags) {
          if (!tags.Add(tag)) return false;
        }
        for (size_t i = 0; i < categories.size(); ++i) {
          if (!QZCIFStartsWithNoCase(loop.tags.front(), categories[i])) continue;
          // Erasing the category's table would find the second loop once the first is cut.
          if (met[i]) return false;
          met[i] = true;
          // gemmi refuses a category's table whose loop holds tags of another one.
          const std::string_view category = categories[i];
          if (!std::all_of(loop.tags.begin(), loop.tags.end(), [&](std::string_view tag) {
                return QZCIFStartsWithNoCase(tag, category);
              })) {
            return false;
          }
          spans.emplace_back(loop.begin, loop.end);
          found[i] = {loop.tags, std::move(loop.spans), loop.valuesBegin};
        }
        break;
      }
      default:
        return false;
    }
  }
  if (inFrame || spans.empty()) return false;
  cut.clear();
  cut.reserve(text.size());
  size_t from = 0;
  for (const auto& [begin, end] : spans) {
    cut.append(text, from, begin - from);
    cut.append(LineBreaks(std::string_view(text).substr(begin, end - begin)), '\n');
    from = end;
  }
  cut.append(text, from, std::string::npos);
  if (loops) *loops = std::move(found);
  return true;
}

}  // namespace QZChem
