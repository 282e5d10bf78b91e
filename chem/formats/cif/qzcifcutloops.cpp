// The scan behind QZCutCategoryLoops: the tokens of a CIF text as gemmi's grammar reads them
// (cif.hpp: quotes end at a quote before a blank or '#', text fields at a ';' opening a line,
// reserved words taken whatever their case), enough to find where each loop begins and ends.
#include "chem/formats/cif/qzcifcutloops.h"

#include <algorithm>      // for std::all_of
#include <array>          // for std::array
#include <cstddef>        // for size_t
#include <cstring>        // for std::memchr
#include <string>         // for std::string
#include <string_view>    // for std::string_view
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::pair, std::move

namespace QZChem {

namespace {

// The classes of bytes: blanks part tokens, printable characters make unquoted values and tags,
// and any other byte is an error outside quotes and text fields.
enum ByteClass : unsigned char { kOther, kBlank, kPrintable };

constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = '!'; c <= '~'; ++c) classes[static_cast<size_t>(c)] = kPrintable;
  for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] = kBlank;
  return classes;
}();

unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

bool IsBlank(char c) { return ClassOf(c) == kBlank; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (Lower(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

bool IsReservedInitial(char c) {
  const char lower = Lower(c);
  return lower == 'd' || lower == 'l' || lower == 's' || lower == 'g';
}

// The tags of the block's own items, whatever their case: gemmi fails a block that repeats one,
// which a cut could hide.
class BlockTags {
 public:
  // False when the tag came before.
  bool Add(std::string_view tag) {
    std::string lower(tag);
    for (char& c : lower) c = Lower(c);
    return tags_.insert(std::move(lower)).second;
  }

 private:
  std::unordered_set<std::string> tags_;
};

enum class Kind { Tag, Value, Data, Loop, Save, SaveEnd, End };

struct Token {
  Kind kind = Kind::End;
  size_t begin = 0;
  size_t end = 0;
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The next token; false when the text holds something this scan does not follow.
  bool Next(Token& token) {
    if (held_) {
      held_ = false;
      token = heldToken_;
      return true;
    }
    SkipBlanks();
    token.begin = at_;
    if (at_ == text_.size()) {
      token.kind = Kind::End;
      token.end = at_;
      return true;
    }
    const char c = text_[at_];
    bool read = false;
    if (c == ';' && (at_ == 0 || text_[at_ - 1] == '\n')) {
      read = TextField(token);
    } else if (c == '\'' || c == '"') {
      read = Quoted(c, token);
    } else {
      read = Word(token);
    }
    if (read) at_ = token.end;
    return read;
  }
  // Gives token back, to be the next one.
  void Hold(const Token& token) {
    heldToken_ = token;
    held_ = true;
  }

 private:
  // Blanks and comments, which run to the end of their line.
  void SkipBlanks() {
    while (at_ < text_.size()) {
      if (IsBlank(text_[at_])) {
        ++at_;
      } else if (text_[at_] == '#') {
        const size_t newline = text_.find('\n', at_);
        at_ = newline == std::string_view::npos ? text_.size() : newline + 1;
      } else {
        return;
      }
    }
  }
  // What follows a value must part it from the next token.
  bool EndsToken(size_t end) const {
    return end == text_.size() || IsBlank(text_[end]) || text_[end] == '#';
  }
  bool TextField(Token& token) const {
    const size_t close = text_.find("\n;", at_ + 1);
    if (close == std::string_view::npos || !EndsToken(close + 2)) return false;
    token.kind = Kind::Value;
    token.end = close + 2;
    return true;
  }
  // A quote ends the value only before a blank, a '#' or the end; a line break first is an error.
  bool Quoted(char quote, Token& token) const {
    for (size_t at = at_ + 1; at < text_.size(); ++at) {
      if (text_[at] == '\n') return false;
      if (text_[at] == quote && EndsToken(at + 1)) {
        token.kind = Kind::Value;
        token.end = at + 1;
        return true;
      }
    }
    return false;
  }
  bool Word(Token& token) const {
    size_t end = at_;
    while (end < text_.size() && ClassOf(text_[end]) == kPrintable) ++end;
    if (end == at_ || (end < text_.size() && !IsBlank(text_[end]))) return false;
    const std::string_view word = text_.substr(at_, end - at_);
    token.end = end;
    if (word[0] == '_') {
      token.kind = Kind::Tag;
      // A tag needs a name and the blank after it.
      return word.size() > 1 && end < text_.size();
    }
    if (word[0] == '$') return false;
    // Most words are values too short for, or not beginning as, a reserved word.
    if (word.size() < 5 || !IsReservedInitial(word[0])) {
      token.kind = Kind::Value;
      return true;
    }
    if (StartsWithNoCase(word, "global_") || StartsWithNoCase(word, "stop_")) return false;
    if (StartsWithNoCase(word, "data_")) {
      token.kind = Kind::Data;
    } else if (StartsWithNoCase(word, "loop_")) {
      token.kind = Kind::Loop;
      return word.size() == 5;
    } else if (StartsWithNoCase(word, "save_")) {
      token.kind = word.size() == 5 ? Kind::SaveEnd : Kind::Save;
    } else {
      token.kind = Kind::Value;
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
  Token heldToken_;
  bool held_ = false;
};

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
  size_t values = 0;
};

// The loop after its "loop_" token: its tags, then its values up to the next tag, reserved word
// or the end (held back for the caller). False where the parser would fail.
bool ReadLoop(Scanner& scanner, std::string_view text, const Token& start, Loop& loop) {
  loop.begin = start.begin;
  Token token;
  for (;;) {
    if (!scanner.Next(token)) return false;
    if (token.kind != Kind::Tag) break;
    loop.tags.push_back(text.substr(token.begin, token.end - token.begin));
    loop.end = token.end;
  }
  if (loop.tags.empty()) return false;
  while (token.kind == Kind::Value) {
    ++loop.values;
    loop.end = token.end;
    if (!scanner.Next(token)) return false;
  }
  if (loop.values % loop.tags.size() != 0) return false;
  scanner.Hold(token);
  return true;
}

}  // namespace

bool QZCutCategoryLoops(const std::string& text, const std::vector<std::string>& categories,
                        std::string& cut) {
  Scanner scanner(text);
  std::vector<bool> met(categories.size(), false);
  std::vector<std::pair<size_t, size_t>> spans;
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
        if (!ReadLoop(scanner, text, token, loop)) return false;
        if (inFrame) break;
        for (std::string_view tag : loop.tags) {
          if (!tags.Add(tag)) return false;
        }
        for (size_t i = 0; i < categories.size(); ++i) {
          if (!StartsWithNoCase(loop.tags.front(), categories[i])) continue;
          // Erasing the category's table would find the second loop once the first is cut.
          if (met[i]) return false;
          met[i] = true;
          // gemmi refuses a category's table whose loop holds tags of another one.
          const std::string_view category = categories[i];
          if (!std::all_of(loop.tags.begin(), loop.tags.end(), [&](std::string_view tag) {
                return StartsWithNoCase(tag, category);
              })) {
            return false;
          }
          spans.emplace_back(loop.begin, loop.end);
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
  return true;
}

}  // namespace QZChem
