// Each tree atom after the first is taken from the unused neighbours of the atom its parent lies
// on. A walk starts at the tree atom whose element the molecule has fewest of, and of those at the
// one with most bonds, which fewest atoms can take, so that one that fails fails soon; an element
// the molecule lacks fails it before any step. Which atom roots the walk changes neither the
// matches nor their number, only the order they are found in.
//
// A star's unique match is a set of atoms. A set of one bond is counted once over the bond,
// whichever of its ends takes the centre. A set of a centre and two leaves or more has one atom
// bonded to all the others unless two of them close a three-membered ring with it, so without
// such rings the set fixes its centre and its leaves, and the matches at a centre are the choices
// of its neighbours with the leaves' elements: a product of binomials.
#include "chem/search/screencreators/qzscreentreeshapes.h"

#include <algorithm>  // for std::find_if, std::min, std::stable_partition
#include <array>      // for std::array

#include "chem/model/qzringofsize.h"                       // for QZChem::QZAtomIsInRingSize
#include "chem/search/screencreators/qzscreenmatchsets.h"  // for QZChem::QZScreenWalkScratch

namespace QZChem {

namespace {

// The steps in a new order, each still after its parent: the root and the atoms with bonds
// onward first, then the leaves that ask something of their atom, then the open leaves. A walk
// then backs out of a branch that cannot be placed before it tries the leaves in every way.
std::vector<QZScreenTree::Step> LeavesLast(const std::vector<QZScreenTree::Step>& steps) {
  const auto count = static_cast<uint32_t>(steps.size());
  auto rank = [&steps](uint32_t k) {
    if (k == 0 || steps[k].degree > 1) return 0;
    return QZScreenShapeAtomAdmitsAny(steps[k].atom) ? 2 : 1;
  };
  std::vector<uint32_t> order;
  for (const int wanted : {0, 1, 2}) {
    for (uint32_t k = 0; k < count; ++k) {
      if (rank(k) == wanted) order.push_back(k);
    }
  }
  std::vector<uint32_t> placeOf(count, 0);
  for (uint32_t place = 0; place < count; ++place) placeOf[order[place]] = place;
  std::vector<QZScreenTree::Step> ordered;
  for (const uint32_t k : order) {
    ordered.push_back(steps[k]);
    ordered.back().parent = placeOf[steps[k].parent];
  }
  return ordered;
}

// Whether a walk may swap the atoms of the two steps, where later hangs off its parent as a leaf.
bool AreTwins(const std::vector<QZScreenTree::Step>& steps, uint32_t earlier, uint32_t later) {
  const QZScreenTree::Step& leaf = steps[later];
  const QZScreenTree::Step& other = steps[earlier];
  if (leaf.degree != 1 || other.degree != 1 || !QZScreenSameShapeAtom(leaf.atom, other.atom)) {
    return false;
  }
  // The root of a tree of two atoms: the one bond joins them either way round.
  if (earlier == 0) return steps.size() == 2;
  return other.parent == leaf.parent && other.bond == leaf.bond;
}

// QZScreenTree::Step::neighbourNeeds.
void LearnNeighbourNeeds(std::vector<QZScreenTree::Step>& steps) {
  for (uint32_t k = 1; k < steps.size(); ++k) {
    QZScreenTree::Step& parent = steps[steps[k].parent];
    parent.neighbourNeeds = QZScreenAddKinds(parent.neighbourNeeds, QZScreenKindsOf(steps[k].atom));
    steps[k].neighbourNeeds =
        QZScreenAddKinds(steps[k].neighbourNeeds, QZScreenKindsOf(parent.atom));
  }
}

// QZScreenTree::Step::twin: the latest earlier step that is a twin.
void LearnTwins(std::vector<QZScreenTree::Step>& steps) {
  for (uint32_t later = 1; later < steps.size(); ++later) {
    for (uint32_t earlier = later; earlier-- > 0;) {
      if (!AreTwins(steps, earlier, later)) continue;
      steps[later].twin = earlier;
      break;
    }
  }
}

// The walk order from root: breadth first over the text's bonds, leaves last (LeavesLast),
// with the twins and the neighbour needs of each step.
std::vector<QZScreenTree::Step> RootedAt(const QZScreenShapeGraph& graph, uint32_t root) {
  const auto atomCount = static_cast<uint32_t>(graph.atoms.size());
  std::vector<uint32_t> stepOf(atomCount, UINT32_MAX);
  std::vector<uint32_t> atomOf;
  std::vector<QZScreenTree::Step> steps;
  stepOf[root] = 0;
  atomOf.push_back(root);
  steps.push_back({graph.atoms[root], 0, QZScreenShapeBond::Any, 0});
  for (size_t at = 0; at < atomOf.size(); ++at) {
    const uint32_t atom = atomOf[at];
    for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
      const uint32_t other =
          bond.first == atom ? bond.second : (bond.second == atom ? bond.first : UINT32_MAX);
      if (other == UINT32_MAX || stepOf[other] != UINT32_MAX) continue;
      stepOf[other] = static_cast<uint32_t>(steps.size());
      atomOf.push_back(other);
      steps.push_back({graph.atoms[other], static_cast<uint32_t>(at), bond.kind, 1});
      ++steps[at].degree;
    }
  }
  std::vector<QZScreenTree::Step> ordered = LeavesLast(steps);
  LearnTwins(ordered);
  LearnNeighbourNeeds(ordered);
  return ordered;
}

// QZScreenTree::rootingOf and openRooting.
void LearnRootings(QZScreenTree& tree) {
  auto better = [&tree](uint32_t a, uint32_t b) {
    const QZScreenTree::Step& first = tree.rootings[a][0];
    const QZScreenTree::Step& second = tree.rootings[b][0];
    const bool firstListed = first.atom.elements != 0;
    if (firstListed != (second.atom.elements != 0)) return firstListed;
    return first.degree > second.degree;
  };
  const auto count = static_cast<uint32_t>(tree.rootings.size());
  for (uint32_t root = 1; root < count; ++root) {
    if (better(root, tree.openRooting)) tree.openRooting = root;
  }
  for (const auto& [element, atoms] : tree.elementNeeds) {
    uint32_t best = UINT32_MAX;
    for (uint32_t root = 0; root < count; ++root) {
      const QZScreenTree::Step& step = tree.rootings[root][0];
      if (step.atom.element != element) continue;
      if (best == UINT32_MAX || step.degree > tree.rootings[best][0].degree) best = root;
    }
    tree.rootingOf.push_back(best);
  }
}

// QZScreenTree::star, from the rooting at the atom bonded to all the others, if one is.
void LearnStar(QZScreenTree& tree) {
  const auto atomCount = static_cast<uint32_t>(tree.rootings.size());
  uint32_t centre = 0;
  while (centre < atomCount && tree.rootings[centre][0].degree + 1 != atomCount) ++centre;
  if (atomCount < 2 || centre == atomCount) return;
  const std::vector<QZScreenTree::Step>& steps = tree.rootings[centre];
  for (uint32_t k = 0; k < atomCount; ++k) {
    const QZScreenShapeAtom& atom = steps[k].atom;
    if ((k != 0 && steps[k].bond != QZScreenShapeBond::Any) ||
        atom.kinds != QZScreenShapeAtom::Either || atom.elements != 0 || atom.ringSizes != 0) {
      return;
    }
  }
  QZScreenTree::Star star{steps[0].atom.element, atomCount - 1, tree.elementNeeds};
  auto own = std::find_if(star.leafElements.begin(), star.leafElements.end(),
                          [&star](const auto& entry) { return entry.first == star.centre; });
  if (own != star.leafElements.end() && --own->second == 0) star.leafElements.erase(own);
  // Carbon, the commonest element, last: a centre without the rarer leaves is passed over at the
  // first look.
  std::stable_partition(star.leafElements.begin(), star.leafElements.end(),
                        [](const auto& entry) { return entry.first != 6; });
  uint32_t named = 0;
  for (const auto& entry : star.leafElements) named += entry.second;
  // Leaves partly open could take the atoms the others name.
  if (named == 0 || named == star.leaves) tree.star = std::move(star);
}

std::optional<QZScreenTree> ReadTree(const std::string& text) {
  const std::optional<QZScreenShapeGraph> graph = QZScreenReadShapeGraph(text);
  // A text without ring closures has one bond fewer than atoms, and its atoms are connected.
  if (!graph || graph->bonds.size() + 1 != graph->atoms.size() ||
      graph->atoms.size() > QZScreenMaxTreeAtoms) {
    return std::nullopt;
  }
  QZScreenTree tree;
  const auto atomCount = static_cast<uint32_t>(graph->atoms.size());
  for (uint32_t root = 0; root < atomCount; ++root) tree.rootings.push_back(RootedAt(*graph, root));
  for (const QZScreenShapeAtom& atom : graph->atoms) {
    tree.ringSizes |= atom.ringSizes;
    if (atom.element == 0) continue;
    auto need = std::find_if(tree.elementNeeds.begin(), tree.elementNeeds.end(),
                             [&atom](const auto& entry) { return entry.first == atom.element; });
    if (need == tree.elementNeeds.end()) {
      tree.elementNeeds.emplace_back(atom.element, 1);
    } else {
      ++need->second;
    }
  }
  LearnRootings(tree);
  LearnStar(tree);
  return tree;
}

// "[$(T1),$(T2),...]": the texts of the trees, or nothing for another form.
std::optional<std::vector<std::string>> RootedAlternatives(const std::string& text) {
  if (text.size() < 6 || text.compare(0, 3, "[$(") != 0 || text.back() != ']') return std::nullopt;
  std::vector<std::string> alternatives;
  size_t at = 1;
  while (true) {
    if (text.compare(at, 2, "$(") != 0) return std::nullopt;
    const size_t begin = at + 2;
    uint32_t depth = 1;
    at = begin;
    for (; at < text.size() && depth > 0; ++at) {
      if (text[at] == '(') ++depth;
      if (text[at] == ')') --depth;
    }
    if (depth != 0 || at >= text.size()) return std::nullopt;
    alternatives.push_back(text.substr(begin, at - 1 - begin));
    if (text[at] == ']') return at + 1 == text.size() ? std::optional(alternatives) : std::nullopt;
    if (text[at] != ',') return std::nullopt;
    ++at;
  }
}

class TreeWalk {
 public:
  using Steps = std::vector<QZScreenTree::Step>;

