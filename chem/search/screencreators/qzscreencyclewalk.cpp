// Each cycle is found once from its atom of lowest index, walking only to atoms of higher index,
// and in one of its two directions: the one whose second atom has the lower index of the two
// neighbours of the start. An atom further from the start than half the size (over the allowed
// atoms) lies on no such cycle, and one further than the steps left cannot close it in time, so
// a breadth-first pass per start bounds the walk. Walking every cycle, it sees any atom set that
// holds two of them (tetrahedrane's four atoms), which it then leaves to the pattern.
#include "chem/search/screencreators/qzscreencyclewalk.h"

#include <algorithm>  // for std::sort, std::adjacent_find, std::min
#include <optional>   // for std::optional

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph

namespace QZChem {

namespace {

constexpr uint32_t Unreached = UINT32_MAX;
using Graph = QZScreenPathGraph;
using Neighbour = Graph::Neighbour;

class CycleWalk {
 public:
  CycleWalk(const Graph& graph, uint32_t size, const QZScreenCycleWalkLimits& limits,
            std::vector<QZAtomBondSet>& rings)
      : graph_(graph),
        size_(size),
        limits_(limits),
        rings_(rings),
        distance_(graph.Atoms().size(), Unreached),
        onPath_(graph.Atoms().size(), 0) {
    // A path never holds more than size atoms, nor more than the graph has, so its vectors are
    // sized once for every start.
    path_.reserve(std::min<size_t>(size, graph.Atoms().size()));
    bonds_.reserve(std::min<size_t>(size, graph.Atoms().size()));
  }

  // Walks from every ring atom in turn; false once a limit is reached.
  bool FromEveryStart() {
    for (uint32_t start = 0; start < graph_.Atoms().size(); ++start) {
      if (First(start) != Last(start) && !FromStart(start)) return false;
    }
    return true;
  }

  // Whether the last false came from the step limit rather than the ring limit.
  bool SpentSteps() const { return steps_ > limits_.maxSteps; }

 private:
  // The walk steps from an atom along its ring bonds to other atoms, which the graph lists among
  // all its neighbours: [First, Last) holds them, with the others to be skipped (IsRingStep).
  const Neighbour* First(uint32_t atom) const {
    const Neighbour* n = graph_.Neighbours().data() + graph_.Atoms()[atom].firstNeighbour;
    while (n != Last(atom) && !IsRingStep(*n, atom)) ++n;
    return n;
  }
  const Neighbour* Last(uint32_t atom) const {
    return graph_.Neighbours().data() + graph_.Atoms()[atom].endNeighbour;
  }
  static bool IsRingStep(const Neighbour& neighbour, uint32_t atom) {
    return neighbour.ringBond && neighbour.atom != atom;
  }

  bool FromStart(uint32_t start) {
    bool fine = Measure(start);
    if (fine) {
      path_.assign(1, start);
      bonds_.clear();
      onPath_[start] = 1;
      fine = Extend(start);
      onPath_[start] = 0;
    }
    for (const uint32_t atom : reached_) distance_[atom] = Unreached;
    return fine;
  }

  // Distances from the start over atoms of higher index, to half the size.
  bool Measure(uint32_t start) {
    reached_.assign(1, start);
    distance_[start] = 0;
    for (size_t next = 0; next < reached_.size(); ++next) {
      const uint32_t atom = reached_[next];
      if (2 * distance_[atom] >= size_) continue;
      for (const Neighbour* n = First(atom); n != Last(atom); ++n) {
        if (!IsRingStep(*n, atom)) continue;
        if (!Spend()) return false;
        if (n->atom > start && distance_[n->atom] == Unreached) {
          distance_[n->atom] = distance_[atom] + 1;
          reached_.push_back(n->atom);
        }
      }
    }
    return true;
  }

  bool Spend() { return ++steps_ <= limits_.maxSteps; }

