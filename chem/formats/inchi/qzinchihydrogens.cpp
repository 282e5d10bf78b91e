// A hydrogen layer component is a list of atoms and ranges ("1,3-5") each followed in time by the
// count they all have ("H2"; in a fixed-H layer "h" for hydrogens taken away), and mobile groups ("(H2,5,6)", "(H-,1,2)"); an isotopic one is a
// list of atoms each with a mass shift ("+1", "-1") and isotopic hydrogens ("D2T"). A component
// with a multiplier is read once and compared with each formula component it stands for.
#include "chem/formats/inchi/qzinchihydrogens.h"

#include <algorithm>  // for std::min, std::max

namespace QZChem {

namespace {

std::string Unexpected(std::string_view where, std::string_view text, size_t pos) {
  return std::string(where) + " has " + QZQuotedInChIText(text.substr(pos, 1)) + " out of place";
}

// "(H2-,5,6)" at pos; the highest atom it names goes into highest.
std::string ReadMobileGroup(std::string_view where, std::string_view text, size_t& pos,
                            uint32_t& highest) {
  ++pos;
  if (pos == text.size() || text[pos] != 'H') return Unexpected(where, text, pos - 1);
  ++pos;
  QZReadInChINumber(text, pos);
  if (pos < text.size() && text[pos] == '-') QZReadInChINumber(text, ++pos);
  size_t atoms = 0;
  while (pos < text.size() && text[pos] == ',') {
    const size_t start = ++pos;
    const uint32_t atom = QZReadInChINumber(text, pos);
    if (pos == start || atom == 0) return std::string(where) + " has a mobile group without atoms";
    highest = std::max(highest, atom);
    ++atoms;
  }
  if (atoms == 0 || pos == text.size() || text[pos] != ')')
    return std::string(where) + " has a mobile group that is not closed";
  ++pos;
  return {};
}

// One component of a hydrogen layer into counts (by atom from 0, up to the last atom given a
// count) and the highest atom it names.
std::string ReadHydrogenComponent(std::string_view text, std::vector<int32_t>& counts,
                                  uint32_t& highest) {
  const std::string where = "hydrogen component " + QZQuotedInChIText(text);
  counts.clear();
  highest = 0;
  size_t pending = 0;  // ranges since the last count, at the end of ranges
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '(') {
      std::string problem = ReadMobileGroup(where, text, pos, highest);
      if (!problem.empty()) return problem;
    } else if (QZIsInChIDigit(text[pos])) {
      uint32_t low = QZReadInChINumber(text, pos);
      uint32_t high = low;
      if (pos < text.size() && text[pos] == '-') {
        const size_t start = ++pos;
        high = QZReadInChINumber(text, pos);
        if (pos == start) return Unexpected(where, text, start - 1);
      }
      if (low > high) std::swap(low, high);
      if (low == 0) return where + " names atom 0";
      highest = std::max(highest, high);
      ranges.emplace_back(low, high);
      ++pending;
      // The caller refuses an atom past the library's limit before it looks at the counts.
      if (highest > kQZInChIMaxAtoms) return {};
      if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
        const bool removed = text[pos++] == 'h';
        int32_t count = pos < text.size() && QZIsInChIDigit(text[pos])
                            ? static_cast<int32_t>(QZReadInChINumber(text, pos))
                            : 1;
        if (removed) count = -count;
        if (counts.size() < highest) counts.resize(highest, 0);
        for (; pending > 0; --pending) {
          const auto& range = ranges[ranges.size() - pending];
          for (uint32_t atom = range.first; atom <= range.second; ++atom) {
            counts[atom - 1] = count;
          }
        }
      }
    } else {
      return Unexpected(where, text, pos);
    }
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      if (pos == text.size()) return where + " ends after ','";
    } else if (pos < text.size() && text[pos] != '(') {
      return Unexpected(where, text, pos);
    }
  }
  return {};
}

// The isotopic hydrogens of one atom of an isotopic component: "D", "T2", "H" and their sum.
uint32_t ReadIsotopicHydrogens(std::string_view text, size_t& pos) {
  uint32_t sum = 0;
  while (pos < text.size() && (text[pos] == 'D' || text[pos] == 'T' || text[pos] == 'H')) {
    const size_t start = ++pos;
    const uint32_t count = QZReadInChINumber(text, pos);
    sum = std::min<uint32_t>(sum + (pos == start ? 1 : count), kQZInChIMaxAtoms * 8);
  }
  return sum;
}

