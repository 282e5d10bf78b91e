// The order of the residue perception steps: protein chains are traced and named before the
// nucleic roles replace the protein ones, hetero groups take what both left, and naming, order
// and serials follow the written records. For drawn molecules, parts named only in part go back to
// the hetero groups whole.
#include "chem/perception/residue/qzresidueperception.h"

#include <cstring>  // for std::memset, std::memcpy
#include <new>      // for std::bad_alloc
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/perception/residue/qzheterogroups.h"              // for QZChem::QZPerceiveHeteroGroups
#include "chem/perception/residue/qzpdbatomnames.h"              // for QZChem::QZNameHydrogens
#include "chem/perception/residue/qzresidueatomorder.h"          // for QZChem::QZOrderAtomsByResidue
#include "chem/perception/residue/qzresidueperceptioncaps.h"     // for QZChem::QZNumberNTerminalCaps
#include "chem/perception/residue/qzresidueperceptionchains.h"   // for QZChem::QZTraceProteinChains
#include "chem/perception/residue/qzresidueperceptionligands.h"  // for QZChem::QZReleasePartialPolymers
#include "chem/perception/residue/qzresidueperceptionnames.h"    // for QZChem::QZNameSideChains
#include "chem/perception/residue/qzresidueperceptionnucleic.h"  // for QZChem::QZAssignNucleicRoles
#include "chem/perception/residue/qzresidueperceptionprotein.h"  // for QZChem::QZAssignProteinRoles
#include "chem/perception/residue/qzresidueperceptionrecords.h"  // for QZChem::QZWriteResidueRecords
#include "chem/perception/residue/qzresiduework.h"               // for QZChem::QZResidueAtomWork
#include "foundation/qzerrorhandler.h"                           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"                                // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Side chains left unnamed hang off a CA or a ring or start N; bases off a C1'.
constexpr uint32_t ProteinSideChainAnchors =
    QZProteinRole::RingN | QZProteinRole::StartN | QZProteinRole::SideChainCA;
constexpr uint32_t NucleicBaseAnchors = QZNucleicRole::AnyC1;

void ResetWork(QZResidueAtomWork* work, uint32_t count) {
  std::memset(work, 0, sizeof(QZResidueAtomWork) * count);
  for (uint32_t i = 0; i < count; ++i) std::memcpy(work[i].residueName, "UNK", 4);
}

// Hydrogen naming renames every hydrogen of a heavy atom; under QZKeepResidue::AtomName the ones
// that had a name get it back.
class KeptHydrogenNames {
 public:
  KeptHydrogenNames(const QZMolBase& mol, uint32_t keepFlags) {
    if (!(keepFlags & QZKeepResidue::AtomName)) return;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
      if (atom->IsHydrogen() && atom->GetName()[0] != '\0')
        names_.emplace_back(*atom, atom->GetName());
  }
  void Restore() const {
    for (const auto& [atom, name] : names_) atom->SetName(name);
  }

 private:
  std::vector<std::pair<QZAtomBase*, std::string>> names_;
};

void Perceive(QZMolBase& mol, QZResidueAtomWork* work, uint32_t keepFlags,
              QZPartialResidues partial) {
  const bool oneLigand = partial == QZPartialResidues::OneLigand;
  QZChainLetterCounter letters;
  QZAssignProteinRoles(mol, work);
  QZTraceProteinChains(mol, work, letters);
  QZNameSideChains(mol, work);
  QZFloodUnassignedResidues(mol, work, ProteinSideChainAnchors);
  QZAssignNucleicRoles(mol, work);
  QZTraceNucleicChains(mol, work, letters);
  QZNameNucleicBases(mol, work);
  QZFloodUnassignedResidues(mol, work, NucleicBaseAnchors);
  if (oneLigand) QZReleasePartialPolymers(mol, work);
  QZPerceiveHeteroGroups(mol, work);
  if (oneLigand) QZRenameIncompleteSingleAtoms(mol, work);
  QZNumberNTerminalCaps(mol, work);

  const KeptHydrogenNames keptNames(mol, keepFlags);
  QZWriteResidueRecords(mol, work, keepFlags);
  QZNameHydrogens(mol);
  keptNames.Restore();
  QZOrderAtomsByResidue(mol);
  QZNameUnnamedAtoms(mol);
  if (keepFlags & QZKeepResidue::Serial)
    QZFillMissingSerials(mol);
  else
    QZNumberSerials(mol);
}

}  // namespace

void QZPerceiveResidues(QZMolBase& mol, uint32_t keepFlags, QZPartialResidues partial) {
  const uint32_t count = mol.GetMaxAtomIdx();
  try {
    QZSystem::QZScratchArray<QZResidueAtomWork> work(count);
    ResetWork(work.Data(), count);
    Perceive(mol, work.Data(), keepFlags, partial);
  } catch (const std::bad_alloc&) {
    QZSystem::QZErrorHandler::Warning("QZPerceiveResidues: could not create temporary array");
  }
}

}  // namespace QZChem