  TreeWalk(const Steps& steps, const QZScreenShapeMolecule& molecule, std::vector<uint8_t>& used)
      : steps_(steps), molecule_(molecule), graph_(*molecule.graph), used_(used) {}

  // Every match with step 0 on the atom root, each passed to found until it returns false; false
  // when it did.
  template <class Found>
  bool FromRoot(uint32_t root, const Found& found) {
    if (!QZScreenShapeAtomAdmits(steps_[0].atom, molecule_.Facts(root)) ||
        !HasNeighbours(root, steps_[0])) {
      return true;
    }
    image_[0] = root;
    used_[root] = 1;
    const bool goOn = Place(1, found);
    used_[root] = 0;
    return goOn;
  }
  // Whether some match has step 0 at root.
  bool Roots(uint32_t root) {
    bool any = false;
    FromRoot(root, [&any] {
      any = true;
      return false;
    });
    return any;
  }
  const uint32_t* Image() const { return image_.data(); }

 private:
  // Whether the atom has as many neighbours as the step's bonds, of the kinds they need.
  bool HasNeighbours(uint32_t index, const QZScreenTree::Step& step) const {
    const QZScreenPathGraph::Atom& atom = graph_.Atoms()[index];
    return atom.endNeighbour - atom.firstNeighbour >= step.degree &&
           QZScreenHasKinds(molecule_.neighbourKinds[index], step.neighbourNeeds);
  }

