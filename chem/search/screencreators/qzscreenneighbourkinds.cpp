// A shape atom counts towards a kind only where every atom it admits is of it: an element of its
// own, a list of halogens alone, ring atoms alone (a ring size asked is learnt only on ring
// atoms, QZScreenShapeMolecule::LearnRingSizes), aromatic atoms alone. What a step needs is then
// what every match of it has, and a test that fails rules out no match.
#include "chem/search/screencreators/qzscreenneighbourkinds.h"

#include <algorithm>  // for std::min

#include "chem/search/screencreators/qzscreenpathgraph.h"  // for QZChem::QZScreenPathGraph

namespace QZChem {

namespace {

enum Kind : uint32_t { Carbon, Nitrogen, Oxygen, Sulphur, Phosphorus, Halogen, OnRing, Aromatic };

constexpr uint32_t MaxCount = 7;

QZScreenKindCounts One(Kind kind) { return 1u << (4 * kind); }

uint64_t Bit(uint32_t element) { return uint64_t{1} << element; }

constexpr uint64_t Halogens = (uint64_t{1} << 9) | (uint64_t{1} << 17) | (uint64_t{1} << 35) |
                              (uint64_t{1} << 53);

// The kind of the element's four bits, or none (false).
bool ElementKind(uint32_t element, Kind& kind) {
  switch (element) {
    case 6: kind = Carbon; return true;
    case 7: kind = Nitrogen; return true;
    case 8: kind = Oxygen; return true;
    case 15: kind = Phosphorus; return true;
    case 16: kind = Sulphur; return true;
    default: break;
  }
  if (element >= QZScreenShapeAtom::ListedElementLimit || (Halogens & Bit(element)) == 0) {
    return false;
  }
  kind = Halogen;
  return true;
}

QZScreenKindCounts ElementCounts(uint32_t element) {
  Kind kind = Carbon;
  return ElementKind(element, kind) ? One(kind) : 0;
}

}  // namespace

QZScreenKindCounts QZScreenKindsOf(const QZScreenShapeAtom& atom) {
  QZScreenKindCounts kinds = ElementCounts(atom.element);
  if (atom.element == 0 && atom.elements != 0 && (atom.elements & ~Halogens) == 0) {
    kinds |= One(Halogen);
  }
  if ((atom.kinds & ~QZScreenShapeAtom::InRing) == 0 || atom.ringSizes != 0) kinds |= One(OnRing);
  if ((atom.kinds & ~QZScreenShapeAtom::Aromatic) == 0) kinds |= One(Aromatic);
  return kinds;
}

QZScreenKindCounts QZScreenKindsOf(const QZScreenAtomFacts& atom) {
  QZScreenKindCounts kinds = ElementCounts(atom.element);
  if ((atom.kind & QZScreenShapeAtom::InRing) != 0) kinds |= One(OnRing);
  if ((atom.kind & QZScreenShapeAtom::Aromatic) != 0) kinds |= One(Aromatic);
  return kinds;
}

QZScreenKindCounts QZScreenAddKinds(QZScreenKindCounts a, QZScreenKindCounts b) {
  QZScreenKindCounts sum = 0;
  for (uint32_t shift = 0; shift < 32; shift += 4) {
    const uint32_t count = std::min(((a >> shift) & 15u) + ((b >> shift) & 15u), MaxCount);
    sum |= count << shift;
  }
  return sum;
}

std::vector<QZScreenKindCounts> QZScreenCountNeighbourKinds(const QZScreenPathGraph& molecule) {
  const std::vector<QZScreenPathGraph::Atom>& atoms = molecule.Atoms();
  std::vector<QZScreenKindCounts> counts(atoms.size(), 0);
  for (size_t index = 0; index < atoms.size(); ++index) {
    for (uint32_t at = atoms[index].firstNeighbour; at < atoms[index].endNeighbour; ++at) {
      const QZScreenPathGraph::Atom& neighbour = atoms[molecule.Neighbours()[at].atom];
      counts[index] = QZScreenAddKinds(
          counts[index], QZScreenKindsOf(QZScreenAtomFacts{neighbour.element, neighbour.kind, 0}));
    }
  }
  return counts;
}

}  // namespace QZChem
