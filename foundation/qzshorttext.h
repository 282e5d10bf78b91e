// QZShortText: a text of any length in one machine word, its characters kept inside the word while
// there are at most kInlineSize of them (residue names, chain and entity ids) and in a heap block
// otherwise. It reads like a constant std::string and converts to one and to std::string_view.
#ifndef QZ_FOUNDATION_QZSHORTTEXT_H
#define QZ_FOUNDATION_QZSHORTTEXT_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uintptr_t
#include <cstring>      // for std::memcpy
#include <iosfwd>       // for std::ostream
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <type_traits>  // for std::enable_if_t, std::is_convertible_v, std::is_same_v

#include "foundation/qzshortbytes.h"  // for QZSystem::QZShortBytesWord

namespace QZSystem {

// Every atom of a macromolecule carries a residue record of four identifier texts, which a
// std::string each would make four times as large. The word holds either a heap pointer (even,
// as every heap block is aligned) or, with its lowest bit set, the size in its other tag bits and
// the characters in the remaining bytes, always followed by a zero byte for c_str().
class QZShortText {
 public:
  static constexpr size_t kInlineSize = sizeof(uintptr_t) - 2;

  QZShortText() noexcept { SetInline(std::string_view()); }
  QZShortText(std::string_view text) { Set(text); }  // converts as a std::string would
  QZShortText(const char* text) : QZShortText(std::string_view(text)) {}
  QZShortText(const std::string& text) : QZShortText(std::string_view(text)) {}
  // An inline text is copied as its word: every residue record copied copies four.
  QZShortText(const QZShortText& other) {
    if (other.IsInline()) {
      SetWord(other.Word());
    } else {
      SetHeap(other.View());
    }
  }
  QZShortText(QZShortText&& other) noexcept {
    SetWord(other.Word());
    other.SetInline({});
  }
  ~QZShortText() { Release(); }

  QZShortText& operator=(const QZShortText& other) {
    if (IsInline() && other.IsInline()) {
      SetWord(other.Word());
    } else if (this != &other) {
      Assign(other.View());
    }
    return *this;
  }
  QZShortText& operator=(QZShortText&& other) noexcept {
    if (this != &other) {
      Release();
      SetWord(other.Word());
      other.SetInline({});
    }
    return *this;
  }
  QZShortText& operator=(std::string_view text) { return Assign(text); }
  QZShortText& operator=(const char* text) { return Assign(std::string_view(text)); }
  QZShortText& operator=(const std::string& text) { return Assign(std::string_view(text)); }
  QZShortText& assign(const char* text, size_t size) { return Assign(std::string_view(text, size)); }

  size_t size() const noexcept { return IsInline() ? InlineSize() : BlockSize(); }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept { return IsInline() ? InlineChars() : BlockChars(); }
  const char* c_str() const noexcept { return data(); }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char operator[](size_t index) const noexcept { return data()[index]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size() - 1]; }
  std::string substr(size_t position, size_t count = std::string::npos) const {
    return std::string(View().substr(position, count));
  }

  std::string_view View() const noexcept { return std::string_view(data(), size()); }
  operator std::string_view() const noexcept { return View(); }
  operator std::string() const { return std::string(View()); }

  // Texts compare as std::string does: bytes as unsigned characters, then the shorter first.
  // Against any text-like value the comparison is exact, so that no conversion competes.
  template <class Text>
  using IfText = std::enable_if_t<std::is_convertible_v<const Text&, std::string_view> &&
                                  !std::is_same_v<Text, QZShortText>, bool>;
  // Two inline texts are equal exactly when their words are, as the unused bytes are zero: the
  // atoms of a residue compare its four texts each time one is set.
  friend bool operator==(const QZShortText& a, const QZShortText& b) noexcept {
    if (a.IsInline() && b.IsInline()) return a.Word() == b.Word();
    return EqualBeyondWords(a, b);
  }
  friend bool operator!=(const QZShortText& a, const QZShortText& b) noexcept { return !(a == b); }
  friend bool operator<(const QZShortText& a, const QZShortText& b) noexcept {
    return a.View() < b.View();
  }
  template <class Text, IfText<Text> = true>
  friend bool operator==(const QZShortText& a, const Text& b) {
    return a.Equals(std::string_view(b));
  }
  template <class Text, IfText<Text> = true>
  friend bool operator==(const Text& a, const QZShortText& b) {
    return b.Equals(std::string_view(a));
  }
  template <class Text, IfText<Text> = true>
  friend bool operator!=(const QZShortText& a, const Text& b) {
    return !a.Equals(std::string_view(b));
  }
  template <class Text, IfText<Text> = true>
  friend bool operator!=(const Text& a, const QZShortText& b) {
    return !b.Equals(std::string_view(a));
  }
  template <class Text, IfText<Text> = true>
  friend bool operator<(const QZShortText& a, const Text& b) {
    return a.View() < std::string_view(b);
  }
  template <class Text, IfText<Text> = true>
  friend bool operator<(const Text& a, const QZShortText& b) {
    return std::string_view(a) < b.View();
  }

