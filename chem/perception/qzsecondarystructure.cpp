// Secondary-structure perception: a working copy gets polar hydrogens, the steps of assignment run
// over its C-alpha atoms, and the values go back to the input molecule's residues through a
// pointer each input C-alpha carries into the copy.
#include "chem/perception/qzsecondarystructure.h"

#include <algorithm>  // for std::any_of
#include <cstdint>    // for uint32_t
#include <memory>     // for std::unique_ptr
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                       // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                        // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                     // for QZChem::QZNewMolBase, QZMolType
#include "chem/model/qzmoltags.h"                        // for QZChem::QZPerceived
#include "chem/perception/qzbackbonehbonds.h"            // for QZChem::QZFindBackboneHBonds
#include "chem/perception/qzbackbonepredicates.h"        // for QZChem::QZIsCAlpha
#include "chem/perception/qzexplicithydrogens.h"         // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/qzsecondarystructureassign.h"  // for QZChem::QZSecondaryStructureWork
#include "chem/perception/residue/qzresidue.h"           // for QZChem::QZResidue
#include "chem/perception/residue/qzresidueaccess.h"     // for QZChem::QZGetResidueAtomsImpl
#include "foundation/qziterhandle.h"                     // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                           // for QZSystem::QZTemporaryPtrTag

namespace QZChem {

using QZSystem::QZIterHandle;
using QZSystem::QZTemporaryPtrTag;

namespace {

std::vector<QZAtomBase*> CAlphasOf(const QZMolBase& mol) {
  std::vector<QZAtomBase*> calphas;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZIsCAlpha())); atom; ++atom) {
    calphas.push_back(*atom);
  }
  return calphas;
}

// The copy's C-alpha atoms each point back at the input atom they were copied from.
std::unique_ptr<QZMolBase> CopyWithCAlphaLinks(QZMolBase& mol) {
  const std::vector<QZAtomBase*> calphas = CAlphasOf(mol);
  for (QZAtomBase* calpha : calphas) calpha->SetTypedData<QZAtomBase*>(QZTemporaryPtrTag, calpha);
  std::unique_ptr<QZMolBase> copy(QZNewMolBase(mol, QZMolType::Graph));
  for (QZAtomBase* calpha : calphas) calpha->DeleteData(QZTemporaryPtrTag);
  return copy;
}

void StoreSecondaryStructure(const std::vector<QZAtomBase*>& calphas,
                             const std::vector<QZResidueStructure>& result) {
  constexpr uint32_t ResidueFlags = QZResidueAtoms::FollowBonds | QZResidueAtoms::Perceived;
  for (size_t i = 0; i < calphas.size(); ++i) {
    QZAtomBase* original = calphas[i]->GetTypedData<QZAtomBase*>(QZTemporaryPtrTag);
    if (!original || !QZAtomHasResidueData(*original)) continue;
    const int packed = QZPackResidueCode(result[i].type, result[i].serial, result[i].strand);
    for (QZIterHandle<QZAtomBase> atom(QZGetResidueAtomsImpl(*original, ResidueFlags)); atom;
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
  const std::unique_ptr<QZMolBase> copy = CopyWithCAlphaLinks(mol);
  if (!copy) return false;
  QZAddExplicitHydrogens(*copy, true, true);
  const std::vector<QZAtomBase*> calphas = CAlphasOf(*copy);
  if (calphas.empty()) return false;
  const std::vector<QZBackboneResidue> residues = QZFindBackboneResidues(calphas);
  std::vector<float> coords(3 * static_cast<size_t>(copy->GetMaxAtomIdx()), 0.0f);
  if (!coords.empty()) copy->GetCoords(coords.data());

  QZSecondaryStructureWork work;
  work.hb = QZFindBackboneHBonds(*copy, coords.data(), residues);
  work.result.assign(calphas.size(), QZResidueStructure());
  QZFindTurns(work);
  QZAssignHelices(work, *copy, calphas);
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
