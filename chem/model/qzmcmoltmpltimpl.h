// The member definitions of QZMCMolTmplt, included only by the file that instantiates the four
// multi-conformer molecule classes.
#ifndef QZ_CHEM_MODEL_QZMCMOLTMPLTIMPL_H
#define QZ_CHEM_MODEL_QZMCMOLTMPLTIMPL_H

#include <algorithm>  // for std::fill_n
#include <cmath>      // for std::isnan
#include <cstddef>    // for size_t
#include <memory>     // for std::unique_ptr

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzgroupcopy.h"      // for QZChem::QZSweepGroups
#include "chem/model/qzgrouplist.h"      // for QZChem::QZClearGroups
#include "chem/model/qzmcmoltmplt.h"     // for QZChem::QZMCMolTmplt
#include "chem/model/qzmoltags.h"        // for QZChem::QZCountKind
#include "chem/model/qzsddata.h"         // for QZChem::QZDeleteSDData
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterempty.h"      // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"        // for QZSystem::QZScratchArray

namespace QZChem {

namespace QZMCMolDetail {

// Called by the energy and dimension accessors when there is no active conformer; each caller then
// picks its own fallback value. The coordinate and group calls fall back without this warning.
inline void WarnNoActive(const char* operation) {
  QZSystem::QZErrorHandler::Warning("QZMol::%s() : no active conformer", operation);
}

// Scratch atom and bond maps for a copy whose caller passed none.
template <class T>
class CopyMap {
 public:
  // A caller's map is used as it stands and the scratch array gets zero elements. Otherwise the
  // array gets bound elements, which the copy methods take from the source's maximum atom or bond
  // index. A caller's own map needs the same room.
  CopyMap(T** callerMap, uint32_t bound) : own_(callerMap ? 0 : bound), map_(callerMap) {
    if (!map_) map_ = own_.Data();
  }
  // With no caller map the pointer leads into own_, so it must not outlive this object.
  T** Data() { return map_; }

 private:
  QZSystem::QZScratchArray<T*> own_;
  // Not owned here: either the caller's array or the data of own_.
  T** map_;
};

}  // namespace QZMCMolDetail

// Store and record both receive this molecule as their owner. Ending with NewConf gives a new
// molecule a conformer, so calls that forward to the active one have a target.
template <class T, unsigned D, class R, class S, class C>
QZMCMolTmplt<T, D, R, S, C>::QZMCMolTmplt() : store_(this), record_(this) {
  NewConf();
}

// The base is built empty, so the content arrives through CopyGraphAndConfs alone. NewConf() is
// not called here: a source without conformers gives a copy without conformers.
template <class T, unsigned D, class R, class S, class C>
QZMCMolTmplt<T, D, R, S, C>::QZMCMolTmplt(const QZMCMolTmplt& other)
    : QZMCMolBase(), store_(this), record_(this) {
  CopyGraphAndConfs(other, nullptr, nullptr);
}

template <class T, unsigned D, class R, class S, class C>
QZMCMolTmplt<T, D, R, S, C>::QZMCMolTmplt(const QZMolBase& source) : store_(this), record_(this) {
  CopyFrom(source);
}

// The two null maps pick the overload that copies the conformers one by one; CopyFrom with a
// single argument would leave just one. Self-assignment needs no test here because that overload
// returns early for it.
template <class T, unsigned D, class R, class S, class C>
QZMCMolTmplt<T, D, R, S, C>& QZMCMolTmplt<T, D, R, S, C>::operator=(const QZMCMolTmplt& other) {
  CopyFrom(other, nullptr, nullptr);
  return *this;
}

// The conformers go first: their groups point at the graph's atoms.
template <class T, unsigned D, class R, class S, class C>
QZMCMolTmplt<T, D, R, S, C>::~QZMCMolTmplt() {
  store_.Clear();
}

// The order matters: conformers go while the atoms their groups point at still exist, and the new
// conformer is made last so that it starts over the emptied graph.
template <class T, unsigned D, class R, class S, class C>
void QZMCMolTmplt<T, D, R, S, C>::Clear() {
  store_.Clear();
  record_.Clear();
  ClearData();
  NewConf();
}

// Tells whether clearing this molecule would also destroy source. The type test has to come before
// the cast, since source may be any kind of molecule.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::IsOwnContent(const QZMolBase& source) const {
  if (&source == this) return true;
  if (!source.IsDataType(QZSystem::QZTypeId<QZConfBase>)) return false;
  return static_cast<const QZConfBase&>(source).GetMolBase() == this;
}