  friend std::string operator+(const QZShortText& a, const QZShortText& b) {
    return std::string(a.View()).append(b.View());
  }
  template <class Text, IfText<Text> = true>
  friend std::string operator+(const QZShortText& a, const Text& b) {
    return std::string(a.View()).append(std::string_view(b));
  }
  template <class Text, IfText<Text> = true>
  friend std::string operator+(const Text& a, const QZShortText& b) {
    return std::string(std::string_view(a)).append(b.View());
  }
  friend std::string operator+(const QZShortText& a, char b) { return std::string(a.View()) + b; }
  friend std::string operator+(char a, const QZShortText& b) {
    return std::string(1, a).append(b.View());
  }

 private:
  // A heap block: the size, then the characters and a zero byte.
  static constexpr size_t kBlockHeader = sizeof(size_t);

  // Where in the word the tag byte (its lowest bits) and the characters lie.
  static constexpr bool kLowestFirst = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  static constexpr size_t kTagByte = kLowestFirst ? 0 : sizeof(uintptr_t) - 1;
  static constexpr size_t kFirstChar = kLowestFirst ? 1 : 0;

  uintptr_t Word() const noexcept {
    uintptr_t word;
    std::memcpy(&word, bytes_, sizeof word);
    return word;
  }
  void SetWord(uintptr_t word) noexcept { std::memcpy(bytes_, &word, sizeof word); }
  bool IsInline() const noexcept { return (bytes_[kTagByte] & 1u) != 0; }
  size_t InlineSize() const noexcept { return bytes_[kTagByte] >> 1; }
  const char* InlineChars() const noexcept {
    return reinterpret_cast<const char*>(bytes_) + kFirstChar;
  }
  size_t BlockSize() const noexcept {
    size_t size;
    std::memcpy(&size, reinterpret_cast<const char*>(Word()), sizeof size);
    return size;
  }
  const char* BlockChars() const noexcept {
    return reinterpret_cast<const char*>(Word()) + kBlockHeader;
  }

  // The word is built aside: text may lie in this very word.
  void SetInline(std::string_view text) noexcept { SetWord(InlineWord(text)); }
  // The word of text as an inline one.
  static uintptr_t InlineWord(std::string_view text) noexcept {
    const auto tag = static_cast<unsigned char>((text.size() << 1) | 1u);
    if constexpr (kLowestFirst) {
      return static_cast<uintptr_t>(QZShortBytesWord(text.data(), text.size())) << 8 | tag;
    }
    uintptr_t word = 0;
    char* bytes = reinterpret_cast<char*>(&word);
    if (!text.empty()) std::memcpy(bytes + kFirstChar, text.data(), text.size());
    bytes[kTagByte] = static_cast<char>(tag);
    return word;
  }
  // Whether this text is text: for an inline one, as their words, which a comparison of the bytes
  // by memcmp, a call, would take longer for.
  bool Equals(std::string_view text) const noexcept {
    if (!IsInline()) return View() == text;
    return InlineSize() == text.size() && Word() == InlineWord(text);
  }
  // Sets the text into a word that holds no heap block.
  void Set(std::string_view text) {
    if (text.size() <= kInlineSize) {
      SetInline(text);
    } else {
      SetHeap(text);
    }
  }
  void SetHeap(std::string_view text);
  QZShortText& Assign(std::string_view text) {
    // The source may lie in this text's own block: it is copied before the block goes.
    if (!IsInline() || text.size() > kInlineSize) return AssignSlow(text);
    SetInline(text);
    return *this;
  }
  QZShortText& AssignSlow(std::string_view text);
  // The comparison of texts of which one at least is on the heap, out of line so that the
  // comparison of two inline ones stays small enough to be made in place.
  static bool EqualBeyondWords(const QZShortText& a, const QZShortText& b) noexcept;
  // In line: every residue record destroyed releases four texts, mostly inline ones.
  void Release() noexcept {
    if (!IsInline()) ReleaseHeap();
  }
  void ReleaseHeap() noexcept;

  // A word's bytes, aligned for four: a record's texts then pack with its 32-bit fields, and a
  // residue entry fits the 80-byte pool cell.
  alignas(4) unsigned char bytes_[sizeof(uintptr_t)];
};

std::ostream& operator<<(std::ostream& out, const QZShortText& text);

}  // namespace QZSystem

#endif
