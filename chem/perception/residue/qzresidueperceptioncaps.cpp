// Recognition and naming of the N- and C-terminal caps of protein chains.
#include "chem/perception/residue/qzresidueperceptioncaps.h"

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzelementpredicates.h"                      // for QZChem::QZIsCarbon, QZIsNitrogen
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidueperceptionprotein.h"  // for QZChem::QZProteinRole
#include "chem/perception/residue/qzresiduetables.h"             // for QZChem::QZAtomCode
#include "chem/perception/residue/qzresiduework.h"               // for QZChem::QZResidueAtomWork
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

constexpr uint32_t CH3Code = 43;
// A cap that awaits the number of its chain's first residue.
constexpr int32_t CapAwaitingNumber = -1;

void NameCapAtom(QZResidueAtomWork& record, const char* residueName, uint32_t code,
                 int32_t number, char chain) {
  QZSetWorkResidue(record, residueName, number, chain);
  QZSetWorkAtomCode(record, code);
}

// The atoms of an acyl group C(=O)R on the chain N, R a carbon or nothing.
struct Acyl {
  const QZAtomBase* carbon = nullptr;
  const QZAtomBase* oxygen = nullptr;
  const QZAtomBase* methyl = nullptr;
};

// Reads carbon's neighbours besides chainN: hydrogens are ignored, one carbon and one oxygen are
// kept; a second carbon or oxygen, any other element, or an atom that already has a code means
// the carbon is no cap. A group without an oxygen is no acyl either.
bool ReadAcyl(const QZAtomBase& carbon, const QZAtomBase& chainN, const QZResidueAtomWork* work,
              Acyl& acyl) {
  acyl = Acyl{&carbon, nullptr, nullptr};
  for (QZIterHandle<QZAtomBase> neighbour(carbon.GetAtoms()); neighbour; ++neighbour) {
    const QZAtomBase* atom = *neighbour;
    if (atom == &chainN || atom->IsHydrogen()) continue;
    if (work[atom->GetIdx()].code != 0) return false;
    const QZAtomBase** slot = atom->IsCarbon() ? &acyl.methyl : atom->IsOxygen() ? &acyl.oxygen
                                                                                 : nullptr;
    if (!slot || *slot) return false;
    *slot = atom;
  }
  return acyl.oxygen != nullptr;
}

}  // namespace

void QZNameNTerminalCap(const QZAtomBase& chainN, QZResidueAtomWork* work, char chain) {
  for (QZIterHandle<QZAtomBase> neighbour(chainN.GetAtoms(QZIsCarbon())); neighbour; ++neighbour) {
    const QZResidueAtomWork& record = work[neighbour->GetIdx()];
    if ((record.roles & QZProteinRole::AnyCA) || record.code != 0) continue;
    Acyl acyl;
    if (!ReadAcyl(**neighbour, chainN, work, acyl)) continue;
    // Only the first acyl carbon is considered, whether or not it makes a cap.
    if (QZHeavyDegree(*acyl.oxygen) != 1) return;
    if (acyl.methyl && QZHeavyDegree(*acyl.methyl) != 1) return;
    const char* name = acyl.methyl ? "ACE" : "FOR";
    NameCapAtom(work[acyl.carbon->GetIdx()], name, QZAtomCode::C, CapAwaitingNumber, chain);
    NameCapAtom(work[acyl.oxygen->GetIdx()], name, QZAtomCode::O, CapAwaitingNumber, chain);
    if (acyl.methyl)
      NameCapAtom(work[acyl.methyl->GetIdx()], name, CH3Code, CapAwaitingNumber, chain);
    return;
  }
}

void QZNameCTerminalCap(const QZAtomBase& n, QZResidueAtomWork* work) {
  const QZAtomBase* carbonyl = nullptr;
  const QZAtomBase* methyl = nullptr;
  for (QZIterHandle<QZAtomBase> neighbour(n.GetAtoms()); neighbour; ++neighbour) {
    const QZAtomBase* atom = *neighbour;
    if (atom->GetAtomicNum() == 1) continue;
    if (!atom->IsCarbon()) return;
    if (!carbonyl && work[atom->GetIdx()].roles == QZProteinRole::CarbonylC)
      carbonyl = atom;
    else if (!methyl)
      methyl = atom;
    else
      return;
  }
  // A carbonyl that no chain named has no residue to number the cap after.
  if (!carbonyl || work[carbonyl->GetIdx()].code == 0) return;
  const QZResidueAtomWork& carbonylRecord = work[carbonyl->GetIdx()];
  const int32_t number = carbonylRecord.residueNumber + 1;
  const char chain = carbonylRecord.chain;
  if (!methyl) {
    NameCapAtom(work[n.GetIdx()], "NHE", QZAtomCode::N, number, chain);
    return;
  }
  if (QZHeavyDegree(*methyl) != 1) return;
  NameCapAtom(work[n.GetIdx()], "NME", QZAtomCode::N, number, chain);
  QZResidueAtomWork& methylRecord = work[methyl->GetIdx()];
  NameCapAtom(methylRecord, "NME", CH3Code, number, chain);
  methylRecord.roles = 0;
}

void QZNumberNTerminalCaps(const QZMolBase& mol, QZResidueAtomWork* work) {
  for (QZIterHandle<QZAtomBase> carbon(mol.GetAtoms(QZIsCarbon())); carbon; ++carbon) {
    const QZResidueAtomWork& record = work[carbon->GetIdx()];
    if (record.residueNumber != CapAwaitingNumber || record.code != QZAtomCode::C) continue;
    QZIterHandle<QZAtomBase> nitrogen(carbon->GetAtoms(QZIsNitrogen()));
    if (!nitrogen) continue;
    const int32_t first = work[nitrogen->GetIdx()].residueNumber;
    if (first == 0) continue;
    work[carbon->GetIdx()].residueNumber = first - 1;
    for (QZIterHandle<QZAtomBase> neighbour(carbon->GetAtoms()); neighbour; ++neighbour)
      if (!neighbour->IsNitrogen()) work[neighbour->GetIdx()].residueNumber = first - 1;
  }
}

}  // namespace QZChem
