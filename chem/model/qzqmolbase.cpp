// The defaults of the abstract query molecule: its graph copy, its query iterators, the expression
// copy between query molecules of the same structure and the expression builder's entry.
#include "chem/model/qzqmolbase.h"

#include <atomic>  // for std::atomic

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzqatom.h"          // for QZChem::QZQAtomBase, QZChem::QZAsQueryAtoms
#include "chem/model/qzqbond.h"          // for QZChem::QZQBondBase, QZChem::QZAsQueryBonds
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Written once while the library's static objects are set up, read by every BuildExpressions.
std::atomic<QZExpressionBuilder> registeredBuilder{nullptr};

// T is QZQAtomBase or QZQBondBase.
template <class T>
void CopyExpressionsInStep(QZSystem::QZIterBase<T>* sourceIter,
                           QZSystem::QZIterBase<T>* targetIter) {
  QZSystem::QZIterHandle<T> source(sourceIter);
  QZSystem::QZIterHandle<T> target(targetIter);
  for (; source && target; ++source, ++target) {
    if (const QZExprBase* expr = source->GetExpr()) target->SetExpr(expr);
  }
}

}  // namespace

QZQMolBase::~QZQMolBase() = default;

bool QZQMolBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZQMolBase> || QZMolBase::IsDataType(id);
}

QZMolBase* QZQMolBase::CreateCopy() const {
  return new QZGraphMolecule(*this);
}

bool QZQMolBase::BuildExpressions(uint32_t atomOptions, uint32_t bondOptions) {
  const QZExpressionBuilder builder = registeredBuilder.load(std::memory_order_acquire);
  return builder && builder(*this, atomOptions, bondOptions);
}

void QZRegisterExpressionBuilder(QZExpressionBuilder builder) {
  registeredBuilder.store(builder, std::memory_order_release);
}

QZSystem::QZIterBase<QZQAtomBase>* QZQMolBase::GetQAtoms(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const {
  return QZAsQueryAtoms(GetAtoms(pred));
}

QZSystem::QZIterBase<QZQAtomBase>* QZQMolBase::GetQAtoms() const {
  return QZAsQueryAtoms(GetAtoms());
}

QZSystem::QZIterBase<QZQBondBase>* QZQMolBase::GetQBonds(
    const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const {
  return QZAsQueryBonds(GetBonds(pred));
}

QZSystem::QZIterBase<QZQBondBase>* QZQMolBase::GetQBonds() const {
  return QZAsQueryBonds(GetBonds());
}

void QZQMolBase::CopyExpressionsFrom(const QZQMolBase& source) {
  CopyExpressionsInStep(source.GetQAtoms(), GetQAtoms());
  CopyExpressionsInStep(source.GetQBonds(), GetQBonds());
}

}  // namespace QZChem
