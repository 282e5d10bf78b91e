/*
 * Turns the property text of a V3000 line into one string per item. QZSplitV3000Properties cuts
 * the text at whitespace, normalises the tokens so that list openers and closers stand alone, then
 * joins them again item by item. The join relies on that normalised form, because it looks for
 * exactly "=(" and ")". Nothing is kept between calls.
 */
#include "chem/formats/mdl/qzmdlv3000tokens.h"

#include "foundation/qzsplit.h"  // for QZSystem::QZSplitWhitespace

namespace QZChem {

bool QZV3000TokenNeedsSplit(const std::string& token) {
  // A quoted value may hold '=' or brackets as plain text, so it stays whole.
  if (token.empty() || token[0] == '"') return false;
  const size_t first = token.find_first_of("=()");
  if (first == std::string::npos) return false;
  if (first == 0 || first == token.size() - 1) return true;
  const size_t equals = token.find('=');
  return equals != std::string::npos && equals + 1 < token.size() && token[equals + 1] == '(';
}

bool QZNormalizeV3000Tokens(std::vector<std::string>& tokens) {
  std::vector<std::string> out;
  out.reserve(tokens.size() + 4);
  bool changed = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    if (!QZV3000TokenNeedsSplit(token)) {
      out.push_back(token);
      continue;
    }
    const char last = token.back();
    const size_t equals = token.find('=');
    // '2)' becomes '2' and ')'; a lone ')' already has its final form and reaches the last branch
    // unchanged.
    if (last == ')' && token != ")") {
      out.push_back(token.substr(0, token.size() - 1));
      out.emplace_back(")");
      changed = true;
    } else if (last == '=') {
      changed = true;
      if (i + 1 < tokens.size() && !tokens[i + 1].empty() && tokens[i + 1][0] == '(') {
        if (token.size() > 1) out.push_back(token.substr(0, token.size() - 1));
        out.emplace_back("=(");
        if (tokens[i + 1].size() > 1) out.push_back(tokens[i + 1].substr(1));
        ++i;
      }
    } else if (equals != std::string::npos && equals + 1 < token.size() &&
               token[equals + 1] == '(') {
      if (equals > 0) out.push_back(token.substr(0, equals));
      out.emplace_back("=(");
      if (equals + 2 < token.size()) out.push_back(token.substr(equals + 2));
      changed = true;
    } else {
      out.push_back(token);
    }
  }
  tokens.swap(out);
  return changed;
}

size_t QZJoinV3000Property(size_t index, const std::vector<std::string>& tokens,
                           std::string& item) {
  item = tokens[index];
  if (index + 1 >= tokens.size() || tokens[index + 1].empty() || tokens[index + 1][0] != '=') {
    return 0;
  }
  item += tokens[index + 1];
  if (tokens[index + 1] != "=(") {
    if (index + 2 >= tokens.size()) return 1;
    item += tokens[index + 2];
    return 2;
  }
  // The opener counts as the first used token. Blanks go only between values: RGROUPS, '=(', '1',
  // '2', ')' gives 'RGROUPS=(1 2)' and returns 4. Without a closer the list takes all remaining
  // tokens.
  size_t used = 1;
  for (size_t i = index + 2; i < tokens.size(); ++i) {
    ++used;
    if (i > index + 2 && tokens[i] != ")") item += ' ';
    item += tokens[i];
    if (tokens[i] == ")") break;
  }
  return used;
}

std::vector<std::string> QZSplitV3000Properties(const std::string& text) {
  std::vector<std::string> tokens;
  QZSystem::QZSplitWhitespace(tokens, text, QZSystem::QZDelimiterRuns::Collapse, 0, nullptr);
  QZNormalizeV3000Tokens(tokens);
  std::vector<std::string> items;
  std::string item;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Skips the further tokens of the item; the loop's own step then passes its first one.
    i += QZJoinV3000Property(i, tokens, item);
    items.push_back(item);
  }
  return items;
}

}  // namespace QZChem
