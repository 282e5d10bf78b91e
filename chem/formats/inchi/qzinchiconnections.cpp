// A component of the layer is read once into the highest atom number it names and the count of
// distinct atoms it names; these are compared with the heavy atoms of each formula component it
// stands for.
#include "chem/formats/inchi/qzinchiconnections.h"

#include <algorithm>  // for std::max, std::sort, std::unique
#include <cstdint>    // for uint32_t
#include <vector>     // for std::vector

namespace QZChem {

namespace {

struct Connections {
  uint32_t highestAtom = 0;  // 0 when it names none
  uint32_t distinctAtoms = 0;
};

// Atom numbers joined by '-', with branches in parentheses whose alternatives ',' separates; a
// branch is followed by the atom it leads back to.
std::string ReadConnections(std::string_view text, Connections& connections) {
  enum class Expect { Atom, Link, AtomAfterBranch };
  const std::string where = "connection component " + QZQuotedInChIText(text);
  connections = {};
  if (text.empty()) return {};
  std::vector<uint32_t> atoms;
  Expect expect = Expect::Atom;
  size_t depth = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (QZIsInChIDigit(c)) {
      const uint32_t atom = QZReadInChINumber(text, pos);
      if (atom == 0) return where + " names atom 0";
      atoms.push_back(atom);
      expect = Expect::Link;
      continue;
    }
    if (expect == Expect::Atom) {
      return where + " has " + QZQuotedInChIText(text.substr(pos, 1)) +
             " where an atom number belongs";
    }
    if (c == '(' && expect == Expect::Link) {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
      expect = Expect::AtomAfterBranch;
      ++pos;
      continue;
    } else if (c != '-' && !(c == ',' && depth > 0)) {
      return where + " has " + QZQuotedInChIText(text.substr(pos, 1)) + " out of place";
    }
    expect = Expect::Atom;
    ++pos;
  }
  if (expect != Expect::Link) return where + " ends where an atom number belongs";
  if (depth != 0) return where + " leaves a branch open";
  std::sort(atoms.begin(), atoms.end());
  connections.distinctAtoms =
      static_cast<uint32_t>(std::unique(atoms.begin(), atoms.end()) - atoms.begin());
  connections.highestAtom = atoms.empty() ? 0 : atoms.back();
  return {};
}

// Whether the connections can be those of the formula component; the atoms the other layers may
// name then include the bridging hydrogens the connections join.
std::string CheckComponent(QZInChIFormula& formula, size_t k, const Connections& connections) {
  const uint32_t heavy = formula[k].heavyAtoms;
  const std::string where = "formula component " + std::to_string(k + 1) + " (" +
                            QZQuotedInChIText(formula[k].text) + ") has " +
                            std::to_string(heavy) + (heavy == 1 ? " heavy atom" : " heavy atoms");
  // A hydrogen that bridges two atoms (diborane) is numbered after the heavy atoms.
  if (connections.highestAtom > heavy + formula[k].hydrogens) {
    return where + " but the connection layer names atom " +
           std::to_string(connections.highestAtom);
  }
  formula[k].atoms = std::max(heavy, connections.highestAtom);
  if (heavy > 1 && connections.distinctAtoms < heavy) {
    return where + " but the connection layer joins " +
           (connections.distinctAtoms == 0 ? std::string("none")
                                           : std::to_string(connections.distinctAtoms)) +
           " of them";
  }
  return {};
}

}  // namespace

std::string QZCheckInChIConnections(QZInChIFormula& formula, std::string_view layer) {
  size_t reached = 0;  // formula components the layer stands for
  if (!layer.empty()) {
    const std::string problem = QZForEachInChILayerComponent(
        formula, layer, [&](std::string_view text, size_t first, size_t copies) {
          Connections connections;
          std::string found = ReadConnections(text, connections);
          for (size_t k = first; found.empty() && k < first + copies; ++k) {
            found = CheckComponent(formula, k, connections);
          }
          reached = first + copies;
          return found;
        });
    if (!problem.empty()) return problem;
  }
  for (size_t k = reached; k < formula.size(); ++k) {
    const std::string problem = CheckComponent(formula, k, Connections{});
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace QZChem
