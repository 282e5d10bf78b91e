// A match of a shape is a cycle of the molecule, laid on the ring in one of its 2k rotations and
// directions, with a distinct atom off the cycle for each pendant; matches over the same atoms
// count once, as the pattern's unique count does. The search's step budget is the one way a
// search can answer otherwise: it tests at most n (1 + D + ... + D^(p-1)) candidates for p pattern
// atoms, n target atoms and largest degree D, since every pattern atom after the first is taken
// from the neighbours of one already placed.
#include "chem/search/screencreators/qzscreencycleshapes.h"

#include <algorithm>  // for std::sort, std::unique, std::max
#include <cstddef>    // for size_t

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/search/match/qzmatchscope.h"                   // for QZChem::QZGetMatchStepBudget
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenrings.h"         // for QZScreenEveryCycleOfSize
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using AtomSet = std::vector<uint32_t>;

constexpr uint32_t NoAtom = UINT32_MAX;

struct ParsedBond {
  uint32_t first;
  uint32_t second;
  QZScreenShapeBond kind;
};

struct ParsedGraph {
  std::vector<uint32_t> elements;
  std::vector<ParsedBond> bonds;
};

// "[#n]" from position at, moved past it; false for any other bracket atom.
bool ReadElement(const std::string& smarts, size_t& at, uint32_t& element) {
  if (smarts.compare(at, 2, "[#") != 0) return false;
  at += 2;
  element = 0;
  const size_t first = at;
  while (at < smarts.size() && smarts[at] >= '0' && smarts[at] <= '9' && at - first < 3) {
    element = element * 10 + static_cast<uint32_t>(smarts[at] - '0');
    ++at;
  }
  if (at == first || element == 0 || at >= smarts.size() || smarts[at] != ']') return false;
  ++at;
  return true;
}

// The atoms and bonds of a text of "*", "[#n]", "~", branches and ring digits; false for
// anything else, unbalanced branches or an unclosed ring.
bool ParseGraph(const std::string& smarts, ParsedGraph& graph) {
  std::vector<uint32_t> branches;
  uint32_t previous = NoAtom;
  bool anyBondPending = false;
  struct OpenRing {
    uint32_t atom = NoAtom;
    bool anyBond = false;
  };
  OpenRing rings[10];
  auto kindOf = [](bool anyBond) {
    return anyBond ? QZScreenShapeBond::Any : QZScreenShapeBond::SingleOrAromatic;
  };
  size_t at = 0;
  while (at < smarts.size()) {
    const char c = smarts[at];
    if (c == '(') {
      if (previous == NoAtom || anyBondPending) return false;
      branches.push_back(previous);
      ++at;
    } else if (c == ')') {
      if (branches.empty() || anyBondPending) return false;
      previous = branches.back();
      branches.pop_back();
      ++at;
    } else if (c == '~') {
      if (previous == NoAtom || anyBondPending) return false;
      anyBondPending = true;
      ++at;
    } else if (c >= '1' && c <= '9') {
      if (previous == NoAtom) return false;
      OpenRing& ring = rings[c - '0'];
      if (ring.atom == NoAtom) {
        ring = {previous, anyBondPending};
      } else {
        if (ring.atom == previous) return false;
        graph.bonds.push_back({ring.atom, previous, kindOf(ring.anyBond || anyBondPending)});
        ring = {};
      }
      anyBondPending = false;
      ++at;
    } else {
      uint32_t element = 0;
      if (c == '*') {
        ++at;
      } else if (!ReadElement(smarts, at, element)) {
        return false;
      }
      const uint32_t atom = static_cast<uint32_t>(graph.elements.size());
      graph.elements.push_back(element);
      if (previous != NoAtom) graph.bonds.push_back({previous, atom, kindOf(anyBondPending)});
      anyBondPending = false;
      previous = atom;
    }
  }
  for (const OpenRing& ring : rings) {
    if (ring.atom != NoAtom) return false;
  }
  return branches.empty() && !anyBondPending && !graph.elements.empty();
}

// The bond's other atom, or NoAtom when it does not touch atom.
uint32_t OtherEnd(const ParsedBond& bond, uint32_t atom) {
  if (bond.first == atom) return bond.second;
  return bond.second == atom ? bond.first : NoAtom;
}

