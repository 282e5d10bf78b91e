#include "chem/formats/cif/qzcifcutloops.h"

#include <algorithm>      // for std::all_of, std::any_of
#include <array>          // for std::array
#include <cstddef>        // for size_t, ptrdiff_t
#include <cstdint>        // for uint32_t, uint64_t, UINT32_MAX
#include <cstring>        // for std::memchr, std::memcpy, std::memset
#include <string>         // for std::string
#include <string_view>    // for std::string_view
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::pair, std::move

#if defined(__SSE2__)
#include <emmintrin.h>  // for the byte comparisons of CountPlainLine, sixteen at a time
#endif

#include "chem/formats/cif/qzciftokens.h"  // for QZChem::QZCIFTokenScanner

namespace QZChem {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Tags hashed and compared whatever their case, as views into the text: an entry's block holds
// thousands of tags, each of which would otherwise cost a lowercase copy.
struct TagHash {
  size_t operator()(std::string_view tag) const {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : tag) {
      hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
    }
    return static_cast<size_t>(hash);
  }
};

struct TagEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
  }
};

// The tags of the block's own items, whatever their case: gemmi fails a block that repeats one,
// which a cut could hide. The views point into the text, which outlives the set.
class BlockTags {
 public:
  // False when the tag came before.
  bool Add(std::string_view tag) { return tags_.insert(tag).second; }

 private:
  std::unordered_set<std::string_view, TagHash, TagEqual> tags_;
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

#if defined(__SSE2__)
// The bytes equal to c, marked in a vector.
__m128i Equal(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }

unsigned Marks(__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

// The marks set among sixteen, in line: without a population-count instruction in the base
// instruction set, the builtin is a library call.
size_t CountMarks(unsigned marks) {
  marks = marks - ((marks >> 1) & 0x5555u);
  marks = (marks & 0x3333u) + ((marks >> 2) & 0x3333u);
  marks = (marks + (marks >> 4)) & 0x0F0Fu;
  return (marks + (marks >> 8)) & 0x1Fu;
}

// Whether the word at word (up to a blank or the line's end, its bytes values' and blanks')
// that begins with a quote is that one quoted value whole, as the scanner reads it: a quote ends a
// quoted value only before a blank, a '#' or the end, so the word's first such quote after its
// opening one must be its last byte. Names with primes ("O5'") are written so.
bool IsQuotedWord(const char* word, const char* lineEnd) {
  const char quote = *word;
  for (const char* at = word + 1; at < lineEnd && PlainLineByteOf(*at) != kPlainLineBlank; ++at) {
    if (*at != quote) continue;
    const bool last = at + 1 == lineEnd || PlainLineByteOf(at[1]) == kPlainLineBlank;
    if (last) return true;
    if (at[1] == '#') return false;
  }
  return false;
}

// TakePlainLine without the spans, sixteen bytes at a time, which takes the atom sites of a large
// entry in about half the steps: every byte must be a value's or a blank, and only the first
// byte of each word is looked at, as TakePlainLine looks at it; a reserved word begins with one of
// the reserved initials, and is told by its first seven bytes at most. A word that is one quoted
// value is taken too (IsQuotedWord), where TakePlainLine leaves its line to the scanner.
bool CountPlainLine(std::string_view text, size_t begin, size_t end, Loop& loop) {
  constexpr ptrdiff_t kWidth = 16;
  const char* const data = text.data();
  const char* const lineEnd = data + end;
  size_t values = 0;
  unsigned valueBefore = 0;  // the mark of the byte before the sixteen, in the first's place
  for (const char* at = data + begin; at < lineEnd; at += kWidth) {
    char last[kWidth];
    const char* bytesAt = at;
    if (lineEnd - at < kWidth) {
      std::memset(last, ' ', sizeof last);
      std::memcpy(last, at, static_cast<size_t>(lineEnd - at));
      bytesAt = last;
    }
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytesAt));
    // Signed bytes: those past ASCII are below the blank.
    const unsigned value = Marks(_mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(' ')),
                                               _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7F))));
    const unsigned blank = Marks(
        _mm_or_si128(_mm_or_si128(Equal(bytes, ' '), Equal(bytes, '\t')), Equal(bytes, '\r')));
    if ((value | blank) != 0xFFFF) return false;
    const unsigned starts = value & ~((value << 1) | valueBefore) & 0xFFFF;
    valueBefore = value >> 15;
    if (starts == 0) continue;
    const __m128i noStart =
        _mm_or_si128(_mm_or_si128(Equal(bytes, '_'), Equal(bytes, '#')), Equal(bytes, '$'));
    if ((Marks(noStart) & starts) != 0) return false;
    const unsigned quotes =
        Marks(_mm_or_si128(Equal(bytes, '\''), Equal(bytes, '"'))) & starts;
    for (unsigned quote = quotes; quote != 0; quote &= quote - 1) {
      if (!IsQuotedWord(at + __builtin_ctz(quote), lineEnd)) return false;
    }
    values += CountMarks(starts);
    // A letter or'ed with 0x20 is its lower case, and no other byte becomes one.
    const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i initial = _mm_or_si128(_mm_or_si128(Equal(lower, 'd'), Equal(lower, 'l')),
                                         _mm_or_si128(Equal(lower, 's'), Equal(lower, 'g')));
    for (unsigned reserved = Marks(initial) & starts; reserved != 0; reserved &= reserved - 1) {
      const char* const word = at + __builtin_ctz(reserved);
      size_t length = 0;
      while (length < 7 && word + length < lineEnd &&
             PlainLineByteOf(word[length]) >= kPlainLineValue) {
        ++length;
      }
      if (IsReservedWord(std::string_view(word, length))) return false;
    }
  }
  loop.values += values;
  const char* lastEnd = lineEnd;
  while (lastEnd > data + begin && PlainLineByteOf(lastEnd[-1]) == kPlainLineBlank) --lastEnd;
  if (lastEnd > data + begin) loop.end = static_cast<size_t>(lastEnd - data);
  return true;
}
#endif

// A line of plain words, taken as TakePlainLine takes it: where the machine compares sixteen
// bytes at once, by CountPlainLine when no spans are kept.
bool TakePlainLineFast(std::string_view text, size_t begin, size_t end, Loop& loop,
                       bool keepSpans) {
#if defined(__SSE2__)
  if (!keepSpans) return CountPlainLine(text, begin, end, loop);
#endif
  return TakePlainLine(text, begin, end, loop, keepSpans);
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
    if (lineEnd == std::string_view::npos ||
        !TakePlainLineFast(text, line, lineEnd, loop, keepSpans)) {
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
