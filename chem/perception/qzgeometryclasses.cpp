// Geometry classes of the 3D bond-order perception: terminal, linear, trigonal or tetrahedral by
// the mean angle at each atom, corrected for flat rings, whose atoms can look tetrahedral by angle
// alone (the C-O-C of furan is about 106 degrees), and for protein backbones, whose N and CA can
// look trigonal in refined structures.
#include <cstdint>  // for uint8_t, uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"               // for QZChem::QZAtomicNum
#include "chem/model/qzgeometry.h"                    // for QZChem::QZPointAngle
#include "chem/model/qzgeometryhelpers.h"             // for QZChem::QZGetAbsTorsion, QZChem::QZGetFloatPoint
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/model/qzringofsize.h"                  // for QZChem::QZAtomGetRingOfSize
#include "chem/perception/qzbondorders3d.h"           // for QZChem::QZAssignGeometryClasses, ...
#include "chem/perception/qzgeometryclass.h"          // for QZChem::QZGeometryClass
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZAtomHasResidueData
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomResidueIndex, ...
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"                     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

using namespace QZAtomicNum;
constexpr double DegreesPerRadian = 57.29577951308232;

// Mean angles in degrees above which an atom is linear (two neighbours only) or trigonal.
constexpr double LinearAbove = 155.0;
constexpr double TrigonalAbove = 115.0;

// Sums of the absolute ring torsions, in radians, below which a ring counts as flat.
constexpr double FlatFiveRingBelow = 0.6544984687;  // 37.5 degrees
constexpr double FlatSixRingBelow = 1.25663706;     // 72 degrees

// Substituent torsions in degrees that show an atom out of the ring plane.
constexpr double OutOfPlaneFrom = 30.0;
constexpr double OutOfPlaneTo = 150.0;

uint8_t ClassByAngles(const QZMolBase& mol, const QZAtomBase& atom) {
  const uint32_t degree = atom.GetExplicitDegree();
  if (degree < 2) return QZGeometryClass::Terminal;
  const double mean = QZMeanNeighbourAngle(mol, atom);
  if (degree == 2 && mean > LinearAbove) return QZGeometryClass::Linear;
  return mean > TrigonalAbove ? QZGeometryClass::Trigonal : QZGeometryClass::Tetrahedral;
}

// The absolute torsions of every window of four consecutive ring atoms, cyclically.
double RingTorsionSum(const QZMolBase& mol, const QZAtomBase* const* ring, uint32_t n) {
  double sum = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    sum += QZGetAbsTorsion(mol, ring[i], ring[(i + 1) % n], ring[(i + 2) % n], ring[(i + 3) % n]);
  }
  return sum;
}

bool AllOf(const QZAtomBase* const* ring, uint32_t n, bool (*test)(const QZAtomBase&)) {
  for (uint32_t i = 0; i < n; ++i) {
    if (!test(*ring[i])) return false;
  }
  return true;
}

bool IsCarbon(const QZAtomBase& atom) {
  return atom.GetAtomicNum() == Carbon;
}

bool IsProlineAtom(const QZAtomBase& atom) {
  return QZAtomHasResidueData(atom) && QZGetAtomResidueIndex(atom) == QZResidueIndex::Pro;
}

bool IsFlatSixRing(const QZMolBase& mol, const QZAtomBase* const* ring) {
  return RingTorsionSum(mol, ring, 6) < FlatSixRingBelow;
}

// Each ring is examined once, from the first tetrahedral divalent ring atom on it.
void FlattenRings(QZMolBase& mol, uint8_t* classes, uint32_t size) {
  QZScratchArray<uint8_t> visited(mol.GetMaxAtomIdx());
  for (size_t i = 0; i < visited.Size(); ++i) visited[i] = 0;
  std::vector<QZAtomBase*> ring;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (visited[index] || classes[index] != QZGeometryClass::Tetrahedral || !atom->IsInRing() ||
        atom->GetExplicitDegree() != 2 || !QZAtomGetRingOfSize(*atom, size, ring)) {
      continue;
    }
    const bool flat =
        size == 5 ? QZFlatFiveRingTest(mol, ring.data()) : IsFlatSixRing(mol, ring.data());
    for (const QZAtomBase* member : ring) {
      if (flat) classes[member->GetIdx()] = QZGeometryClass::Trigonal;
      visited[member->GetIdx()] = 1;
    }
  }
}

bool IsAminoAcidBackboneNOrCA(const QZAtomBase& atom) {
  if (!QZAtomHasResidueData(atom) || QZGetResidueOneLetterCode(QZGetAtomResidueIndex(atom)) == 0) {
    return false;
  }
  const uint32_t code = QZGetAtomNameCode(atom);
  return code == QZAtomCode::N || code == QZAtomCode::CA;
}

}  // namespace

double QZMeanNeighbourAngle(const QZMolBase& mol, const QZAtomBase& atom) {
  QZScratchArray<QZFloatPoint> nbrs(atom.GetExplicitDegree());
  size_t count = 0;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr && count < nbrs.Size(); ++nbr) {
    nbrs[count++] = QZGetFloatPoint(mol, *nbr);
  }
  const QZFloatPoint centre = QZGetFloatPoint(mol, &atom);
  double sum = 0.0;
  uint32_t pairs = 0;
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      sum += QZPointAngle(nbrs[i].xyz, centre.xyz, nbrs[j].xyz) * DegreesPerRadian;
      ++pairs;
    }
  }
  return pairs ? sum / pairs : 0.0;
}

bool QZRingSubstituentTorsionsFlat(const QZMolBase& mol, const QZAtomBase* const* ring,
                                   uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const QZAtomBase* a = ring[i];
    const QZAtomBase* b = ring[(i + 1) % n];
    if (!a->IsConnected(b)) continue;
    for (QZIterHandle<QZAtomBase> p(a->GetAtoms()); p; ++p) {
      if (*p == b || p->IsHydrogen()) continue;
      for (QZIterHandle<QZAtomBase> q(b->GetAtoms()); q; ++q) {
        if (*q == a || q->IsHydrogen()) continue;
        const double torsion = QZGetAbsTorsion(mol, *p, a, b, *q) * DegreesPerRadian;
        if (torsion >= OutOfPlaneFrom && torsion <= OutOfPlaneTo) return false;
      }
    }
  }
  return true;
}

bool QZFlatFiveRingTest(const QZMolBase& mol, const QZAtomBase* const* ring) {
  constexpr uint32_t n = 5;
  return RingTorsionSum(mol, ring, n) < FlatFiveRingBelow && !AllOf(ring, n, IsCarbon) &&
         !AllOf(ring, n, IsProlineAtom) && QZRingSubstituentTorsionsFlat(mol, ring, n);
}

void QZAssignGeometryClasses(QZMolBase& mol, uint8_t* classes) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    classes[atom->GetIdx()] = ClassByAngles(mol, **atom);
  }
  FlattenRings(mol, classes, 5);
  FlattenRings(mol, classes, 6);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (classes[atom->GetIdx()] == QZGeometryClass::Trigonal && IsAminoAcidBackboneNOrCA(**atom)) {
      classes[atom->GetIdx()] = QZGeometryClass::Tetrahedral;
    }
  }
}

}  // namespace QZChem