template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::CopyFrom(const QZMolBase& source) {
  // Clearing would destroy a source that is this molecule or one of its conformers.
  if (IsOwnContent(source)) {
    // The snapshot must be complete before CopyGraphAndOneConf runs, because that method starts by
    // clearing the store. It lives until the copy has returned.
    const QZGraphMolecule snapshot(source);
    return CopyGraphAndOneConf(snapshot);
  }
  return CopyGraphAndOneConf(source);
}

// Expects a source that is not part of this molecule; CopyFrom sees to that. It succeeds only if
// both the graph and the conformer were made. When the graph copy fails, the old conformers are
// already gone and no new one is entered.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::CopyGraphAndOneConf(const QZMolBase& source) {
  store_.Clear();
  QZMCMolDetail::CopyMap<QZAtomBase> atomMap(nullptr, source.GetMaxAtomIdx());
  QZMCMolDetail::CopyMap<QZBondBase> bondMap(nullptr, source.GetMaxBondIdx());
  const bool copied = record_.CopyFrom(source, false, false, atomMap.Data(), bondMap.Data());
  // The conformer takes source's generic data (SD data included), title and groups, rebuilt over
  // this molecule's atoms in the order of the copy, which is that of atomMap.
  QZConfBase* conf = copied ? NewConf(&source) : nullptr;
  // NewConf only enters the conformer, so it is made active explicitly here.
  if (conf) store_.SetActive(conf);
  // The conformer now carries the SD data, so the molecule does not keep a second set beside it.
  QZDeleteSDData(*this);
  return conf != nullptr;
}

// Copying a molecule onto itself counts as success and changes nothing, but the caller's maps are
// then left unfilled.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap,
                                           QZBondBase** bondMap) {
  if (&source == this) return true;
  return CopyGraphAndConfs(source, atomMap, bondMap);
}

// The source must not be this molecule, as its conformers would be cleared before they were read.
// If the graph copy fails, the result is false and the store stays empty.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::CopyGraphAndConfs(const QZMCMolBase& source, QZAtomBase** atomMap,
                                                    QZBondBase** bondMap) {
  store_.Clear();
  QZMCMolDetail::CopyMap<QZAtomBase> atoms(atomMap, source.GetMaxAtomIdx());
  QZMCMolDetail::CopyMap<QZBondBase> bonds(bondMap, source.GetMaxBondIdx());
  if (!record_.CopyFrom(source, false, false, atoms.Data(), bonds.Data())) return false;
  // Each copy rebuilds its groups over this molecule's atoms, paired in iteration order, which is
  // the order of the graph copy.
  const QZConfBase* sourceActive = source.GetActive();
  for (QZSystem::QZIterHandle<QZConfBase> conf(source.GetConfs()); conf; ++conf) {
    // The cast names the overload for a conformer pointer, which copies with the KeepDeleted mark,
    // rather than the one that takes a general molecule.
    QZConfBase* copy = NewConf(static_cast<const QZConfBase*>(*conf));
    // Pointer identity finds the counterpart of the source's active conformer, so the choice
    // survives the copy wherever it stands in the sequence.
    if (*conf == sourceActive) store_.SetActive(copy);
  }
  return true;
}

// The record is asked first and any nonzero answer is final. A zero falls through to the
// molecule's own totals: if the record gives 0 for Conformers and NumConfs() is 3, the result is
// 3. An unknown kind gives 0, which looks the same as a true count of zero.
template <class T, unsigned D, class R, class S, class C>
uint32_t QZMCMolTmplt<T, D, R, S, C>::Count(uint32_t kind) const {
  if (const uint32_t counted = record_.Count(kind)) return counted;
  switch (kind) {
    case QZCountKind::Atoms:
      return NumAtoms();
    case QZCountKind::Bonds:
      return NumBonds();
    case QZCountKind::Conformers:
      return NumConfs();
    default:
      return 0;
  }
}

