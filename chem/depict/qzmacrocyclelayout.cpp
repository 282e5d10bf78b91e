#include "chem/depict/qzmacrocyclelayout.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/depict/qzhexshape.h"          // for QZChem::QZHexShape, QZHexShapeFamilies
#include "chem/depict/qzmacrocycleplace.h"   // for QZChem::QZPlaceAttachedRing, ...
#include "chem/depict/qzmacrocyclerings.h"   // for QZChem::QZFindRingPath, ...
#include "chem/depict/qzmacrocycleshapes.h"  // for QZChem::QZScoreShapes, ...
#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"         // for QZChem::QZNewMolBase
#include "chem/model/qzringofsize.h"         // for QZChem::QZAtomIsInRingSize
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/model/qzsmallestring.h"       // for QZChem::QZAtomGetSmallestRingSize
#include "chem/model/qzsmallringsearch.h"    // for QZChem::QZSmallRingSearch
#include "chem/perception/qzaromaticity.h"   // for QZChem::QZAssignAromaticFlags
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kLargeRingSingleBonds = 4;

// The first atom on a ring of n atoms with exactly two bonds in such rings, else the first atom on
// such a ring at all.
QZAtomBase* StartAtom(const QZMolBase& mol, uint32_t n) {
  QZAtomBase* anyOnRing = nullptr;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomIsInRingSize(*atom, n)) continue;
    if (QZAtomRingBondCount(**atom, n) == 2) return *atom;
    if (anyOnRing == nullptr) anyOnRing = *atom;
  }
  return anyOnRing;
}

// A second ring of 9 to 64 atoms through a branch atom of the macrocycle: two macrocycles sharing
// atoms are not drawn this way.
bool SharesAnotherMacrocycle(const QZAtomPath& path, uint32_t n, uint32_t atomCount) {
  std::vector<const QZAtomBase*> onPath(path.begin(), path.end());
  const auto isOnPath = [&onPath](const QZAtomBase* atom) {
    for (const QZAtomBase* member : onPath) {
      if (member == atom) return true;
    }
    return false;
  };
  for (const QZAtomBase* atom : path) {
    if (QZAtomRingBondCount(*atom, n) <= 2) continue;
    for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      if (isOnPath(*nbr)) continue;
      for (uint32_t k = QZSmallestMacrocycle; k <= QZLargestMacrocycle && k <= atomCount; ++k) {
        if (QZAtomIsInRingSize(*nbr, k)) return true;
      }
    }
  }
  return false;
}

QZHexShapeList WithBoundaryLength(const QZHexShapeList& shapes, uint32_t n) {
  QZHexShapeList kept;
  for (const QZHexShape& shape : shapes) {
    if (shape.Boundary().size() == n) kept.push_back(shape);
  }
  return kept;
}

QZHexShapeList CandidateShapes(uint32_t n) {
  QZHexShapeList shapes;
  QZHexShape compact;
  compact.GrowCompact(n);
  shapes.push_back(compact);
  for (QZHexShape& shape : QZHexShapeFamilies(n)) shapes.push_back(std::move(shape));
  return WithBoundaryLength(QZUniqueShapes(shapes), n);
}

// The best shape and rotation over the candidates and the generations of variants made from
// them, within the scoring budget; score QZNoShapeScore when none fits.
struct SearchResult {
  QZHexShape shape;
  int32_t rotation = 0;
  int32_t score = QZNoShapeScore;
};

SearchResult SearchShapes(QZHexShapeList generation, const QZMacrocycleNeeds& needs, uint32_t n) {
  SearchResult best;
  best.shape = generation.front();
  int32_t counter = 0;
  while (true) {
    QZShapeChoice choice;
    const bool scored = QZScoreShapes(generation, needs, counter, choice);
    if (scored && choice.score > best.score) {
      best = {generation[choice.shape], choice.rotation, choice.score};
      if (best.score == 0) break;
    }
    if (counter > QZMaxScoredShapes) break;
    generation = WithBoundaryLength(QZUniqueShapes(QZNextShapeGeneration(generation)), n);
    if (generation.empty()) break;
  }
  return best;
}

