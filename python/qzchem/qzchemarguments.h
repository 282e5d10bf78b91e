// What every function of _qzchem shares: the exception guard, the molecule, atom and bond
// arguments, value arguments with the runtime's messages, and the lifecycle functions of the
// wrapped classes.
//
// Atoms and bonds never cross the boundary as pointers. A Python atom is its molecule object and
// the atom's index, and every call finds the atom again, so a molecule that was cleared or
// refilled (a Maestro read clears the molecule it fills) yields IndexError or the atom now at that
// index, never a freed one.
#ifndef QZ_PYTHON_QZCHEM_QZCHEMARGUMENTS_H
#define QZ_PYTHON_QZCHEM_QZCHEMARGUMENTS_H

#include <Python.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "python/qzchem/qzchemtypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyguard.h"
#include "python/runtime/qzpyruntime.h"

namespace QZChem {
class QZAtomBase;
class QZBondBase;
class QZMolBase;
}  // namespace QZChem

namespace QZPyChem {

// Runs body (a new reference, or null with a Python error set) inside the runtime's guard; the
// toolkit reports its own failures through return values, so the module names no exception rows:
// what it throws becomes MemoryError or RuntimeError with its text.
template <class Body>
PyObject* Guarded(Body&& body) {
  return QZPy::Guarded(QZPy::ErrorTable{}, std::forward<Body>(body));
}

// An object of `type` (a wrapper or proxy that converts to it), never null: None and an object
// already deleted are refused with the null-reference message, anything else with the argument
// message (TypeError).
void* ObjectArgument(PyObject* obj, Type type, const char* function, int argn);

// The live atom (bond) with this index, or null.
QZChem::QZAtomBase* FindAtom(const QZChem::QZMolBase& mol, std::uint32_t index);
QZChem::QZBondBase* FindBond(const QZChem::QZMolBase& mol, std::uint32_t index);

// Python values as native parameters; false with TypeError/OverflowError "in method '<function>',
// argument <n> of type '<type>'" set.
bool ValueArgument(PyObject* obj, const char* function, int argn, int* value);
bool ValueArgument(PyObject* obj, const char* function, int argn, unsigned* value);
bool ValueArgument(PyObject* obj, const char* function, int argn, double* value);
bool ValueArgument(PyObject* obj, const char* function, int argn, bool* value);
bool ValueArgument(PyObject* obj, const char* function, int argn, std::string* value);

// The toolkit keeps titles, names, keys and parsed texts as C texts, so a NUL character would
// silently cut them short: false with ValueError "in method '<function>', argument <n>: embedded
// null character" set.
bool WithoutNulCharacter(const std::string& text, const char* function, int argn);

// The leading arguments that name what a function acts on.
struct MolTarget {
  using Object = QZChem::QZMolBase;
  static constexpr Py_ssize_t kWidth = 1;  // the molecule
  static Object* Find(PyObject* const* items, const char* function);
};
struct AtomTarget {
  using Object = QZChem::QZAtomBase;
  static constexpr Py_ssize_t kWidth = 2;  // the molecule and the atom's index
  static Object* Find(PyObject* const* items, const char* function);
};
struct BondTarget {
  using Object = QZChem::QZBondBase;
  static constexpr Py_ssize_t kWidth = 2;  // the molecule and the bond's index
  static Object* Find(PyObject* const* items, const char* function);
};

namespace Detail {
template <std::size_t First, class Tuple, std::size_t... I>
bool ConvertValues([[maybe_unused]] PyObject* const* items, [[maybe_unused]] const char* function,
                   Tuple& values, std::index_sequence<I...>) {
  return (ValueArgument(items[First + I], function, static_cast<int>(First + I + 1),
                        &std::get<I>(values)) &&
          ...);
}
}  // namespace Detail

// The body of a function taking the target's arguments and then one argument per Value:
// body(object, values...) returns the result.
template <class Target, class... Values, class Body>
PyObject* Call(PyObject* args, const char* function, Body&& body) {
  constexpr Py_ssize_t count = Target::kWidth + static_cast<Py_ssize_t>(sizeof...(Values));
  PyObject* items[count];
  if (!QZPy::UnpackArguments(args, function, count, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    typename Target::Object* object = Target::Find(items, function);
    if (object == nullptr) return nullptr;
    std::tuple<Values...> values;
    if (!Detail::ConvertValues<Target::kWidth>(items, function, values,
                                               std::index_sequence_for<Values...>())) {
      return nullptr;
    }
    return std::apply([&](auto&... value) -> PyObject* { return body(*object, value...); }, values);
  });
}

// A list of ints (atom, bond or conformer indices).
PyObject* IndexList(const std::vector<std::uint32_t>& indices);
// (x, y, z) as floats.
PyObject* CoordinateTuple(const double* xyz);
// Three numbers from a sequence; false with TypeError set.
bool CoordinateArgument(PyObject* obj, const char* function, int argn, double* xyz);

// The lifecycle functions of a wrapped class T. new_<C> hands the object to an owning bare wrapper
// (destroying it when that fails). delete_<C> clears ownership and destroys an owned object; None
// and objects the wrapper does not own are left alone. The object is destroyed as T here, not
// through the resolved descriptor, which may be another module's and know no destroy function.
template <class T>
PyObject* NewObject(T* object, Type type) {
  PyObject* wrapper = QZPy::NewWrapper(object, TypeOf(type), true);
  if (wrapper == nullptr) delete object;
  return wrapper;
}

template <class T>
PyObject* DeleteObject(PyObject* arg, Type type, const char* function) {
  void* pointer = nullptr;
  bool was_owned = false;
  if (!QZPy::ConvertPointerDisown(arg, TypeOf(type), &pointer, &was_owned)) {
    return QZPy::RaiseArgumentError(PyExc_TypeError, function, 1, TypeOf(type)->str);
  }
  return Guarded([&]() -> PyObject* {
    if (was_owned) delete static_cast<T*>(pointer);
    return QZPy::None();
  });
}

inline PyObject* RegisterClass(PyObject* arg, Type type) {
  return QZPy::RegisterProxyClass(TypeOf(type), arg);
}

inline PyObject* InitInstance(PyObject* /*module*/, PyObject* args) {
  return QZPy::InitProxyInstance(args);
}

}  // namespace QZPyChem

#endif
