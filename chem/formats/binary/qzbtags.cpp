/*
 * Answers tag questions from the table of well-known names, where code 0 stands for a name that
 * has no code.
 */
#include "chem/formats/binary/qzbtags.h"

#include <cstring>  // for std::strcpy

namespace QZSystem {

void QZBTagNameFromCode(uint8_t code, char* name) {
  const char* known = QZBWellKnownTag(code);
  std::strcpy(name, known ? known : "");
}

bool QZBIsWellKnownTag(const char* name, size_t length) {
  return length >= 1 && length <= QZBMaxTagLength && QZBTagCodeFromName(name, length) != 0;
}

}  // namespace QZSystem