  template <class Found>
  bool Place(size_t next, const Found& found) {
    if (next == steps_.size()) return found();
    const QZScreenTree::Step& step = steps_[next];
    const QZScreenPathGraph::Atom& parent = graph_.Atoms()[image_[step.parent]];
    for (uint32_t at = parent.firstNeighbour; at < parent.endNeighbour; ++at) {
      const QZScreenPathGraph::Neighbour& neighbour = graph_.Neighbours()[at];
      if (used_[neighbour.atom] ||
          (step.twin != QZScreenTree::NoTwin && neighbour.atom < image_[step.twin]) ||
          !QZScreenShapeAtomAdmits(step.atom, molecule_.Facts(neighbour.atom)) ||
          !QZScreenShapeBondAdmits(step.bond, neighbour.kinds) ||
          !HasNeighbours(neighbour.atom, step)) {
        continue;
      }
      image_[next] = neighbour.atom;
      used_[neighbour.atom] = 1;
      const bool goOn = Place(next + 1, found);
      used_[neighbour.atom] = 0;
      if (!goOn) return false;
    }
    return true;
  }

  const Steps& steps_;
  const QZScreenShapeMolecule& molecule_;
  const QZScreenPathGraph& graph_;
  std::vector<uint8_t>& used_;
  // Atom indices, by step; each written before it is read.
  std::array<uint32_t, QZScreenMaxTreeAtoms> image_;
};

// The indices of the molecule's atoms of the element, none for 0.
struct Indices {
  const uint32_t* begin;
  const uint32_t* end;
  uint32_t Size() const { return static_cast<uint32_t>(end - begin); }
};

Indices AtomsOf(const QZScreenShapeMolecule& molecule, uint32_t element) {
  const uint32_t* data = molecule.byElement.data();
  if (element == 0 || element + 1 >= molecule.elementStarts.size()) return {data, data};
  return {data + molecule.elementStarts[element], data + molecule.elementStarts[element + 1]};
}

// Calls visit with each atom index a walk whose root has the element may start at (every index
// for an open root), until it returns false; false when it did.
template <class Visit>
bool ForEachRoot(const QZScreenShapeMolecule& molecule, uint32_t element, const Visit& visit) {
  if (element == 0) {
    for (uint32_t root = 0; root < molecule.ringSizes.size(); ++root) {
      if (!visit(root)) return false;
    }
    return true;
  }
  const Indices roots = AtomsOf(molecule, element);
  for (const uint32_t* root = roots.begin; root != roots.end; ++root) {
    if (!visit(*root)) return false;
  }
  return true;
}

// The rooting at the tree's rarest element in the molecule (QZScreenTree::rootingOf), or null
// when the molecule has fewer atoms of some element than the tree names.
const TreeWalk::Steps* RarestRooting(const QZScreenTree& tree,
                                     const QZScreenShapeMolecule& molecule) {
  uint32_t rooting = tree.openRooting;
  uint32_t fewest = UINT32_MAX;
  for (size_t need = 0; need < tree.elementNeeds.size(); ++need) {
    const auto& [element, count] = tree.elementNeeds[need];
    const uint32_t atoms = AtomsOf(molecule, element).Size();
    if (atoms < count) return nullptr;
    if (atoms < fewest) {
      fewest = atoms;
      rooting = tree.rootingOf[need];
    }
  }
  return &tree.rootings[rooting];
}

// Counts past this stop growing: above every walk's limit, and far from wrapping round.
constexpr uint64_t Saturated = uint64_t{1} << 40;

uint64_t CappedProduct(uint64_t a, uint64_t b) {
  uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) || product > Saturated ? Saturated : product;
}

