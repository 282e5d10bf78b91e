// Strict on purpose: a text is read only when its meaning is plain, so that what the walks
// answer is what the pattern's search would; anything unusual stays with the search.
#include "chem/search/screencreators/qzscreenshapetext.h"

#include <cstddef>  // for size_t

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

QZScreenShapeBond KindOf(bool anyBond) {
  return anyBond ? QZScreenShapeBond::Any : QZScreenShapeBond::SingleOrAromatic;
}

}  // namespace

std::optional<QZScreenShapeGraph> QZScreenReadShapeGraph(const std::string& text) {
  QZScreenShapeGraph graph;
  std::vector<uint32_t> branches;
  uint32_t previous = NoTextAtom;
  bool anyBondPending = false;
  struct OpenRing {
    uint32_t atom = NoTextAtom;
    bool anyBond = false;
  };
  OpenRing rings[10];
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '(') {
      if (previous == NoTextAtom || anyBondPending) return std::nullopt;
      branches.push_back(previous);
      ++at;
    } else if (c == ')') {
      if (branches.empty() || anyBondPending) return std::nullopt;
      previous = branches.back();
      branches.pop_back();
      ++at;
    } else if (c == '~') {
      if (previous == NoTextAtom || anyBondPending) return std::nullopt;
      anyBondPending = true;
      ++at;
    } else if (c >= '1' && c <= '9') {
      if (previous == NoTextAtom) return std::nullopt;
      OpenRing& ring = rings[c - '0'];
      if (ring.atom == NoTextAtom) {
        ring = {previous, anyBondPending};
      } else {
        if (ring.atom == previous) return std::nullopt;
        graph.bonds.push_back({ring.atom, previous, KindOf(ring.anyBond || anyBondPending)});
        ring = {};
      }
      anyBondPending = false;
      ++at;
    } else {
      uint32_t element = 0;
      if (c == '*') {
        ++at;
      } else if (!ReadElement(text, at, element)) {
        return std::nullopt;
      }
      const uint32_t atom = static_cast<uint32_t>(graph.elements.size());
      graph.elements.push_back(element);
      if (previous != NoTextAtom) graph.bonds.push_back({previous, atom, KindOf(anyBondPending)});
      anyBondPending = false;
      previous = atom;
    }
  }
  for (const OpenRing& ring : rings) {
    if (ring.atom != NoTextAtom) return std::nullopt;
  }
  if (!branches.empty() || anyBondPending || graph.elements.empty()) return std::nullopt;
  return graph;
}

}  // namespace QZChem
