// The recursive SMARTS leaf: evaluation through its search's anchored match, copies with a search
// of their own.
#include "chem/query/qzexprrecurs.h"

#include <utility>  // for std::move

#include "chem/model/qztristate.h"  // for QZChem::QZTriOf, QZChem::QZTriFalse

namespace QZChem {

QZRecursExpr::QZRecursExpr(std::unique_ptr<QZAnchoredSearch> search) : search_(std::move(search)) {}

QZRecursExpr::~QZRecursExpr() = default;

const QZTriState& QZRecursExpr::IsEquivalent(const QZBondBase*) const {
  return QZTriFalse;
}

const QZTriState& QZRecursExpr::IsEquivalent(const QZAtomBase* atom) const {
  return QZTriOf(atom && search_->AtomMatch(*atom));
}

// A copied leaf stays quiet about hydrogens: its source already says it on every evaluation.
QZExprBase* QZRecursExpr::CreateCopy() const { return new QZRecursExpr(search_->CreateQuietCopy()); }

}  // namespace QZChem
