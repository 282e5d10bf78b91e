// The member definitions of QZConfTmplt, included only by the file that instantiates the four
// conformer classes.
#ifndef QZ_CHEM_MODEL_QZCONFTMPLTIMPL_H
#define QZ_CHEM_MODEL_QZCONFTMPLTIMPL_H

#include <cstddef>      // for size_t
#include <string>       // for std::string
#include <type_traits>  // for std::is_same_v

#include "chem/model/qzconfgroups.h"         // for QZChem::QZRebuildGroupsInOrder
#include "chem/model/qzconftmplt.h"          // for QZChem::QZConfTmplt
#include "chem/model/qzconftorsion.h"        // for QZChem::QZGetConfTorsion, QZSetConfTorsion
#include "chem/model/qzgroupcopy.h"          // for QZChem::QZSweepGroups
#include "chem/model/qztitlelength.h"        // for QZChem::QZKeptTitleLength
#include "chem/model/qztransform.h"          // for QZChem::QZTransBase
#include "chem/model/qztransformsequence.h"  // for QZChem::QZNewTransformIter
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"            // for QZSystem::QZScratchArray
#include "foundation/qztags.h"               // for QZSystem::QZGetTag

namespace QZChem {

namespace QZConfDetail {

// The tag of a conformer's own title, interned once per process.
inline uint32_t TitleTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZConfTitle");
  return tag;
}

// Titles are kept as molecules keep theirs.
inline std::string CutTitle(const std::string& title) {
  return title.substr(0, QZKeptTitleLength(title.data(), title.size()));
}

// Falls through to Half, so a T other than the three built-in floating types is reported as half
// floats. A further coordinate type would need its own branch here.
template <class T>
constexpr uint32_t CoordTypeOf() {
  if constexpr (std::is_same_v<T, float>) return QZCoordType::Float;
  if constexpr (std::is_same_v<T, double>) return QZCoordType::Double;
  if constexpr (std::is_same_v<T, long double>) return QZCoordType::LongDouble;
  return QZCoordType::Half;
}

}  // namespace QZConfDetail

template <class T, unsigned D, class Impl>
QZConfTmplt<T, D, Impl>::QZConfTmplt(QZMCMolBase* parent) : record_(parent) {
}

template <class T, unsigned D, class Impl>
QZConfTmplt<T, D, Impl>::~QZConfTmplt() = default;

// Takes over data, groups, energy, dimension and coordinates of another conformer. The coordinates
// travel by one of two routes, chosen by whether both conformers hang on the same molecule.
template <class T, unsigned D, class Impl>
void QZConfTmplt<T, D, Impl>::CopyConformer(const QZConfBase& source, QZConfCopyMark mark) {
  if (&source == this) return;
  ReplaceData(source);
  QZRebuildGroupsInOrder(*this, source);
  // The deleted mark is carried over only on request, as CreateConfCopy does; with another mark
  // value the state of this conformer is left as it was.
  if (mark == QZConfCopyMark::KeepDeleted && source.IsDeleted()) record_.MarkDeleted();
  record_.SetEnergy(static_cast<float>(source.GetEnergy()));
  record_.SetDimension(source.GetDimension());
  // Within one molecule the atom indices agree, so the source can fill the whole array in one
  // call, once Grow has sized it. Across molecules an index may mean another atom, and the atoms
  // are paired one by one instead.
  if (source.GetMolBase() == record_.Parent()) {
    record_.Grow();
    source.GetCoords(record_.Values());
  } else {
    WalkAtomCoords(source);
  }
}

// SetTitle runs after ReplaceData on purpose: an empty source title removes an own title that is
// stored under the tag, and GetTitle then answers with the parent's.
template <class T, unsigned D, class Impl>
void QZConfTmplt<T, D, Impl>::CopyMolecule(const QZMolBase& source) {
  if (&source == this) return;
  ReplaceData(source);
  QZRebuildGroupsInOrder(*this, source);
  WalkAtomCoords(source);
  SetTitle(source.GetTitle());
  record_.SetEnergy(static_cast<float>(source.GetEnergy()));
  record_.SetDimension(source.GetDimension());
}

