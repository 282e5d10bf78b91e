// Work records of residue perception and the flood fill that gives whole groups one residue.
#include "chem/perception/residue/qzresiduework.h"

#include <cstring>  // for std::strlen, std::memcpy
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZAtomCodeToName
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

uint32_t QZHeavyDegree(const QZAtomBase& atom) {
  uint32_t degree = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&atom);
    if (bond->GetOrder() != 0 && far && far->GetAtomicNum() != 1) ++degree;
  }
  return degree;
}

void QZSetWorkResidue(QZResidueAtomWork& work, const char* residueName, int32_t number,
                      char chain) {
  const size_t length = residueName ? std::strlen(residueName) : 0;
  for (size_t i = 0; i < 3; ++i) work.residueName[i] = i < length ? residueName[i] : ' ';
  work.residueName[3] = '\0';
  work.residueNumber = number;
  work.chain = chain;
}

void QZSetWorkAtomCode(QZResidueAtomWork& work, uint32_t code) {
  work.code = code;
  const char* name = QZAtomCodeToName(code);
  const size_t length = name ? std::strlen(name) : 0;
  std::memcpy(work.atomName, name ? name : "", length < 4 ? length : 4);
  work.atomName[length < 4 ? length : 4] = '\0';
}

void QZFloodResidue(const QZAtomBase& start, QZResidueAtomWork* work, const char* residueName,
                    int32_t number, char chain) {
  // The chain letter is what marks a filled atom, so a fill without a letter uses the blank.
  if (chain == 0) chain = ' ';
  std::vector<const QZAtomBase*> pending(1, &start);
  while (!pending.empty()) {
    const QZAtomBase* atom = pending.back();
    pending.pop_back();
    QZResidueAtomWork& record = work[atom->GetIdx()];
    if (record.chain != 0) continue;
    QZSetWorkResidue(record, residueName, number, chain);
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour)
      if (work[neighbour->GetIdx()].chain == 0) pending.push_back(*neighbour);
  }
}

}  // namespace QZChem
