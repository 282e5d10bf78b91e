/*
 * Reduces a ring-system molecule in place to its generic skeleton, with the further reductions as
 * separate steps. Hydrogen counts are worked out from the bond orders present at the call, so
 * bonds are to be generalized before atoms; otherwise hydrogens would be held back for double
 * bonds that then become single. Saturating double bonds corrects the counts itself. The boolean
 * results tell the caller whether a further reduction still has something to change.
 */
#include "chem/depict/qzringskeleton.h"

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZStereo, QZChem::QZBondOrder
#include "chem/model/qzsmallringsearch.h"  // for QZChem::QZSmallRingSearch
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kLargeRingStereo = 7;  // ring double bonds of larger rings keep their stereo

// valence minus degree, then less the double bonds when they fit.
uint32_t SkeletonHydrogens(const QZAtomBase& atom, uint32_t valence) {
  const uint32_t degree = atom.GetExplicitDegree();
  // The comparison comes first because the subtraction is unsigned: degree 4 at valence 3 gives 0
  // instead of wrapping.
  uint32_t hydrogens = degree >= valence ? 0 : valence - degree;
  const uint32_t doubles = QZAtomDoubleBondCount(atom);
  // At valence 4 and degree 2, one double bond leaves 1 hydrogen; at degree 4 the count is already
  // 0 and stays there.
  if (doubles > 0 && doubles <= hydrogens) hydrogens -= doubles;
  return hydrogens;
}

void MakeCarbon(QZAtomBase& atom, bool lessDoubleBonds) {
  atom.SetAtomicNum(6);
  const uint32_t degree = atom.GetExplicitDegree();
  // Without lessDoubleBonds the degree alone decides, which fits atoms whose bonds are all single:
  // degree 3 gives 1 hydrogen.
  atom.SetImplicitHCount(lessDoubleBonds ? SkeletonHydrogens(atom, 4)
                                         : (degree >= 4 ? 0 : 4 - degree));
}

}  // namespace

uint32_t QZAtomDoubleBondCount(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == QZBondOrder::Double) ++count;
  }
  return count;
}

void QZSaturateDoubleBonds(QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != QZBondOrder::Double) continue;
    bond->SetOrder(QZBondOrder::Single);
    for (QZAtomBase* end : {bond->GetBgn(), bond->GetEnd()}) {
      // The hydrogen makes up for the lost bond order, so an atom on two double bonds gains two.
      end->SetImplicitHCount(end->GetImplicitHCount() + 1);
    }
  }
}

void QZHeteroAtomsToCarbon(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() != 6) MakeCarbon(**atom, false);
  }
}

bool QZNitrogensToCarbon(QZMolBase& mol) {
  bool other = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t element = atom->GetAtomicNum();
    if (element == 7) {
      MakeCarbon(**atom, true);
    } else if (element != 6) {
      other = true;
    }
  }
  return other;
}

bool QZGeneralizeRingAtoms(QZMolBase& mol, bool byElementGroup) {
  bool hetero = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetAromatic(false);
    atom->SetFormalCharge(0);
    atom->SetIsotope(0);
    const uint32_t element = atom->GetAtomicNum();
    // Has to be noted before the element is overwritten below.
    if (element != 6 && byElementGroup) hetero = true;
    uint32_t skeleton = 6;
    uint32_t valence = 4;
    if (byElementGroup) {
      switch (element) {
        case 6: break;
        case 7: case 15: case 33: skeleton = 7; valence = 3; break;
        case 8: case 16: case 34: case 52: skeleton = 8; valence = 2; break;
        // Valence 0 yields no hydrogens at whatever degree.
        default: skeleton = QZSkeletonOtherElement; valence = 0; break;
      }
    }
    atom->SetAtomicNum(skeleton);
    atom->SetImplicitHCount(SkeletonHydrogens(**atom, valence));
  }
  return hetero;
}

bool QZGeneralizeRingBonds(QZMolBase& mol, bool keepStereo) {
  bool kept = false;
  // A bounded search, since a walk round a large ring for each of its stereo bonds would cost the
  // ring's size once per bond.
  QZSmallRingSearch smallRings(mol);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->SetAromatic(false);
    // A result of 0 means that no ring of up to 7 atoms holds the bond, which is also true of a
    // chain bond, hence the IsInRing test. A cis double bond whose smallest ring has 8 atoms stays
    // double; in a six-membered ring it becomes single.
    if (keepStereo && bond->HasStereoSpecified(QZStereo::CisTrans) && bond->IsInRing() &&
        smallRings.BondRingSizeUpTo(**bond, kLargeRingStereo) == 0) {
      kept = true;
      continue;
    }
    bond->SetOrder(QZBondOrder::Single);
  }
  return kept;
}

}  // namespace QZChem