// Pairs atoms by their place in the iteration, not by index: source atoms with indices 0, 2 and 5
// can land on parent atoms 0, 1 and 2. Unequal counts only cause a warning. The walk ends with the
// shorter list, so with 5 source and 3 parent atoms the first three are copied, and with 3 and 5
// the last two parent atoms get nothing from the source.
template <class T, unsigned D, class Impl>
void QZConfTmplt<T, D, Impl>::WalkAtomCoords(const QZMolBase& source) {
  const uint32_t sourceCount = source.NumAtoms();
  const uint32_t parentCount = Parent().NumAtoms();
  if (sourceCount != parentCount) {
    QZSystem::QZErrorHandler::Warning(
        "Unequal number of atoms when copying conformer coordinates: %d != %d",
        static_cast<int>(sourceCount), static_cast<int>(parentCount));
  }
  record_.Grow();
  QZSystem::QZIterHandle<QZAtomBase> mine(Parent().GetAtoms());
  for (QZSystem::QZIterHandle<QZAtomBase> theirs(source.GetAtoms()); theirs && mine;
       ++theirs, ++mine) {
    // Starts at zero so that a GetCoords that writes nothing stores the origin rather than
    // indeterminate values.
    T xyz[3] = {};
    source.GetCoords(*theirs, xyz);
    record_.SetAt(mine->GetIdx(), xyz);
  }
}

// Reaches beyond this conformer: the graph belongs to the parent molecule, so clearing one
// conformer empties the graph for its siblings too.
template <class T, unsigned D, class Impl>
void QZConfTmplt<T, D, Impl>::Clear() {
  record_.Parent()->ClearGraph();
  QZBase::Clear();
  record_.ZeroAll();
  record_.SetEnergy(0);
  record_.SetDimension(0);
}

// The size test compares the maximum atom index, not the number of atoms. A source with the same
// maximum but fewer atoms, say 8 against 10 after deletions, passes, gets the warning of
// WalkAtomCoords and fills the first eight atoms.
template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::CopyFrom(const QZMolBase& source) {
  if (Parent().GetMaxAtomIdx() != source.GetMaxAtomIdx()) {
    QZSystem::QZErrorHandler::Warning("Incompatible conformer size");
    return false;
  }
  CopyMolecule(source);
  return true;
}

