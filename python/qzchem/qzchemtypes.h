// The descriptors of the toolkit stand-in module _qzchem. The toolkit classes keep the names the
// Maestro module (and every module on the runtime) knows them by: "_p_QZChem__QZMolBase",
// "_p_QZBio__QZDesignUnit", "_p_QZChem__QZUnaryAtomPred".
#ifndef QZ_PYTHON_QZCHEM_QZCHEMTYPES_H
#define QZ_PYTHON_QZCHEM_QZCHEMTYPES_H

#include "python/runtime/qzpyruntime.h"

namespace QZPyChem {

// The module's table with its casts (derived molecule handles to QZMolBase, concrete predicates to
// QZUnaryAtomPred) added; joined or kept private by the execution step.
QZPy::ModuleTable* ChemTypeTable();

}  // namespace QZPyChem

#endif
