// Folding hydrogen atoms into implicit counts. Tetrahedral stereo is stored relative to the
// parent's own neighbour order, so before a hydrogen goes its parent's value is read over the
// remaining neighbours plus the hydrogen and written back over the remaining neighbours alone.
#include "chem/perception/qzhydrogenfold.h"

#include <cstdint>  // for uint8_t, uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZStereo
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Hydrogens tell each other apart when no two share a mass number.
bool Distinguishable(uint32_t h0, uint32_t h1, uint32_t h2, uint32_t h3) {
  return h0 <= 1 && h1 <= 1 && h2 <= 1 && h3 <= 1 && h0 + h1 + h2 + h3 != 0;
}

// The atom has hydrogen neighbours and they tell each other apart.
bool HasDistinguishableHydrogenNbrs(const QZAtomBase& atom) {
  uint32_t h0 = 0, h1 = 0, h2 = 0, h3 = 0;
  return QZCountHydrogenNbrsByIsotope(atom, h0, h1, h2, h3) && Distinguishable(h0, h1, h2, h3);
}

QZAtomBase* FirstNbr(const QZAtomBase& atom) {
  QZIterHandle<QZAtomBase> nbr(atom.GetAtoms());
  return nbr ? *nbr : nullptr;
}

// The parent's stereo as seen over its neighbours other than h, re-stored over those neighbours
// once h is gone; h is deleted in any case.
void DeleteKeepingParentStereo(QZMolBase& mol, QZAtomBase* h, QZAtomBase* parent) {
  std::vector<QZAtomBase*> others;
  for (QZIterHandle<QZAtomBase> nbr(parent->GetAtoms()); nbr; ++nbr) {
    if (*nbr != h) others.push_back(*nbr);
  }
  std::vector<QZAtomBase*> withH = others;
  withH.push_back(h);
  const uint32_t value = parent->GetStereo(withH, QZStereo::Tetrahedral);
  mol.DeleteAtom(h);
  if (!others.empty() && value != QZStereo::None) {
    parent->SetStereo(others, QZStereo::Tetrahedral, value);
  }
}

}  // namespace

bool QZCountHydrogenNbrsByIsotope(const QZAtomBase& atom, uint32_t& h0, uint32_t& h1,
                                  uint32_t& h2, uint32_t& h3) {
  h0 = h1 = h2 = h3 = 0;
  uint32_t* const byMass[] = {&h0, &h1, &h2, &h3};
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (!nbr->IsHydrogen()) continue;
    const uint32_t mass = nbr->GetIsotope();
    if (mass < 4) ++*byMass[mass];
  }
  const bool hasNbrs = h0 + h1 + h2 + h3 != 0;
  h0 += atom.GetImplicitHCount();
  return hasNbrs;
}

bool QZHydrogensDefineAtomStereo(const QZAtomBase& atom) {
  if (atom.IsHydrogen() || atom.GetTotalHCount() == 0) return false;
  if (!atom.HasStereoSpecified(QZStereo::Any)) return false;
  return HasDistinguishableHydrogenNbrs(atom);
}

bool QZHydrogensDefineBondStereo(const QZAtomBase& atom) {
  if (atom.IsHydrogen() || atom.GetTotalHCount() == 0) return false;
  const QZAtomBase* farEnd = nullptr;
  uint32_t hydrogenBonds = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    QZAtomBase* nbr = bond->GetNbr(&atom);
    if (bond->GetOrder() == 2 && bond->HasStereoSpecified(QZStereo::CisTrans)) {
      farEnd = nbr;
    } else if (bond->GetOrder() == 1 && nbr && nbr->IsHydrogen()) {
      ++hydrogenBonds;
    }
  }
  if (!farEnd || hydrogenBonds == 0) return false;
  return HasDistinguishableHydrogenNbrs(atom) || HasDistinguishableHydrogenNbrs(*farEnd);
}

QZAtomBase* QZIsFoldableHydrogen(const QZAtomBase& atom, const QZAtomBase* hint, bool keepPolar,
                                 bool keepStereo, bool keepIsotopes) {
  if (!atom.IsHydrogen() || atom.GetImplicitHCount() != 0) return nullptr;
  if (keepIsotopes && atom.GetIsotope() != 0) return nullptr;
  if (atom.GetFormalCharge() != 0 || atom.GetExplicitDegree() != 1 ||
      atom.GetExplicitValence() != 1) {
    return nullptr;
  }
  if (keepPolar && atom.IsPolarHydrogen()) return nullptr;
  QZAtomBase* parent = FirstNbr(atom);
  if (hint) {
    for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
      if (*nbr == hint) parent = *nbr;
    }
  }
  if (!parent || !keepStereo) return parent;
  if (QZHydrogensDefineAtomStereo(*parent) || QZHydrogensDefineBondStereo(*parent)) return nullptr;
  return parent;
}

bool QZFoldHydrogensIntoCounts(QZMolBase& mol, bool keepPolar, bool keepStereo,
                               bool keepIsotopes) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  if (atoms.empty()) return false;

  const uint32_t size = mol.GetMaxAtomIdx();
  std::vector<uint32_t> count(size, 0);
  std::vector<uint8_t> removed(size, 0);
  std::vector<uint8_t> parentHasStereo(size, 0);
  bool anyRemoved = false;
  for (QZAtomBase* atom : atoms) {
    const uint32_t idx = atom->GetIdx();
    count[idx] += atom->GetImplicitHCount();
    // A hydrogen that already took a folded hydrogen stays: of H2 only one atom goes.
    if (count[idx] != 0) continue;
    QZAtomBase* parent = QZIsFoldableHydrogen(*atom, nullptr, keepPolar, keepStereo, keepIsotopes);
    if (!parent) continue;
    ++count[parent->GetIdx()];
    removed[idx] = 1;
    parentHasStereo[idx] = parent->HasStereoSpecified(QZStereo::Tetrahedral) ? 1 : 0;
    anyRemoved = true;
  }
  if (!anyRemoved) return false;

  for (QZAtomBase* atom : atoms) {
    const uint32_t idx = atom->GetIdx();
    if (!removed[idx]) {
      atom->SetImplicitHCount(count[idx]);
    } else if (parentHasStereo[idx]) {
      DeleteKeepingParentStereo(mol, atom, FirstNbr(*atom));
    } else {
      mol.DeleteAtom(atom);
    }
  }
  return true;
}

bool QZHasExplicitHydrogens(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == 1) return true;
  }
  return false;
}

bool QZHasImplicitHydrogens(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetImplicitHCount() != 0) return true;
  }
  return false;
}

}  // namespace QZChem
