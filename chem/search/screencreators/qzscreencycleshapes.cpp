// A match of a shape is a cycle of the molecule, laid on the ring in one of its 2k rotations and
// directions, with a distinct atom off the cycle for each pendant; matches over the same atoms
// count once, as the pattern's unique count does.
#include "chem/search/screencreators/qzscreencycleshapes.h"

#include "chem/model/qzatombase.h"                          // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"                       // for QZChem::QZAtomBondSet
#include "chem/model/qzbondbase.h"                          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                           // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmatchsets.h"  // for QZChem::QZScreenMatchSets
#include "chem/search/screencreators/qzscreenrings.h"      // for QZScreenEveryCycleOfSize
#include "foundation/qziterhandle.h"                        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

constexpr uint32_t NoAtom = UINT32_MAX;

// The bond's other atom, or NoAtom when it does not touch atom.
uint32_t OtherEnd(const QZScreenShapeGraph::Bond& bond, uint32_t atom) {
  if (bond.first == atom) return bond.second;
  return bond.second == atom ? bond.first : NoAtom;
}

// The element masks of the cycle tables hold atomic numbers below 64; 0 leaves the rest open.
uint64_t ElementBit(uint32_t element) {
  return element != 0 && element < 64 ? uint64_t{1} << element : 0;
}


// The matches of a shape over the cycle table of its ring size.
class ShapeMatches {
 public:
  using Table = QZScreenCycleTable;

  ShapeMatches(const QZScreenCycleShape& shape, const Table& table,
               const QZScreenShapeMolecule* atoms, std::vector<uint8_t>& used,
               QZScreenMatchSets& sets, size_t limit)
      : shape_(shape),
        table_(table),
        atoms_(atoms),
        used_(used),
        sets_(sets),
        limit_(limit),
        ringImage_(table.size) {
    sets_.Reset(static_cast<uint32_t>(shape.atoms.size() + shape.pendants.size()));
  }

  std::optional<uint32_t> Count() {
    const uint32_t size = table_.size;
    uint64_t ringNeeds = 0;
    for (const QZScreenShapeAtom& atom : shape_.atoms) ringNeeds |= ElementBit(atom.element);
    // The tables list the elements next to each cycle, so only what hangs off the ring counts.
    uint64_t pendantNeeds = 0;
    for (const auto& pendant : shape_.pendants) {
      if (pendant.parent == QZScreenCycleShape::OnRing) {
        pendantNeeds |= ElementBit(pendant.atom.element);
      }
    }
    for (uint32_t cycle = 0; cycle < table_.cycles; ++cycle) {
      if ((ringNeeds & ~table_.ringElements[cycle]) != 0 ||
          (pendantNeeds & ~table_.neighbourElements[cycle]) != 0) {
        continue;
      }
      const uint32_t first = cycle * size;
      for (uint32_t at = 0; at < size; ++at) used_[table_.atoms[first + at].index] = 1;
      // Without pendants every laying gives the cycle's own atoms, which no other cycle has.
      const bool oneSetPerCycle = shape_.pendants.empty();
      bool laid = false;
      for (uint32_t start = 0; start < size && !(laid && oneSetPerCycle) &&
                               sets_.Found() <= limit_;
           ++start) {
        for (const bool forward : {true, false}) {
          if (laid && oneSetPerCycle) break;
          if (!Lays(first, start, forward)) continue;
          laid = true;
          if (!AddPendants(0)) break;
        }
      }
      for (uint32_t at = 0; at < size; ++at) used_[table_.atoms[first + at].index] = 0;
      if (sets_.Found() > limit_) return std::nullopt;
    }
    return sets_.CountDistinct();
  }

 private:
  // Whether the ring lies on the cycle from its atom start on, forward or backward; fills
  // ringImage_ with the positions of the table's atoms.
  bool Lays(uint32_t first, uint32_t start, bool forward) {
    const uint32_t size = table_.size;
    for (uint32_t i = 0; i < size; ++i) {
      const uint32_t at = forward ? (start + i) % size : (start + size - i) % size;
      // Bond k of a cycle joins its atoms k and k + 1.
      const uint32_t bond = forward ? at : (at + size - 1) % size;
      if (!QZScreenShapeAtomAdmits(shape_.atoms[i], table_.atoms[first + at].facts) ||
          !QZScreenShapeBondAdmits(shape_.bonds[i], table_.atoms[first + bond].nextBond)) {
        return false;
      }
      ringImage_[i] = first + at;
    }
    return true;
  }