uint64_t Binomial(uint64_t n, uint32_t k) {
  if (k > n) return 0;
  if (k == 1) return n;  // most leaves name an element once
  uint64_t value = 1;
  for (uint32_t i = 1; i <= k; ++i) value = CappedProduct(value, n - k + i) / i;
  return value;
}

bool Admits(uint32_t wanted, uint32_t element) { return wanted == 0 || wanted == element; }

// The bonds with one end the star's centre admits and the other its leaf.
uint64_t CountStarBonds(const QZScreenTree::Star& star, const QZScreenShapeMolecule& molecule) {
  const uint32_t leaf = star.leafElements.empty() ? 0 : star.leafElements[0].first;
  const uint32_t root = star.centre != 0 ? star.centre : leaf;
  const uint32_t other = star.centre != 0 ? leaf : 0;
  const std::vector<QZScreenPathGraph::Atom>& atoms = molecule.graph->Atoms();
  const std::vector<QZScreenPathGraph::Neighbour>& neighbours = molecule.graph->Neighbours();
  uint64_t bonds = 0;
  ForEachRoot(molecule, root, [&](uint32_t at) {
    const QZScreenPathGraph::Atom& atom = atoms[at];
    const bool eitherWay = Admits(other, atom.element);
    for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
      const uint32_t next = neighbours[i].atom;
      const uint32_t element = atoms[next].element;
      if (!Admits(other, element)) continue;
      // A bond that fits both ways round is counted from its end of the higher index.
      bonds += !(eitherWay && Admits(root, element) && next < at);
    }
    return true;
  });
  return bonds;
}

