#include "chem/formats/cif/qzcifcutloops.h"

#include <algorithm>      // for std::all_of, std::any_of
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
  const bool spans = spanCategories &&
                     std::any_of(spanCategories->begin(), spanCategories->end(),
                                 [&](const std::string& category) {
                                   return QZCIFStartsWithNoCase(loop.tags.front(), category);
                                 });
  while (token.kind == Kind::Value) {
    ++loop.values;
    if (spans) {
      loop.spans.push_back({static_cast<uint32_t>(token.begin), static_cast<uint32_t>(token.end)});
    }
    loop.end = token.end;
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
