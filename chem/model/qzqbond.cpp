// The query bond interface's type test and the query view of bond iterators.
#include "chem/model/qzqbond.h"

#include <memory>  // for std::unique_ptr

#include "chem/model/qzcast.h"       // for QZChem::Cast
#include "foundation/qziterderef.h"  // for QZSystem::QZDerefPtrIter

namespace QZChem {

bool QZQBondBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZQBondBase> || QZBondBase::IsDataType(id);
}

QZSystem::QZIterBase<QZQBondBase>* QZAsQueryBonds(QZSystem::QZIterBase<QZBondBase>* bonds) {
  using AsQuery = Cast<QZBondBase*, QZQBondBase*>;
  std::unique_ptr<QZSystem::QZIterBase<QZBondBase>> inner(bonds);
  auto* wrapper = new QZSystem::QZDerefPtrIter<AsQuery>(inner.get(), AsQuery());
  inner.release();
  return wrapper;
}

}  // namespace QZChem
