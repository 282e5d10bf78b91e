// The two passes that keep a drawn molecule from being split into residues it only resembles:
// connected parts walked with one explicit stack, single atoms checked by their hydrogen count.
#include "chem/perception/residue/qzresidueperceptionligands.h"

#include <cstdint>  // for uint8_t
#include <cstring>  // for std::strcmp
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/perception/residue/qzresiduework.h"  // for QZChem::QZResidueAtomWork, QZHeavyDegree
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Hetero-group perception leaves its residues without a chain letter, as this blank.
constexpr char NoChainLetter = ' ';

bool IsGenericName(const char* name) {
  return std::strcmp(name, "UNK") == 0 || std::strcmp(name, "UNL") == 0;
}

// The atoms bonded to start through any bond, start first; seen (by atom index) marks them.
void CollectPart(const QZAtomBase& start, std::vector<bool>& seen,
                 std::vector<const QZAtomBase*>& part) {
  part.assign(1, &start);
  seen[start.GetIdx()] = true;
  for (size_t next = 0; next < part.size(); ++next) {
    for (QZIterHandle<QZAtomBase> neighbour(part[next]->GetAtoms()); neighbour; ++neighbour) {
      if (seen[neighbour->GetIdx()]) continue;
      seen[neighbour->GetIdx()] = true;
      part.push_back(*neighbour);
    }
  }
}

// Hydrogens bonded to a heavy atom take that atom's residue later, whatever their flood gave them,
// so only heavy atoms decide.
bool NamedOnlyInPart(const std::vector<const QZAtomBase*>& part, const QZResidueAtomWork* work) {
  bool traced = false;
  bool generic = false;
  for (const QZAtomBase* atom : part) {
    if (atom->IsHydrogen()) continue;
    const QZResidueAtomWork& record = work[atom->GetIdx()];
    traced = traced || record.chain != 0;
    generic = generic || record.chain == 0 || IsGenericName(record.residueName);
  }
  return traced && generic;
}

void Release(QZResidueAtomWork& record) {
  const uint8_t atomicNum = record.atomicNum;
  record = QZResidueAtomWork{};
  record.atomicNum = atomicNum;
  QZSetWorkResidue(record, "UNK", 0, 0);
}

// Whether the hydrogens of a single-atom residue's atom are those its name stands for.
bool HydrogensFitName(const QZAtomBase& atom, const char* name) {
  const uint32_t hydrogens = atom.GetTotalHCount();
  if (std::strcmp(name, "HOH") == 0) return hydrogens == 0 || hydrogens == 2;
  if (std::strcmp(name, "CH4") == 0 || std::strcmp(name, "NH4") == 0 ||
      std::strcmp(name, "PH4") == 0) {
    return hydrogens == 4;
  }
  return hydrogens == 0;
}

bool IsSingleAtomResidue(const QZAtomBase& atom, const QZResidueAtomWork& record) {
  return record.residueNumber != 0 && record.chain == NoChainLetter && record.code == 0 &&
         QZHeavyDegree(atom) == 0;
}

}  // namespace

void QZReleasePartialPolymers(const QZMolBase& mol, QZResidueAtomWork* work) {
  std::vector<bool> seen(mol.GetMaxAtomIdx(), false);
  std::vector<const QZAtomBase*> part;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (seen[atom->GetIdx()]) continue;
    CollectPart(**atom, seen, part);
    if (!NamedOnlyInPart(part, work)) continue;
    for (const QZAtomBase* member : part) Release(work[member->GetIdx()]);
  }
}

void QZRenameIncompleteSingleAtoms(const QZMolBase& mol, QZResidueAtomWork* work) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZResidueAtomWork& record = work[atom->GetIdx()];
    if (!IsSingleAtomResidue(**atom, record) || IsGenericName(record.residueName) ||
        HydrogensFitName(**atom, record.residueName)) {
      continue;
    }
    QZSetWorkResidue(record, "UNL", record.residueNumber, NoChainLetter);
    if (!atom->IsHydrogen()) continue;
    // H2 and longer hydrogen chains: every hydrogen of the part is one residue.
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour)
      if (neighbour->IsHydrogen())
        QZSetWorkResidue(work[neighbour->GetIdx()], "UNL", record.residueNumber, NoChainLetter);
  }
}

}  // namespace QZChem
