#include "qzpytesting.h"

#include <gtest/gtest.h>

#include "python/runtime/qzpyruntime.h"

namespace QZPyTesting {

namespace {

// One interpreter for the whole program. Finalising it at the end also runs the runtime's own
// teardown (the type-table capsule's end); the interpreter still keeps some memory at exit.
class InterpreterEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    Py_Initialize();
    ASSERT_TRUE(QZPy::InitRuntime()) << TakeError();
  }
  void TearDown() override { EXPECT_EQ(Py_FinalizeEx(), 0); }
};

testing::Environment* const interpreter_environment =
    testing::AddGlobalTestEnvironment(new InterpreterEnvironment);

PyObject* MainDictionary() { return PyModule_GetDict(PyImport_AddModule("__main__")); }

Object Run(const std::string& code, int mode) {
  Object compiled(Py_CompileString(code.c_str(), "<test>", mode));
  if (compiled == nullptr) {
    PyErr_Print();
    return nullptr;
  }
  Object result(PyEval_EvalCode(compiled.get(), MainDictionary(), MainDictionary()));
  if (result == nullptr) PyErr_Print();
  return result;
}

std::string Text(PyObject* obj) {
  Object text(obj != nullptr ? PyObject_Str(obj) : nullptr);
  if (text == nullptr) {
    PyErr_Clear();
    return "";
  }
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text.get(), &size);
  if (data == nullptr) {
    PyErr_Clear();
    return "";
  }
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

bool Exec(const std::string& code) { return Run(code, Py_file_input) != nullptr; }

Object Eval(const std::string& expression) { return Run(expression, Py_eval_input); }

void Bind(const char* name, PyObject* obj) { PyDict_SetItemString(MainDictionary(), name, obj); }

std::string TakeError() {
  if (!PyErr_Occurred()) return "";
  PyObject* type;
  PyObject* value;
  PyObject* traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  Object name(PyObject_GetAttrString(type, "__name__"));
  std::string result = Text(name.get()) + ": " + Text(value);
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  return result;
}

}  // namespace QZPyTesting

// Under the leak checker: what the interpreter itself keeps at exit (its type objects, among them
// the runtime's process-wide types) is not a leak of the code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpython\n"; }
