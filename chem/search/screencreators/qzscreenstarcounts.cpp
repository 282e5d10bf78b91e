// A unique match is a set of atoms. A set of one bond is counted once over the bond, whichever of
// its ends takes the centre. A set of a centre and two leaves or more has one atom bonded to all
// the others unless two of them close a three-membered ring with it, so without such rings the
// set fixes its centre and its leaves, and the matches at a centre are the choices of its
// neighbours with the leaves' elements: a product of binomials. The searches agree with that
// count wherever they cannot give up, which the step bound below makes sure of: a search of p
// atoms tests at most n (1 + D + ... + D^(p-1)) <= n (D + 1)^(p-1) candidates for n atoms and
// largest degree D.
#include "chem/search/screencreators/qzscreenstarcounts.h"

#include <algorithm>  // for std::max, std::min, std::stable_sort
#include <cstddef>    // for size_t
#include <cstdint>    // for uint32_t, uint64_t
#include <utility>    // for std::pair

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZGetMatchStepBudget
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPatternBase
#include "chem/search/screencreators/qzscreenshapetext.h"     // for QZScreenReadShapeGraph

namespace QZChem {

namespace {

using Graph = QZScreenPathGraph;

// Counts past this stop growing: above every match limit, and far from wrapping round.
constexpr uint64_t Saturated = uint64_t{1} << 40;

uint64_t CappedProduct(uint64_t a, uint64_t b) {
  return (b != 0 && a >= Saturated / b) ? Saturated : a * b;
}

uint64_t Binomial(uint64_t n, uint32_t k) {
  if (k > n) return 0;
  if (k == 1) return n;  // most leaves name an element once
  uint64_t value = 1;
  for (uint32_t i = 1; i <= k; ++i) value = CappedProduct(value, n - k + i) / i;
  return value;
}

bool Admits(uint32_t wanted, uint32_t element) { return wanted == 0 || wanted == element; }

// An atom that takes part in a star: any element, no ring or aromaticity test.
bool IsPlainAtom(const QZScreenShapeAtom& atom) {
  return atom.kinds == QZScreenShapeAtom::Either && atom.elements == 0 && atom.ringSizes == 0;
}

// Whether the graph's atoms are bonded at most once per pair and never to themselves, and (when
// triangles is set) close no three-membered ring; its largest degree goes to maxDegree.
bool IsSimpleGraph(const Graph& graph, bool triangles, uint32_t& maxDegree) {
  const std::vector<Graph::Atom>& atoms = graph.Atoms();
  const std::vector<Graph::Neighbour>& neighbours = graph.Neighbours();
  std::vector<uint32_t> neighbourOf(atoms.size(), UINT32_MAX);
  maxDegree = 0;
  for (uint32_t a = 0; a < atoms.size(); ++a) {
    const Graph::Atom& atom = atoms[a];
    maxDegree = std::max(maxDegree, atom.endNeighbour - atom.firstNeighbour);
    for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
      const uint32_t other = neighbours[i].atom;
      if (other == a || neighbourOf[other] == a) return false;
      neighbourOf[other] = a;
    }
    if (!triangles) continue;
    for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
      const Graph::Atom& other = atoms[neighbours[i].atom];
      for (uint32_t j = other.firstNeighbour; j < other.endNeighbour; ++j) {
        if (neighbourOf[neighbours[j].atom] == a) return false;
      }
    }
  }
  return true;
}

// Whether n (D + 1)^leaves stays below the step budget.
bool WithinStepBudget(uint32_t atomCount, uint32_t maxDegree, uint32_t leaves) {
  uint64_t bound = atomCount;
  for (uint32_t i = 0; i < leaves; ++i) bound = CappedProduct(bound, uint64_t{maxDegree} + 1);
  return bound < QZGetMatchStepBudget();
}

}  // namespace

std::optional<QZScreenStar> QZScreenReadStar(const std::string& smarts) {
  const std::optional<QZScreenShapeGraph> graph = QZScreenReadShapeGraph(smarts);
  if (!graph || graph->atoms.size() < 2 || graph->bonds.size() + 1 != graph->atoms.size()) {
    return std::nullopt;
  }
  std::vector<uint32_t> degree(graph->atoms.size(), 0);
  for (const QZScreenShapeGraph::Bond& bond : graph->bonds) {
    if (bond.kind != QZScreenShapeBond::Any) return std::nullopt;
    ++degree[bond.first];
    ++degree[bond.second];
  }
  for (const QZScreenShapeAtom& atom : graph->atoms) {
    if (!IsPlainAtom(atom)) return std::nullopt;
  }
  // With one bond fewer than atoms, an atom bonded to all the others makes the graph a star.
  size_t centre = 0;
  while (centre < degree.size() && degree[centre] + 1 != graph->atoms.size()) ++centre;
  if (centre == degree.size()) return std::nullopt;
  QZScreenStar star;
  star.centre = graph->atoms[centre].element;
  uint32_t openLeaves = 0;
  for (size_t atom = 0; atom < graph->atoms.size(); ++atom) {
    if (atom == centre) continue;
    star.leaves.push_back(graph->atoms[atom].element);
    openLeaves += star.leaves.back() == 0 ? 1 : 0;
  }
  if (openLeaves != 0 && openLeaves != star.leaves.size()) return std::nullopt;
  return star;
}

