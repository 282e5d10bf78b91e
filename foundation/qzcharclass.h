// Byte classes and letter case of the C locale, for readers of text formats: a file reads the same
// whatever locale the process runs in (the Python host sets one from the environment).
#ifndef QZ_FOUNDATION_QZCHARCLASS_H
#define QZ_FOUNDATION_QZCHARCLASS_H

namespace QZSystem {

// A blank or a TAB: the separators of fixed and free text fields, and what QZTrim removes.
constexpr bool QZIsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// CR or LF.
constexpr bool QZIsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Blank, TAB, CR and LF: the white space of JSON and of maeparser, and the separators of free
// fields that span lines.
constexpr bool QZIsBlankTabOrLineEnd(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The white space of isspace in the C locale: blank, TAB, LF, VT, FF and CR.
constexpr bool QZIsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// '0' to '9' only; bytes above 127 are never digits, whatever the sign of char.
constexpr bool QZIsDigit(char c) { return c >= '0' && c <= '9'; }

// The letters A to Z and a to z only.
constexpr bool QZIsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool QZIsLower(char c) { return c >= 'a' && c <= 'z'; }

// Only the letters a to z and A to Z change; every other byte stays as it is.
constexpr char QZToUpper(char c) {
  return QZIsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char QZToLower(char c) {
  return QZIsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace QZSystem

#endif
