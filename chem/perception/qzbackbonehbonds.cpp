// Backbone hydrogen bonds with the electrostatic model of Kabsch and Sander: partial charges of
// +-0.42 e on C/O and +-0.20 e on N/H, with the factor 332 kcal A / (mol e^2), give 27.888.
#include "chem/perception/qzbackbonehbonds.h"

#include <algorithm>  // for std::copy_n, std::lower_bound, std::sort
#include <cmath>      // for std::sqrt
#include <cstddef>    // for size_t
#include <cstdint>    // for int32_t, int64_t, uint32_t, uint64_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/qzcellkey.h"                // for QZChem::QZExactCellKey
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomNameCode, QZAtomCode
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr double ChargeFactor = 27.888;
constexpr double MinDistance = 0.5;
// The cells take a little more than the energy test's O-H distance, so that pairs at exactly
// 3.5 angstroms reach it whatever the rounding, and it accepts or refuses them itself.
constexpr double SearchMargin = 1e-3;

double Distance(const float* a, const float* b) {
  const double dx = static_cast<double>(a[0]) - b[0];
  const double dy = static_cast<double>(a[1]) - b[1];
  const double dz = static_cast<double>(a[2]) - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The donors by cubic cells at least as wide as the reach of a hydrogen bond, so that an
// acceptor looks only at the donors of its own cell and the 26 around it.
class DonorCells {
 public:
  explicit DonorCells(const std::vector<QZBackboneSites>& sites) : sites_(sites) {
    for (uint32_t k = 0; k < sites.size(); ++k) {
      if (sites[k].donor) cells_.push_back({KeyOf(sites[k].h), k});
    }
    std::sort(cells_.begin(), cells_.end());
  }

  // Calls visit with every donor whose hydrogen lies within reach of o, in no particular order.
  template <class Visit>
  void ForEachNear(const float* o, Visit&& visit) const {
    QZForEachNeighbourExactCellKey(Cell(o[0]), Cell(o[1]), Cell(o[2]), [&](uint64_t key) {
      auto entry = std::lower_bound(cells_.begin(), cells_.end(), Entry{key, 0});
      for (; entry != cells_.end() && entry->key == key; ++entry) {
        const float* h = sites_[entry->donor].h;
        const double dx = static_cast<double>(h[0]) - o[0];
        const double dy = static_cast<double>(h[1]) - o[1];
        const double dz = static_cast<double>(h[2]) - o[2];
        if (dx * dx + dy * dy + dz * dz <= Reach * Reach) visit(entry->donor);
      }
    });
  }

 private:
  static constexpr double Reach = QZHBondMaxOHDistance + SearchMargin;

  struct Entry {
    uint64_t key;
    uint32_t donor;
    bool operator<(const Entry& other) const {
      return key != other.key ? key < other.key : donor < other.donor;
    }
  };

  static int64_t Cell(float coordinate) { return QZCellIndex(coordinate / Reach); }
  static uint64_t KeyOf(const float* p) {
    return QZExactCellKey(Cell(p[0]), Cell(p[1]), Cell(p[2]));
  }

  const std::vector<QZBackboneSites>& sites_;
  std::vector<Entry> cells_;
};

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

std::vector<std::vector<uint32_t>> QZFindBackboneHBonds(const std::vector<QZBackboneSites>& sites) {
  const uint32_t count = static_cast<uint32_t>(sites.size());
  std::vector<std::vector<uint32_t>> hb(count);
  const DonorCells donors(sites);
  std::vector<uint32_t> candidates;
  for (uint32_t j = 0; j < count; ++j) {
    const QZBackboneSites& acceptor = sites[j];
    if (!acceptor.acceptor) continue;
    candidates.clear();
    donors.ForEachNear(acceptor.o, [&](uint32_t k) {
      if (k + 1 != j && k != j && k != j + 1) candidates.push_back(k);
    });
    std::sort(candidates.begin(), candidates.end());
    for (const uint32_t k : candidates) {
      const QZBackboneSites& donor = sites[k];
      if (QZBackboneHBondEnergy(acceptor.c, acceptor.o, donor.n, donor.h) < QZHBondEnergyCutoff) {
        hb[j].push_back(k);
      }
    }
  }
  return hb;
}

std::vector<QZBackboneSites> QZBackboneSitesOf(const QZMolBase& mol, const float* coords,
                                               const std::vector<QZBackboneResidue>& residues) {
  std::vector<QZBackboneSites> sites(residues.size());
  std::vector<int32_t> donorOfHydrogen(mol.GetMaxAtomIdx(), -1);
  const auto copy = [coords](float* to, const QZAtomBase* atom) {
    std::copy_n(coords + 3 * size_t{atom->GetIdx()}, 3, to);
  };
  for (uint32_t k = 0; k < residues.size(); ++k) {
    const QZBackboneResidue& residue = residues[k];
    QZBackboneSites& site = sites[k];
    site.acceptor = residue.c && residue.o;
    if (site.acceptor) {
      copy(site.c, residue.c);
      copy(site.o, residue.o);
    }
    site.donor = false;
    if (residue.n && residue.h) {
      copy(site.n, residue.n);
      copy(site.h, residue.h);
      int32_t& owner = donorOfHydrogen[residue.h->GetIdx()];
      if (owner >= 0) sites[static_cast<uint32_t>(owner)].donor = false;
      owner = static_cast<int32_t>(k);
      site.donor = true;
    }
  }
  return sites;
}

std::vector<std::vector<uint32_t>> QZFindBackboneHBonds(
    const QZMolBase& mol, const float* coords, const std::vector<QZBackboneResidue>& residues) {
  return QZFindBackboneHBonds(QZBackboneSitesOf(mol, coords, residues));
}

}  // namespace QZChem
