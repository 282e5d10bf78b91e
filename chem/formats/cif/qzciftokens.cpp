#include "chem/formats/cif/qzciftokens.h"

#include <array>    // for std::array
#include <cstring>  // for std::memchr

namespace QZChem {

namespace {

// The classes of bytes: blanks part tokens, printable characters make unquoted values and tags,
// and any other byte is an error outside quotes and text fields.
enum TokenByteClass : unsigned char { kTokenOther, kTokenBlank, kTokenPrintable };

constexpr std::array<unsigned char, 256> kTokenByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = '!'; c <= '~'; ++c) classes[static_cast<size_t>(c)] = kTokenPrintable;
  for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] = kTokenBlank;
  return classes;
}();

unsigned char TokenClassOf(char c) { return kTokenByteClasses[static_cast<unsigned char>(c)]; }

bool IsTokenBlank(char c) { return TokenClassOf(c) == kTokenBlank; }

char LowerTokenChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsReservedWordInitial(char c) {
  const char lower = LowerTokenChar(c);
  return lower == 'd' || lower == 'l' || lower == 's' || lower == 'g';
}

}  // namespace

bool QZCIFStartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (LowerTokenChar(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

bool QZCIFTokenScanner::Next(QZCIFToken& token) {
  if (held_) {
    held_ = false;
    token = heldToken_;
    return true;
  }
  SkipBlanks();
  token.begin = at_;
  if (at_ == text_.size()) {
    token.kind = QZCIFTokenKind::End;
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

// Blanks and comments, which run to the end of their line.
void QZCIFTokenScanner::SkipBlanks() {
  // Locals rather than members: the loop then keeps them in registers.
  const char* const text = text_.data();
  const size_t size = text_.size();
  size_t at = at_;
  while (at < size) {
    const char c = text[at];
    if (IsTokenBlank(c)) {
      ++at;
    } else if (c == '#') {
      const void* newline = std::memchr(text + at, '\n', size - at);
      at = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text) + 1 : size;
    } else {
      break;
    }
  }
  at_ = at;
}

// What follows a value must part it from the next token.
bool QZCIFTokenScanner::EndsToken(size_t end) const {
  return end == text_.size() || IsTokenBlank(text_[end]) || text_[end] == '#';
}

bool QZCIFTokenScanner::TextField(QZCIFToken& token) const {
  const size_t close = text_.find("\n;", at_ + 1);
  if (close == std::string_view::npos || !EndsToken(close + 2)) return false;
  token.kind = QZCIFTokenKind::Value;
  token.end = close + 2;
  return true;
}

// A quote ends the value only before a blank, a '#' or the end; a line break first is an error.
bool QZCIFTokenScanner::Quoted(char quote, QZCIFToken& token) const {
  for (size_t at = at_ + 1; at < text_.size(); ++at) {
    if (text_[at] == '\n') return false;
    if (text_[at] == quote && EndsToken(at + 1)) {
      token.kind = QZCIFTokenKind::Value;
      token.end = at + 1;
      return true;
    }
  }
  return false;
}

bool QZCIFTokenScanner::Word(QZCIFToken& token) const {
  const char* const text = text_.data();
  const size_t size = text_.size();
  size_t end = at_;
  while (end < size && TokenClassOf(text[end]) == kTokenPrintable) ++end;
  if (end == at_ || (end < size && !IsTokenBlank(text[end]))) return false;
  token.end = end;
  const char first = text[at_];
  const size_t length = end - at_;
  if (first == '_') {
    token.kind = QZCIFTokenKind::Tag;
    // A tag needs a name and the blank after it.
    return length > 1 && end < size;
  }
  if (first == '$') return false;
  // Most words are values too short for, or not beginning as, a reserved word.
  if (length < 5 || !IsReservedWordInitial(first)) {
    token.kind = QZCIFTokenKind::Value;
    return true;
  }
  const std::string_view word(text + at_, length);
  if (QZCIFStartsWithNoCase(word, "global_") || QZCIFStartsWithNoCase(word, "stop_")) return false;
  if (QZCIFStartsWithNoCase(word, "data_")) {
    token.kind = QZCIFTokenKind::Data;
  } else if (QZCIFStartsWithNoCase(word, "loop_")) {
    token.kind = QZCIFTokenKind::Loop;
    return length == 5;
  } else if (QZCIFStartsWithNoCase(word, "save_")) {
    token.kind = length == 5 ? QZCIFTokenKind::SaveEnd : QZCIFTokenKind::Save;
  } else {
    token.kind = QZCIFTokenKind::Value;
  }
  return true;
}

}  // namespace QZChem
