// Tetrahedral codes of SMILES output: the stored stereo of each centre expressed for the order
// in which its neighbours appear in the text.
#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for int32_t, uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZStereo
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

struct TextNeighbour {
  int64_t key;  // position in the text: bond number, children after every ring digit
  QZAtomBase* atom;
};

// No neighbour was visited before the centre: the centre begins its component's text here, so
// its implicit hydrogen comes first.
bool VisitedFirst(const QZSmilesTraversal& t, const QZAtomBase& centre) {
  const int32_t own = t.atoms[centre.GetIdx()].visitNumber;
  for (QZIterHandle<QZAtomBase> nbr(centre.GetAtoms()); nbr; ++nbr) {
    const int32_t visit = t.atoms[nbr->GetIdx()].visitNumber;
    if (visit > 0 && visit < own) return false;
  }
  return true;
}

}  // namespace

void QZSmilesTraversal::AssignChirality() {
  // Child keys must follow every ring-closure bond number, whatever the bond count.
  const int64_t childOffset = 2 * static_cast<int64_t>(mol.GetMaxBondIdx());
  std::vector<TextNeighbour> listed;
  std::vector<QZAtomBase*> refs;
  for (QZIterHandle<QZAtomBase> centre(mol.GetAtoms()); centre; ++centre) {
    if (!centre->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    const QZSmilesAtomRecord& record = atoms[centre->GetIdx()];
    listed.clear();
    QZAtomBase* hiddenHydrogen = nullptr;
    for (QZIterHandle<QZBondBase> bond(centre->GetBonds()); bond; ++bond) {
      const QZSmilesBondRecord& bondRecord = bonds[bond->GetIdx()];
      QZAtomBase* nbr = bond->GetNbr(*centre);
      if (!nbr) continue;
      if (bondRecord.bondNumber <= 0) {
        if (!hiddenHydrogen && nbr->IsHydrogen()) hiddenHydrogen = nbr;
        continue;
      }
      int64_t key = bondRecord.bondNumber - 1;
      if (bondRecord.fromAtom == static_cast<int32_t>(centre->GetIdx()) &&
          atoms[nbr->GetIdx()].visitNumber > record.visitNumber) {
        key += childOffset;
      }
      listed.push_back({key, nbr});
    }
    if (listed.size() < 2) continue;
    std::stable_sort(listed.begin(), listed.end(),
                     [](const TextNeighbour& a, const TextNeighbour& b) { return a.key < b.key; });
    refs.clear();
    for (const TextNeighbour& entry : listed) refs.push_back(entry.atom);
    const bool first = VisitedFirst(*this, **centre);
    if (hiddenHydrogen) {
      refs.insert(first ? refs.begin() : refs.begin() + 1, hiddenHydrogen);
    }
    uint32_t value = centre->GetStereo(refs, QZStereo::Tetrahedral);
    if (value != QZStereo::Right && value != QZStereo::Left) continue;
    if (!hiddenHydrogen && first && centre->GetImplicitHCount() == 1) {
      value = value == QZStereo::Right ? QZStereo::Left : QZStereo::Right;
    }
    atoms[centre->GetIdx()].mark = static_cast<int32_t>(value);
  }
}

}  // namespace QZChem
