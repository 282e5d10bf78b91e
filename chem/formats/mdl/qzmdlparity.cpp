/*
 * Stores parities on atoms and the chiral flag on molecules or conformers, and derives both from
 * tetrahedral stereo. Whether the flag is present matters apart from its value: without it
 * QZGetMDLChiralFlag turns to the stereo groups, and QZMDLShouldSetAtomParity asks for derivation.
 * That question belongs before QZMDLSetAtomParities, which overwrites the parities already stored.
 */
#include "chem/formats/mdl/qzmdlparity.h"

#include <algorithm>  // for std::sort

#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"                 // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"                      // for QZChem::QZConfBase
#include "chem/model/qzgroup.h"                         // for QZChem::QZGroupBase, QZGroupType
#include "chem/model/qzmcmolbase.h"                     // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                       // for QZChem::QZStereo
#include "chem/model/qzsddata.h"                        // for QZChem::QZMDLParityTag
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZPerceiveStereocenters
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                          // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZIterHandle;

const char* QZMDLAtomParityTagName() { return "MDLAtomParity"; }
const char* QZGetMDLParityTagName() { return "MDLParity"; }
const char* QZGetMDLQueryBondStereoCareTagName() { return "MDLQueryBondStereoCare"; }

uint32_t QZMDLAtomParityTag() {
  // Interned on the first call and kept, as loops over atoms ask for the id again and again.
  static const uint32_t tag = QZSystem::QZTagRegistry::Instance().Intern(QZMDLAtomParityTagName());
  return tag;
}

uint32_t QZGetAtomMDLParity(const QZAtomBase& atom) {
  return atom.GetUIntData(QZMDLAtomParityTag());
}

void QZSetMDLBondMark(QZBondBase& bond, uint32_t mark) {
  bond.SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, mark);
}

bool QZSetAtomMDLParity(QZAtomBase* atom, uint32_t parity) {
  if (!atom) return false;
  if (!atom->SetUIntData(QZMDLAtomParityTag(), parity)) return false;
  // Any stored parity, even 0, turns the flag to true, also where it was false. An atom without a
  // molecule still keeps its parity and gives true.
  if (QZMolBase* mol = atom->GetParent()) mol->SetBoolData(QZMDLParityTag(), true);
  return true;
}

void QZClearMDLParity(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->DeleteData(QZMDLAtomParityTag());
  }
  // The flag is deleted rather than set to false, so QZHasMDLParity turns false and parities can
  // be derived afresh.
  mol.DeleteData(QZMDLParityTag());
}

bool QZHasMDLParity(const QZMolBase& mol) { return mol.HasData(QZMDLParityTag()); }

bool QZSetMDLParity(QZMolBase& mol, bool chiral) {
  return mol.SetBoolData(QZMDLParityTag(), chiral);
}

bool QZSetMDLParity(QZMCMolBase& mol, bool chiral) {
  // The flag goes on the active conformer and not on the molecule; without conformers the result
  // is false.
  QZConfBase* active = mol.NumConfs() > 0 ? mol.GetActive() : nullptr;
  return active && active->SetBoolData(QZMDLParityTag(), chiral);
}

bool QZActiveConfHasMDLParity(const QZMCMolBase& mol) {
  const QZConfBase* active = mol.NumConfs() > 0 ? mol.GetActive() : nullptr;
  return active && active->HasData(QZMDLParityTag());
}

bool QZGetMDLChiralFlag(const QZMolBase& mol) {
  if (!mol.HasData(QZMDLParityTag())) {
    uint32_t abs = 0;
    uint32_t ors = 0;
    uint32_t ands = 0;
    for (QZIterHandle<QZGroupBase> group(mol.GetGroups(QZIsMDLStereoGroup())); group; ++group) {
      switch (group->GetGroupType()) {
        case QZGroupType::Abs: ++abs; break;
        case QZGroupType::Or: ++ors; break;
        default: ++ands; break;
      }
    }
    // One "and" group alone gives false. Two "and" groups, or one beside an "or" or an absolute
    // group, give true.
    if (abs + ors + ands > 0) return !(ands == 1 && abs == 0) || ors > 0;
    return false;
  }
  return mol.GetBoolData(QZMDLParityTag());
}

