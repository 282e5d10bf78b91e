// R-group atoms that the writer puts on their neighbour as "&<map>" attachments instead of
// writing them as atoms.
#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Attachment numbers have a text only from 1 to 99 (a digit or '%' and two digits).
constexpr uint32_t MaxAttachmentNumber = 99;

// The one bond of an R-group atom with a writable map index, or null.
QZBondBase* AttachmentBond(const QZAtomBase& atom) {
  if (atom.GetAtomicNum() != 0 || atom.GetMapIdx() == 0 || atom.GetMapIdx() > MaxAttachmentNumber ||
      atom.GetExplicitDegree() != 1) {
    return nullptr;
  }
  QZIterHandle<QZBondBase> bond(atom.GetBonds());
  return bond ? *bond : nullptr;
}

}  // namespace

// Two attachments of one number on one atom would read back as a bond between them, so only the
// first is marked and the second is written as an atom.
void QZSmilesTraversal::MarkRGroupAttachments() {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZBondBase* bond = AttachmentBond(**atom);
    if (!bond || bonds[bond->GetIdx()].fromAtom != QZSmilesBondRecord::Untraversed) continue;
    QZAtomBase* nbr = bond->GetNbr(*atom);
    if (!nbr || nbr == *atom || AttachmentBond(*nbr)) continue;
    if (atoms[nbr->GetIdx()].state != QZSmilesAtomState::Pending) continue;
    bool duplicate = false;
    for (QZIterHandle<QZAtomBase> other(nbr->GetAtoms()); other; ++other) {
      if (*other != *atom && other->GetMapIdx() == atom->GetMapIdx() &&
          atoms[other->GetIdx()].state == QZSmilesAtomState::RGroupAttachment) {
        duplicate = true;
      }
    }
    if (duplicate) continue;
    atoms[atom->GetIdx()].state = QZSmilesAtomState::RGroupAttachment;
    bonds[bond->GetIdx()].fromAtom = QZSmilesBondRecord::RGroupAttachmentBond;
  }
}

}  // namespace QZChem