template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::SetEnergy(float energy) {
  QZConfBase* active = GetActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("SetEnergy");
    return false;
  }
  return active->SetEnergy(energy);
}

// A result of 0.0 can mean a real zero, no active conformer or a stored NaN; only the warning
// tells them apart.
template <class T, unsigned D, class R, class S, class C>
double QZMCMolTmplt<T, D, R, S, C>::GetEnergy() const {
  const QZConfBase* active = GetActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("GetEnergy");
    return 0.0;
  }
  const double energy = active->GetEnergy();
  if (std::isnan(energy)) {
    QZSystem::QZErrorHandler::Warning("QZMol::GetEnergy() : is a NaN");
    return 0.0;
  }
  return energy;
}

// Having no active conformer gives false without a warning, unlike SetDimension.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::ClearCoords() {
  QZConfBase* active = GetActive();
  return active && active->ClearCoords();
}

template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::SetDimension(uint32_t dimension) {
  QZConfBase* active = GetActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("SetDimension");
    return false;
  }
  return active->SetDimension(dimension);
}

template <class T, unsigned D, class R, class S, class C>
uint32_t QZMCMolTmplt<T, D, R, S, C>::GetDimension() const {
  const QZConfBase* active = GetActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("GetDimension");
    return 0;
  }
  return active->GetDimension();
}

// The record's title wins unless it is empty; then the active conformer's own nonempty title is
// used. With an empty record title and a conformer titled "a", the result is "a". The first
// character is read without a null test, so the record must return an empty string, not null, for
// no title.
template <class T, unsigned D, class R, class S, class C>
const char* QZMCMolTmplt<T, D, R, S, C>::GetTitle() const {
  const char* title = record_.GetTitle();
  const QZConfBase* active = GetActive();
  if (title[0] != '\0' || !active) return title;
  if (active->HasOwnTitle() && active->GetTitle()[0] != '\0') return active->GetTitle();
  return title;
}

template <class T, unsigned D, class R, class S, class C>
QZAtomBase* QZMCMolTmplt<T, D, R, S, C>::NewAtom(const QZAtomBase& source) {
  // Read first: the source may be one of this molecule's atoms, as the active conformer holds it.
  double xyz[3] = {0, 0, 0};
  if (const QZMolBase* origin = source.GetParent()) origin->GetCoords(&source, xyz);
  // The graph comes first, since the conformers need the new atom to place coordinates for it. If
  // it fails, no conformer has been touched.
  QZAtomBase* atom = record_.NewAtom(source);
  if (!atom) return nullptr;
  for (QZConfBase* conf : store_.All()) conf->AddAtomCoords(source, atom);
  // Runs after the loop so that the coordinates read from the source's parent have the last word.
  // A source without a parent gives the origin.
  SetCoords(atom, xyz);
  return atom;
}

template <class T, unsigned D, class R, class S, class C>
QZAtomBase* QZMCMolTmplt<T, D, R, S, C>::NewAtom(uint32_t atomicNumber) {
  QZAtomBase* atom = record_.NewAtom(atomicNumber);
  if (!atom) return nullptr;
  // The graph may have outgrown the conformers' coordinate storage, so each must make room before
  // coordinates of the new atom are used. No position is set here.
  for (QZConfBase* conf : store_.All()) conf->EnsureCapacity();
  return atom;
}

template <class T, unsigned D, class R, class S, class C>
QZBondBase* QZMCMolTmplt<T, D, R, S, C>::NewBond(QZAtomBase* begin, QZAtomBase* end,
                                                 uint32_t order) {
  QZBondBase* bond = record_.NewBond(begin, end, order);
  if (!bond) return nullptr;
  // The conformers hear of the bond only once the graph has accepted it, so a refused bond leaves
  // them unchanged.
  for (QZConfBase* conf : store_.All()) conf->OnNewBond(bond);
  return bond;
}

// Perceived flags are dropped even if the deletion is then refused. The conformers are told
// afterwards with the same pointer, so the record must not free the atom in its DeleteAtom.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::DeleteAtom(QZAtomBase* atom) {
  ClearPerceived();
  if (!record_.DeleteAtom(atom)) return false;
  bool all = true;
  for (QZSystem::QZIterHandle<QZConfBase> conf(GetConfs()); conf; ++conf) {
    // The call stands left of && so that each conformer is still told after an earlier one has
    // failed.
    all = conf->OnDeleteAtom(atom) && all;
  }
  return all;
}