  // Places the pendants from next on in every way; false once more than the limit of matches
  // is found, which ends the walk.
  bool AddPendants(size_t next) {
    if (next == shape_.pendants.size()) {
      matchAtoms_.clear();
      for (const uint32_t at : ringImage_) matchAtoms_.push_back(table_.atoms[at].index);
      matchAtoms_.insert(matchAtoms_.end(), pendantImage_.begin(), pendantImage_.end());
      sets_.Add(matchAtoms_.data());
      return sets_.Found() <= limit_;
    }
    const QZScreenCycleShape::Pendant& pendant = shape_.pendants[next];
    if (pendant.parent != QZScreenCycleShape::OnRing) return AddTreePendant(next, pendant);
    const Table::Atom& anchor = table_.atoms[ringImage_[pendant.position]];
    for (uint32_t at = anchor.firstNeighbour; at < anchor.endNeighbour; ++at) {
      const Table::Neighbour& neighbour = table_.neighbours[at];
      if (used_[neighbour.index] ||
          !QZScreenShapeAtomAdmits(pendant.atom, neighbour.atom) ||
          !QZScreenShapeBondAdmits(pendant.bond, neighbour.bond)) {
        continue;
      }
      if (!Place(next, neighbour.index)) return false;
    }
    return true;
  }

  // A pendant that hangs off another: its candidates are that one's neighbours in the molecule.
  bool AddTreePendant(size_t next, const QZScreenCycleShape::Pendant& pendant) {
    const QZScreenShapeMolecule& atoms = *atoms_;
    const uint32_t parent = atoms.positions[pendantImage_[pendant.parent]];
    const QZScreenShapeMolecule::Atom& anchor = atoms.atoms[parent];
    for (uint32_t at = anchor.firstNeighbour; at < anchor.endNeighbour; ++at) {
      const QZScreenShapeMolecule::Neighbour& neighbour = atoms.neighbours[at];
      const uint32_t index = atoms.indices[neighbour.position];
      if (used_[index] || !QZScreenShapeAtomAdmits(pendant.atom, neighbour.atom) ||
          !QZScreenShapeBondAdmits(pendant.bond, neighbour.bond)) {
        continue;
      }
      if (!Place(next, index)) return false;
    }
    return true;
  }

  bool Place(size_t next, uint32_t index) {
    used_[index] = 1;
    pendantImage_.push_back(index);
    const bool goOn = AddPendants(next + 1);
    pendantImage_.pop_back();
    used_[index] = 0;
    return goOn;
  }

  const QZScreenCycleShape& shape_;
  const Table& table_;
  const QZScreenShapeMolecule* atoms_;  // only for a shape with trees
  std::vector<uint8_t>& used_;  // by atom index: on the cycle or taken by a pendant
  QZScreenMatchSets& sets_;
  size_t limit_;
  std::vector<uint32_t> ringImage_;  // positions in the table
  std::vector<uint32_t> pendantImage_;  // atom indices
  std::vector<uint32_t> matchAtoms_;
};

}  // namespace

std::optional<QZScreenCycleShape> QZScreenReadCycleShape(const QZScreenShapeGraph& graph,
                                                         QZScreenCyclePendants pendants) {
  const uint32_t atomCount = static_cast<uint32_t>(graph.atoms.size());
  // One cycle with trees on it has as many bonds as atoms.
  if (graph.bonds.size() != atomCount) return std::nullopt;
  // The cycle tables know no ring sizes of their atoms.
  for (const QZScreenShapeAtom& atom : graph.atoms) {
    if (atom.ringSizes != 0) return std::nullopt;
  }
  // Taking leaves off until none is left leaves the ring: off is the round an atom went in.
  std::vector<uint32_t> degree(atomCount, 0);
  for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
    ++degree[bond.first];
    ++degree[bond.second];
  }
  constexpr uint32_t Kept = UINT32_MAX;
  std::vector<uint32_t> off(atomCount, Kept);
  std::vector<uint32_t> leaves;
  for (uint32_t atom = 0; atom < atomCount; ++atom) {
    if (degree[atom] == 1) leaves.push_back(atom);
  }
  for (size_t at = 0; at < leaves.size(); ++at) {
    const uint32_t leaf = leaves[at];
    off[leaf] = static_cast<uint32_t>(at);
    for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
      const uint32_t other = OtherEnd(bond, leaf);
      if (other == NoAtom || off[other] != Kept) continue;
      if (--degree[other] == 1) leaves.push_back(other);
    }
  }
  uint32_t first = NoAtom;
  for (uint32_t atom = 0; atom < atomCount; ++atom) {
    if (off[atom] != Kept) continue;
    if (degree[atom] != 2) return std::nullopt;
    if (first == NoAtom) first = atom;
  }
  if (first == NoAtom) return std::nullopt;
  // Walk the ring once round; a shorter round means a second ring or a disconnected text.
  QZScreenCycleShape shape;
  std::vector<uint32_t> position(atomCount, NoAtom);
  uint32_t atom = first;
  uint32_t cameFrom = NoAtom;
  while (position[atom] == NoAtom) {
    position[atom] = static_cast<uint32_t>(shape.atoms.size());
    shape.atoms.push_back(graph.atoms[atom]);
    const QZScreenShapeGraph::Bond* onward = nullptr;
    for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
      const uint32_t other = OtherEnd(bond, atom);
      if (other == NoAtom || off[other] != Kept || other == cameFrom) continue;
      onward = &bond;
      break;
    }
    if (!onward) return std::nullopt;
    shape.bonds.push_back(onward->kind);
    cameFrom = atom;
    atom = OtherEnd(*onward, atom);
  }
  if (atom != first || shape.atoms.size() < 3) return std::nullopt;
  // The atoms bonded to the ring, in bond order, then outward: each pendant after its parent.
  std::vector<uint32_t> pendantOf(atomCount, NoAtom);
  std::vector<uint32_t> textAtoms;
  for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
    const bool firstIsOff = off[bond.first] != Kept;
    if (firstIsOff == (off[bond.second] != Kept)) continue;
    const uint32_t pendant = firstIsOff ? bond.first : bond.second;
    const uint32_t anchor = firstIsOff ? bond.second : bond.first;
    pendantOf[pendant] = static_cast<uint32_t>(shape.pendants.size());
    textAtoms.push_back(pendant);
    shape.pendants.push_back(
        {position[anchor], QZScreenCycleShape::OnRing, graph.atoms[pendant], bond.kind});
  }
  for (size_t at = 0; at < textAtoms.size(); ++at) {
    for (const QZScreenShapeGraph::Bond& bond : graph.bonds) {
      const uint32_t other = OtherEnd(bond, textAtoms[at]);
      if (other == NoAtom || off[other] == Kept || pendantOf[other] != NoAtom) continue;
      if (pendants == QZScreenCyclePendants::Atoms) return std::nullopt;
      pendantOf[other] = static_cast<uint32_t>(shape.pendants.size());
      textAtoms.push_back(other);
      shape.pendants.push_back({0, static_cast<uint32_t>(at), graph.atoms[other], bond.kind});
      shape.hasTrees = true;
    }
  }
  if (shape.atoms.size() + shape.pendants.size() != atomCount) return std::nullopt;
  return shape;
}

