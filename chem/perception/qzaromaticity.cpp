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
#include "chem/perception/qzatomfunctors.h"     // for QZChem::QZIsAromaticAtom, ...
#include "chem/perception/qzbondfunctors.h"     // for QZChem::QZIsAromaticBond
#include "chem/perception/qzdenseringsystem.h"  // for QZChem::QZCapAromaticRingSize
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzspareobjects.h"          // for QZSystem::QZSpareObjects

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Every flag false. The first atom, or the first bond of a molecule without atoms, is written
// before the filtered walks: the first write of a writer calls the setter whatever the flag says,
// so that the change stamp moves as when every setter was called. After it only the objects
// flagged aromatic need a call, and the filtered walks pass over the others inside the iterators:
// most flags are false in a molecule read without aromatic input.
//
// With alsoRings the atoms' ring flags go false in the same walk, each with a writer of its own:
// what ring perception leaves in a molecule without bonds, whose atoms it would walk once more.
void ClearAllFlags(QZMolBase& mol, bool alsoRings = false) {
  QZFlagWriter writer;
  QZFlagWriter ringWriter;
  QZIterHandle<QZAtomBase> firstAtom(mol.GetAtoms());
  if (firstAtom) {
    if (alsoRings) ringWriter.SetInRing(**firstAtom, false);
    writer.SetAromatic(**firstAtom, false);
  }
  QZIterHandle<QZBondBase> firstBond(mol.GetBonds());
  if (firstBond) writer.SetAromatic(**firstBond, false);
  // A molecule none of whose atoms ever had a flag made true (a protein read without bonds) has
  // nothing for the atom walks to find.
  const bool atomWalks = mol.MayHoldFlaggedAtoms();
  if (atomWalks && alsoRings) {
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZHasRingOrAromaticFlag())); atom; ++atom) {
      ringWriter.SetInRing(**atom, false);
      writer.SetAromatic(**atom, false);
    }
  } else if (atomWalks) {
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZIsAromaticAtom())); atom; ++atom) {
      writer.SetAromatic(**atom, false);
    }
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds(QZIsAromaticBond())); bond; ++bond) {
    writer.SetAromatic(**bond, false);
  }
}

template <class T>
bool IsMarked(const T& object, const std::vector<uint8_t>& marks) {
  return object.GetIdx() < marks.size() && marks[object.GetIdx()] != 0;
}

// Without replace only the marked objects change, so flags set by a reader survive. Only ring
// atoms can be marked: they take their marks (with replace every one, so that the first write
// moves the change stamp as the setter calls on every atom did), and with replace the other atoms
// flagged aromatic are cleared.
void ApplyAtomMarks(const QZAromaticRingSearch& search, bool replace, QZFlagWriter& writer) {
  const std::vector<uint8_t>& marks = search.AtomMarks();
  for (QZAtomBase* atom : search.RingAtoms()) {
    const bool marked = IsMarked(*atom, marks);
    if (marked || replace) writer.SetAromatic(*atom, marked);
  }
  if (!replace) return;
  for (QZAtomBase* atom : search.AromaticAtomsOutsideRings()) writer.SetAromatic(*atom, false);
}

void ApplyBondMarks(QZMolBase& mol, const std::vector<uint8_t>& marks, bool replace,
                    QZFlagWriter& writer) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const bool marked = IsMarked(**bond, marks);
    if (marked || replace) writer.SetAromatic(**bond, marked);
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
  const std::vector<QZAtomBase*>& atoms = search.RingAtoms();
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
  // Without bonds there is no ring, and none can be aromatic, so with replace every flag ends
  // false: the ring flags are cleared in the walk that clears the aromatic ones, and the walk
  // gathering ring atoms is saved (every atom of a PDB file read without connectivity).
  if (replace && mol.NumBonds() == 0) {
    const bool ringsAhead = !mol.HasPerceived(QZPerceived::Rings);
    if (ringsAhead) mol.SetPerceived(QZPerceived::Rings, true);
    ClearAllFlags(mol, ringsAhead);
    return true;
  }
  QZPerceiveRings(mol);
  if (mol.GetMaxAtomIdx() == 0) return true;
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
  ApplyAtomMarks(*search, replace, writer);
  ApplyBondMarks(mol, search->BondMarks(), replace, writer);
  return true;
}

}  // namespace QZChem
