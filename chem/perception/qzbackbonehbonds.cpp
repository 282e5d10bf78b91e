// Backbone hydrogen bonds with the electrostatic model of Kabsch and Sander: partial charges of
// +-0.42 e on C/O and +-0.20 e on N/H, with the factor 332 kcal A / (mol e^2), give 27.888.
#include "chem/perception/qzbackbonehbonds.h"

#include <algorithm>  // for std::sort
#include <cmath>      // for std::sqrt
#include <cstdint>    // for int32_t, uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/qznbrs.h"                   // for QZChem::QZNbrs
#include "chem/perception/qznearestnbrs.h"            // for QZChem::QZNearestNbrs
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomNameCode, QZAtomCode
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr double ChargeFactor = 27.888;
constexpr double MinDistance = 0.5;
// The neighbour search keeps hits strictly closer than its distance; the margin keeps pairs at
// exactly 3.5 angstroms, which the energy test then accepts or refuses itself.
constexpr double SearchMargin = 1e-3;

double Distance(const float* a, const float* b) {
  const double dx = static_cast<double>(a[0]) - b[0];
  const double dy = static_cast<double>(a[1]) - b[1];
  const double dz = static_cast<double>(a[2]) - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

QZAtomBase* LastNeighbourOf(const QZAtomBase& atom, bool (QZAtomBase::*is)() const) {
  QZAtomBase* found = nullptr;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (((*nbr)->*is)()) found = *nbr;
  }
  return found;
}

}  // namespace

std::vector<QZBackboneResidue> QZFindBackboneResidues(const std::vector<QZAtomBase*>& calphas) {
  std::vector<QZBackboneResidue> residues;
  residues.reserve(calphas.size());
  for (QZAtomBase* calpha : calphas) {
    QZBackboneResidue residue{calpha, nullptr, nullptr, nullptr, nullptr};
    for (QZIterHandle<QZAtomBase> nbr(calpha->GetAtoms()); nbr; ++nbr) {
      const uint32_t code = QZGetAtomNameCode(**nbr);
      if (code == QZAtomCode::N) residue.n = *nbr;
      if (code == QZAtomCode::C) residue.c = *nbr;
    }
    if (residue.n) residue.h = LastNeighbourOf(*residue.n, &QZAtomBase::IsHydrogen);
    if (residue.c) residue.o = LastNeighbourOf(*residue.c, &QZAtomBase::IsOxygen);
    residues.push_back(residue);
  }
  return residues;
}

double QZBackboneHBondEnergy(const float* c, const float* o, const float* n, const float* h) {
  const double rOH = Distance(o, h);
  if (rOH > QZHBondMaxOHDistance) return 0.0;
  const double rCN = Distance(c, n);
  const double rON = Distance(o, n);
  const double rCH = Distance(c, h);
  if (rOH < MinDistance || rCN < MinDistance || rON < MinDistance || rCH < MinDistance) return 0.0;
  return ChargeFactor / rCH + ChargeFactor / rON - ChargeFactor / rOH - ChargeFactor / rCN;
}

std::vector<std::vector<uint32_t>> QZFindBackboneHBonds(
    const QZMolBase& mol, const float* coords, const std::vector<QZBackboneResidue>& residues) {
  const uint32_t count = static_cast<uint32_t>(residues.size());
  std::vector<std::vector<uint32_t>> hb(count);
  std::vector<int32_t> donorOfHydrogen(mol.GetMaxAtomIdx(), -1);
  bool anyDonor = false;
  for (uint32_t k = 0; k < count; ++k) {
    if (residues[k].h && residues[k].n) {
      donorOfHydrogen[residues[k].h->GetIdx()] = static_cast<int32_t>(k);
      anyDonor = true;
    }
  }
  if (!anyDonor) return hb;
  const auto at = [coords](const QZAtomBase* atom) { return coords + 3 * atom->GetIdx(); };
  const QZNearestNbrs search(mol, QZHBondMaxOHDistance + SearchMargin, QZNbrsStrategy::LocalHash);
  std::vector<uint32_t> candidates;
  for (uint32_t j = 0; j < count; ++j) {
    const QZBackboneResidue& acceptor = residues[j];
    if (!acceptor.c || !acceptor.o) continue;
    const float* o = at(acceptor.o);
    candidates.clear();
    for (QZIterHandle<QZNbrs> hit(search.GetNbrs(o[0], o[1], o[2])); hit; ++hit) {
      const int32_t k = donorOfHydrogen[hit->atom1->GetIdx()];
      if (k < 0 || static_cast<uint32_t>(k) + 1 == j || static_cast<uint32_t>(k) == j ||
          static_cast<uint32_t>(k) == j + 1) {
        continue;
      }
      candidates.push_back(static_cast<uint32_t>(k));
    }
    std::sort(candidates.begin(), candidates.end());
    for (uint32_t k : candidates) {
      const QZBackboneResidue& donor = residues[k];
      if (QZBackboneHBondEnergy(at(acceptor.c), o, at(donor.n), at(donor.h)) <
          QZHBondEnergyCutoff) {
        hb[j].push_back(k);
      }
    }
  }
  return hb;
}

}  // namespace QZChem
