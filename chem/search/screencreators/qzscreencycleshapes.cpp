// A match of a shape is a cycle of the molecule, laid on the ring in one of its 2k rotations and
// directions, with a distinct atom off the cycle for each pendant; matches over the same atoms
// count once, as the pattern's unique count does. Layings that a symmetry of the shape makes
// alike find the same matches, so the walk tries one of each.
#include "chem/search/screencreators/qzscreencycleshapes.h"

#include <algorithm>  // for std::stable_sort

#include "chem/model/qzatombase.h"                           // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"                        // for QZChem::QZAtomBondSet
#include "chem/model/qzbondbase.h"                           // for QZChem::QZBondBase
#include "chem/search/screencreators/qzscreenmatchsets.h"    // for QZChem::QZScreenWalkScratch
#include "chem/search/screencreators/qzscreenrings.h"        // for QZScreenEveryCycleOfSize

namespace QZChem {

namespace {

constexpr uint32_t NoAtom = UINT32_MAX;

// The bond's other atom, or NoAtom when it does not touch atom.
uint32_t OtherEnd(const QZScreenShapeGraph::Bond& bond, uint32_t atom) {
  if (bond.first == atom) return bond.second;
  return bond.second == atom ? bond.first : NoAtom;
}

// Rings and cycles of more atoms have no masks of their atoms (QZScreenCycleShape::anchors).
constexpr uint32_t MaxMaskedRing = 32;

// The element masks of the cycle tables hold atomic numbers below 64; 0 leaves the rest open.
uint64_t ElementBit(uint32_t element) {
  return element != 0 && element < 64 ? uint64_t{1} << element : 0;
}


// The graph without its trees: the atoms taken off as leaves, again and again until none is
// left, and the degree each kept atom has among the kept ones.
struct Core {
  std::vector<bool> off;
  std::vector<uint32_t> degree;
};

Core StripLeaves(const QZScreenShapeGraph& graph) {
  const auto atomCount = static_cast<uint32_t>(graph.atoms.size());
  Core core{std::vector<bool>(atomCount, false), std::vector<uint32_t>(atomCount, 0)};
  for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
    ++core.degree[bond.first];
    ++core.degree[bond.second];
  }
  std::vector<uint32_t> leaves;
  for (uint32_t atom = 0; atom < atomCount; ++atom) {
    if (core.degree[atom] == 1) leaves.push_back(atom);
  }
  for (size_t at = 0; at < leaves.size(); ++at) {
    const uint32_t leaf = leaves[at];
    core.off[leaf] = true;
    for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
      const uint32_t other = OtherEnd(bond, leaf);
      if (other == NoAtom || core.off[other]) continue;
      if (--core.degree[other] == 1) leaves.push_back(other);
    }
  }
  return core;
}

// The kept bond at atom after the one to cameFrom (NoAtom: the first), or null.
const QZScreenShapeGraph::Bond* NextCoreBond(const QZScreenShapeGraph& graph, const Core& core,
                                             uint32_t atom, uint32_t cameFrom) {
  for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
    const uint32_t other = OtherEnd(bond, atom);
    if (other != NoAtom && !core.off[other] && other != cameFrom) return &bond;
  }
  return nullptr;
}

void AddRingAtom(const QZScreenShapeGraph& graph, uint32_t atom, QZScreenCycleShape& shape,
                 std::vector<uint32_t>& position) {
  position[atom] = static_cast<uint32_t>(shape.atoms.size());
  shape.atoms.push_back(graph.atoms[atom]);
}