// The choices of leaves at each centre the star admits.
uint64_t CountBranchedStar(const QZScreenTree::Star& star, const QZScreenShapeMolecule& molecule) {
  const std::vector<QZScreenPathGraph::Atom>& atoms = molecule.graph->Atoms();
  const std::vector<QZScreenPathGraph::Neighbour>& neighbours = molecule.graph->Neighbours();
  uint64_t total = 0;
  ForEachRoot(molecule, star.centre, [&](uint32_t at) {
    const QZScreenPathGraph::Atom& atom = atoms[at];
    const uint32_t degree = atom.endNeighbour - atom.firstNeighbour;
    if (degree < star.leaves) return true;
    uint64_t choices = star.leafElements.empty() ? Binomial(degree, star.leaves) : 1;
    for (const auto& [element, wanted] : star.leafElements) {
      uint32_t around = 0;
      for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
        around += atoms[neighbours[i].atom].element == element;
      }
      choices = CappedProduct(choices, Binomial(around, wanted));
      if (choices == 0) break;
    }
    total = std::min(Saturated, total + choices);
    return true;
  });
  return total;
}

}  // namespace

std::optional<QZScreenTreeShape> QZScreenReadTreeShape(const std::string& smarts) {
  QZScreenTreeShape shape;
  if (const std::optional<QZScreenTree> tree = ReadTree(smarts)) {
    shape.trees.push_back(*tree);
    return shape;
  }
  const std::optional<std::vector<std::string>> alternatives = RootedAlternatives(smarts);
  if (!alternatives) return std::nullopt;
  for (const std::string& text : *alternatives) {
    std::optional<QZScreenTree> tree = ReadTree(text);
    if (!tree) return std::nullopt;
    shape.trees.push_back(std::move(*tree));
  }
  shape.rootsOnly = true;
  return shape;
}

QZScreenShapeMolecule::QZScreenShapeMolecule(const QZScreenPathGraph& graph)
    : graph(&graph),
      ringSizes(graph.Atoms().size(), 0),
      neighbourKinds(QZScreenCountNeighbourKinds(graph)) {
  const std::vector<QZScreenPathGraph::Atom>& atoms = graph.Atoms();
  for (const QZScreenPathGraph::Atom& atom : atoms) {
    if (!atom.atom) continue;
    if (atom.element + 2 > elementStarts.size()) elementStarts.resize(atom.element + 2, 0);
    ++elementStarts[atom.element + 1];
  }
  // Counts to starts, then each index into its element's range.
  for (size_t z = 1; z < elementStarts.size(); ++z) elementStarts[z] += elementStarts[z - 1];
  byElement.assign(elementStarts.empty() ? 0 : elementStarts.back(), 0);
  std::vector<uint32_t> next(elementStarts.begin(), elementStarts.end());
  for (uint32_t index = 0; index < atoms.size(); ++index) {
    if (atoms[index].atom) byElement[next[atoms[index].element]++] = index;
  }
  // Each atom's neighbours marked with its index: a neighbour marked already is a second bond,
  // and a neighbour of a neighbour marked closes a three-membered ring.
  const std::vector<QZScreenPathGraph::Neighbour>& neighbours = graph.Neighbours();
  std::vector<uint32_t> neighbourOf(atoms.size(), UINT32_MAX);
  for (uint32_t a = 0; a < atoms.size() && simple; ++a) {
    for (uint32_t i = atoms[a].firstNeighbour; i < atoms[a].endNeighbour; ++i) {
      const uint32_t other = neighbours[i].atom;
      simple = simple && other != a && neighbourOf[other] != a;
      neighbourOf[other] = a;
    }
    for (uint32_t i = atoms[a].firstNeighbour; i < atoms[a].endNeighbour && triangleFree; ++i) {
      if (!neighbours[i].ringBond) continue;  // a bond off every ring closes none
      const QZScreenPathGraph::Atom& other = atoms[neighbours[i].atom];
      for (uint32_t j = other.firstNeighbour; j < other.endNeighbour; ++j) {
        triangleFree = triangleFree && neighbourOf[neighbours[j].atom] != a;
      }
    }
  }
}