  // The path holds path_.size() atoms ending at atom; the bonds between them are in bonds_.
  bool Extend(uint32_t atom) {
    const uint32_t start = path_.front();
    const auto length = static_cast<uint32_t>(path_.size());
    for (const Neighbour* n = First(atom); n != Last(atom); ++n) {
      if (!IsRingStep(*n, atom)) continue;
      if (!Spend()) return false;
      if (length == size_) {
        if (n->atom == start && path_[1] < path_.back() && !Close(n->bond)) return false;
        continue;
      }
      const uint32_t stepsBack = size_ - length;  // bonds left after this one, closing included
      if (n->atom <= start || onPath_[n->atom] || distance_[n->atom] == Unreached ||
          distance_[n->atom] > stepsBack) {
        continue;
      }
      onPath_[n->atom] = 1;
      path_.push_back(n->atom);
      bonds_.push_back(n->bond);
      const bool fine = Extend(n->atom);
      bonds_.pop_back();
      path_.pop_back();
      onPath_[n->atom] = 0;
      if (!fine) return false;
    }
    return true;
  }

  // Lists the ring of the path's atoms, its bonds in path order and the closing bond last; false,
  // listing nothing, once the rings would reach their limit.
  bool Close(QZBondBase* closing) {
    if (rings_.size() + 1 >= limits_.maxRings) return false;
    QZAtomBondSet& ring = rings_.emplace_back();
    for (const uint32_t atom : path_) ring.AddAtom(graph_.Atoms()[atom].atom);
    for (QZBondBase* bond : bonds_) ring.AddBond(bond);
    ring.AddBond(closing);
    return true;
  }

  const Graph& graph_;
  const uint32_t size_;
  const QZScreenCycleWalkLimits limits_;
  std::vector<QZAtomBondSet>& rings_;
  std::vector<uint32_t> distance_;  // by atom index, from the current start
  std::vector<uint8_t> onPath_;     // by atom index
  std::vector<uint32_t> reached_;   // the atoms whose distance is set
  std::vector<uint32_t> path_;
  std::vector<QZBondBase*> bonds_;
  uint64_t steps_ = 0;
};

// The open memo's graph of the molecule, else one read now into local.
const Graph& GraphOf(const QZMolBase& mol, std::optional<Graph>& local) {
  if (const Graph* kept = QZScreenMoleculeMemo::FindPathGraph(mol)) return *kept;
  return local.emplace(Graph::OfMolecule(mol));
}

// Whether no two rings have the same atoms.
bool EachOnItsOwnAtoms(const std::vector<QZAtomBondSet>& rings) {
  std::vector<std::vector<uint32_t>> atomSets;
  for (const QZAtomBondSet& ring : rings) {
    std::vector<uint32_t> atoms;
    for (const QZAtomBase* atom : ring.Atoms()) atoms.push_back(atom->GetIdx());
    std::sort(atoms.begin(), atoms.end());
    atomSets.push_back(std::move(atoms));
  }
  std::sort(atomSets.begin(), atomSets.end());
  return std::adjacent_find(atomSets.begin(), atomSets.end()) == atomSets.end();
}

}  // namespace

std::optional<bool> QZScreenHasCycleOfSize(const QZMolBase& mol, uint32_t size,
                                           uint64_t maxSteps) {
  if (size < 3) return false;
  std::optional<Graph> local;
  // A walk allowed one ring stops at the first cycle it closes, before listing it.
  std::vector<QZAtomBondSet> none;
  CycleWalk walk(GraphOf(mol, local), size, {1, maxSteps}, none);
  if (walk.FromEveryStart()) return false;
  return walk.SpentSteps() ? std::nullopt : std::optional<bool>(true);
}

bool QZScreenWalkCyclesOfSize(const QZMolBase& mol, uint32_t size,
                              const QZScreenCycleWalkLimits& limits,
                              std::vector<QZAtomBondSet>& rings) {
  rings.clear();
  if (size < 3) return true;
  std::optional<Graph> local;
  CycleWalk walk(GraphOf(mol, local), size, limits, rings);
  if (walk.FromEveryStart() && EachOnItsOwnAtoms(rings)) return true;
  rings.clear();
  return false;
}

}  // namespace QZChem