// A core that is one ring: walked once round; a shorter round means a second ring or a
// disconnected text.
bool LayRing(const QZScreenShapeGraph& graph, const Core& core, QZScreenCycleShape& shape,
             std::vector<uint32_t>& position) {
  uint32_t first = NoAtom;
  for (uint32_t atom = 0; atom < graph.atoms.size(); ++atom) {
    if (core.off[atom]) continue;
    if (core.degree[atom] != 2) return false;
    if (first == NoAtom) first = atom;
  }
  if (first == NoAtom) return false;
  uint32_t atom = first;
  uint32_t cameFrom = NoAtom;
  while (position[atom] == NoAtom) {
    AddRingAtom(graph, atom, shape, position);
    const QZScreenShapeGraph::Bond* onward = NextCoreBond(graph, core, atom, cameFrom);
    if (!onward) return false;
    shape.bonds.push_back(onward->kind);
    cameFrom = atom;
    atom = OtherEnd(*onward, atom);
  }
  return atom == first && shape.atoms.size() >= 3;
}

// One of the three paths of a two-ring core between its atoms of degree three.
struct CorePath {
  std::vector<uint32_t> atoms;  // the inner ones, from the first branch atom on
  std::vector<QZScreenShapeBond> bonds;
  uint32_t end = NoAtom;  // the branch atom it ends at
};

// A core of two atoms of degree three joined by three paths (two rings fused on a bond or
// bridged): the two shortest paths make the ring, which the memo's cycles of its size hold;
// the third is the bridge, from ring atom 0 to the ring atom across.
bool LayRingAndBridge(const QZScreenShapeGraph& graph, const Core& core,
                      QZScreenCycleShape& shape, std::vector<uint32_t>& position) {
  std::vector<uint32_t> branches;
  for (uint32_t atom = 0; atom < graph.atoms.size(); ++atom) {
    if (core.off[atom] || core.degree[atom] == 2) continue;
    if (core.degree[atom] != 3) return false;
    branches.push_back(atom);
  }
  if (branches.size() != 2) return false;
  const uint32_t start = branches[0];
  std::vector<CorePath> paths;
  for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
    uint32_t atom = OtherEnd(bond, start);
    if (atom == NoAtom || core.off[atom]) continue;
    CorePath path;
    path.bonds.push_back(bond.kind);
    uint32_t cameFrom = start;
    while (core.degree[atom] == 2) {
      path.atoms.push_back(atom);
      const QZScreenShapeGraph::Bond* onward = NextCoreBond(graph, core, atom, cameFrom);
      if (!onward) return false;
      path.bonds.push_back(onward->kind);
      cameFrom = atom;
      atom = OtherEnd(*onward, atom);
    }
    if (atom != branches[1]) return false;
    paths.push_back(std::move(path));
  }
  if (paths.size() != 3) return false;
  std::stable_sort(paths.begin(), paths.end(), [](const CorePath& a, const CorePath& b) {
    return a.bonds.size() < b.bonds.size();
  });
  // Out along the shortest path, back along the second.
  AddRingAtom(graph, start, shape, position);
  for (size_t at = 0; at < paths[0].atoms.size(); ++at) {
    shape.bonds.push_back(paths[0].bonds[at]);
    AddRingAtom(graph, paths[0].atoms[at], shape, position);
  }
  shape.bonds.push_back(paths[0].bonds.back());
  shape.bridge.across = static_cast<uint32_t>(shape.atoms.size());
  AddRingAtom(graph, branches[1], shape, position);
  const CorePath& back = paths[1];
  for (size_t at = back.atoms.size(); at-- > 0;) {
    shape.bonds.push_back(back.bonds[at + 1]);
    AddRingAtom(graph, back.atoms[at], shape, position);
  }
  shape.bonds.push_back(back.bonds[0]);
  if (shape.atoms.size() < 3) return false;
  for (const uint32_t atom : paths[2].atoms) shape.bridge.atoms.push_back(graph.atoms[atom]);
  shape.bridge.bonds = paths[2].bonds;
  return true;
}

// A laying of a ring of size atoms on itself: position i goes to start + i, or start - i.
struct Turn {
  uint32_t start;
  bool backward;
};

uint32_t Image(const Turn& turn, uint32_t position, uint32_t size) {
  return turn.backward ? (turn.start + size - position) % size : (turn.start + position) % size;
}

