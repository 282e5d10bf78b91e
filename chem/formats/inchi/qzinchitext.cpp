// A formula is expanded into one entry a component while it is read, and refused once it passes
// the library's atom limit, so that a large multiplier ("99999C") costs nothing.
#include "chem/formats/inchi/qzinchitext.h"

#include <algorithm>  // for std::min

namespace QZChem {

namespace {

// Two capped values add up to at most 2^31, so the sum of a tally and a count still fits in
// uint32_t.
constexpr uint32_t kNumberCap = uint32_t{1} << 30;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// One component of a formula: a multiplier, then elements each with an optional count.
std::string ReadFormulaComponent(std::string_view text, uint32_t& copies,
                                 QZInChIComponent& component) {
  // The view points into the caller's text, which must therefore outlive the component.
  component = {0, 0, 0, text};
  copies = 1;
  const std::string where = "formula component " + QZQuotedInChIText(text);
  size_t pos = 0;
  if (pos < text.size() && QZIsInChIDigit(text[pos])) {
    copies = QZReadInChINumber(text, pos);
    if (copies == 0) return where + " is taken 0 times";
    // Only the stored view loses the multiplier ("2CH4" is kept as "CH4"); pos goes on indexing
    // the full text.
    component.text.remove_prefix(pos);
  }
  // Catches an empty component, as in "C..O", and a bare multiplier such as "2".
  if (pos == text.size()) return where + " names no element";
  while (pos < text.size()) {
    if (!IsUpper(text[pos])) {
      return where + " has " + QZQuotedInChIText(text.substr(pos, 1)) +
             " where an element belongs";
    }
    const size_t start = pos++;
    while (pos < text.size() && IsLower(text[pos])) ++pos;
    // The length test keeps He and Hg among the heavy atoms.
    const bool hydrogen = pos - start == 1 && text[start] == 'H';
    uint32_t count = 1;
    if (pos < text.size() && QZIsInChIDigit(text[pos])) {
      const size_t digits = pos;
      count = QZReadInChINumber(text, pos);
      if (count == 0)
        return where + " counts " + QZQuotedInChIText(text.substr(start, digits - start)) +
               " 0 times";
    }
    uint32_t& tally = hydrogen ? component.hydrogens : component.heavyAtoms;
    tally = std::min(kNumberCap, tally + count);
  }
  // Hydrogen alone still makes one atom: H2 ends with heavyAtoms 1 and hydrogens 2.
  if (component.heavyAtoms == 0) component.heavyAtoms = 1;
  component.atoms = component.heavyAtoms;
  return {};
}

}  // namespace

uint32_t QZReadInChINumber(std::string_view text, size_t& pos) {
  uint32_t value = 0;
  for (; pos < text.size() && QZIsInChIDigit(text[pos]); ++pos) {
    value = std::min(kNumberCap, value * 10 + static_cast<uint32_t>(text[pos] - '0'));
  }
  return value;
}

std::string QZQuotedInChIText(std::string_view text) { return "'" + std::string(text) + "'"; }

// Splits the layer at each '.' and appends every component as often as its multiplier says:
// "CH4.2H2O" gives three entries. An empty layer gives an empty formula and no problem; after a
// problem, formula still holds the components read before it.
std::string QZReadInChIFormula(std::string_view layer, QZInChIFormula& formula) {
  formula.clear();
  if (layer.empty()) return {};
  uint32_t atoms = 0;
  // With <=, a trailing '.' yields one last empty component, which is refused rather than
  // overlooked.
  for (size_t start = 0; start <= layer.size();) {
    const size_t end = std::min(layer.find('.', start), layer.size());
    uint32_t copies;
    QZInChIComponent component;
    const std::string problem =
        ReadFormulaComponent(layer.substr(start, end - start), copies, component);
    if (!problem.empty()) return problem;
    // The two single limits are tested first, so the product is at most 1024 * 1024 and cannot
    // wrap.
    if (copies > kQZInChIMaxAtoms || component.heavyAtoms > kQZInChIMaxAtoms ||
        atoms + copies * component.heavyAtoms > kQZInChIMaxAtoms) {
      return "the formula " + QZQuotedInChIText(layer) + " has more than the " +
             std::to_string(kQZInChIMaxAtoms) + " atoms the InChI library takes";
    }
    atoms += copies * component.heavyAtoms;
    formula.insert(formula.end(), copies, component);
    start = end + 1;
  }
  return {};
}

// For the formula "2CH4.H2O", the layer "2*1H4;1H2" calls visit with ("1H4", 0, 2) and then
// ("1H2", 2, 1). The walk stops at the first problem.
std::string QZForEachInChILayerComponent(
    const QZInChIFormula& formula, std::string_view layer,
    const std::function<std::string(std::string_view, size_t, size_t)>& visit) {
  size_t next = 0;  // the formula component the layer component stands for
  // An empty component is visited too and uses up a formula component, which keeps the later ones
  // aligned.
  for (size_t start = 0; start <= layer.size();) {
    const size_t end = std::min(layer.find(';', start), layer.size());
    std::string_view text = layer.substr(start, end - start);
    start = end + 1;
    size_t digits = 0;
    while (digits < text.size() && QZIsInChIDigit(text[digits])) ++digits;
    size_t copies = 1;
    // Leading digits are a multiplier only when '*' follows; in "1-2" they belong to the
    // component's own text.
    if (digits > 0 && digits < text.size() && text[digits] == '*') {
      size_t pos = 0;
      copies = QZReadInChINumber(text, pos);
      if (copies == 0)
        return "layer component " + QZQuotedInChIText(text) + " is taken 0 times";
      text.remove_prefix(digits + 1);
    }
    // next never passes formula.size(), so this subtraction cannot wrap.
    if (copies > formula.size() - next) {
      return "the layer " + QZQuotedInChIText(layer) + " has more components than the " +
             std::to_string(formula.size()) + " of the formula";
    }
    std::string problem = visit(text, next, copies);
    if (!problem.empty()) return problem;
    next += copies;
  }
  return {};
}

// The range must lie within formula, as the indices are not checked here. C2H6O has 3 atoms, so
// atom 3 passes and atom 4 is reported.
std::string QZCheckInChIAtomNumber(const QZInChIFormula& formula, size_t first, size_t copies,
                                   uint32_t highestAtom, std::string_view layer) {
  for (size_t k = first; k < first + copies; ++k) {
    if (highestAtom <= formula[k].atoms) continue;
    const uint32_t atoms = formula[k].atoms;
    const char* kind = atoms == formula[k].heavyAtoms ? " heavy atom" : " atom";
    return "formula component " + std::to_string(k + 1) + " (" +
           QZQuotedInChIText(formula[k].text) + ") has " + std::to_string(atoms) + kind +
           (atoms == 1 ? "" : "s") + " but the layer " +
           QZQuotedInChIText(layer) + " names atom " + std::to_string(highestAtom);
  }
  return {};
}

}  // namespace QZChem