QZPlacedPoint PlanePoint(const QZHexVertex& vertex) {
  const QZHexPoint p = QZHexPlanePosition(vertex);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Rings sharing atoms with the macrocycle are drawn off it; passes repeat while one placed a ring,
// since a ring drawn may give the next one its first placed bond.
void PlaceAttachedRings(const QZMolBase& mol, QZPlacedPoint centre,
                        QZPlacedPositions& positions) {
  bool placedRing = true;
  while (placedRing) {
    placedRing = false;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      if (positions.count(atom->GetIdx())) continue;
      const uint32_t s = QZAtomGetSmallestRingSize(*atom);
      if (s < 3 || s > QZLargestMacrocycle) continue;
      QZAtomPath ring;
      if (!QZFindRingPath(*atom, s, ring) || ring.size() != s) continue;
      if (QZPlaceAttachedRing(ring, centre, positions, QZRingSide::FewerClashes)) {
        placedRing = true;
      }
    }
  }
}

// Where the attached rings clash, each may be drawn on its other side instead.
void FlipClashingRings(const QZFusedRings& fused, const std::vector<bool>& onMacrocycle,
                       QZPlacedPoint centre, const QZAtomsByIndex& atoms,
                       QZPlacedPositions& positions) {
  int32_t clashes = QZCountPlacedClashes(positions, atoms);
  if (clashes == 0) return;
  for (const QZAtomPath& ring : fused.rings) {
    std::vector<uint32_t> off;  // the ring's atoms off the macrocycle
    for (const QZAtomBase* atom : ring) {
      if (!onMacrocycle[atom->GetIdx()]) off.push_back(atom->GetIdx());
    }
    if (off.empty()) continue;
    QZPlacedPositions saved;
    for (uint32_t idx : off) {
      const auto found = positions.find(idx);
      if (found != positions.end()) saved.insert(*found);
      positions.erase(idx);
    }
    for (QZRingSide side : {QZRingSide::CounterClockwise, QZRingSide::Clockwise}) {
      QZPlacedPositions trial = positions;
      QZPlaceAttachedRing(ring, centre, trial, side);
      const int32_t trialClashes = QZCountPlacedClashes(trial, atoms);
      if (trialClashes < clashes) {
        positions = std::move(trial);
        clashes = trialClashes;
      }
    }
    if (!positions.count(off.front())) {
      for (const auto& entry : saved) positions[entry.first] = entry.second;
    }
  }
}

// A branch atom on a convex corner points its first unplaced neighbour straight out.
void PlaceOutwardAtoms(const QZAtomPath& path, const QZHexShape& shape,
                       const std::vector<QZHexVertex>& boundary, int32_t rotation,
                       QZPlacedPositions& positions) {
  const size_t n = path.size();
  for (size_t l = 0; l < n; ++l) {
    const QZHexVertex& vertex = boundary[(static_cast<size_t>(rotation) + l) % n];
    if (shape.VertexCellCount(vertex) != 1 || QZLayoutDegree(*path[l]) <= 2) continue;
    for (QZIterHandle<QZAtomBase> nbr(path[l]->GetAtoms()); nbr; ++nbr) {
      if (positions.count(nbr->GetIdx())) continue;
      positions[nbr->GetIdx()] = PlanePoint(shape.OffBoundaryNeighbour(vertex));
      break;
    }
  }
}

}  // namespace