std::optional<QZScreenCycleShape> QZScreenReadCycleShape(const std::string& smarts,
                                                         QZScreenCyclePendants pendants) {
  const std::optional<QZScreenShapeGraph> graph = QZScreenReadShapeGraph(smarts);
  return graph ? QZScreenReadCycleShape(*graph, pendants) : std::nullopt;
}

QZScreenCycleTable QZScreenListCycles(const QZMolBase& molecule, uint32_t size,
                                      std::vector<uint8_t>& used) {
  QZScreenCycleTable table;
  table.size = size;
  const std::vector<QZAtomBondSet>* cycles = QZScreenEveryCycleOfSize(molecule, size);
  if (!cycles) return table;
  for (const QZAtomBondSet& cycle : *cycles) {
    const auto& atoms = cycle.Atoms();
    const auto& bonds = cycle.Bonds();
    if (atoms.size() != size || bonds.size() != size) return QZScreenCycleTable{};
    for (const QZAtomBase* atom : atoms) used[atom->GetIdx()] = 1;
    uint64_t ringElements = 0;
    uint64_t neighbourElements = 0;
    for (uint32_t at = 0; at < size; ++at) {
      const QZAtomBase& atom = *atoms[at];
      QZScreenCycleTable::Atom entry{atom.GetIdx(), QZScreenFactsOf(atom),
                                     QZScreenFactsOf(*bonds[at]),
                                     static_cast<uint32_t>(table.neighbours.size()), 0};
      for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
        const QZAtomBase* other = bond->GetNbr(&atom);
        if (!other || other->GetIdx() >= used.size() || used[other->GetIdx()]) continue;
        table.neighbours.push_back(
            {other->GetIdx(), QZScreenFactsOf(*other), QZScreenFactsOf(**bond)});
        neighbourElements |= ElementBit(other->GetAtomicNum());
      }
      ringElements |= ElementBit(atom.GetAtomicNum());
      entry.endNeighbour = static_cast<uint32_t>(table.neighbours.size());
      table.atoms.push_back(entry);
    }
    for (const QZAtomBase* atom : atoms) used[atom->GetIdx()] = 0;
    table.ringElements.push_back(ringElements);
    table.neighbourElements.push_back(neighbourElements);
    ++table.cycles;
  }
  table.listed = true;
  return table;
}

std::optional<uint32_t> QZScreenCountCycleShape(const QZScreenCycleShape& shape,
                                                const QZScreenCycleTable& table,
                                                const QZScreenShapeMolecule* atoms,
                                                std::vector<uint8_t>& used,
                                                QZScreenMatchSets& sets, size_t limit) {
  if (!table.listed || table.size != shape.atoms.size()) return std::nullopt;
  if (shape.hasTrees && !atoms) return std::nullopt;
  return ShapeMatches(shape, table, atoms, used, sets, limit).Count();
}

}  // namespace QZChem
