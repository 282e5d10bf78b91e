// The aromaticity driver: the repeated-call test, the model datum, ring perception, electron
// values from the model's row of the electron table, and the ring search with its options.
#include "chem/perception/qzaromaticity.h"

#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr, std::make_unique
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzflagwriter.h"            // for QZChem::QZFlagWriter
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

// Most flags are false already, in a molecule read from a file without aromatic input.
void ClearAllFlags(QZMolBase& mol) {
  QZFlagWriter writer;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    writer.SetAromatic(**atom, false);
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    writer.SetAromatic(**bond, false);
  }
}

// Without replace only the marked objects change, so flags set by a reader survive.
template <class T>
void ApplyMarks(QZSystem::QZIterBase<T>* iter, const std::vector<uint8_t>& marks, bool replace,
                QZFlagWriter& writer) {
  for (QZIterHandle<T> element(iter); element; ++element) {
    T& object = **element;
    const bool marked = object.GetIdx() < marks.size() && marks[object.GetIdx()] != 0;
    if (marked || replace) writer.SetAromatic(object, marked);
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
  ClearAllFlags(mol);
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
    ClearAllFlags(mol);
    return true;
  }
  const SpareSearch search(mol);
  const uint32_t ringAtoms = static_cast<uint32_t>(search->RingAtoms().size());
  if (ringAtoms == 0) {
    ClearAllFlags(mol);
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
  QZFlagWriter writer;
  ApplyMarks(mol.GetAtoms(), search->AtomMarks(), replace, writer);
  ApplyMarks(mol.GetBonds(), search->BondMarks(), replace, writer);
  return true;
}

}  // namespace QZChem