bool QZHasLargeRing(const QZMolBase& mol, unsigned n) {
  if (mol.NumAtoms() < n) return false;
  std::unique_ptr<QZMolBase> copy(QZNewMolBase(mol, QZMolType::Graph));
  QZAssignAromaticFlags(*copy, 2);
  QZPerceiveRings(*copy);
  std::vector<uint32_t> systems(copy->GetMaxAtomIdx(), 0);
  const uint32_t count = QZDetermineRingSystems(*copy, systems.data());
  std::vector<uint32_t> sizes(count + 1, 0);
  for (uint32_t system : systems) {
    if (system <= count) ++sizes[system];
  }
  std::vector<uint32_t> singles(count + 1, 0);
  std::vector<bool> aromatic(count + 1, false);
  // Only whether a smaller ring than n passes through the bond matters: a search bounded by n
  // stays near the bond, where the smallest ring of a bond on one large ring is a walk round it.
  QZSmallRingSearch smallRings(*copy);
  for (QZIterHandle<QZBondBase> bond(copy->GetBonds()); bond; ++bond) {
    const uint32_t system = systems[bond->GetBgnIdx()];
    if (system == 0 || system > count || system != systems[bond->GetEndIdx()]) continue;
    if (sizes[system] < n || !bond->IsInRing() || smallRings.BondRingSizeUpTo(**bond, n - 1) != 0) {
      continue;
    }
    if (bond->IsAromatic()) {
      aromatic[system] = true;
    } else if (bond->GetOrder() == 1) {
      ++singles[system];
    }
  }
  for (uint32_t system = 1; system <= count; ++system) {
    if (singles[system] >= kLargeRingSingleBonds || aromatic[system]) return true;
  }
  return false;
}

bool QZLayoutMacrocycle(QZMolBase& mol) {
  const uint32_t atomCount = mol.NumAtoms();
  if (atomCount < QZSmallestMacrocycle) return false;
  const uint32_t n = QZSmallestMacrocycleSize(mol);
  if (n < QZSmallestMacrocycle || n > QZLargestMacrocycle) return false;
  QZAtomBase* start = StartAtom(mol, n);
  QZAtomPath path;
  if (start == nullptr || !QZFindRingPath(start, n, path) || path.size() != n) return false;
  if (SharesAnotherMacrocycle(path, n, atomCount)) return false;

  QZMacrocycleNeeds needs;
  needs.sites = QZCollectMacrocycleSites(path);
  const QZFusedRings fused = QZCollectFusedRings(mol, path);
  needs.records = fused.records;
  needs.stereo = QZCollectRingBondStereo(path);
  const QZHexShapeList candidates = CandidateShapes(n);
  if (candidates.empty()) return false;
  const SearchResult best = SearchShapes(candidates, needs, n);
  if (best.score < QZNoShapeScore + 1) return false;
  const std::vector<QZHexVertex> boundary = best.shape.Boundary();
  if (boundary.size() != n) return false;

  QZPlacedPositions positions;
  std::vector<bool> onMacrocycle(mol.GetMaxAtomIdx(), false);
  double cx = 0.0;
  double cy = 0.0;
  for (size_t l = 0; l < n; ++l) {
    const QZPlacedPoint p = PlanePoint(boundary[(static_cast<size_t>(best.rotation) + l) % n]);
    positions[path[l]->GetIdx()] = p;
    onMacrocycle[path[l]->GetIdx()] = true;
    cx += p.x;
    cy += p.y;
  }
  const QZPlacedPoint centre{static_cast<float>(cx / n), static_cast<float>(cy / n)};
  const QZAtomsByIndex atoms(mol);
  PlaceAttachedRings(mol, centre, positions);
  FlipClashingRings(fused, onMacrocycle, centre, atoms, positions);
  PlaceOutwardAtoms(path, best.shape, boundary, best.rotation, positions);

  std::vector<bool> fixed(mol.GetMaxAtomIdx(), false);
  for (const auto& entry : positions) {
    const QZAtomBase* atom = atoms.Find(entry.first);
    fixed[entry.first] = atom != nullptr && !onMacrocycle[entry.first] &&
                         QZAtomGetSmallestRingSize(atom) > 2;
  }
  QZRelaxPlacedPositions(positions, atoms, fixed);

  bool all = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const auto found = positions.find(atom->GetIdx());
    if (found == positions.end()) {
      all = false;
      continue;
    }
    const float xyz[3] = {found->second.x, found->second.y, 0.0f};
    mol.SetCoords(*atom, xyz);
  }
  return all;
}

}  // namespace QZChem
