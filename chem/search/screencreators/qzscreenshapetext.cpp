// Strict on purpose: a text is read only when its meaning is plain, so that what the walks
// answer is what the pattern's search would; anything unusual stays with the search. Each
// symbol means what the SMARTS parser (chem/smiles/qzsmartsatoms.cpp, qzsmartsbondexpr.cpp)
// makes of it.
#include "chem/search/screencreators/qzscreenshapetext.h"

#include <cstddef>  // for size_t

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase

namespace QZChem {

namespace {

constexpr uint32_t NoTextAtom = UINT32_MAX;

// "[#n]" from position at, moved past it; false for any other bracket atom.
bool ReadElement(const std::string& text, size_t& at, uint32_t& element) {
  if (text.compare(at, 2, "[#") != 0) return false;
  at += 2;
  element = 0;
  const size_t first = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 3) {
    element = element * 10 + static_cast<uint32_t>(text[at] - '0');
    ++at;
  }
  if (at == first || element == 0 || at >= text.size() || text[at] != ']') return false;
  ++at;
  return true;
}

// The bond a symbol stands for, or false for a symbol that is none of them.
bool ReadBond(char symbol, QZScreenShapeBond& kind) {
  switch (symbol) {
    case '~':
      kind = QZScreenShapeBond::Any;
      return true;
    case '-':
      kind = QZScreenShapeBond::Single;
      return true;
    case '=':
      kind = QZScreenShapeBond::Double;
      return true;
    case ':':
      kind = QZScreenShapeBond::Aromatic;
      return true;
    default:
      return false;
  }
}

// An organic-subset atom from position at, moved past it, as the parser reads it: "C", "N", "O",
// "P", "S" aliphatic, their lower case aromatic, "B", "F", "Cl", "Br", "I" by element alone, "A"
// and "a" any aliphatic and any aromatic atom, "*" any atom.
bool ReadOrganicAtom(const std::string& text, size_t& at, QZScreenShapeAtom& atom) {
  constexpr uint8_t Either = QZScreenShapeAtom::Either;
  constexpr uint8_t Aliphatic = QZScreenShapeAtom::Aliphatic;
  constexpr uint8_t Aromatic = QZScreenShapeAtom::Aromatic;
  const char symbol = text[at];
  const char next = at + 1 < text.size() ? text[at + 1] : '\0';
  ++at;
  if (symbol == 'C' && next == 'l') {
    ++at;
    atom = {17, Either};
    return true;
  }
  if (symbol == 'B' && next == 'r') {
    ++at;
    atom = {35, Either};
    return true;
  }
  struct Symbol {
    char symbol;
    QZScreenShapeAtom atom;
  };
  static constexpr Symbol symbols[] = {
      {'*', {0, Either}},    {'A', {0, Aliphatic}},  {'a', {0, Aromatic}},  {'B', {5, Either}},
      {'C', {6, Aliphatic}}, {'N', {7, Aliphatic}},  {'O', {8, Aliphatic}}, {'P', {15, Aliphatic}},
      {'S', {16, Aliphatic}}, {'F', {9, Either}},    {'I', {53, Either}},   {'c', {6, Aromatic}},
      {'n', {7, Aromatic}},  {'o', {8, Aromatic}},   {'p', {15, Aromatic}}, {'s', {16, Aromatic}},
  };
  for (const Symbol& entry : symbols) {
    if (entry.symbol != symbol) continue;
    atom = entry.atom;
    return true;
  }
  return false;
}

}  // namespace

QZScreenBondFacts QZScreenFactsOf(const QZBondBase& bond) {
  const uint32_t order = bond.GetOrder();
  const bool aromatic = bond.IsAromatic();
  auto bit = [](QZScreenShapeBond kind, bool meets) {
    return meets ? 1u << static_cast<uint32_t>(kind) : 0u;
  };
  return {static_cast<uint8_t>(bit(QZScreenShapeBond::Any, true) |
                               bit(QZScreenShapeBond::SingleOrAromatic, order == 1 || aromatic) |
                               bit(QZScreenShapeBond::Single, order == 1 && !aromatic) |
                               bit(QZScreenShapeBond::Double, order == 2 && !aromatic) |
                               bit(QZScreenShapeBond::Aromatic, aromatic))};
}

QZScreenAtomFacts QZScreenFactsOf(const QZAtomBase& atom) {
  return {atom.GetAtomicNum(),
          atom.IsAromatic() ? QZScreenShapeAtom::Aromatic : QZScreenShapeAtom::Aliphatic};
}

std::optional<QZScreenShapeGraph> QZScreenReadShapeGraph(const std::string& text) {
  QZScreenShapeGraph graph;
  std::vector<uint32_t> branches;
  uint32_t previous = NoTextAtom;
  bool bondPending = false;
  QZScreenShapeBond pending = QZScreenShapeBond::SingleOrAromatic;
  struct OpenRing {
    uint32_t atom = NoTextAtom;
    bool bondGiven = false;
    QZScreenShapeBond bond = QZScreenShapeBond::SingleOrAromatic;
  };
  OpenRing rings[10];
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    QZScreenShapeBond bond = QZScreenShapeBond::Any;
    if (c == '(') {
      if (previous == NoTextAtom || bondPending) return std::nullopt;
      branches.push_back(previous);
      ++at;
    } else if (c == ')') {
      if (branches.empty() || bondPending) return std::nullopt;
      previous = branches.back();
      branches.pop_back();
      ++at;
    } else if (ReadBond(c, bond)) {
      if (previous == NoTextAtom || bondPending) return std::nullopt;
      bondPending = true;
      pending = bond;
      ++at;
    } else if (c >= '1' && c <= '9') {
      if (previous == NoTextAtom) return std::nullopt;
      OpenRing& ring = rings[c - '0'];
      if (ring.atom == NoTextAtom) {
        ring = {previous, bondPending, pending};
      } else {
        // A bond given on both sides must be the same; one given on either side holds.
        if (ring.atom == previous || (ring.bondGiven && bondPending && ring.bond != pending)) {
          return std::nullopt;
        }
        const QZScreenShapeBond given = bondPending ? pending : QZScreenShapeBond::SingleOrAromatic;
        graph.bonds.push_back({ring.atom, previous, ring.bondGiven ? ring.bond : given});
        ring = {};
      }
      bondPending = false;
      ++at;
    } else {
      QZScreenShapeAtom read;
      if (c == '[' ? !ReadElement(text, at, read.element) : !ReadOrganicAtom(text, at, read)) {
        return std::nullopt;
      }
      const uint32_t atom = static_cast<uint32_t>(graph.atoms.size());
      graph.atoms.push_back(read);
      if (previous != NoTextAtom) {
        graph.bonds.push_back(
            {previous, atom, bondPending ? pending : QZScreenShapeBond::SingleOrAromatic});
      }
      bondPending = false;
      previous = atom;
    }
  }
  for (const OpenRing& ring : rings) {
    if (ring.atom != NoTextAtom) return std::nullopt;
  }
  if (!branches.empty() || bondPending || graph.atoms.empty()) return std::nullopt;
  return graph;
}

}  // namespace QZChem