uint32_t LayingIndex(const Turn& turn) { return 2 * turn.start + (turn.backward ? 1 : 0); }

// Whether the turn maps the bridge onto itself: it keeps both ends in place, or swaps them
// where the bridge reads the same from either end.
bool KeepsBridge(const QZScreenCycleShape::Bridge& bridge, const Turn& turn, uint32_t size) {
  if (bridge.bonds.empty()) return true;
  const uint32_t from = Image(turn, 0, size);
  const uint32_t to = Image(turn, bridge.across, size);
  if (from == 0 && to == bridge.across) return true;
  if (from != bridge.across || to != 0) return false;
  const size_t inner = bridge.atoms.size();
  for (size_t j = 0; j < inner; ++j) {
    if (!QZScreenSameShapeAtom(bridge.atoms[j], bridge.atoms[inner - 1 - j])) return false;
  }
  for (size_t j = 0; j <= inner; ++j) {
    if (bridge.bonds[j] != bridge.bonds[inner - j]) return false;
  }
  return true;
}

// Whether the turn maps the shape onto itself: each ring atom, ring bond, the bridge and each
// pendant onto one that asks the same. Shapes with trees are taken as having no symmetry.
bool IsSymmetry(const QZScreenCycleShape& shape, const Turn& turn) {
  const auto size = static_cast<uint32_t>(shape.atoms.size());
  if (!KeepsBridge(shape.bridge, turn, size)) return false;
  for (uint32_t i = 0; i < size; ++i) {
    // Bond i joins atoms i and i + 1; its image joins their images.
    const uint32_t bond = turn.backward ? Image(turn, i + 1, size) : Image(turn, i, size);
    if (!QZScreenSameShapeAtom(shape.atoms[i], shape.atoms[Image(turn, i, size)]) ||
        shape.bonds[i] != shape.bonds[bond]) {
      return false;
    }
  }
  std::vector<bool> taken(shape.pendants.size(), false);
  for (const QZScreenCycleShape::Pendant& pendant : shape.pendants) {
    const uint32_t position = Image(turn, pendant.position, size);
    bool found = false;
    for (size_t k = 0; k < shape.pendants.size() && !found; ++k) {
      const QZScreenCycleShape::Pendant& other = shape.pendants[k];
      if (!taken[k] && other.position == position && other.bond == pendant.bond &&
          QZScreenSameShapeAtom(other.atom, pendant.atom)) {
        taken[k] = found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Laying g after a symmetry s of the shape gives the same matches as g alone, so of each set of
// layings {g s} only the first in the walk's order is tried.
std::vector<bool> LayingsToTry(const QZScreenCycleShape& shape) {
  const auto size = static_cast<uint32_t>(shape.atoms.size());
  std::vector<bool> laysFirst(2 * size, true);
  if (shape.hasTrees) return laysFirst;
  std::vector<Turn> symmetries;
  for (uint32_t start = 0; start < size; ++start) {
    for (const bool backward : {false, true}) {
      const Turn turn{start, backward};
      if (LayingIndex(turn) != 0 && IsSymmetry(shape, turn)) symmetries.push_back(turn);
    }
  }
  for (uint32_t start = 0; start < size; ++start) {
    for (const bool backward : {false, true}) {
      const Turn laying{start, backward};
      for (const Turn& symmetry : symmetries) {
        const Turn composed{Image(laying, symmetry.start, size),
                            laying.backward != symmetry.backward};
        if (LayingIndex(composed) < LayingIndex(laying)) laysFirst[LayingIndex(laying)] = false;
      }
    }
  }
  return laysFirst;
}

// The walk's needs and shortcuts that the shape alone decides (QZScreenCycleShape::ringNeeds).
void LearnNeeds(QZScreenCycleShape& shape) {
  shape.openRing = true;
  for (const QZScreenShapeAtom& atom : shape.atoms) {
    shape.ringNeeds |= ElementBit(atom.element);
    shape.openRing = shape.openRing && QZScreenShapeAtomAdmitsAny(atom);
  }
  for (const QZScreenShapeBond bond : shape.bonds) {
    shape.openRing = shape.openRing && bond == QZScreenShapeBond::Any;
  }
  // The tables list the elements next to each cycle, so only what hangs off the ring counts.
  const auto size = static_cast<uint32_t>(shape.atoms.size());
  for (QZScreenCycleShape::Pendant& pendant : shape.pendants) {
    const bool onRing = pendant.parent == QZScreenCycleShape::OnRing;
    const QZScreenShapeAtom& parentAtom =
        onRing ? shape.atoms[pendant.position] : shape.pendants[pendant.parent].atom;
    pendant.neighbourNeeds = QZScreenAddKinds(pendant.neighbourNeeds, QZScreenKindsOf(parentAtom));
    if (!onRing) {
      QZScreenCycleShape::Pendant& parent = shape.pendants[pendant.parent];
      ++parent.degree;
      parent.neighbourNeeds =
          QZScreenAddKinds(parent.neighbourNeeds, QZScreenKindsOf(pendant.atom));
      continue;
    }
    shape.pendantNeeds |= ElementBit(pendant.atom.element);
    if (size > MaxMaskedRing) continue;
    shape.anchors |= 1u << pendant.position;
    shape.anchorsBackward |= 1u << ((size - pendant.position) % size);
  }
}

// The ring's anchors laid from start on, forward or backward, as bits of cycle atoms.
uint32_t LaidAnchors(const QZScreenCycleShape& shape, uint32_t start, bool forward) {
  const auto size = static_cast<uint32_t>(shape.atoms.size());
  const uint32_t anchors = forward ? shape.anchors : shape.anchorsBackward;
  if (start == 0 || anchors == 0) return anchors;
  const uint32_t ring = size == 32 ? UINT32_MAX : (1u << size) - 1;
  return ((anchors << start) | (anchors >> (size - start))) & ring;
}

// The matches of a shape over the cycle table of its ring size. A match's atoms are written in
// place as they are laid: the ring's from its laying, then the bridge's, then the pendants', each
// at the place of its step, so that nothing is pushed or popped.
class ShapeMatches {
 public:
  using Table = QZScreenCycleTable;

  ShapeMatches(const QZScreenCycleShape& shape, const Table& table,
               const QZScreenShapeMolecule& atoms, QZScreenWalkScratch& scratch, size_t limit)
      : shape_(shape),
        table_(table),
        atoms_(atoms),
        graph_(*atoms.graph),
        used_(scratch.used),
        sets_(scratch.sets),
        limit_(limit),
        ringImage_(scratch.ringImage),
        matchAtoms_(scratch.matchAtoms),
        bridgeAt_(table.size),
        pendantsAt_(table.size + static_cast<uint32_t>(shape.bridge.atoms.size())) {
    const auto width = static_cast<uint32_t>(pendantsAt_ + shape.pendants.size());
    sets_.Reset(width, static_cast<uint32_t>(used_.size()));
    ringImage_.resize(table.size);
    matchAtoms_.resize(width);
  }

  std::optional<uint32_t> Count() {
    const uint32_t size = table_.size;
    // Without pendants or a bridge every laying gives the cycle's own atoms, which no other
    // cycle has.
    const bool oneSetPerCycle = shape_.pendants.empty() && shape_.bridge.bonds.empty();
    for (uint32_t cycle = 0; cycle < table_.cycles.size(); ++cycle) {
      const uint32_t substituted = table_.cycles[cycle].substituted;
      if ((shape_.ringNeeds & ~table_.cycles[cycle].ringElements) != 0 ||
          (shape_.pendantNeeds & ~table_.cycles[cycle].neighbourElements) != 0 ||
          __builtin_popcount(shape_.anchors) > __builtin_popcount(substituted)) {
        continue;
      }
      const uint32_t first = cycle * size;
      // Only the pendants and the bridge take atoms that the cycle must not have.
      if (!oneSetPerCycle) {
        for (uint32_t at = 0; at < size; ++at) used_[table_.atoms[first + at].index] = 1;
      }
      bool laid = false;
      for (uint32_t start = 0; start < size && !(laid && oneSetPerCycle) &&
                               sets_.Found() <= limit_;
           ++start) {
        for (const bool forward : {true, false}) {
          if (laid && oneSetPerCycle) break;
          if (!shape_.laysFirst[2 * start + (forward ? 0 : 1)]) continue;
          if ((LaidAnchors(shape_, start, forward) & ~substituted) != 0) continue;
          if (!Lays(first, start, forward)) continue;
          laid = true;
          const uint32_t from = table_.atoms[ringImage_[0]].index;
          if (!(shape_.bridge.bonds.empty() ? AddPendants(0) : AddBridge(0, from))) break;
        }
      }
      if (!oneSetPerCycle) {
        for (uint32_t at = 0; at < size; ++at) used_[table_.atoms[first + at].index] = 0;
      }
      if (sets_.Found() > limit_) return std::nullopt;
    }
    return sets_.CountDistinct();
  }

 private:
  // Whether the ring lies on the cycle from its atom start on, forward or backward; fills
  // ringImage_ with the positions of the table's atoms.
  bool Lays(uint32_t first, uint32_t start, bool forward) {
    const uint32_t size = table_.size;
    uint32_t at = start;
    for (uint32_t i = 0; i < size; ++i) {
      ringImage_[i] = first + at;
      // Bond k of a cycle joins its atoms k and k + 1.
      const uint32_t bond = forward ? at : (at == 0 ? size - 1 : at - 1);
      if (!shape_.openRing &&
          (!QZScreenShapeAtomAdmits(shape_.atoms[i],
                                    atoms_.Facts(table_.atoms[first + at].index)) ||
           !QZScreenShapeBondAdmits(shape_.bonds[i], table_.atoms[first + bond].nextBond))) {
        return false;
      }
      // The next atom round the cycle: past the bond just tested forward, at its start backward.
      at = forward ? (at + 1 == size ? 0 : at + 1) : bond;
    }
    return true;
  }

  // Places the bridge's atoms from next on in every way, the last bonded to the ring atom
  // across, then the pendants; false as AddPendants.
  bool AddBridge(size_t next, uint32_t from) {
    const QZScreenCycleShape::Bridge& bridge = shape_.bridge;
    const QZScreenPathGraph::Atom& anchor = graph_.Atoms()[from];
    const bool last = next == bridge.atoms.size();
    const uint32_t across = table_.atoms[ringImage_[bridge.across]].index;
    for (uint32_t at = anchor.firstNeighbour; at < anchor.endNeighbour; ++at) {
      const QZScreenPathGraph::Neighbour& neighbour = graph_.Neighbours()[at];
      const uint32_t index = neighbour.atom;
      if (!QZScreenShapeBondAdmits(bridge.bonds[next], neighbour.kinds)) continue;
      if (last) {
        if (index == across) return AddPendants(0);
        continue;
      }
      if (used_[index] || !QZScreenShapeAtomAdmits(bridge.atoms[next], atoms_.Facts(index))) {
        continue;
      }
      used_[index] = 1;
      matchAtoms_[bridgeAt_ + next] = index;
      const bool goOn = AddBridge(next + 1, index);
      used_[index] = 0;
      if (!goOn) return false;
    }
    return true;
  }

  // Places the pendants from next on in every way, each among the unused neighbours of the ring
  // atom or the pendant it hangs off; false once more than the limit of matches is found, which
  // ends the walk.
  bool AddPendants(size_t next) {
    if (next == shape_.pendants.size()) {
      for (uint32_t i = 0; i < bridgeAt_; ++i) matchAtoms_[i] = table_.atoms[ringImage_[i]].index;
      sets_.Add(matchAtoms_.data());
      return sets_.Found() <= limit_;
    }
    const QZScreenCycleShape::Pendant& pendant = shape_.pendants[next];
    const uint32_t parent = pendant.parent == QZScreenCycleShape::OnRing
                                ? table_.atoms[ringImage_[pendant.position]].index
                                : matchAtoms_[pendantsAt_ + pendant.parent];
    const QZScreenPathGraph::Atom& anchor = graph_.Atoms()[parent];
    for (uint32_t at = anchor.firstNeighbour; at < anchor.endNeighbour; ++at) {
      const QZScreenPathGraph::Neighbour& neighbour = graph_.Neighbours()[at];
      const uint32_t index = neighbour.atom;
      if (used_[index] || !QZScreenShapeAtomAdmits(pendant.atom, atoms_.Facts(index)) ||
          !QZScreenShapeBondAdmits(pendant.bond, neighbour.kinds) ||
          (pendant.degree > 1 && !HasNeighbours(index, pendant))) {
        continue;
      }
      used_[index] = 1;
      matchAtoms_[pendantsAt_ + next] = index;
      const bool goOn = AddPendants(next + 1);
      used_[index] = 0;
      if (!goOn) return false;
    }
    return true;
  }

  // Whether the atom may take a pendant that others hang off: a leaf's one bond is its parent's,
  // which every candidate has.
  bool HasNeighbours(uint32_t index, const QZScreenCycleShape::Pendant& pendant) const {
    const QZScreenPathGraph::Atom& atom = graph_.Atoms()[index];
    return atom.endNeighbour - atom.firstNeighbour >= pendant.degree &&
           QZScreenHasKinds(atoms_.neighbourKinds[index], pendant.neighbourNeeds);
  }

  const QZScreenCycleShape& shape_;
  const Table& table_;
  const QZScreenShapeMolecule& atoms_;
  const QZScreenPathGraph& graph_;
  std::vector<uint8_t>& used_;  // by atom index: on the cycle or taken by a pendant
  QZScreenMatchSets& sets_;
  size_t limit_;
  std::vector<uint32_t>& ringImage_;   // positions in the table
  std::vector<uint32_t>& matchAtoms_;  // atom indices: the ring's, the bridge's, the pendants'
  uint32_t bridgeAt_;                  // where in matchAtoms_ the bridge's atoms start
  uint32_t pendantsAt_;                // and the pendants'
};

}  // namespace

std::optional<QZScreenCycleShape> QZScreenReadCycleShape(const std::string& smarts) {
  const std::optional<QZScreenShapeGraph> text = QZScreenReadShapeGraph(smarts);
  if (!text) return std::nullopt;
  const QZScreenShapeGraph& graph = *text;
  const uint32_t atomCount = static_cast<uint32_t>(graph.atoms.size());
  // One cycle with trees on it has as many bonds as atoms, a bridge adds one.
  const bool bridged = graph.bonds.size() == atomCount + 1;
  if (graph.bonds.size() != atomCount && !bridged) return std::nullopt;
  // The cycle tables know no ring sizes of their atoms.
  for (const QZScreenShapeAtom& atom : graph.atoms) {
    if (atom.ringSizes != 0) return std::nullopt;
  }
  const Core core = StripLeaves(graph);
  QZScreenCycleShape shape;
  // By text atom: its place on the ring, or NoAtom.
  std::vector<uint32_t> position(atomCount, NoAtom);
  if (!(bridged ? LayRingAndBridge(graph, core, shape, position)
                : LayRing(graph, core, shape, position))) {
    return std::nullopt;
  }
  // The atoms bonded to the ring, in bond order, then outward: each pendant after its parent.
  std::vector<uint32_t> pendantOf(atomCount, NoAtom);
  std::vector<uint32_t> textAtoms;
  for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
    const bool firstIsOff = core.off[bond.first];
    if (firstIsOff == core.off[bond.second]) continue;
    const uint32_t pendant = firstIsOff ? bond.first : bond.second;
    const uint32_t anchor = firstIsOff ? bond.second : bond.first;
    // A tree on the bridge would hang off no atom of the laid ring.
    if (position[anchor] == NoAtom) return std::nullopt;
    pendantOf[pendant] = static_cast<uint32_t>(shape.pendants.size());
    textAtoms.push_back(pendant);
    shape.pendants.push_back(
        {position[anchor], QZScreenCycleShape::OnRing, graph.atoms[pendant], bond.kind});
  }
  for (size_t at = 0; at < textAtoms.size(); ++at) {
    for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
      const uint32_t other = OtherEnd(bond, textAtoms[at]);
      if (other == NoAtom || !core.off[other] || pendantOf[other] != NoAtom) continue;
      pendantOf[other] = static_cast<uint32_t>(shape.pendants.size());
      textAtoms.push_back(other);
      shape.pendants.push_back({0, static_cast<uint32_t>(at), graph.atoms[other], bond.kind});
      shape.hasTrees = true;
    }
  }
  const size_t placed = shape.atoms.size() + shape.bridge.atoms.size() + shape.pendants.size();
  if (placed != atomCount) return std::nullopt;
  shape.laysFirst = LayingsToTry(shape);
  LearnNeeds(shape);
  return shape;
}

QZScreenCycleTable QZScreenListCycles(const QZMolBase& molecule, uint32_t size,
                                      const QZScreenShapeMolecule& atoms,
                                      std::vector<uint8_t>& used) {
  QZScreenCycleTable table;
  table.size = size;
  const std::vector<QZAtomBondSet>* cycles = QZScreenEveryCycleOfSize(molecule, size);
  if (!cycles) return table;
  const QZScreenPathGraph& graph = *atoms.graph;
  for (const QZAtomBondSet& cycle : *cycles) {
    const auto& ring = cycle.Atoms();
    const auto& bonds = cycle.Bonds();
    if (ring.size() != size || bonds.size() != size) return QZScreenCycleTable{};
    for (const QZAtomBase* atom : ring) used[atom->GetIdx()] = 1;
    uint64_t ringElements = 0;
    uint64_t neighbourElements = 0;
    uint32_t substituted = 0;
    for (uint32_t at = 0; at < size; ++at) {
      const uint32_t index = ring[at]->GetIdx();
      const QZBondBase& bond = *bonds[at];
      table.atoms.push_back({index, QZScreenBondFactsOf(bond.GetOrder(), bond.IsAromatic())});
      const QZScreenPathGraph::Atom& atom = graph.Atoms()[index];
      for (uint32_t k = atom.firstNeighbour; k < atom.endNeighbour; ++k) {
        const uint32_t other = graph.Neighbours()[k].atom;
        if (used[other]) continue;
        neighbourElements |= ElementBit(graph.Atoms()[other].element);
        if (size <= MaxMaskedRing) substituted |= 1u << at;
      }
      ringElements |= ElementBit(atom.element);
    }
    for (const QZAtomBase* atom : ring) used[atom->GetIdx()] = 0;
    table.cycles.push_back({ringElements, neighbourElements, substituted});
  }
  table.listed = true;
  return table;
}

std::optional<uint32_t> QZScreenCountCycleShape(const QZScreenCycleShape& shape,
                                                const QZScreenCycleTable& table,
                                                const QZScreenShapeMolecule& atoms,
                                                QZScreenWalkScratch& scratch, size_t limit) {
  if (!table.listed || table.size != shape.atoms.size() ||
      shape.laysFirst.size() != 2 * table.size) {
    return std::nullopt;
  }
  return ShapeMatches(shape, table, atoms, scratch, limit).Count();
}

}  // namespace QZChem