// The element masks of the cycle tables hold atomic numbers below 64; 0 leaves the rest open.
uint64_t ElementBit(uint32_t element) {
  return element != 0 && element < 64 ? uint64_t{1} << element : 0;
}

bool Admits(QZScreenShapeBond kind, bool singleOrAromatic) {
  return kind == QZScreenShapeBond::Any || singleOrAromatic;
}

bool Admits(uint32_t element, uint32_t atomicNumber) {
  return element == 0 || atomicNumber == element;
}

// The shapes read so far on this thread, by pattern answer number; each entry keeps the text it
// was read from, since a number passes to a new pattern when its pattern dies.
struct ReadShape {
  std::string smarts;
  std::optional<QZScreenCycleShape> shape;
};
thread_local std::vector<ReadShape> readShapes;

const std::optional<QZScreenCycleShape>& ShapeOf(const QZScreenPatternBase& pattern) {
  const uint32_t number = pattern.GetAnswerNumber();
  if (number >= readShapes.size()) readShapes.resize(number + 1);
  ReadShape& entry = readShapes[number];
  if (entry.smarts != pattern.GetSmarts() || entry.smarts.empty()) {
    entry.smarts = pattern.GetSmarts();
    entry.shape = QZScreenReadCycleShape(entry.smarts);
  }
  return entry.shape;
}

// The unique matches of a shape over the cycle table of its ring size, up to limit atom sets
// before they are told apart; nothing when the limit was passed.
class ShapeMatches {
 public:
  using Table = QZScreenCycleShapeAnswers::CycleTable;

  using Scratch = QZScreenCycleShapeAnswers::Scratch;

  ShapeMatches(const QZScreenCycleShape& shape, const Table& table, Scratch& scratch)
      : shape_(shape),
        table_(table),
        used_(scratch.used),
        ringImage_(scratch.ringImage),
        pendantImage_(scratch.pendantImage),
        sets_(scratch.sets),
        order_(scratch.order),
        width_(static_cast<uint32_t>(shape.elements.size() + shape.pendants.size())) {
    ringImage_.resize(table.size);
    pendantImage_.clear();
    sets_.clear();
  }

  std::optional<uint32_t> Count(size_t limit) {
    const uint32_t size = table_.size;
    uint64_t ringNeeds = 0;
    for (const uint32_t element : shape_.elements) ringNeeds |= ElementBit(element);
    uint64_t pendantNeeds = 0;
    for (const auto& pendant : shape_.pendants) pendantNeeds |= ElementBit(pendant.element);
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
      for (uint32_t start = 0; start < size && !(laid && oneSetPerCycle); ++start) {
        for (const bool forward : {true, false}) {
          if (laid && oneSetPerCycle) break;
          if (!Lays(first, start, forward)) continue;
          laid = true;
          AddPendants(0);
        }
      }
      for (uint32_t at = 0; at < size; ++at) used_[table_.atoms[first + at].index] = 0;
      if (found_ > limit) return std::nullopt;
    }
    return CountDistinct();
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
      if (!Admits(shape_.elements[i], table_.atoms[first + at].element) ||
          !Admits(shape_.bonds[i], table_.atoms[first + bond].nextBondSingleOrAromatic)) {
        return false;
      }
      ringImage_[i] = first + at;
    }
    return true;
  }

  void AddPendants(size_t next) {
    if (next == shape_.pendants.size()) {
      const size_t begin = sets_.size();
      for (const uint32_t at : ringImage_) sets_.push_back(table_.atoms[at].index);
      sets_.insert(sets_.end(), pendantImage_.begin(), pendantImage_.end());
      std::sort(sets_.begin() + static_cast<std::ptrdiff_t>(begin), sets_.end());
      ++found_;
      return;
    }
    const QZScreenCycleShape::Pendant& pendant = shape_.pendants[next];
    const Table::Atom& anchor = table_.atoms[ringImage_[pendant.position]];
    for (uint32_t at = anchor.firstNeighbour; at < anchor.endNeighbour; ++at) {
      const Table::Neighbour& neighbour = table_.neighbours[at];
      if (used_[neighbour.index] || !Admits(pendant.element, neighbour.element) ||
          !Admits(pendant.bond, neighbour.bondSingleOrAromatic)) {
        continue;
      }
      used_[neighbour.index] = 1;
      pendantImage_.push_back(neighbour.index);
      AddPendants(next + 1);
      pendantImage_.pop_back();
      used_[neighbour.index] = 0;
    }
  }

  // The atom sets, each width_ sorted indices, told apart by sorting them.
  uint32_t CountDistinct() {
    order_.resize(found_);
    for (uint32_t k = 0; k < found_; ++k) order_[k] = k;
    auto less = [this](uint32_t a, uint32_t b) {
      return std::lexicographical_compare(Set(a), Set(a) + width_, Set(b), Set(b) + width_);
    };
    std::sort(order_.begin(), order_.end(), less);
    uint32_t distinct = 0;
    for (uint32_t k = 0; k < found_; ++k) {
      if (k == 0 || less(order_[k - 1], order_[k])) ++distinct;
    }
    return distinct;
  }
  const uint32_t* Set(uint32_t k) const { return sets_.data() + size_t{k} * width_; }

  const QZScreenCycleShape& shape_;
  const Table& table_;
  std::vector<uint8_t>& used_;  // by atom index: on the cycle or taken by a pendant
  std::vector<uint32_t>& ringImage_;
  std::vector<uint32_t>& pendantImage_;
  std::vector<uint32_t>& sets_;
  std::vector<uint32_t>& order_;
  uint32_t width_;
  uint32_t found_ = 0;
};

}  // namespace

