// A module's method table is assembled from the files that implement the functions: each file
// registers its entries with a static MethodRegistration, and the module definition takes the
// collected table (with its sentinel) when the module is first imported. The runtime is linked
// into each module on its own, so each module has its own table.
#ifndef QZ_PYTHON_RUNTIME_QZPYMETHODS_H
#define QZ_PYTHON_RUNTIME_QZPYMETHODS_H

#include <Python.h>

#include <initializer_list>

namespace QZPy {

class MethodRegistration {
 public:
  MethodRegistration(std::initializer_list<PyMethodDef> methods);
};

// All registered entries followed by the null sentinel; stable once the module is imported.
PyMethodDef* ModuleMethods();

}  // namespace QZPy

#endif
