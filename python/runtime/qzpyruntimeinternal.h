// What the runtime's own files share and modules never use: this copy's runtime module reference,
// wrapper-chain linking, the cast search and the release of the runtime state when the type-table
// capsule dies.
#ifndef QZ_PYTHON_RUNTIME_QZPYRUNTIMEINTERNAL_H
#define QZ_PYTHON_RUNTIME_QZPYRUNTIMEINTERNAL_H

#include <Python.h>

#include "python/runtime/qzpyruntime.h"

namespace QZPy {
namespace Internal {

// The runtime module "swig_runtime_data5" (borrowed), created in the interpreter's module table when
// absent; null with a Python error when it cannot be made.
PyObject* RuntimeModule();

// Drops this copy's runtime module reference and name objects; they are made again on demand.
void ReleaseRuntimeReferences();

// Links `other` (and the chain behind it) right after `first`. TypeError "Attempt to append a non
// SwigPyObject" for anything but a wrapper; ValueError when the link would close a cycle.
bool AppendWrapper(WrapperObject* first, PyObject* other);

// Drops the registered proxy class (and its helpers) when the descriptor holds them.
void ReleaseClientData(TypeInfo* type);

// The entry of target's conversion list for `source`: by identity first, then by mangled name.
CastInfo* FindCast(TypeInfo* target, TypeInfo* source);
// The pointer after the entry's conversion (a null pointer stays null).
void* ApplyCast(const CastInfo* cast, void* pointer);

}  // namespace Internal
}  // namespace QZPy

#endif
