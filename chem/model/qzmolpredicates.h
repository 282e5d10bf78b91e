// The predicates and functors that look into the molecule model: the not-deleted tests that the
// molecule iterators and the groups filter with, and the neighbour across a bond (for the graph and
// the lean atoms).
#ifndef QZ_CHEM_MODEL_QZMOLPREDICATES_H
#define QZ_CHEM_MODEL_QZMOLPREDICATES_H

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate, QZSystem::QZUnaryFunction
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled

namespace QZChem {

// Atoms or bonds whose IsDeleted is false; the molecules' and atoms' iterators filter with it.
template <class T>
class NotDeleted final : public QZSystem::QZUnaryPredicate<T> {
 public:
  bool operator()(const T& element) const override { return !element.IsDeleted(); }
  NotDeleted* CreateCopy() const override { return new NotDeleted(*this); }
};

// The same test under the name that the group implementation uses.
template <class T>
class QZNotDeleted final : public QZSystem::QZUnaryPredicate<T> {
 public:
  bool operator()(const T& element) const override { return !element.IsDeleted(); }
  QZNotDeleted* CreateCopy() const override { return new QZNotDeleted(*this); }
};

// Maps a bond to its atom across from the held atom (null when that atom is not on the bond, or
// for a null bond). The neighbour iterators of the atoms hold one by value; copies come from the
// 16-byte pool.
class QZGetNbrAtom final : public QZSystem::QZUnaryFunction<QZBondBase*, QZAtomBase*>,
                           public QZSystem::QZPooled<QZGetNbrAtom, 16> {
 public:
  explicit QZGetNbrAtom(const QZAtomBase* atom) : atom_(atom) {}

  QZAtomBase* operator()(QZBondBase* const& bond) const override {
    return bond ? bond->GetNbr(atom_) : nullptr;
  }
  QZGetNbrAtom* CreateCopy() const override { return new QZGetNbrAtom(*this); }

 private:
  const QZAtomBase* atom_;
};

// The same mapping for the neighbour iterators of the lean atoms, which hold it by value inside a
// 32-byte iterator; its own copies are made on the general heap.
class GetMiniAtomNbr final : public QZSystem::QZUnaryFunction<QZBondBase*, QZAtomBase*> {
 public:
  explicit GetMiniAtomNbr(const QZAtomBase* atom) : atom_(atom) {}

  QZAtomBase* operator()(QZBondBase* const& bond) const override {
    return bond ? bond->GetNbr(atom_) : nullptr;
  }
  GetMiniAtomNbr* CreateCopy() const override { return new GetMiniAtomNbr(*this); }

 private:
  const QZAtomBase* atom_;
};

}  // namespace QZChem

#endif
