// The descriptors of the toolkit stand-in module _qzchem. The toolkit classes keep the names the
// Maestro module (and every module on the runtime) knows them by: "_p_QZChem__QZMolBase",
// "_p_QZBio__QZDesignUnit", "_p_QZChem__QZUnaryAtomPred".
#ifndef QZ_PYTHON_QZCHEM_QZCHEMTYPES_H
#define QZ_PYTHON_QZCHEM_QZCHEMTYPES_H

#include <cstddef>

#include "python/runtime/qzpyruntime.h"

namespace QZPyChem {

enum class Type : std::size_t {
  // The interfaces other modules convert to.
  MolBase,        // QZChem::QZMolBase
  DesignUnit,     // QZBio::QZDesignUnit
  UnaryAtomPred,  // QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>
  // The molecule handles the module creates; both convert to MolBase.
  GraphMol,
  Mol,
  // Concrete atom predicates; each converts to UnaryAtomPred.
  IsTrueAtom,        // QZSystem::QZIsTrue<QZChem::QZAtomBase>
  IsHeavy,           // QZChem::QZIsHeavy
  HasAtomicNum,      // QZChem::QZHasAtomicNum
  IsWater,           // QZBio::QZIsWater
  AtomMatchResidue,  // QZBio::QZAtomMatchResidue
  Count
};

// The descriptor resolved by the type-table join.
QZPy::TypeInfo* TypeOf(Type type);

// The module's table with its casts (derived molecule handles to QZMolBase, concrete predicates to
// QZUnaryAtomPred) added; joined or kept private by the execution step.
QZPy::ModuleTable* ChemTypeTable();

}  // namespace QZPyChem

#endif
