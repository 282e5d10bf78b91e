#include "chem/formats/cif/qzcifquotedfields.h"

#include <string>  // for std::string

#include "chem/formats/cif/qzcifvalues.h"  // for QZChem::QZIsCIFTextField

namespace QZChem {

namespace {

void Unwrap(std::string& value) {
  if (!QZIsCIFTextField(value)) return;
  // The field's text runs from behind the opening ';' to the newline before the closing one.
  const size_t length = value.size() - 3;
  if (length < 2 || value.find('\n', 1) != value.size() - 2) return;
  const char quote = value[1];
  if ((quote != '\'' && quote != '"') || value[length] != quote) return;
  value = value.substr(1, length);
}

}  // namespace

void QZUnwrapQuotedTextFields(gemmi::cif::Block& block) {
  for (gemmi::cif::Item& item : block.items) {
    if (item.type == gemmi::cif::ItemType::Pair) {
      Unwrap(item.pair[1]);
    } else if (item.type == gemmi::cif::ItemType::Loop) {
      for (std::string& value : item.loop.values) Unwrap(value);
    }
  }
}

}  // namespace QZChem
