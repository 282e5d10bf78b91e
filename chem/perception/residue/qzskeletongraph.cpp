// Skeleton graphs and the reader of the SMILES subset that the hetero-group dictionary uses.
#include "chem/perception/residue/qzskeletongraph.h"

#include <array>   // for std::array
#include <bitset>  // for std::bitset

#include "chem/model/qzelements.h"   // for QZChem::QZGetAtomicNumFromSymbol
#include "foundation/qzcharclass.h"  // for QZSystem::QZIsLower, QZIsUpper

namespace QZChem {

namespace {

constexpr uint32_t NoAtom = UINT32_MAX;

// An element symbol of one capital and at most one small letter, written out with a terminator
// because the symbol lookup reads up to NUL or blank.
uint32_t AtomicNumOfSymbol(char first, char second) {
  const char symbol[3] = {first, second, '\0'};
  return QZGetAtomicNumFromSymbol(symbol);
}

// The organic-subset atom at text, its atomic number and length, or 0 when none starts there.
uint32_t BareAtom(const char* text, uint32_t& length) {
  if ((text[0] == 'C' && text[1] == 'l') || (text[0] == 'B' && text[1] == 'r')) {
    length = 2;
    return AtomicNumOfSymbol(text[0], text[1]);
  }
  switch (text[0]) {
    case 'B': case 'C': case 'N': case 'O': case 'P': case 'S': case 'F': case 'I':
      length = 1;
      return AtomicNumOfSymbol(text[0], '\0');
    default:
      return 0;
  }
}

// "[X]" or "[Xy]" at text, its atomic number and length, or 0.
uint32_t BracketAtom(const char* text, uint32_t& length) {
  if (text[0] != '[' || !QZSystem::QZIsUpper(text[1])) return 0;
  const bool twoLetters = QZSystem::QZIsLower(text[2]);
  const uint32_t close = twoLetters ? 3 : 2;
  if (text[close] != ']') return 0;
  length = close + 1;
  return AtomicNumOfSymbol(text[1], twoLetters ? text[2] : '\0');
}

}  // namespace

uint32_t QZSkeletonGraph::NumBonds() const {
  uint32_t ends = 0;
  for (uint64_t row : adjacency) ends += static_cast<uint32_t>(std::bitset<64>(row).count());
  return ends / 2;
}

uint32_t QZSkeletonGraph::AddAtom(uint32_t atomicNumber) {
  elements.push_back(atomicNumber);
  adjacency.push_back(0);
  return NumAtoms() - 1;
}

bool QZSkeletonGraph::AddBond(uint32_t first, uint32_t second) {
  if (first == second || first >= NumAtoms() || second >= NumAtoms() || first >= MaxAtoms ||
      second >= MaxAtoms) {
    return false;
  }
  const uint64_t secondBit = uint64_t{1} << second;
  if (adjacency[first] & secondBit) return false;
  adjacency[first] |= secondBit;
  adjacency[second] |= uint64_t{1} << first;
  return true;
}

bool QZParseSkeletonSmiles(const char* text, QZSkeletonGraph& graph) {
  graph = QZSkeletonGraph();
  if (!text) return false;
  std::array<uint32_t, 10> openRings;
  openRings.fill(NoAtom);
  std::array<uint32_t, QZSkeletonGraph::MaxAtoms> branchRoots;
  uint32_t depth = 0;
  uint32_t current = NoAtom;
  bool bondPending = false;
  bool branchEmpty = false;  // just after "(" with no atom yet
  for (const char* at = text; *at;) {
    const char c = *at;
    if (c == '(') {
      if (current == NoAtom || bondPending || branchEmpty || depth == branchRoots.size()) {
        return false;
      }
      branchRoots[depth++] = current;
      branchEmpty = true;
      ++at;
    } else if (c == ')') {
      if (depth == 0 || bondPending || branchEmpty) return false;
      current = branchRoots[--depth];
      ++at;
    } else if (c == '-') {
      if (current == NoAtom || bondPending) return false;
      bondPending = true;
      ++at;
    } else if (c >= '0' && c <= '9') {
      if (current == NoAtom || branchEmpty) return false;
      uint32_t& ring = openRings[static_cast<uint32_t>(c - '0')];
      if (ring == NoAtom) {
        ring = current;
      } else {
        if (!graph.AddBond(ring, current)) return false;
        ring = NoAtom;
      }
      bondPending = false;
      ++at;
    } else {
      uint32_t length = 0;
      uint32_t atomicNumber = c == '[' ? BracketAtom(at, length) : BareAtom(at, length);
      if (atomicNumber == 0 || graph.NumAtoms() == QZSkeletonGraph::MaxAtoms) return false;
      const uint32_t atom = graph.AddAtom(atomicNumber);
      if (current != NoAtom && !graph.AddBond(current, atom)) return false;
      current = atom;
      bondPending = false;
      branchEmpty = false;
      at += length;
    }
  }
  for (uint32_t ring : openRings) {
    if (ring != NoAtom) return false;
  }
  return current != NoAtom && depth == 0 && !bondPending;
}

}  // namespace QZChem