struct IsotopicAtom {
  uint32_t atom;       // from 1
  uint32_t hydrogens;  // isotopic ones
};

std::string ReadIsotopicComponent(std::string_view text, std::vector<IsotopicAtom>& atoms) {
  const std::string where = "isotopic component " + QZQuotedInChIText(text);
  atoms.clear();
  if (text == "m") return {};  // a fixed-H component as in the main layer
  size_t pos = 0;
  while (pos < text.size()) {
    if (!QZIsInChIDigit(text[pos])) return Unexpected(where, text, pos);
    const uint32_t atom = QZReadInChINumber(text, pos);
    if (atom == 0) return where + " names atom 0";
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      const size_t start = ++pos;
      QZReadInChINumber(text, pos);
      if (pos == start) return Unexpected(where, text, start - 1);
    }
    atoms.push_back({atom, ReadIsotopicHydrogens(text, pos)});
    if (pos == text.size()) break;
    if (text[pos] != ',' || pos + 1 == text.size()) return Unexpected(where, text, pos);
    ++pos;
  }
  return {};
}

}  // namespace

int32_t QZInChIHydrogensOf(const QZInChIHydrogens& hydrogens, size_t component, uint32_t atom) {
  if (component >= hydrogens.size() || atom == 0 || atom > hydrogens[component].size()) return 0;
  return hydrogens[component][atom - 1];
}

std::string QZCheckInChIRemovedHydrogens(const QZInChIHydrogens& main,
                                         const QZInChIHydrogens& fixed) {
  for (size_t k = 0; k < fixed.size(); ++k) {
    for (uint32_t atom = 1; atom <= fixed[k].size(); ++atom) {
      const int32_t removed = -fixed[k][atom - 1];
      if (removed <= 0 || QZInChIHydrogensOf(main, k, atom) >= removed) continue;
      return "the fixed-H layer takes " + std::to_string(removed) +
             (removed == 1 ? " hydrogen" : " hydrogens") + " from atom " + std::to_string(atom) +
             " of component " + std::to_string(k + 1) + ", which has " +
             std::to_string(QZInChIHydrogensOf(main, k, atom)) + " in the hydrogen layer";
    }
  }
  return {};
}

std::string QZReadInChIHydrogens(const QZInChIFormula& formula, std::string_view layer,
                                 QZInChIHydrogens& hydrogens) {
  hydrogens.assign(formula.size(), {});
  std::vector<int32_t> counts;
  return QZForEachInChILayerComponent(
      formula, layer, [&](std::string_view text, size_t first, size_t copies) {
        uint32_t highest = 0;
        std::string problem = ReadHydrogenComponent(text, counts, highest);
        if (problem.empty()) problem = QZCheckInChIAtomNumber(formula, first, copies, highest, layer);
        if (!problem.empty()) return problem;
        for (size_t k = first; k < first + copies; ++k) hydrogens[k] = counts;
        return std::string();
      });
}

std::string QZCheckInChIIsotopes(const QZInChIFormula& formula, const QZInChIHydrogens* hydrogens,
                                 std::string_view layer) {
  std::vector<IsotopicAtom> atoms;
  return QZForEachInChILayerComponent(
      formula, layer, [&](std::string_view text, size_t first, size_t copies) {
        std::string problem = ReadIsotopicComponent(text, atoms);
        uint32_t highest = 0;
        for (const IsotopicAtom& atom : atoms) highest = std::max(highest, atom.atom);
        if (problem.empty()) problem = QZCheckInChIAtomNumber(formula, first, copies, highest, layer);
        for (size_t k = first; problem.empty() && k < first + copies; ++k) {
          for (const IsotopicAtom& atom : atoms) {
            if (!hydrogens) break;
            const int32_t fixed = QZInChIHydrogensOf(*hydrogens, k, atom.atom);
            if (static_cast<int64_t>(atom.hydrogens) <= fixed) continue;
            return "atom " + std::to_string(atom.atom) + " of formula component " +
                   std::to_string(k + 1) + " has " + std::to_string(atom.hydrogens) +
                   " isotopic hydrogens in " + QZQuotedInChIText(layer) + " but " +
                   std::to_string(fixed) + " in the hydrogen layer";
          }
        }
        return problem;
      });
}

}  // namespace QZChem
