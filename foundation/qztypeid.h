// Type identifiers: the 64-bit FNV-1a hash of a type's name text, both computed at compile time.
// Generic data and QZBase::IsDataType compare these, so they must not depend on the compiler's own
// type names.
#ifndef QZ_FOUNDATION_QZTYPEID_H
#define QZ_FOUNDATION_QZTYPEID_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint64_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <type_traits>  // for std::void_t
#include <utility>      // for std::pair
#include <vector>       // for std::vector

namespace QZPlatform {
struct QZHalfFloat;
}

namespace QZSystem {

constexpr uint64_t QZFnv1a(std::string_view text) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// A name text built at compile time: up to Capacity characters, of which Length are used.
template <size_t Capacity>
struct QZTypeNameText {
  char chars[Capacity + 1] = {};
  size_t length = 0;

  constexpr std::string_view View() const { return std::string_view(chars, length); }
  constexpr bool EndsWith(char c) const { return length > 0 && chars[length - 1] == c; }
};

template <size_t N>
constexpr QZTypeNameText<N - 1> QZNameText(const char (&text)[N]) {
  QZTypeNameText<N - 1> result;
  for (size_t i = 0; i + 1 < N; ++i) result.chars[i] = text[i];
  result.length = N - 1;
  return result;
}

template <size_t A, size_t B>
constexpr QZTypeNameText<A + B> operator+(const QZTypeNameText<A>& first,
                                         const QZTypeNameText<B>& second) {
  QZTypeNameText<A + B> result;
  for (size_t i = 0; i < first.length; ++i) result.chars[result.length++] = first.chars[i];
  for (size_t i = 0; i < second.length; ++i) result.chars[result.length++] = second.chars[i];
  return result;
}

// Closes a template argument list; where two closing brackets meet, a blank stands between them.
template <size_t N>
constexpr QZTypeNameText<N + 2> QZCloseTemplate(const QZTypeNameText<N>& open) {
  QZTypeNameText<N + 2> closed;
  for (size_t i = 0; i < open.length; ++i) closed.chars[closed.length++] = open.chars[i];
  if (open.EndsWith('>')) closed.chars[closed.length++] = ' ';
  closed.chars[closed.length++] = '>';
  return closed;
}

// The name text of a type: a fundamental type by its keywords, a class by "class " or "struct "
// (the keyword it is declared with) and its fully qualified name, a template specialisation with
// its arguments separated by "," without blanks, a pointer by its pointee followed by "*". A class
// that reports an identifier names itself in a static member QZTypeNameText, for example
// `static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZBase");`. A derived class
// without its own member reports under its base's name.
template <class T>
struct QZTypeName {
  static constexpr auto text = T::QZTypeNameText;
};

// A record whose identifier was fixed independently of its name text states it in a static member
// QZTypeIdValue; every other type is identified by the hash of its name text.
template <class T, class = void>
struct QZTypeIdOf {
  static constexpr uint64_t value = QZFnv1a(QZTypeName<T>::text.View());
};
template <class T>
struct QZTypeIdOf<T, std::void_t<decltype(T::QZTypeIdValue)>> {
  static constexpr uint64_t value = T::QZTypeIdValue;
};

template <class T>
inline constexpr uint64_t QZTypeId = QZTypeIdOf<T>::value;

template <>
struct QZTypeName<int> {
  static constexpr auto text = QZNameText("int");
};
template <>
struct QZTypeName<unsigned int> {
  static constexpr auto text = QZNameText("unsigned int");
};
template <>
struct QZTypeName<short> {
  static constexpr auto text = QZNameText("short");
};
template <>
struct QZTypeName<unsigned short> {
  static constexpr auto text = QZNameText("unsigned short");
};
template <>
struct QZTypeName<char> {
  static constexpr auto text = QZNameText("char");
};
template <>
struct QZTypeName<unsigned char> {
  static constexpr auto text = QZNameText("unsigned char");
};
template <>
struct QZTypeName<bool> {
  static constexpr auto text = QZNameText("bool");
};
template <>
struct QZTypeName<float> {
  static constexpr auto text = QZNameText("float");
};
template <>
struct QZTypeName<double> {
  static constexpr auto text = QZNameText("double");
};
template <>
struct QZTypeName<long double> {
  static constexpr auto text = QZNameText("long double");
};

template <>
struct QZTypeName<std::string> {
  static constexpr auto text = QZNameText(
      "class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >");
};

template <>
struct QZTypeName<QZPlatform::QZHalfFloat> {
  static constexpr auto text = QZNameText("struct QZPlatform::QZHalfFloat");
};

template <class T>
struct QZTypeName<T*> {
  static constexpr auto text = QZTypeName<T>::text + QZNameText("*");
};

template <class A, class B>
struct QZTypeName<std::pair<A, B>> {
  static constexpr auto text = QZCloseTemplate(QZNameText("struct std::pair<") +
                                               QZTypeName<A>::text + QZNameText(",") +
                                               QZTypeName<B>::text);
};

template <class T>
struct QZTypeName<std::vector<T>> {
  static constexpr auto text =
      QZCloseTemplate(QZNameText("class std::vector<") + QZTypeName<T>::text +
                      QZNameText(",class std::allocator<") + QZCloseTemplate(QZTypeName<T>::text));
};

}  // namespace QZSystem

#endif