QZScreenStarCounts::QZScreenStarCounts(const std::vector<const QZScreenPatternBase*>& patterns) {
  std::vector<Star> stars;
  for (const QZScreenPatternBase* pattern : patterns) {
    const std::optional<QZScreenStar> star = QZScreenReadStar(pattern->GetSmarts());
    if (!star || star->centre >= ElementLimit) return;
    Star entry{star->centre, static_cast<uint32_t>(star->leaves.size()), {}, {}};
    for (const uint32_t element : star->leaves) {
      if (element >= ElementLimit) return;
      if (element == 0) continue;
      entry.leafMask.set(element);
      auto known = entry.leafElements.begin();
      while (known != entry.leafElements.end() && known->first != element) ++known;
      if (known == entry.leafElements.end()) {
        entry.leafElements.emplace_back(element, 1);
      } else {
        ++known->second;
      }
    }
    stars.push_back(std::move(entry));
  }
  stars_ = std::move(stars);
  branchedByCentre_.resize(ElementLimit + 1);
  for (uint32_t s = 0; s < stars_.size(); ++s) {
    const Star& star = stars_[s];
    mostLeaves_ = std::max(mostLeaves_, star.leafCount);
    if (star.leafCount == 1) {
      oneLeaf_.push_back(s);
    } else {
      branchedByCentre_[star.centre == 0 ? ElementLimit : star.centre].push_back(s);
    }
  }
  // Fewest leaves first, so that an atom stops at the first star it has too few neighbours for.
  for (std::vector<uint32_t>& centred : branchedByCentre_) {
    std::stable_sort(centred.begin(), centred.end(), [this](uint32_t a, uint32_t b) {
      return stars_[a].leafCount < stars_[b].leafCount;
    });
  }
}

// The bonds' element pairs are few, so each star of one leaf reads them instead of the bonds.
void QZScreenStarCounts::CountOneLeaf(const Graph& graph, Counts& counts) const {
  if (oneLeaf_.empty()) return;
  const std::vector<Graph::Atom>& atoms = graph.Atoms();
  const std::vector<Graph::Neighbour>& neighbours = graph.Neighbours();
  struct ElementPair {
    uint32_t first;
    uint32_t second;
    uint64_t bonds;
  };
  std::vector<ElementPair> pairs;
  for (uint32_t a = 0; a < atoms.size(); ++a) {
    const Graph::Atom& atom = atoms[a];
    for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
      // Each bond once, from its end of the lower index.
      if (neighbours[i].atom < a) continue;
      const uint32_t first = atom.element;
      const uint32_t second = atoms[neighbours[i].atom].element;
      auto known = pairs.begin();
      while (known != pairs.end() && !(known->first == first && known->second == second) &&
             !(known->first == second && known->second == first)) {
        ++known;
      }
      if (known == pairs.end()) {
        pairs.push_back({first, second, 1});
      } else {
        ++known->bonds;
      }
    }
  }
  for (const uint32_t s : oneLeaf_) {
    const Star& star = stars_[s];
    const uint32_t leaf = star.leafElements.empty() ? 0 : star.leafElements[0].first;
    for (const ElementPair& pair : pairs) {
      if ((Admits(star.centre, pair.first) && Admits(leaf, pair.second)) ||
          (Admits(star.centre, pair.second) && Admits(leaf, pair.first))) {
        counts[s] += pair.bonds;
      }
    }
  }
}

void QZScreenStarCounts::CountBranched(const Graph& graph, Counts& counts) const {
  if (mostLeaves_ < 2) return;
  const std::vector<Graph::Atom>& atoms = graph.Atoms();
  const std::vector<Graph::Neighbour>& neighbours = graph.Neighbours();
  std::vector<uint32_t> around(ElementLimit, 0);  // the atom's neighbours by element
  for (const Graph::Atom& atom : atoms) {
    const uint32_t degree = atom.endNeighbour - atom.firstNeighbour;
    if (degree < 2) continue;
    ElementMask present;
    for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
      const uint32_t element = atoms[neighbours[i].atom].element;
      if (element >= ElementLimit) continue;
      ++around[element];
      present.set(element);
    }
    auto count = [&](const std::vector<uint32_t>& centredHere) {
      for (const uint32_t s : centredHere) {
        const Star& star = stars_[s];
        if (degree < star.leafCount) break;
        if ((star.leafMask & ~present).any()) continue;
        uint64_t choices = star.leafElements.empty() ? Binomial(degree, star.leafCount) : 1;
        for (const auto& [element, wanted] : star.leafElements) {
          choices = CappedProduct(choices, Binomial(around[element], wanted));
        }
        counts[s] = std::min(Saturated, counts[s] + choices);
      }
    };
    if (atom.element < ElementLimit) count(branchedByCentre_[atom.element]);
    count(branchedByCentre_[ElementLimit]);
    for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
      const uint32_t element = atoms[neighbours[i].atom].element;
      if (element < ElementLimit) around[element] = 0;
    }
  }
}

std::optional<std::vector<uint32_t>> QZScreenStarCounts::Count(const QZMolBase& molecule) const {
  const Graph* graph = QZScreenMoleculeMemo::FindPathGraph(molecule);
  if (stars_.empty() || !graph) return std::nullopt;
  uint32_t maxDegree = 0;
  if (!IsSimpleGraph(*graph, mostLeaves_ >= 2, maxDegree) ||
      !WithinStepBudget(graph->AtomCount(), maxDegree, mostLeaves_)) {
    return std::nullopt;
  }
  Counts counts(stars_.size(), 0);
  CountOneLeaf(*graph, counts);
  CountBranched(*graph, counts);
  std::vector<uint32_t> found;
  found.reserve(counts.size());
  for (const uint64_t count : counts) {
    if (count >= QZScreenPatternBase::MaxMatches) return std::nullopt;
    found.push_back(static_cast<uint32_t>(count));
  }
  return found;
}

}  // namespace QZChem
