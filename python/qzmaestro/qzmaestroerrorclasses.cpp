// The Python faces of the Maestro library's three error classes: they can be made and destroyed,
// but the module never raises them (library errors become the interpreter's built-in errors).
#include <Python.h>

#include <memory>
#include <string>

#include "maestro/qzmaestroerrors.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

struct QZMaestroErrorClass {
  using Error = QZMaestro::QZMaestroError;
  static constexpr Type type = Type::QZMaestroError;
  static constexpr const char* new_name = "new_QZMaestroError";
  static constexpr const char* delete_name = "delete_QZMaestroError";
  static constexpr const char* pointer_text = "QZMaestro::QZMaestroError *";
};

struct MaestroParseErrorClass {
  using Error = QZMaestro::MaestroParseError;
  static constexpr Type type = Type::MaestroParseError;
  static constexpr const char* new_name = "new_MaestroParseError";
  static constexpr const char* delete_name = "delete_MaestroParseError";
  static constexpr const char* pointer_text = "QZMaestro::MaestroParseError *";
};

struct MaestroConvertErrorClass {
  using Error = QZMaestro::MaestroConvertError;
  static constexpr Type type = Type::MaestroConvertError;
  static constexpr const char* new_name = "new_MaestroConvertError";
  static constexpr const char* delete_name = "delete_MaestroConvertError";
  static constexpr const char* pointer_text = "QZMaestro::MaestroConvertError *";
};

// new_<C>: the message text becomes the error's what() text; a bare owning wrapper comes back.
template <class Class>
PyObject* NewError(PyObject* /*module*/, PyObject* arg) {
  std::string message;
  if (!QZPy::Accept(QZPy::ToText(arg, &message), Class::new_name, 1, "std::string const &")) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* {
    return NewOwnedWrapper(std::make_unique<typename Class::Error>(message), Class::type);
  });
}

// The errors have virtual destructors, so a MaestroParseError reached as a QZMaestroError (through
// the type table's conversion) is destroyed whole.
template <class Class>
PyObject* DeleteError(PyObject* /*module*/, PyObject* arg) {
  return DeleteObject<typename Class::Error>(arg, Class::type, Class::delete_name,
                                             Class::pointer_text);
}

template <class Class>
PyObject* RegisterError(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, Class::type);
}

const QZPy::MethodRegistration kErrorClassMethods{
    {"new_QZMaestroError", &NewError<QZMaestroErrorClass>, METH_O, nullptr},
    {"delete_QZMaestroError", &DeleteError<QZMaestroErrorClass>, METH_O, nullptr},
    {"QZMaestroError_swigregister", &RegisterError<QZMaestroErrorClass>, METH_O, nullptr},
    {"QZMaestroError_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_MaestroParseError", &NewError<MaestroParseErrorClass>, METH_O, nullptr},
    {"delete_MaestroParseError", &DeleteError<MaestroParseErrorClass>, METH_O, nullptr},
    {"MaestroParseError_swigregister", &RegisterError<MaestroParseErrorClass>, METH_O, nullptr},
    {"MaestroParseError_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_MaestroConvertError", &NewError<MaestroConvertErrorClass>, METH_O, nullptr},
    {"delete_MaestroConvertError", &DeleteError<MaestroConvertErrorClass>, METH_O, nullptr},
    {"MaestroConvertError_swigregister", &RegisterError<MaestroConvertErrorClass>, METH_O,
     nullptr},
    {"MaestroConvertError_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
