// The embedded interpreter of the runtime tests: started once for the whole executable, with small
// helpers to run Python text in __main__ and to read back the pending error.
#ifndef QZ_TESTS_PYRUNTIME_QZPYTESTING_H
#define QZ_TESTS_PYRUNTIME_QZPYTESTING_H

#include <Python.h>

#include <memory>
#include <string>

namespace QZPyTesting {

struct Release {
  void operator()(PyObject* obj) const { Py_XDECREF(obj); }
};
// An owned reference.
using Object = std::unique_ptr<PyObject, Release>;

// Runs statements in __main__; false (the error printed and cleared) when they raise.
bool Exec(const std::string& code);
// The value of an expression evaluated in __main__; null (error printed and cleared) when it raises.
Object Eval(const std::string& expression);
// Binds a name in __main__ (the object is borrowed).
void Bind(const char* name, PyObject* obj);

// "<ExceptionName>: <text>" of the pending error, which is cleared; "" when none is pending.
std::string TakeError();

}  // namespace QZPyTesting

#endif
