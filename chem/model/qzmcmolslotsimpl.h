// The member definitions of QZMCMolSlots, included only by the files that instantiate the
// multi-conformer molecule classes.
#ifndef QZ_CHEM_MODEL_QZMCMOLSLOTSIMPL_H
#define QZ_CHEM_MODEL_QZMCMOLSLOTSIMPL_H

#include <algorithm>  // for std::fill_n
#include <cmath>      // for std::isnan
#include <cstddef>    // for size_t
#include <memory>     // for std::unique_ptr

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzgroupcopy.h"      // for QZChem::QZSweepGroups
#include "chem/model/qzgrouplist.h"      // for QZChem::QZClearGroups
#include "chem/model/qzmcmolslots.h"     // for QZChem::QZMCMolSlots
#include "chem/model/qzmoltags.h"        // for QZChem::QZCountKind
#include "chem/model/qzsddata.h"         // for QZChem::QZDeleteSDData
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterempty.h"      // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"        // for QZSystem::QZScratchArray

namespace QZChem {

namespace QZMCMolDetail {

// Implements the molecule as one graph and a store of conformers, of which the active one answers
// for coordinates, energy, dimension and groups. Graph edits go to the graph record first and,
// once it has accepted them, to the conformers, so that their per-atom data and groups follow.
// Copies empty the store, copy the graph, and then build conformers over the new atoms with
// NewConf. A new conformer is filled in before Enter hands it to the store. Conformers or their
// groups are cleared ahead of the graph, because groups point at its atoms and bonds.
inline void WarnNoActive(const char* operation) {
  QZSystem::QZErrorHandler::Warning("QZMol::%s() : no active conformer", operation);
}

// Scratch atom and bond maps for a copy whose caller passed none.
template <class T>
class CopyMap {
 public:
  // The scratch array has size 0 when the caller brings a map, and map_ then stays on the caller's
  // array. The bound sizes only the scratch array, so a caller's map must already be large enough
  // for the source.
  CopyMap(T** callerMap, uint32_t bound) : own_(callerMap ? 0 : bound), map_(callerMap) {
    if (!map_) map_ = own_.Data();
  }
  T** Data() { return map_; }

