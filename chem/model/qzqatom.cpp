// The query atom interface's type test and the query views of atom iterators.
#include "chem/model/qzqatom.h"

#include <memory>  // for std::unique_ptr

#include "chem/model/qzcast.h"       // for QZChem::Cast
#include "chem/model/qzqbond.h"      // for QZChem::QZAsQueryBonds
#include "foundation/qziterderef.h"  // for QZSystem::QZDerefPtrIter

namespace QZChem {

// Presents an atom's neighbours and bonds as query atoms and query bonds. Each GetQ method gets
// the ordinary iterator from GetAtoms or GetBonds and passes it straight to the wrapping function,
// so selection and order stay those of the inner iterator.
bool QZQAtomBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZQAtomBase> || QZAtomBase::IsDataType(id);
}

QZSystem::QZIterBase<QZQAtomBase>* QZAsQueryAtoms(QZSystem::QZIterBase<QZAtomBase>* atoms) {
  using AsQuery = Cast<QZAtomBase*, QZQAtomBase*>;
  std::unique_ptr<QZSystem::QZIterBase<QZAtomBase>> inner(atoms);
  auto* wrapper = new QZSystem::QZDerefPtrIter<AsQuery>(inner.get(), AsQuery());
  // Given up only once the wrapper exists and holds the iterator: if new throws, inner still owns
  // the iterator and deletes it.
  inner.release();
  return wrapper;
}

QZSystem::QZIterBase<QZQAtomBase>* QZQAtomBase::GetQAtoms(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const {
  return QZAsQueryAtoms(GetAtoms(pred));
}

QZSystem::QZIterBase<QZQAtomBase>* QZQAtomBase::GetQAtoms() const {
  return QZAsQueryAtoms(GetAtoms());
}

QZSystem::QZIterBase<QZQBondBase>* QZQAtomBase::GetQBonds(
    const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const {
  return QZAsQueryBonds(GetBonds(pred));
}

QZSystem::QZIterBase<QZQBondBase>* QZQAtomBase::GetQBonds() const {
  return QZAsQueryBonds(GetBonds());
}

}  // namespace QZChem