bool QZActiveConfMDLChiralFlag(const QZMCMolBase& mol) {
  const QZConfBase* active = mol.NumConfs() > 0 ? mol.GetActive() : nullptr;
  return active && QZGetMDLChiralFlag(*active);
}

std::vector<QZAtomBase*> QZMDLParityNeighbours(const QZAtomBase& centre,
                                               const std::vector<uint32_t>* positions) {
  std::vector<QZAtomBase*> neighbours;
  for (QZIterHandle<QZAtomBase> nbr(centre.GetAtoms()); nbr; ++nbr) neighbours.push_back(*nbr);
  const auto position = [positions](const QZAtomBase* atom) {
    const uint32_t index = atom->GetIdx();
    // An index past the end of positions falls back to the index itself.
    return positions && index < positions->size() ? (*positions)[index] : index;
  };
  std::sort(neighbours.begin(), neighbours.end(),
            [&position](const QZAtomBase* a, const QZAtomBase* b) {
              const bool aHydrogen = a->GetAtomicNum() == QZAtomicNum::Hydrogen;
              const bool bHydrogen = b->GetAtomicNum() == QZAtomicNum::Hydrogen;
              // Hydrogens go last whatever their position: N at 1, H at 2, C at 5 and O at 7 sort
              // as N, C, O, H.
              if (aHydrogen != bHydrogen) return bHydrogen;
              return position(a) < position(b);
            });
  return neighbours;
}

bool QZMDLShouldSetAtomParity(const QZMolBase& mol) {
  if (!QZHasMDLParity(mol)) return true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // One non-zero parity settles it: stored parities win over marks, 3D coordinates and stereo,
    // and deriving would overwrite them.
    if (QZGetAtomMDLParity(**atom) != 0) return false;
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t mark = bond->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
    if (mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge) return true;
  }
  if (mol.GetDimension() == 3) return true;
  // Atom stereo that neither parities nor marks hold (a molecule from CXSMILES carries the chiral
  // flag alone) would be lost without parities.
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral)) return true;
  }
  return false;
}

void QZMDLSetAtomParities(QZMolBase& mol) {
  // Positions count from 1 in iteration order, so gaps in the indices vanish: atoms with indices
  // 0, 2 and 3 get 1, 2 and 3, and the unused slot 1 stays 0.
  std::vector<uint32_t> positions(mol.GetMaxAtomIdx(), 0);
  uint32_t next = 1;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() < positions.size()) positions[atom->GetIdx()] = next++;
  }
  // Must come before the loop, where IsChiral chooses between Either and None.
  QZPerceiveStereocenters(mol, false);
  bool anyParity = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    uint32_t parity = atom->IsChiral() ? QZMDLAtomParity::Either : QZMDLAtomParity::None;
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral)) {
      const std::vector<QZAtomBase*> neighbours = QZMDLParityNeighbours(**atom, &positions);
      // With fewer than three neighbours, or a stereo value other than Right or Left, the parity
      // chosen above stands.
      if (neighbours.size() >= 3) {
        const uint32_t value = atom->GetStereo(neighbours, QZStereo::Tetrahedral);
        if (value == QZStereo::Right) parity = QZMDLAtomParity::Odd;
        if (value == QZStereo::Left) parity = QZMDLAtomParity::Even;
      }
    }
    // Zero is written as well, which replaces a parity left from earlier.
    atom->SetUIntData(QZMDLAtomParityTag(), parity);
    anyParity = anyParity || parity != QZMDLAtomParity::None;
  }
  // Without parities even a stored true becomes false. With some, a stored flag is kept, so a
  // molecule marked false stays false though its atoms carry parities.
  if (!anyParity) {
    QZSetMDLParity(mol, false);
  } else if (!QZHasMDLParity(mol)) {
    QZSetMDLParity(mol, true);
  }
}

}  // namespace QZChem
