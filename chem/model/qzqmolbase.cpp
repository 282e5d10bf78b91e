// The defaults of the abstract query molecule: its graph copy, its query iterators, the expression
// copy between query molecules of the same structure and the expression builder's entry.
#include "chem/model/qzqmolbase.h"

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzqatom.h"          // for QZChem::QZQAtomBase, QZChem::QZAsQueryAtoms
#include "chem/model/qzqbond.h"          // for QZChem::QZQBondBase, QZChem::QZAsQueryBonds
#include "chem/search/qzexprbuilder.h"   // for QZChem::QZBuildExpressions
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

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
  return QZBuildExpressions(*this, atomOptions, bondOptions);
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
