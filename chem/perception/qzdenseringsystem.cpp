// The dense-ring-system test and the ring-size cap of the aromaticity search.
#include "chem/perception/qzdenseringsystem.h"

#include <algorithm>  // for std::min
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineComponents, ...RingSystems
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/perception/qzatomfunctors.h"  // for QZChem::QZAtomIsInRing
#include "chem/perception/qzbondfunctors.h"  // for QZChem::QZBondIsInRing
#include "chem/perception/qzcounters.h"      // for QZChem::QZCountAtoms, QZChem::QZCountBonds
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr double DenseRatio = 1.3;
constexpr double SparseRatio = 1.2;

// Whether some ring system has at least DenseRatio ring bonds per atom. The atoms and ring bonds
// of every system are counted in one pass each: a count per system over the whole molecule would
// make a molecule of many small ring systems (a protein's side chains) cost its size squared.
bool SomeSystemIsDense(const QZMolBase& mol, const std::vector<uint32_t>& atomSystems,
                       uint32_t systems) {
  std::vector<uint32_t> atoms(systems + 1, 0);
  std::vector<uint32_t> bonds(systems + 1, 0);
  auto systemOf = [&atomSystems](const QZAtomBase* atom) {
    return atom && atom->GetIdx() < atomSystems.size() ? atomSystems[atom->GetIdx()] : 0;
  };
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t system = systemOf(&**atom);
    if (system != 0 && system <= systems) ++atoms[system];
  }
  // Ring bonds count for the ring system of their begin atom.
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds(QZBondIsInRing())); bond; ++bond) {
    const uint32_t system = systemOf(bond->GetBgn());
    if (system != 0 && system <= systems) ++bonds[system];
  }
  for (uint32_t system = 1; system <= systems; ++system) {
    if (atoms[system] != 0 && static_cast<double>(bonds[system]) / atoms[system] >= DenseRatio) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool QZHasDenseRingSystem(const QZMolBase& mol) {
  const uint32_t ringAtoms = QZCountAtoms(mol, QZAtomIsInRing());
  if (ringAtoms == 0) return false;
  const double ratio = static_cast<double>(QZCountBonds(mol, QZBondIsInRing())) / ringAtoms;
  if (ratio >= DenseRatio) return true;
  if (ratio < SparseRatio) return false;

  std::vector<uint32_t> atomSystems(mol.GetMaxAtomIdx(), 0);
  const uint32_t systems = QZDetermineRingSystems(mol, atomSystems.data());
  if (systems == 1) return false;
  return SomeSystemIsDense(mol, atomSystems, systems);
}

uint32_t QZCapAromaticRingSize(const QZMolBase& mol, uint32_t limit) {
  return QZCapAromaticRingSize(mol, limit, QZCountAtoms(mol, QZAtomIsInRing()));
}

uint32_t QZCapAromaticRingSize(const QZMolBase& mol, uint32_t limit, uint32_t ringAtoms) {
  if (limit < 50) return limit;
  uint32_t cap = std::min(limit, ringAtoms);
  if (cap < 50) return cap;
  std::vector<uint32_t> components(mol.GetMaxAtomIdx(), 0);
  // Independent rings: components + bonds - atoms, never negative for a graph.
  const int64_t rings = static_cast<int64_t>(QZDetermineComponents(mol, components.data())) +
                        mol.NumBonds() - mol.NumAtoms();
  if (rings >= 15) cap = 50;
  if (rings >= 30 && QZHasDenseRingSystem(mol)) cap = 30;
  return cap;
}

}  // namespace QZChem
