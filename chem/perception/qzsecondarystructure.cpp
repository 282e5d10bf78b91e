// Secondary-structure perception: the backbone hydrogens that a copy with polar hydrogens would
// have are planned on the input (or, where their surroundings do not settle them, made on such a
// copy), the steps of assignment run over the C-alpha atoms, and the values go to their residues.
#include "chem/perception/qzsecondarystructure.h"

#include <algorithm>  // for std::copy_n, std::equal, std::none_of
#include <cstddef>    // for size_t
#include <cstdint>    // for int32_t, uint32_t
#include <memory>     // for std::unique_ptr
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                       // for QZChem::QZAtomBase
#include "chem/model/qzgeometryhelpers.h"                // for QZChem::QZGetFloatPoint
#include "chem/model/qzmolbase.h"                        // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                     // for QZChem::QZNewMolBase, QZMolType
#include "chem/model/qzmoltags.h"                        // for QZChem::QZPerceived
#include "chem/perception/qzbackbonehbonds.h"            // for QZChem::QZFindBackboneHBonds
#include "chem/perception/qzbackbonepredicates.h"        // for QZChem::QZIsCAlpha
#include "chem/perception/qzexplicithydrogens.h"         // for QZChem::QZPlanPolarHydrogens
#include "chem/perception/qzsecondarystructureassign.h"  // for QZChem::QZSecondaryStructureWork
#include "chem/perception/residue/qzresidue.h"           // for QZChem::QZResidue
#include "chem/perception/residue/qzresidueaccess.h"     // for QZChem::QZGetResidueAtomsImpl
#include "foundation/qziterhandle.h"                     // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

std::vector<QZAtomBase*> CAlphasOf(const QZMolBase& mol) {
  std::vector<QZAtomBase*> calphas;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZIsCAlpha())); atom; ++atom) {
    calphas.push_back(*atom);
  }
  return calphas;
}

void CopyPosition(float* to, const QZFloatPoint& from) { std::copy_n(from.xyz, 3, to); }

// The sites with the polar hydrogens planned where making them would put them (the hydrogen of
// a nitrogen is its last one, so a made one comes after those present); a hydrogen that several
// residues name donates for the last of them, as on a copy. False when some nitrogen's hydrogens
// cannot be planned, or a present hydrogen that a copy could move (one still at its nitrogen, or
// bonded twice) is some residue's.
bool PlanSites(const QZMolBase& mol, const std::vector<QZBackboneResidue>& residues,
               std::vector<QZBackboneSites>& sites) {
  sites.assign(residues.size(), QZBackboneSites());
  // By atom index: the last residue whose donor hydrogen is that atom, or (at maxAtomIdx plus the
  // nitrogen's index) one of the hydrogens planned for that nitrogen.
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  std::vector<int32_t> donorOf(2 * size_t{maxAtomIdx}, -1);
  std::vector<QZFloatPoint> planned;
  for (uint32_t k = 0; k < residues.size(); ++k) {
    const QZBackboneResidue& residue = residues[k];
    QZBackboneSites& site = sites[k];
    site.acceptor = residue.c && residue.o;
    if (site.acceptor) {
      CopyPosition(site.c, QZGetFloatPoint(mol, residue.c));
      CopyPosition(site.o, QZGetFloatPoint(mol, residue.o));
    }
    if (!residue.n) continue;
    if (!QZPlanPolarHydrogens(*residue.n, planned)) return false;
    const QZFloatPoint n = QZGetFloatPoint(mol, residue.n);
    size_t donorKey = 0;
    if (!planned.empty()) {
      CopyPosition(site.h, planned.back());
      donorKey = size_t{maxAtomIdx} + residue.n->GetIdx();
    } else if (residue.h) {
      const QZFloatPoint h = QZGetFloatPoint(mol, residue.h);
      if (std::equal(h.xyz, h.xyz + 3, n.xyz) || residue.h->GetExplicitDegree() != 1) return false;
      CopyPosition(site.h, h);
      donorKey = residue.h->GetIdx();
    } else {
      continue;
    }
    CopyPosition(site.n, n);
    int32_t& owner = donorOf[donorKey];
    if (owner >= 0) sites[static_cast<uint32_t>(owner)].donor = false;
    owner = static_cast<int32_t>(k);
    site.donor = true;
  }
  return true;
}

// The sites read from a copy with its polar hydrogens made and placed. The copy lists the atoms
// in the input's order with the new hydrogens after them, so its C-alpha atoms are the input's in
// the same order.
std::vector<QZBackboneSites> SitesFromCopy(const QZMolBase& mol) {
  const std::unique_ptr<QZMolBase> copy(QZNewMolBase(mol, QZMolType::Graph));
  if (!copy) return {};
  QZAddExplicitHydrogens(*copy, true, true);
  const std::vector<QZBackboneResidue> residues = QZFindBackboneResidues(CAlphasOf(*copy));
  std::vector<float> coords(3 * static_cast<size_t>(copy->GetMaxAtomIdx()), 0.0f);
  if (!coords.empty()) copy->GetCoords(coords.data());
  return QZBackboneSitesOf(*copy, coords.data(), residues);
}

void StoreSecondaryStructure(const std::vector<QZAtomBase*>& calphas,
                             const std::vector<QZResidueStructure>& result) {
  constexpr uint32_t ResidueFlags = QZResidueAtoms::FollowBonds | QZResidueAtoms::Perceived;
  for (size_t i = 0; i < calphas.size(); ++i) {
    const int packed = QZPackResidueCode(result[i].type, result[i].serial, result[i].strand);
    for (QZIterHandle<QZAtomBase> atom(QZGetResidueAtomsImpl(*calphas[i], ResidueFlags)); atom;
         ++atom) {
      QZResidue residue = QZGetAtomResidue(**atom);
      residue.SecondaryStructure = packed;
      QZSetAtomResidue(**atom, residue);
    }
  }
}

}  // namespace

int QZPackResidueCode(uint32_t type, uint32_t serial, uint32_t strand) {
  return static_cast<int>((type & 0xFFu) | ((serial << 8) & 0xFFFFFFu) | (strand << 24));
}

bool QZPerceiveSecondaryStructure(QZMolBase& mol, bool force) {
  if (!force && mol.HasPerceived(QZPerceived::SecondaryStructure)) return true;
  const std::vector<QZAtomBase*> calphas = CAlphasOf(mol);
  if (calphas.empty()) return false;
  // Planning the few backbone hydrogens spares copying the whole molecule to make them all.
  std::vector<QZBackboneSites> sites;
  if (!PlanSites(mol, QZFindBackboneResidues(calphas), sites)) sites = SitesFromCopy(mol);
  if (sites.size() != calphas.size()) return false;

  QZSecondaryStructureWork work;
  work.hb = QZFindBackboneHBonds(sites);
  work.result.assign(calphas.size(), QZResidueStructure());
  QZFindTurns(work);
  QZAssignHelices(work, mol, calphas);
  QZAssignTurns(work);
  QZFindBridges(work);
  QZFindStrandSegments(work);
  QZAssignSheets(work);
  if (std::none_of(work.result.begin(), work.result.end(),
                   [](const QZResidueStructure& residue) { return residue.type != 0; })) {
    return false;
  }
  StoreSecondaryStructure(calphas, work.result);
  mol.SetPerceived(QZPerceived::SecondaryStructure, true);
  return true;
}

}  // namespace QZChem