std::optional<QZScreenCycleShape> QZScreenReadCycleShape(const std::string& smarts) {
  ParsedGraph graph;
  if (!ParseGraph(smarts, graph)) return std::nullopt;
  const uint32_t atomCount = static_cast<uint32_t>(graph.elements.size());
  // One cycle with trees on it has as many bonds as atoms; pendants are the atoms of degree 1.
  if (graph.bonds.size() != atomCount) return std::nullopt;
  std::vector<uint32_t> degree(atomCount, 0);
  for (const ParsedBond& bond : graph.bonds) {
    ++degree[bond.first];
    ++degree[bond.second];
  }
  std::vector<uint32_t> ringDegree(atomCount, 0);
  for (const ParsedBond& bond : graph.bonds) {
    if (degree[bond.first] > 1 && degree[bond.second] > 1) {
      ++ringDegree[bond.first];
      ++ringDegree[bond.second];
    } else if (degree[bond.first] == 1 && degree[bond.second] == 1) {
      return std::nullopt;
    }
  }
  uint32_t first = NoAtom;
  for (uint32_t atom = 0; atom < atomCount; ++atom) {
    if (degree[atom] == 1) continue;
    if (ringDegree[atom] != 2) return std::nullopt;
    if (first == NoAtom) first = atom;
  }
  if (first == NoAtom) return std::nullopt;
  // Walk the ring once round; a shorter round means a second ring or a disconnected text.
  QZScreenCycleShape shape;
  std::vector<uint32_t> position(atomCount, NoAtom);
  uint32_t atom = first;
  uint32_t cameFrom = NoAtom;
  while (position[atom] == NoAtom) {
    position[atom] = static_cast<uint32_t>(shape.elements.size());
    shape.elements.push_back(graph.elements[atom]);
    const ParsedBond* onward = nullptr;
    for (const ParsedBond& bond : graph.bonds) {
      const uint32_t other = OtherEnd(bond, atom);
      if (other == NoAtom || degree[other] == 1 || other == cameFrom) continue;
      onward = &bond;
      break;
    }
    if (!onward) return std::nullopt;
    shape.bonds.push_back(onward->kind);
    cameFrom = atom;
    atom = OtherEnd(*onward, atom);
  }
  if (atom != first || shape.elements.size() < 3) return std::nullopt;
  for (const ParsedBond& bond : graph.bonds) {
    const bool firstIsPendant = degree[bond.first] == 1;
    if (!firstIsPendant && degree[bond.second] != 1) continue;
    const uint32_t pendant = firstIsPendant ? bond.first : bond.second;
    const uint32_t anchor = firstIsPendant ? bond.second : bond.first;
    if (position[anchor] == NoAtom) return std::nullopt;
    shape.pendants.push_back({position[anchor], graph.elements[pendant], bond.kind});
  }
  if (shape.elements.size() + shape.pendants.size() != atomCount) return std::nullopt;
  return shape;
}

