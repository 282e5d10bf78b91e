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
#include "chem/perception/qzpartpred.h"      // for QZChem::QZPartPredT
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr double DenseRatio = 1.3;
constexpr double SparseRatio = 1.2;

// Ring bonds take the ring-system number of their begin atom.
std::vector<uint32_t> BondSystems(const QZMolBase& mol, const std::vector<uint32_t>& atomSystems) {
  std::vector<uint32_t> bondSystems(mol.GetMaxBondIdx(), 0);
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds(QZBondIsInRing())); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    if (begin && begin->GetIdx() < atomSystems.size() && bond->GetIdx() < bondSystems.size()) {
      bondSystems[bond->GetIdx()] = atomSystems[begin->GetIdx()];
    }
  }
  return bondSystems;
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
  const std::vector<uint32_t> bondSystems = BondSystems(mol, atomSystems);
  QZPartPredT<QZAtomBase> atomsOf(atomSystems.data(), static_cast<uint32_t>(atomSystems.size()));
  QZPartPredT<QZBondBase> bondsOf(bondSystems.data(), static_cast<uint32_t>(bondSystems.size()));
  for (uint32_t system = 1; system <= systems; ++system) {
    atomsOf.SetPart(static_cast<int32_t>(system));
    bondsOf.SetPart(static_cast<int32_t>(system));
    const uint32_t atoms = QZCountAtoms(mol, atomsOf);
    if (atoms != 0 && static_cast<double>(QZCountBonds(mol, bondsOf)) / atoms >= DenseRatio) {
      return true;
    }
  }
  return false;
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
