#include "chem/io/qzformatrow.h"

#include <array>    // for std::array
#include <cstring>  // for std::strcmp

#include "chem/io/qzformat.h"  // for QZChem::QZFormat, QZGetFormatRowName

namespace QZChem {

namespace {

// A function-local static, so that registrations from other translation units' static
// initialisers find it constructed.
std::array<const QZFormatRow*, QZFormat::MAXFORMAT>& RowsById() {
  static std::array<const QZFormatRow*, QZFormat::MAXFORMAT> rows{};
  return rows;
}

}  // namespace

bool QZRegisterFormatRow(const QZFormatRow& row) {
  for (uint32_t format = 0; format < QZFormat::MAXFORMAT; ++format) {
    const char* name = QZGetFormatRowName(format);
    if (name && row.name && std::strcmp(name, row.name) == 0) RowsById()[format] = &row;
  }
  return true;
}

const QZFormatRow* QZGetFormatRow(uint32_t format) {
  return format < QZFormat::MAXFORMAT ? RowsById()[format] : nullptr;
}

}  // namespace QZChem