// Unlike the molecule overload, this one copies the array as a whole, so atoms correspond by
// index. That is why the maximum indices must match, and why a source without a molecule is
// refused. A deleted mark on the source is not passed on.
template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::CopyFrom(const QZConfBase& source) {
  const QZMolBase* sourceMolecule = source.GetMolBase();
  if (!sourceMolecule || sourceMolecule->GetMaxAtomIdx() != Parent().GetMaxAtomIdx()) {
    QZSystem::QZErrorHandler::Warning("Incompatible conformer size, cannot copy.");
    return false;
  }
  if (&source == this) return true;
  ReplaceData(source);
  QZRebuildGroupsInOrder(*this, source);
  record_.Grow();
  source.GetCoords(record_.Values());
  record_.SetEnergy(static_cast<float>(source.GetEnergy()));
  record_.SetDimension(source.GetDimension());
  return true;
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::SetEnergy(float energy) {
  record_.SetEnergy(energy);
  return true;
}

// An empty title is not stored but removes the own one, which makes GetTitle fall back to the
// parent's title. HasOwnTitle tells the two cases apart.
template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::SetTitle(const std::string& title) {
  if (title.empty()) {
    DeleteData(QZConfDetail::TitleTag());
    return true;
  }
  return SetStringData(QZConfDetail::TitleTag(), QZConfDetail::CutTitle(title));
}

template <class T, unsigned D, class Impl>
const char* QZConfTmplt<T, D, Impl>::GetTitle() const {
  if (HasOwnTitle()) return GetStringDataById(QZConfDetail::TitleTag()).c_str();
  return record_.Parent()->GetMolTitle();
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::HasOwnTitle() const {
  return HasData(QZConfDetail::TitleTag());
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::ClearCoords() {
  record_.SetDimension(0);
  record_.ZeroAll();
  return true;
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::SetDimension(uint32_t dimension) {
  record_.SetDimension(dimension);
  return true;
}

// Acts on more than this conformer: its groups are swept first, then the whole parent molecule,
// and only the parent's result is returned.
template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::Sweep() {
  QZSweepGroups(*this);
  return Parent().Sweep();
}

// The copy has the same parent, so CopyConformer takes the whole-array route, and a deleted
// conformer gives a deleted copy. The caller receives a raw pointer from new and has to see to its
// release.
template <class T, unsigned D, class Impl>
QZConfTmplt<T, D, Impl>* QZConfTmplt<T, D, Impl>::CreateConfCopy() const {
  auto* copy = new QZConfTmplt(record_.Parent());
  copy->CopyConformer(*this, QZConfCopyMark::KeepDeleted);
  return copy;
}

// Grow comes first because a newly added atom can have an index past the present array. A source
// atom without a parent gives the new atom the coordinates 0, 0, 0.
template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::AddAtomCoords(const QZAtomBase& source, QZAtomBase* newAtom) {
  record_.Grow();
  if (!OwnsAtom(newAtom)) return false;
  T xyz[3] = {};
  if (const QZMolBase* origin = source.GetParent()) origin->GetCoords(&source, xyz);
  return record_.SetAt(newAtom->GetIdx(), xyz);
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::EnsureCapacity() {
  record_.Grow();
  return true;
}

template <class T, unsigned D, class Impl>
double QZConfTmplt<T, D, Impl>::GetTorsion(const QZAtomBase* a, const QZAtomBase* b,
                                           const QZAtomBase* c, const QZAtomBase* d) const {
  return QZGetConfTorsion(*this, a, b, c, d);
}

// Stores the result in the torsion as well, so the same object can be handed to SetTorsion later.
// When the atoms cannot be measured, value becomes QZNoTorsion.
template <class T, unsigned D, class Impl>
double QZConfTmplt<T, D, Impl>::GetTorsion(QZTorsion& torsion) const {
  torsion.value = GetTorsion(torsion.a, torsion.b, torsion.c, torsion.d);
  return torsion.value;
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::SetTorsion(const QZAtomBase* a, const QZAtomBase* b,
                                         const QZAtomBase* c, const QZAtomBase* d, double value) {
  return QZSetConfTorsion(*this, a, b, c, d, value);
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::SetTorsion(const QZTorsion& torsion) {
  return SetTorsion(torsion.a, torsion.b, torsion.c, torsion.d, torsion.value);
}

// A conformer has no stack to show, so callers get a reference to one static empty deque per
// instantiation, which outlives the conformer.
template <class T, unsigned D, class Impl>
const std::deque<QZConfBase*>& QZConfTmplt<T, D, Impl>::GetEmptyStack() const {
  static const std::deque<QZConfBase*> empty;
  return empty;
}

// Transforms work on floats. A float conformer is changed in place; the others go through a
// scratch array of three floats per index (30 for a bound of 10) and are written back. Double
// coordinates are thereby rounded to float even by an identity transform: 0.1 returns as about
// 0.1000000015.
template <class T, unsigned D, class Impl>
template <class Apply>
bool QZConfTmplt<T, D, Impl>::TransformFloat(Apply apply) {
  const uint32_t bound = record_.Bound();
  record_.Grow();
  if constexpr (std::is_same_v<T, float>) {
    apply(record_.Values(), bound);
  } else {
    QZSystem::QZScratchArray<float> working(size_t{bound} * 3);
    record_.GetAll(working.Data());
    apply(working.Data(), bound);
    record_.SetAll(working.Data());
  }
  return true;
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::Transform(const QZTransBase& transform) {
  return TransformFloat([&](float* xyz, uint32_t count) { transform.Transform(xyz, count); });
}

// The steps run in iteration order inside a single TransformFloat call, so a conformer that is not
// float converts its array once in and once out, however many steps there are.
template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::Transform(const QZTransformSequence& sequence) {
  return TransformFloat([&](float* xyz, uint32_t count) {
    for (QZSystem::QZIterHandle<QZTransBase> step(QZNewTransformIter(sequence)); step; ++step) {
      step->Transform(xyz, count);
    }
  });
}

// The returned type tells the caller what the void pointer points at and must be consulted before
// casting it. This overload grows the array first, so the pointer comes from the grown array.
template <class T, unsigned D, class Impl>
uint32_t QZConfTmplt<T, D, Impl>::GetCoordsPtr(void** coords) {
  record_.Grow();
  if (coords) *coords = record_.Values();
  return QZConfDetail::CoordTypeOf<T>();
}

// Being const, this overload cannot grow the array and hands it out as it stands. A null argument
// is allowed and asks for the type alone, which is how the torsion code picks its working
// precision.
template <class T, unsigned D, class Impl>
uint32_t QZConfTmplt<T, D, Impl>::GetCoordsPtr(const void** coords) const {
  if (coords) *coords = record_.Values();
  return QZConfDetail::CoordTypeOf<T>();
}

template <class T, unsigned D, class Impl>
bool QZConfTmplt<T, D, Impl>::RemapCoords(const uint32_t* oldIndices) {
  if (!oldIndices) return false;
  record_.Remap(oldIndices);
  return true;
}

}  // namespace QZChem

#endif