 private:
  QZSystem::QZScratchArray<T*> own_;
  // Not owned: it points at the caller's array or into own_, so it must not be used after either
  // is gone.
  T** map_;
};

}  // namespace QZMCMolDetail

template <class T, unsigned D, class R, class S, class C, class P>
QZMCMolSlots<T, D, R, S, C, P>::QZMCMolSlots() : state_(this) {
  // There is no SetActive call here, so it is entering the conformer into the empty store that has
  // to make it active.
  NewConf();
}

// The base class starts empty instead of being copied; the content arrives through
// CopyGraphAndConfs, which uses scratch maps because both arguments are null.
template <class T, unsigned D, class R, class S, class C, class P>
QZMCMolSlots<T, D, R, S, C, P>::QZMCMolSlots(const QZMCMolBase& other)
    : QZMCMolBase(), state_(this) {
  CopyGraphAndConfs(other, nullptr, nullptr);
}

// The static type of the argument picks the constructor: a multi-conformer molecule passed as a
// QZMolBase gives a molecule with one conformer, not a copy of each.
template <class T, unsigned D, class R, class S, class C, class P>
QZMCMolSlots<T, D, R, S, C, P>::QZMCMolSlots(const QZMolBase& source) : state_(this) {
  CopyFrom(source);
}

template <class T, unsigned D, class R, class S, class C, class P>
QZMCMolSlots<T, D, R, S, C, P>::QZMCMolSlots(QZMCMolNoContent) : state_(this) {}

template <class T, unsigned D, class R, class S, class C, class P>
void QZMCMolSlots<T, D, R, S, C, P>::Clear() {
  // Conformers go before the graph, since their groups point at its atoms.
  EditStore().Clear();
  EditGraph().Clear();
  ClearData();
  // Leaves one empty conformer, so that coordinate and energy calls still have an active one to
  // work on.
  NewConf();
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::IsOwnContent(const QZMolBase& source) const {
  if (&source == this) return true;
  // The type test guards the cast below. A plain molecule is never own content unless it is this
  // very object.
  if (!source.IsDataType(QZSystem::QZTypeId<QZConfBase>)) return false;
  return static_cast<const QZConfBase&>(source).GetMolBase() == this;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::CopyFrom(const QZMolBase& source) {
  // Clearing would destroy a source that is this molecule or one of its conformers.
  if (IsOwnContent(source)) {
    // The snapshot holds the content while this molecule is emptied and rebuilt. Copying a
    // molecule with 5 conformers onto itself this way leaves 1, whereas the overload with maps
    // returns at once and keeps all 5.
    const QZGraphMolecule snapshot(source);
    return CopyGraphAndOneConf(snapshot);
  }
  return CopyGraphAndOneConf(source);
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::CopyGraphAndOneConf(const QZMolBase& source) {
  EditStore().Clear();
  QZMCMolDetail::CopyMap<QZAtomBase> atomMap(nullptr, source.GetMaxAtomIdx());
  QZMCMolDetail::CopyMap<QZBondBase> bondMap(nullptr, source.GetMaxBondIdx());
  // The graph has to be in place before NewConf, which rebuilds the groups over this molecule's
  // atoms.
  const bool copied = EditGraph().CopyFrom(source, false, false, atomMap.Data(), bondMap.Data());
  // The conformer takes source's generic data (SD data included), title and groups, rebuilt over
  // this molecule's atoms in the order of the copy, which is that of atomMap.
  QZConfBase* conf = copied ? NewConf(&source) : nullptr;
  if (conf) EditStore().SetActive(conf);
  // The SD data now lives on the conformer, so the molecule does not keep a second copy. This runs
  // after a failed copy too.
  QZDeleteSDData(*this);
  return conf != nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap,
                                           QZBondBase** bondMap) {
  // Nothing is written to the caller's maps in this case.
  if (&source == this) return true;
  return CopyGraphAndConfs(source, atomMap, bondMap);
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::CopyGraphAndConfs(const QZMCMolBase& source,
                                                       QZAtomBase** atomMap,
                                                       QZBondBase** bondMap) {
  EditStore().Clear();
  QZMCMolDetail::CopyMap<QZAtomBase> atoms(atomMap, source.GetMaxAtomIdx());
  QZMCMolDetail::CopyMap<QZBondBase> bonds(bondMap, source.GetMaxBondIdx());
  // On failure the store has already been emptied, so the molecule is left without an active
  // conformer.
  if (!EditGraph().CopyFrom(source, false, false, atoms.Data(), bonds.Data())) return false;
  // Each copy rebuilds its groups over this molecule's atoms, paired in iteration order, which is
  // the order of the graph copy.
  const QZConfBase* sourceActive = source.GetActive();
  for (QZSystem::QZIterHandle<QZConfBase> conf(source.GetConfs()); conf; ++conf) {
    // The pointer type selects the overload that copies a conformer, not the one that reads any
    // molecule through CopyMolecule.
    QZConfBase* copy = NewConf(static_cast<const QZConfBase*>(*conf));
    // The active conformer is matched by pointer while iterating. With conformers A, B and C and B
    // active, the second pass makes the copy of B active.
    if (*conf == sourceActive) EditStore().SetActive(copy);
  }
  return true;
}

template <class T, unsigned D, class R, class S, class C, class P>
uint32_t QZMCMolSlots<T, D, R, S, C, P>::Count(uint32_t kind) const {
  // A zero from the graph may mean that it does not know the kind, so it falls through to the
  // switch. Conformers are counted there from the store, and an unknown kind gives 0.
  if (const uint32_t counted = Graph().Count(kind)) return counted;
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

// The double overload narrows to float before calling this one, so an energy of 0.1 reaches the
// conformer as about 0.1000000015.
template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::SetEnergy(float energy) {
  QZConfBase* active = EditActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("SetEnergy");
    return false;
  }
  return active->SetEnergy(energy);
}

template <class T, unsigned D, class R, class S, class C, class P>
double QZMCMolSlots<T, D, R, S, C, P>::GetEnergy() const {
  const QZConfBase* active = GetActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("GetEnergy");
    return 0.0;
  }
  const double energy = active->GetEnergy();
  // A NaN is reported as 0.0, so only the warning tells it apart from a real energy of zero.
  if (std::isnan(energy)) {
    QZSystem::QZErrorHandler::Warning("QZMol::GetEnergy() : is a NaN");
    return 0.0;
  }
  return energy;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::ClearCoords() {
  QZConfBase* active = EditActive();
  return active && active->ClearCoords();
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::SetDimension(uint32_t dimension) {
  QZConfBase* active = EditActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("SetDimension");
    return false;
  }
  return active->SetDimension(dimension);
}

template <class T, unsigned D, class R, class S, class C, class P>
uint32_t QZMCMolSlots<T, D, R, S, C, P>::GetDimension() const {
  const QZConfBase* active = GetActive();
  if (!active) {
    QZMCMolDetail::WarnNoActive("GetDimension");
    return 0;
  }
  return active->GetDimension();
}

template <class T, unsigned D, class R, class S, class C, class P>
const char* QZMCMolSlots<T, D, R, S, C, P>::GetTitle() const {
  const char* title = Graph().GetTitle();
  const QZConfBase* active = GetActive();
  // The graph's title wins, and the active conformer's own title only fills in for an empty one.
  // With "mol" and "c1" the result is "mol"; with "" and "c1" it is "c1"; with both empty it is
  // the graph's empty string. GetMolTitle gives the graph's title alone.
  if (title[0] != '\0' || !active) return title;
  if (active->HasOwnTitle() && active->GetTitle()[0] != '\0') return active->GetTitle();
  return title;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZAtomBase* QZMCMolSlots<T, D, R, S, C, P>::NewAtom(const QZAtomBase& source) {
  // Read first: the source may be one of this molecule's atoms, as the active conformer holds it.
  double xyz[3] = {0, 0, 0};
  // An atom without a parent molecule keeps 0, 0, 0.
  if (const QZMolBase* origin = source.GetParent()) origin->GetCoords(&source, xyz);
  QZAtomBase* atom = EditGraph().NewAtom(source);
  if (!atom) return nullptr;
  // Each conformer takes in the new atom before any coordinates are set for it, and this comes
  // after the graph has created it.
  for (QZConfBase* conf : Store().All()) conf->AddAtomCoords(source, atom);
  // Gives the active conformer the position read at the start. The other conformers keep what
  // AddAtomCoords gave them.
  SetCoords(atom, xyz);
  return atom;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZAtomBase* QZMCMolSlots<T, D, R, S, C, P>::NewAtom(uint32_t atomicNumber) {
  QZAtomBase* atom = EditGraph().NewAtom(atomicNumber);
  if (!atom) return nullptr;
  // No position is set here: the conformers only make sure that they have room for the atom the
  // graph has just added.
  for (QZConfBase* conf : Store().All()) conf->EnsureCapacity();
  return atom;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZBondBase* QZMCMolSlots<T, D, R, S, C, P>::NewBond(QZAtomBase* begin, QZAtomBase* end,
                                                 uint32_t order) {
  QZBondBase* bond = EditGraph().NewBond(begin, end, order);
  // A bond the graph refuses is not announced to the conformers.
  if (!bond) return nullptr;
  for (QZConfBase* conf : Store().All()) conf->OnNewBond(bond);
  return bond;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::DeleteAtom(QZAtomBase* atom) {
  // The perceived flags describe the graph as it was, so they are dropped first, even if the
  // deletion then fails.
  ClearPerceived();
  if (!EditGraph().DeleteAtom(atom)) return false;
  bool all = true;
  for (QZSystem::QZIterHandle<QZConfBase> conf(GetConfs()); conf; ++conf) {
    // The call stands before "&& all" so that a failure does not stop later conformers from being
    // told. With results true, false, true, all three are called and the method returns false,
    // although the graph has already deleted the atom.
    all = conf->OnDeleteAtom(atom) && all;
  }
  return all;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::DeleteBond(QZBondBase* bond) {
  ClearPerceived();
  if (!EditGraph().DeleteBond(bond)) return false;
  bool all = true;
  for (QZSystem::QZIterHandle<QZConfBase> conf(GetConfs()); conf; ++conf) {
    // As in DeleteAtom, the call comes first so that each live conformer hears of the bond
    // whatever the earlier results were.
    all = conf->OnDeleteBond(bond) && all;
  }
  return all;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::Sweep() {
  // Groups are swept while the deleted atoms and bonds they may name still exist.
  for (QZSystem::QZIterHandle<QZConfBase> conf(GetConfs()); conf; ++conf) QZSweepGroups(**conf);
  QZSystem::QZScratchArray<uint32_t> oldIndices(NumAtoms());
  size_t position = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(GetAtoms()); atom; ++atom) {
    // Entry n holds the old index of the atom that will get index n. If atoms 0, 1, 2, 3 lose atom
    // 1, the array is 0, 2, 3, and new atom 1 takes the coordinates of old atom 2. This must be
    // read before the graph sweep renumbers, and it relies on that sweep keeping the iteration
    // order.
    oldIndices[position++] = atom->GetIdx();
  }
  if (!EditGraph().Sweep()) return false;
  // Deleted conformers leave before the remapping, so only those that stay are remapped.
  EditStore().Sweep();
  bool all = true;
  for (QZConfBase* conf : Store().All()) all = conf->RemapCoords(oldIndices.Data()) && all;
  return all;
}

// Groups belong to a conformer and not to the graph. If A has 2 groups and B none, the count goes
// from 2 to 0 when B becomes active.
template <class T, unsigned D, class R, class S, class C, class P>
uint32_t QZMCMolSlots<T, D, R, S, C, P>::NumGroups() const {
  const QZConfBase* active = GetActive();
  return active ? active->NumGroups() : 0;
}

// The group is created on the active conformer only; the others do not get a copy.
template <class T, unsigned D, class R, class S, class C, class P>
QZGroupBase* QZMCMolSlots<T, D, R, S, C, P>::NewGroup(uint32_t type, const QZAtomBondSet& members) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, members) : nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZGroupBase* QZMCMolSlots<T, D, R, S, C, P>::NewGroup(uint32_t type,
                                                   const std::vector<QZAtomBase*>& atoms,
                                                   const std::vector<QZBondBase*>& bonds) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, atoms, bonds) : nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZGroupBase* QZMCMolSlots<T, D, R, S, C, P>::NewGroup(uint32_t type,
                                                   const std::vector<QZBondBase*>& bonds) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, bonds) : nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZGroupBase* QZMCMolSlots<T, D, R, S, C, P>::NewGroup(uint32_t type,
                                                   const std::vector<QZAtomBase*>& atoms) {
  QZConfBase* active = GetActive();
  return active ? active->NewGroup(type, atoms) : nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
bool QZMCMolSlots<T, D, R, S, C, P>::DeleteGroup(QZGroupBase* group) {
  QZConfBase* active = GetActive();
  return active && active->DeleteGroup(group);
}

template <class T, unsigned D, class R, class S, class C, class P>
QZGroupBase* QZMCMolSlots<T, D, R, S, C, P>::GetGroup(
    const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const {
  const QZConfBase* active = GetActive();
  return active ? active->GetGroup(pred) : nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZSystem::QZIterBase<QZGroupBase>* QZMCMolSlots<T, D, R, S, C, P>::GetGroups(
    const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const {
  const QZConfBase* active = GetActive();
  // Returns a valid iterator with nothing in it instead of null, so callers can loop without a
  // check. Like the other iterators here, it is on the heap and the caller must delete it.
  if (!active) return new QZSystem::QZEmptyIter<QZGroupBase>;
  return active->GetGroups(pred);
}

template <class T, unsigned D, class R, class S, class C, class P>
QZSystem::QZIterBase<QZGroupBase>* QZMCMolSlots<T, D, R, S, C, P>::GetGroups() const {
  const QZConfBase* active = GetActive();
  if (!active) return new QZSystem::QZEmptyIter<QZGroupBase>;
  return active->GetGroups();
}

template <class T, unsigned D, class R, class S, class C, class P>
C* QZMCMolSlots<T, D, R, S, C, P>::CopiedConf(const QZConfBase& source, QZConfCopyMark mark) {
  // No one owns the new conformer until the caller passes it to Enter.
  auto* conf = new C(this);
  conf->CopyConformer(source, mark);
  return conf;
}

template <class T, unsigned D, class R, class S, class C, class P>
QZConfBase* QZMCMolSlots<T, D, R, S, C, P>::NewConf(const QZConfBase& source,
                                                 const QZTransformSequence& sequence) {
  C* conf = CopiedConf(source, QZConfCopyMark::Live);
  // The transform works on the copy, before it is entered, so the source keeps its coordinates.
  conf->Transform(sequence);
  return EditStore().Enter(conf);
}

template <class T, unsigned D, class R, class S, class C, class P>
QZConfBase* QZMCMolSlots<T, D, R, S, C, P>::NewConf(const QZConfBase& source,
                                                 const std::vector<QZTorsion>& torsions) {
  C* conf = CopiedConf(source, QZConfCopyMark::Live);
  // Torsions are applied in the order given, each to the result of the one before. An empty list
  // gives a plain copy.
  for (const QZTorsion& torsion : torsions) conf->SetTorsion(torsion);
  return EditStore().Enter(conf);
}

template <class T, unsigned D, class R, class S, class C, class P>
QZConfBase* QZMCMolSlots<T, D, R, S, C, P>::NewConf(const QZConfBase* source) {
  return source ? EditStore().Enter(CopiedConf(*source, QZConfCopyMark::KeepDeleted)) : nullptr;
}

// The graph is not touched, so the source's atoms should already correspond to this molecule's, as
// they do right after CopyGraphAndOneConf has copied the graph.
template <class T, unsigned D, class R, class S, class C, class P>
QZConfBase* QZMCMolSlots<T, D, R, S, C, P>::NewConf(const QZMolBase* source) {
  if (!source) return nullptr;
  auto* conf = new C(this);
  conf->CopyMolecule(*source);
  return EditStore().Enter(conf);
}

template <class T, unsigned D, class R, class S, class C, class P>
template <class U>
QZConfBase* QZMCMolSlots<T, D, R, S, C, P>::NewConfFromArray(const U* coords) {
  // Null adds no conformer. The pointer carries no length, so the caller must supply as many
  // values as the conformer's SetCoords reads.
  if (!coords) return nullptr;
  auto* conf = new C(this);
  conf->SetCoords(coords);
  // The dimension is set to 3 whatever the values are, even if every z is zero.
  conf->SetDimension(3);
  return EditStore().Enter(conf);
}

template <class T, unsigned D, class R, class S, class C, class P>
QZConfBase* QZMCMolSlots<T, D, R, S, C, P>::GetConf(
    const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const {
  // The iterator is owned here and deleted on return, while the conformer it yields stays with the
  // store. The result is the first match among conformers not marked as deleted, or null.
  std::unique_ptr<QZSystem::QZIterBase<QZConfBase>> confs(GetConfs(pred));
  return confs->IsValid() ? **confs : nullptr;
}

template <class T, unsigned D, class R, class S, class C, class P>
void QZMCMolSlots<T, D, R, S, C, P>::ClearGraph() {
  // The conformers' groups name atoms and bonds that are about to go.
  for (QZConfBase* conf : Store().All()) QZClearGroups(*conf);
  // The conformers themselves stay in the store, unlike in Clear, which replaces them with a
  // single empty one.
  EditGraph().Clear();
  ClearData();
}

// Keeps the graph and the generic data and starts over with one empty conformer. ClearConfs, by
// contrast, adds none after emptying the store.
template <class T, unsigned D, class R, class S, class C, class P>
void QZMCMolSlots<T, D, R, S, C, P>::ResetConfs() {
  EditStore().Clear();
  NewConf();
}

}  // namespace QZChem

#endif