void QZScreenShapeMolecule::LearnRingSizes(uint32_t sizes) {
  const uint32_t asked = sizes & ~knownRingSizes;
  if (asked == 0) return;
  knownRingSizes |= asked;
  const std::vector<QZScreenPathGraph::Atom>& atoms = graph->Atoms();
  for (size_t index = 0; index < atoms.size(); ++index) {
    if ((atoms[index].kind & QZScreenShapeAtom::InRing) == 0) continue;
    for (uint32_t size = 3; size < 32; ++size) {
      if (((asked >> size) & 1u) != 0 && QZAtomIsInRingSize(atoms[index].atom, size)) {
        ringSizes[index] |= 1u << size;
      }
    }
  }
}

bool QZScreenTreeShapeMatches(const QZScreenTreeShape& shape, const QZScreenShapeMolecule& molecule,
                              QZScreenWalkScratch& scratch) {
  for (const QZScreenTree& tree : shape.trees) {
    const TreeWalk::Steps* steps = RarestRooting(tree, molecule);
    if (!steps) continue;
    TreeWalk walk(*steps, molecule, scratch.used);
    if (!ForEachRoot(molecule, (*steps)[0].atom.element, [&walk](uint32_t root) {
          return !walk.Roots(root);
        })) {
      return true;
    }
  }
  return false;
}

std::optional<uint32_t> QZScreenCountTreeShape(const QZScreenTreeShape& shape,
                                               const QZScreenShapeMolecule& molecule,
                                               QZScreenWalkScratch& scratch, size_t limit) {
  const auto indices = static_cast<uint32_t>(molecule.ringSizes.size());
  if (shape.rootsOnly) {
    uint32_t roots = 0;
    for (uint32_t root = 0; root < indices; ++root) {
      for (const QZScreenTree& tree : shape.trees) {
        TreeWalk walk(tree.rootings[0], molecule, scratch.used);
        if (!walk.Roots(root)) continue;
        ++roots;
        break;
      }
    }
    return roots;
  }
  if (shape.trees.size() != 1) return std::nullopt;
  const QZScreenTree& tree = shape.trees[0];
  const TreeWalk::Steps* rooting = RarestRooting(tree, molecule);
  if (!rooting) return 0;
  const QZScreenTree::Star& star = tree.star;
  if (star.leaves != 0 && molecule.simple && (star.leaves == 1 || molecule.triangleFree)) {
    const uint64_t count =
        star.leaves == 1 ? CountStarBonds(star, molecule) : CountBranchedStar(star, molecule);
    return count > limit ? std::nullopt : std::optional<uint32_t>(static_cast<uint32_t>(count));
  }
  const TreeWalk::Steps& steps = *rooting;
  TreeWalk walk(steps, molecule, scratch.used);
  QZScreenMatchSets& sets = scratch.sets;
  sets.Reset(static_cast<uint32_t>(steps.size()), indices);
  const bool done = ForEachRoot(molecule, steps[0].atom.element, [&](uint32_t root) {
    return walk.FromRoot(root, [&sets, &walk, limit] {
      sets.Add(walk.Image());
      return sets.Found() <= limit;
    });
  });
  if (!done) return std::nullopt;
  return sets.CountDistinct();
}

}  // namespace QZChem
