// Strict on purpose: a text is read only when its meaning is plain, so that what the walks
// answer is what the pattern's search would; anything unusual stays with the search. Each
// symbol means what the SMARTS parser (chem/smiles/qzsmartsatoms.cpp, qzsmartsbondexpr.cpp)
// makes of it.
#include "chem/search/screencreators/qzscreenshapetext.h"

#include <cstddef>  // for size_t
#include <cstring>  // for std::strlen

namespace QZChem {

namespace {

constexpr uint32_t NoTextAtom = UINT32_MAX;

// The number of one to three digits from position at, moved past it; false without a digit.
bool ReadSmallNumber(const std::string& text, size_t& at, uint32_t& number) {
  number = 0;
  const size_t first = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 3) {
    number = number * 10 + static_cast<uint32_t>(text[at] - '0');
    ++at;
  }
  return at != first;
}

// A list "[#n]", "[#n,#m,...]" or "[rn,rm,...]" from position at, just past its "[", moved past
// its "]": one atomic number, atomic numbers below QZScreenShapeAtom::ListedElementLimit, or ring
// sizes from 3 (the parser's r1 and r2 match nothing) to 31; false for any other.
bool ReadBracketList(const std::string& text, size_t& at, QZScreenShapeAtom& atom) {
  const char letter = text[at];
  if (letter != '#' && letter != 'r') return false;
  uint32_t items = 0;
  uint32_t first = 0;
  uint64_t elements = 0;
  bool pastLimit = false;  // an atomic number that a list's bits cannot hold
  uint32_t sizes = 0;
  while (true) {
    if (at >= text.size() || text[at] != letter) return false;
    ++at;
    uint32_t number = 0;
    if (!ReadSmallNumber(text, at, number)) return false;
    if (items++ == 0) first = number;
    if (letter == '#') {
      if (number == 0) return false;
      if (number < QZScreenShapeAtom::ListedElementLimit) {
        elements |= uint64_t{1} << number;
      } else {
        pastLimit = true;
      }
    } else {
      if (number < 3 || number > 31) return false;
      sizes |= 1u << number;
    }
    if (at >= text.size()) return false;
    if (text[at] == ']') break;
    if (text[at] != ',') return false;
    ++at;
  }
  ++at;
  if (letter == 'r') {
    atom.ringSizes = sizes;
  } else if (items == 1) {
    atom.element = first;
  } else {
    if (pastLimit) return false;
    atom.elements = elements;
  }
  return true;
}

// A way of writing an atom and what it reads as.
struct Spelling {
  const char* text;
  QZScreenShapeAtom atom;
};

// The first spelling of the table that the text spells from position at on, moved past it; false
// for none.
template <size_t Count>
bool ReadSpelling(const std::string& text, size_t& at, const Spelling (&table)[Count],
                  QZScreenShapeAtom& atom) {
  for (const Spelling& spelling : table) {
    const size_t length = std::strlen(spelling.text);
    if (text.compare(at, length, spelling.text) != 0) continue;
    at += length;
    atom = spelling.atom;
    return true;
  }
  return false;
}

constexpr uint8_t Either = QZScreenShapeAtom::Either;
constexpr uint8_t Aliphatic = QZScreenShapeAtom::Aliphatic;
constexpr uint8_t Aromatic = QZScreenShapeAtom::Aromatic;

// A bracket atom from position at, moved past it: "[*]", "[R]" or "[!r0]" (on a ring, as the
// parser reads both), or a list (ReadBracketList); false for any other bracket atom.
bool ReadBracketAtom(const std::string& text, size_t& at, QZScreenShapeAtom& atom) {
  static constexpr Spelling plains[] = {{"[*]", {0, Either}},
                                        {"[R]", {0, QZScreenShapeAtom::InRing}},
                                        {"[!r0]", {0, QZScreenShapeAtom::InRing}}};
  if (ReadSpelling(text, at, plains, atom)) return true;
  atom = {};
  ++at;
  return at < text.size() && ReadBracketList(text, at, atom);
}

// The bond a symbol stands for, or false for a symbol that is none of them.
bool ReadBond(char symbol, QZScreenShapeBond& kind) {
  static constexpr struct {
    char symbol;
    QZScreenShapeBond kind;
  } bonds[] = {{'~', QZScreenShapeBond::Any},
               {'-', QZScreenShapeBond::Single},
               {'=', QZScreenShapeBond::Double},
               {':', QZScreenShapeBond::Aromatic}};
  for (const auto& bond : bonds) {
    if (bond.symbol != symbol) continue;
    kind = bond.kind;
    return true;
  }
  return false;
}

// An organic-subset atom from position at, moved past it, as the parser reads it: "C", "N", "O",
// "P", "S" aliphatic, their lower case aromatic, "B", "F", "Cl", "Br", "I" by element alone, "A"
// and "a" any aliphatic and any aromatic atom, "*" any atom. The two-letter symbols come first.
bool ReadOrganicAtom(const std::string& text, size_t& at, QZScreenShapeAtom& atom) {
  static constexpr Spelling symbols[] = {
      {"Cl", {17, Either}},  {"Br", {35, Either}},   {"*", {0, Either}},     {"A", {0, Aliphatic}},
      {"a", {0, Aromatic}},  {"B", {5, Either}},     {"C", {6, Aliphatic}},  {"N", {7, Aliphatic}},
      {"O", {8, Aliphatic}}, {"P", {15, Aliphatic}}, {"S", {16, Aliphatic}}, {"F", {9, Either}},
      {"I", {53, Either}},   {"c", {6, Aromatic}},   {"n", {7, Aromatic}},   {"o", {8, Aromatic}},
      {"p", {15, Aromatic}}, {"s", {16, Aromatic}},
  };
  return ReadSpelling(text, at, symbols, atom);
}

}  // namespace

QZScreenBondFacts QZScreenBondFactsOf(uint32_t order, bool aromatic) {
  auto bit = [](QZScreenShapeBond kind, bool meets) {
    return meets ? 1u << static_cast<uint32_t>(kind) : 0u;
  };
  return {static_cast<uint8_t>(bit(QZScreenShapeBond::Any, true) |
                               bit(QZScreenShapeBond::SingleOrAromatic, order == 1 || aromatic) |
                               bit(QZScreenShapeBond::Single, order == 1 && !aromatic) |
                               bit(QZScreenShapeBond::Double, order == 2 && !aromatic) |
                               bit(QZScreenShapeBond::Aromatic, aromatic))};
}

uint8_t QZScreenAtomKindOf(bool aromatic, bool inRing) {
  using Shape = QZScreenShapeAtom;
  return aromatic ? (inRing ? Shape::AromaticRing : Shape::AromaticChain)
                  : (inRing ? Shape::AliphaticRing : Shape::AliphaticChain);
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
      if (c == '[' ? !ReadBracketAtom(text, at, read) : !ReadOrganicAtom(text, at, read)) {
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
