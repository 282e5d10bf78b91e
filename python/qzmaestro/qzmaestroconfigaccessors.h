// The module functions the configuration and converter classes share: Get*/Set* over one library
// getter or setter, construction into a bare owning wrapper, and delete_/swigregister.
//
// The enumerations are 32-bit unsigned in the library, but Python sees them as signed 32-bit ints:
// -1 stored through a setter comes back as -1, not 4294967295.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROCONFIGACCESSORS_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROCONFIGACCESSORS_H

#include <Python.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

// Parameter type texts of the messages.
inline constexpr const char kTagText[] = "QZMaestro::QZMaestroTag";
inline constexpr const char kPerceptionText[] = "QZMaestro::QZMaestroPerception";
inline constexpr const char kWriteModeText[] = "QZMaestro::QZMaestroWriteMode";
inline constexpr const char kUnsignedText[] = "unsigned int";
inline constexpr const char kStringRefText[] = "std::string const &";

// What the messages of one module function name: the function, the descriptor and type text of
// its object (argument 1) and, for setters, the type text of the value (argument 2).
struct AccessorText {
  const char* function;
  Type type;
  const char* self_text;
  const char* value_text;
};

// Parameter conversions by library parameter type.
template <class Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
QZPy::ArgStatus ToParameter(PyObject* obj, Enum* value) {
  int bits = 0;
  const QZPy::ArgStatus status = QZPy::ToInt(obj, &bits);
  if (status == QZPy::ArgStatus::Ok) {
    *value = static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(bits));
  }
  return status;
}
inline QZPy::ArgStatus ToParameter(PyObject* obj, unsigned* value) {
  return QZPy::ToUnsigned(obj, value);
}
inline QZPy::ArgStatus ToParameter(PyObject* obj, std::string* value) {
  return QZPy::ToText(obj, value);
}

// Argument argn of a function body, with the argument or null-reference message on failure.
template <class Value>
bool ConvertArgument(PyObject* obj, Value* value, const char* function, int argn,
                     const char* type_text) {
  return QZPy::Accept(ToParameter(obj, value), function, argn, type_text);
}

// Result conversions by library result type.
template <class Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
PyObject* FromResult(Enum value) {
  return QZPy::FromInt(static_cast<std::int32_t>(value));
}
inline PyObject* FromResult(unsigned value) { return QZPy::FromInt(value); }
inline PyObject* FromResult(const std::string& value) { return QZPy::FromText(value); }

template <class Method>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)() const> {
  using Class = C;
};
template <class C, class P>
struct MethodTraits<void (C::*)(P)> {
  using Class = C;
  using Value = std::decay_t<P>;
};

// <C>_Get...: one object argument.
template <const AccessorText& kText, auto Getter>
PyObject* GetValue(PyObject* /*module*/, PyObject* self) {
  using Class = typename MethodTraits<decltype(Getter)>::Class;
  const Class* object = SelfArgument<const Class>(self, kText.type, kText.function, kText.self_text);
  if (object == nullptr) return nullptr;
  return Guarded([&]() { return FromResult((object->*Getter)()); });
}

// <C>_Set...: the object and the value; a refused value leaves the object unchanged.
template <const AccessorText& kText, auto Setter>
PyObject* SetValue(PyObject* /*module*/, PyObject* args) {
  using Traits = MethodTraits<decltype(Setter)>;
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, kText.function, 2, argv)) return nullptr;
  auto* object =
      SelfArgument<typename Traits::Class>(argv[0], kText.type, kText.function, kText.self_text);
  if (object == nullptr) return nullptr;
  typename Traits::Value value{};
  if (!ConvertArgument(argv[1], &value, kText.function, 2, kText.value_text)) return nullptr;
  return Guarded([&]() {
    (object->*Setter)(value);
    return QZPy::None();
  });
}

// The body of new_<C> once the arguments are converted: a bare owning wrapper (no proxy class
// applied; the proxy's constructor attaches it through <C>_swiginit).
template <class T, class... Args>
PyObject* NewOwned(Type type, Args&&... args) {
  return Guarded([&]() -> PyObject* {
    return NewOwnedWrapper(std::make_unique<T>(std::forward<Args>(args)...), type);
  });
}

// delete_<C> and <C>_swigregister of one class.
template <class T, Type kType, const char* kDeleteName, const char* kPointerText>
struct ClassLifecycle {
  static PyObject* Delete(PyObject* /*module*/, PyObject* arg) {
    return DeleteObject<T>(arg, kType, kDeleteName, kPointerText);
  }
  static PyObject* Register(PyObject* /*module*/, PyObject* arg) {
    return RegisterClass(arg, kType);
  }
};

}  // namespace QZPyMaestro

#endif