QZScreenCycleShapeAnswers::QZScreenCycleShapeAnswers(const QZMolBase& molecule)
    : molecule_(molecule), atomCount_(molecule.NumAtoms()), maxDegree_(0) {
  for (QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    maxDegree_ = std::max(maxDegree_, atom->GetExplicitDegree());
  }
}

QZScreenCycleShapeAnswers::~QZScreenCycleShapeAnswers() = default;

uint64_t QZScreenCycleShapeAnswers::SearchStepBound(uint32_t atomCount) const {
  // Saturates well above any budget instead of wrapping round.
  constexpr uint64_t Ceiling = uint64_t{1} << 62;
  uint64_t level = atomCount_;
  uint64_t total = 0;
  for (uint32_t depth = 0; depth < atomCount; ++depth) {
    total += level;
    if (total >= Ceiling || level >= Ceiling / (maxDegree_ + 1)) return Ceiling;
    level *= maxDegree_;
  }
  return total;
}

const QZScreenCycleShapeAnswers::CycleTable* QZScreenCycleShapeAnswers::TableOfSize(
    uint32_t size) const {
  for (const CycleTable& table : tables_) {
    if (table.size == size) return table.listed ? &table : nullptr;
  }
  tables_.push_back({});
  CycleTable& table = tables_.back();
  table.size = size;
  const std::vector<QZAtomBondSet>* cycles = QZScreenEveryCycleOfSize(molecule_, size);
  if (!cycles) return nullptr;
  std::vector<uint8_t>& used = scratch_.used;
  if (used.empty()) used.assign(molecule_.GetMaxAtomIdx() + 1, 0);
  for (const QZAtomBondSet& cycle : *cycles) {
    const auto& atoms = cycle.Atoms();
    const auto& bonds = cycle.Bonds();
    if (atoms.size() != size || bonds.size() != size) return nullptr;
    for (const QZAtomBase* atom : atoms) used[atom->GetIdx()] = 1;
    uint64_t ringElements = 0;
    uint64_t neighbourElements = 0;
    for (uint32_t at = 0; at < size; ++at) {
      const QZAtomBase& atom = *atoms[at];
      CycleTable::Atom entry{atom.GetIdx(), atom.GetAtomicNum(),
                             bonds[at]->GetOrder() == 1 || bonds[at]->IsAromatic(),
                             static_cast<uint32_t>(table.neighbours.size()), 0};
      for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
        const QZAtomBase* other = bond->GetNbr(&atom);
        if (!other || other->GetIdx() >= used.size() || used[other->GetIdx()]) continue;
        table.neighbours.push_back({other->GetIdx(), other->GetAtomicNum(),
                                    bond->GetOrder() == 1 || bond->IsAromatic()});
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
  return &table;
}

void QZScreenCycleShapeAnswers::Answer(const QZScreenPatternList& list) const {
  for (const auto& pattern : list) Answer(*pattern);
}

void QZScreenCycleShapeAnswers::Answer(const QZScreenPatternBase& pattern) const {
  using Answers = QZScreenMoleculeMemo::PatternAnswers;
  Answers* known = QZScreenMoleculeMemo::FindAnswers(molecule_, pattern.GetAnswerNumber());
  if (!known || known->searchedOnce || known->uniqueMatches != Answers::Unknown) return;
  const std::optional<QZScreenCycleShape>& shape = ShapeOf(pattern);
  if (!shape) return;
  const uint32_t patternAtoms =
      static_cast<uint32_t>(shape->elements.size() + shape->pendants.size());
  if (SearchStepBound(patternAtoms) >= QZGetMatchStepBudget()) return;
  const CycleTable* table = TableOfSize(static_cast<uint32_t>(shape->elements.size()));
  if (!table) return;
  const std::optional<uint32_t> count =
      ShapeMatches(*shape, *table, scratch_).Count(4 * QZScreenPatternBase::MaxMatches);
  // Past the limit only whether the pattern matches is known.
  known->searchedOnce = true;
  known->matched = !count || *count != 0;
  if (count && *count < QZScreenPatternBase::MaxMatches) known->uniqueMatches = *count;
}

}  // namespace QZChem
