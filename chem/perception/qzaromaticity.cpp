// The aromaticity driver: the repeated-call test, the model datum, ring perception, electron
// values from the model's row of the electron table, and the ring search with its options.
#include "chem/perception/qzaromaticity.h"

#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr, std::make_unique
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZFixedTag, QZChem::QZPerceived
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticclasses.h"  // for QZChem::QZGetAromaticAtomClass, ...
#include "chem/perception/qzaromaticsearch.h"   // for QZChem::QZAromaticRingSearch
#include "chem/perception/qzaromodel.h"         // for QZChem::QZAroModel
#include "chem/perception/qzdenseringsystem.h"  // for QZChem::QZCapAromaticRingSize
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzspareobjects.h"          // for QZSystem::QZSpareObjects

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

void SetAllFlags(QZMolBase& mol, bool aromatic) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atom->SetAromatic(aromatic);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) bond->SetAromatic(aromatic);
}

// Without replace only the marked objects change, so flags set by a reader survive.
template <class T>
void ApplyMarks(QZSystem::QZIterBase<T>* iter, const std::vector<uint8_t>& marks, bool replace) {
  for (QZIterHandle<T> element(iter); element; ++element) {
    const bool marked = element->GetIdx() < marks.size() && marks[element->GetIdx()] != 0;
    if (marked || replace) element->SetAromatic(marked);
  }
}

// The searches this thread finished with, for the next perception to reuse.
thread_local QZSystem::QZSpareObjects<QZAromaticRingSearch> spareSearches;

// A search of the thread's spares (a new one when there is none), reset for mol and handed back
// when the perception ends; a perception that another one starts meanwhile takes its own.
class SpareSearch {
 public:
  explicit SpareSearch(const QZMolBase& mol) : search_(spareSearches.Take()) {
    if (!search_) search_ = std::make_unique<QZAromaticRingSearch>();
    search_->Reset(mol);
  }
  ~SpareSearch() { spareSearches.Give(search_.release()); }
  SpareSearch(const SpareSearch&) = delete;
  SpareSearch& operator=(const SpareSearch&) = delete;

  QZAromaticRingSearch& operator*() const { return *search_; }
  QZAromaticRingSearch* operator->() const { return search_.get(); }

 private:
  std::unique_ptr<QZAromaticRingSearch> search_;  // freed, not handed back, if Reset throws
};

// Atoms without the ring flag would all take class 0, which every model excludes.
void FillElectrons(QZAromaticRingSearch& search, uint32_t model) {
  const std::vector<const QZAtomBase*>& atoms = search.RingAtoms();
  for (size_t k = 0; k < atoms.size(); ++k) {
    search.SetElectrons(k, QZGetAromaticElectrons(model, QZGetAromaticAtomClass(*atoms[k])));
  }
}

}  // namespace

uint32_t QZGetAromaticModel(const QZMolBase& mol) {
  return mol.HasData(QZFixedTag::AromaticModel) ? mol.GetUIntData(QZFixedTag::AromaticModel) : 0;
}

void QZClearAromaticFlags(QZMolBase& mol) {
  SetAllFlags(mol, false);
  mol.SetUIntData(QZFixedTag::AromaticModel, QZAroModel::Undefined);
}

bool QZAssignAromaticFlags(QZMolBase& mol, uint32_t model, bool replace, uint32_t maxRingSize,
                           bool iterate) {
  if (model > QZAroModel::Highest) {
    QZSystem::QZErrorHandler::Error(
        "QZAssignAromaticFlags() called with an invalid aromaticity model value: %u", model);
    return false;
  }
  if (mol.HasPerceived(QZPerceived::Aromaticity) && QZGetAromaticModel(mol) == model) return true;
  if (model == QZAroModel::Undefined) {
    QZClearAromaticFlags(mol);
    return true;
  }

  mol.SetPerceived(QZPerceived::Aromaticity, true);
  mol.SetUIntData(QZFixedTag::AromaticModel, model);
  mol.SetPerceived(QZPerceived::Chirality | QZPerceived::Hybridization, false);
  QZPerceiveRings(mol);
  if (mol.GetMaxAtomIdx() == 0) return true;
  // Without bonds no ring can be aromatic, so with replace every flag ends false whatever the
  // ring flags say: the walk gathering ring atoms is saved (every atom of a PDB file read without
  // connectivity).
  if (replace && mol.NumBonds() == 0) {
    SetAllFlags(mol, false);
    return true;
  }
  const SpareSearch search(mol);
  const uint32_t ringAtoms = static_cast<uint32_t>(search->RingAtoms().size());
  if (ringAtoms == 0) {
    SetAllFlags(mol, false);
    return true;
  }

  FillElectrons(*search, model);
  search->Prune();
  const uint32_t limit =
      QZCapAromaticRingSize(mol, maxRingSize != 0 ? maxRingSize : mol.NumAtoms(), ringAtoms);
  search->Search(limit);
  while (iterate && search->ExcludeAtomsWithOuterDoubleBonds()) {
    search->Prune();
    search->Search(limit);
  }
  ApplyMarks(mol.GetAtoms(), search->AtomMarks(), replace);
  ApplyMarks(mol.GetBonds(), search->BondMarks(), replace);
  return true;
}

}  // namespace QZChem