// Follows the same order as DeleteAtom: flags, graph, then conformers, with the bond pointer still
// in use after the record's deletion.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::DeleteBond(QZBondBase* bond) {
  ClearPerceived();
  if (!record_.DeleteBond(bond)) return false;
  bool all = true;
  for (QZSystem::QZIterHandle<QZConfBase> conf(GetConfs()); conf; ++conf) {
    all = conf->OnDeleteBond(bond) && all;
  }
  return all;
}

// Compacts groups, graph, conformers and coordinates in that order. Groups are swept while the
// atoms they name still exist, and old indices are noted before the graph renumbers its atoms.
template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::Sweep() {
  for (QZSystem::QZIterHandle<QZConfBase> conf(GetConfs()); conf; ++conf) QZSweepGroups(**conf);
  // One slot for each atom that GetAtoms yields, so that iteration must not give more than
  // NumAtoms() atoms.
  QZSystem::QZScratchArray<uint32_t> oldIndices(NumAtoms());
  size_t position = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(GetAtoms()); atom; ++atom) {
    // Position is the index after the sweep, the value the index before it. With live atoms at 0,
    // 2 and 3 the array is {0, 2, 3}, so new atom 1 takes the coordinates stored at 2.
    oldIndices[position++] = atom->GetIdx();
  }
  if (!record_.Sweep()) return false;
  // Done before the remap, so that conformers removed here are not remapped.
  store_.Sweep();
  bool all = true;
  for (QZConfBase* conf : store_.All()) all = conf->RemapCoords(oldIndices.Data()) && all;
  return all;
}

// Groups belong to conformers, not to the graph, so this and the other group methods answer for
// the active conformer alone. Changing the active conformer changes their results.
template <class T, unsigned D, class R, class S, class C>
uint32_t QZMCMolTmplt<T, D, R, S, C>::NumGroups() const {
  const QZConfBase* active = GetActive();
  return active ? active->NumGroups() : 0;
}

template <class T, unsigned D, class R, class S, class C>
QZGroupBase* QZMCMolTmplt<T, D, R, S, C>::NewGroup(uint32_t type, const QZAtomBondSet& members) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, members) : nullptr;
}

template <class T, unsigned D, class R, class S, class C>
QZGroupBase* QZMCMolTmplt<T, D, R, S, C>::NewGroup(uint32_t type,
                                                   const std::vector<QZAtomBase*>& atoms,
                                                   const std::vector<QZBondBase*>& bonds) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, atoms, bonds) : nullptr;
}

template <class T, unsigned D, class R, class S, class C>
QZGroupBase* QZMCMolTmplt<T, D, R, S, C>::NewGroup(uint32_t type,
                                                   const std::vector<QZBondBase*>& bonds) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, bonds) : nullptr;
}

template <class T, unsigned D, class R, class S, class C>
QZGroupBase* QZMCMolTmplt<T, D, R, S, C>::NewGroup(uint32_t type,
                                                   const std::vector<QZAtomBase*>& atoms) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, atoms) : nullptr;
}

template <class T, unsigned D, class R, class S, class C>
bool QZMCMolTmplt<T, D, R, S, C>::DeleteGroup(QZGroupBase* group) {
  QZConfBase* active = GetActive();
  return active && active->DeleteGroup(group);
}

