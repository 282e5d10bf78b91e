// The value tests and text forms of the unmapped atom columns.
#include "maestro/qzmaestroatomcolumns.h"

#include "maestro/qzmaestrovaluetext.h"  // for MaestroIntText, MaestroRealText, MaestroBoolText

namespace QZMaestro {

size_t MaestroAtomColumn::Size() const {
  if (ints) return ints->size();
  if (reals) return reals->size();
  if (strings) return strings->size();
  // Booleans are reached by elimination, untested, so a column with no pointer set would
  // dereference null here; Defined and WriteText rest on the same rule.
  return bools->size();
}

bool MaestroAtomColumn::Defined(size_t row) const {
  if (ints) return ints->isDefined(row);
  if (reals) return reals->isDefined(row);
  if (strings) return strings->isDefined(row);
  return bools->isDefined(row);
}

// Does not check that the row has a value: RebuildProperties and FillProperties ask Defined first.
// The old text is replaced whole, which lets FillProperties pass in the previous entry's strings.
void MaestroAtomColumn::WriteText(size_t row, std::string& text) const {
  if (ints) {
    text = MaestroIntText(ints->data()[row]);
  } else if (reals) {
    text = MaestroRealText(reals->data()[row]);
  } else if (strings) {
    text = strings->data()[row];
  } else {
    text = MaestroBoolText(bools->data()[row]);
  }
}

}  // namespace QZMaestro
