// Toolkit objects of the sibling module quorvane.qzchem as arguments: found through the shared type
// table, or else by an instance test against the module's class (imported on first need, cached
// per class), whose "this" wrapper must hold a pointer of the expected toolkit type.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROTOOLKIT_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROTOOLKIT_H

#include <Python.h>

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate (an alias template)

namespace QZChem {
class QZMolBase;
class QZAtomBase;
}  // namespace QZChem
namespace QZBio {
class QZDesignUnit;
}  // namespace QZBio

namespace QZPyMaestro {

enum class ToolkitClass { MolBase, DesignUnit, UnaryAtomPred };

// The overload-dispatch test: a wrapper that converts through the type table, or an instance of
// the toolkit class with a usable pointer; None fails.
bool IsToolkitObject(PyObject* obj, ToolkitClass toolkit_class);

// The conversions of a function body: null with TypeError "Null reference." (None, or a wrapper
// with a null pointer) or "Expected QZMolBase-derived object." / "Expected QZDesignUnit object." /
// "Expected QZUnaryAtomPred object.".
QZChem::QZMolBase* ToMolBase(PyObject* obj);
QZBio::QZDesignUnit* ToDesignUnit(PyObject* obj);
QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>* ToUnaryAtomPred(PyObject* obj);

}  // namespace QZPyMaestro

#endif