template <class T, unsigned D, class R, class S, class C>
QZGroupBase* QZMCMolTmplt<T, D, R, S, C>::GetGroup(
    const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const {
  const QZConfBase* active = GetActive();
  return active ? active->GetGroup(pred) : nullptr;
}

// Without an active conformer the caller gets an empty iterator, not null, and can loop over it as
// usual. It is a new object that the caller has to delete.
template <class T, unsigned D, class R, class S, class C>
QZSystem::QZIterBase<QZGroupBase>* QZMCMolTmplt<T, D, R, S, C>::GetGroups(
    const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const {
  const QZConfBase* active = GetActive();
  if (!active) return new QZSystem::QZEmptyIter<QZGroupBase>;
  return active->GetGroups(pred);
}

template <class T, unsigned D, class R, class S, class C>
QZSystem::QZIterBase<QZGroupBase>* QZMCMolTmplt<T, D, R, S, C>::GetGroups() const {
  const QZConfBase* active = GetActive();
  if (!active) return new QZSystem::QZEmptyIter<QZGroupBase>;
  return active->GetGroups();
}

// The result is not yet in the store: the caller owns it until it passes it to Enter. That gap
// lets the NewConf overloads alter the copy first.
template <class T, unsigned D, class R, class S, class C>
C* QZMCMolTmplt<T, D, R, S, C>::CopiedConf(const QZConfBase& source, QZConfCopyMark mark) {
  auto* conf = new C(this);
  conf->CopyConformer(source, mark);
  return conf;
}

// The transform is applied to the copy before it is entered, so the source keeps its coordinates.
template <class T, unsigned D, class R, class S, class C>
QZConfBase* QZMCMolTmplt<T, D, R, S, C>::NewConf(const QZConfBase& source,
                                                 const QZTransformSequence& sequence) {
  C* conf = CopiedConf(source, QZConfCopyMark::Live);
  conf->Transform(sequence);
  return store_.Enter(conf);
}

template <class T, unsigned D, class R, class S, class C>
QZConfBase* QZMCMolTmplt<T, D, R, S, C>::NewConf(const QZConfBase& source,
                                                 const std::vector<QZTorsion>& torsions) {
  C* conf = CopiedConf(source, QZConfCopyMark::Live);
  // Torsions are applied in vector order, each to the coordinates left by the one before.
  for (const QZTorsion& torsion : torsions) conf->SetTorsion(torsion);
  return store_.Enter(conf);
}

// A null source creates nothing and returns null. The KeepDeleted mark sets this overload apart
// from the two above, which copy with Live.
template <class T, unsigned D, class R, class S, class C>
QZConfBase* QZMCMolTmplt<T, D, R, S, C>::NewConf(const QZConfBase* source) {
  return source ? store_.Enter(CopiedConf(*source, QZConfCopyMark::KeepDeleted)) : nullptr;
}

template <class T, unsigned D, class R, class S, class C>
QZConfBase* QZMCMolTmplt<T, D, R, S, C>::NewConf(const QZMolBase* source) {
  if (!source) return nullptr;
  auto* conf = new C(this);
  conf->CopyMolecule(*source);
  return store_.Enter(conf);
}

// A null array creates nothing. The conformer is marked as three-dimensional whatever the
// coordinates contain.
template <class T, unsigned D, class R, class S, class C>
template <class U>
QZConfBase* QZMCMolTmplt<T, D, R, S, C>::NewConfFromArray(const U* coords) {
  if (!coords) return nullptr;
  auto* conf = new C(this);
  conf->SetCoords(coords);
  conf->SetDimension(3);
  return store_.Enter(conf);
}

// Returns the first match or null. The iterator is owned here and freed on both paths; validity is
// tested before the double dereference, which goes through the smart pointer and then the
// iterator.
template <class T, unsigned D, class R, class S, class C>
QZConfBase* QZMCMolTmplt<T, D, R, S, C>::GetConf(
    const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const {
  std::unique_ptr<QZSystem::QZIterBase<QZConfBase>> confs(GetConfs(pred));
  return confs->IsValid() ? **confs : nullptr;
}

// Unlike Clear, this keeps the conformers and empties only their groups, the graph and the
// molecule's data.
template <class T, unsigned D, class R, class S, class C>
void QZMCMolTmplt<T, D, R, S, C>::ClearGraph() {
  // The conformers' groups name atoms and bonds that are about to go.
  for (QZConfBase* conf : store_.All()) QZClearGroups(*conf);
  record_.Clear();
  ClearData();
}

// Leaves the graph alone and replaces all conformers by a new one, so conformer pointers held by
// callers become invalid.
template <class T, unsigned D, class R, class S, class C>
void QZMCMolTmplt<T, D, R, S, C>::ResetConfs() {
  store_.Clear();
  NewConf();
}

}  // namespace QZChem

#endif
