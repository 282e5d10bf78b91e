// The module functions of SwigPyIterator. Functions that hand back "the same iterator" (incr, decr,
// advance, the in-place operators) return argument 1 itself: a second, non-owning wrapper of the
// native iterator could outlive the owning one and reach freed memory, and moving ownership to a
// new wrapper would let a non-owning argument give away what it does not own.
#include <Python.h>

#include <cstddef>
#include <new>
#include <stdexcept>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroiterator.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

using swig::SwigPyIterator;

constexpr const char* kConstIterator = "swig::SwigPyIterator const *";
constexpr const char* kIterator = "swig::SwigPyIterator *";
constexpr const char* kOtherIterator = "swig::SwigPyIterator const &";
constexpr const char* kCount = "size_t";
constexpr const char* kStep = "ptrdiff_t";

SwigPyIterator* Self(PyObject* obj, const char* function, const char* type_text) {
  return SelfArgument<SwigPyIterator>(obj, Type::SwigPyIterator, function, type_text);
}

PyObject* SameIterator(PyObject* obj) {
  Py_INCREF(obj);
  return obj;
}

// advance(n): incr(n) for n > 0, else decr(-n); `backwards` negates n first. Counted in size_t so
// that the most negative step is negated without overflow.
SwigPyIterator* Advance(SwigPyIterator* iterator, std::ptrdiff_t n, bool backwards) {
  const bool forward = backwards ? n < 0 : n > 0;
  const std::size_t magnitude =
      n < 0 ? std::size_t{0} - static_cast<std::size_t>(n) : static_cast<std::size_t>(n);
  return forward ? iterator->incr(magnitude) : iterator->decr(magnitude);
}

// The invalid-argument error of distance and equal: RuntimeError (or the registered class of the
// exception's type) whose argument is an owning wrapper of a copy of the exception.
PyObject* RaiseInvalidArgument(const std::invalid_argument& error) {
  QZPy::TypeInfo* type = TypeOf(Type::InvalidArgument);
  std::invalid_argument* copy = nullptr;
  try {
    copy = new std::invalid_argument(error);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
  PyObject* wrapped = QZPy::NewPointerObject(copy, type, true);
  if (wrapped == nullptr) {
    delete copy;
    return nullptr;
  }
  PyErr_SetObject(type->proxy_class != nullptr ? type->proxy_class : PyExc_RuntimeError, wrapped);
  Py_DECREF(wrapped);
  return nullptr;
}

// Runs a comparison (distance or equal) and turns its exceptions into Python errors.
template <class Compare>
PyObject* Compared(Compare&& compare) {
  try {
    return compare();
  } catch (const std::invalid_argument& error) {
    return RaiseInvalidArgument(error);
  } catch (const PositionRefused&) {
    return nullptr;
  }
}

// For the operator functions: a TypeError means "not for these operands".
PyObject* NotImplementedOnTypeError(PyObject* result) {
  if (result == nullptr && PyErr_ExceptionMatches(PyExc_TypeError)) {
    PyErr_Clear();
    Py_INCREF(Py_NotImplemented);
    return Py_NotImplemented;
  }
  return result;
}

PyObject* Value(PyObject* /*module*/, PyObject* arg) {
  SwigPyIterator* iterator = Self(arg, "SwigPyIterator_value", kConstIterator);
  return iterator == nullptr ? nullptr : iterator->value();
}

// incr and decr share the dispatch: (iterator) or (iterator, count).
template <bool kForward>
PyObject* Step(PyObject* args, const char* function, const char* prototype_count,
               const char* prototype_plain) {
  PyObject* argv[2] = {nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, function, 2, argv);
  std::size_t n = 1;
  const bool plain = argc == 1 && QZPy::CheckPointer(argv[0], TypeOf(Type::SwigPyIterator));
  const bool counted = argc == 2 && QZPy::CheckPointer(argv[0], TypeOf(Type::SwigPyIterator)) &&
                       QZPy::IsSize(argv[1]);
  if (!plain && !counted) {
    return QZPy::RaiseOverloadError(function, {prototype_count, prototype_plain});
  }
  SwigPyIterator* iterator = Self(argv[0], function, kIterator);
  if (iterator == nullptr) return nullptr;
  if (counted && !QZPy::Accept(QZPy::ToSize(argv[1], &n), function, 2, kCount)) return nullptr;
  SwigPyIterator* moved = kForward ? iterator->incr(n) : iterator->decr(n);
  return moved == nullptr ? nullptr : SameIterator(argv[0]);
}

PyObject* Incr(PyObject* /*module*/, PyObject* args) {
  return Step<true>(args, "SwigPyIterator_incr", "swig::SwigPyIterator::incr(size_t)",
                    "swig::SwigPyIterator::incr()");
}

PyObject* Decr(PyObject* /*module*/, PyObject* args) {
  return Step<false>(args, "SwigPyIterator_decr", "swig::SwigPyIterator::decr(size_t)",
                     "swig::SwigPyIterator::decr()");
}

// The two iterators of distance, equal, __eq__ and __ne__.
bool TwoIterators(PyObject* args, const char* function, SwigPyIterator** first,
                  SwigPyIterator** second) {
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, function, 2, argv)) return false;
  *first = Self(argv[0], function, kConstIterator);
  if (*first == nullptr) return false;
  *second = ReferenceArgument<SwigPyIterator>(argv[1], Type::SwigPyIterator, function, 2,
                                              kOtherIterator);
  return *second != nullptr;
}

PyObject* Distance(PyObject* /*module*/, PyObject* args) {
  SwigPyIterator* first = nullptr;
  SwigPyIterator* second = nullptr;
  if (!TwoIterators(args, "SwigPyIterator_distance", &first, &second)) return nullptr;
  return Compared([&] { return QZPy::FromInt(first->distance(*second)); });
}

PyObject* EqualAs(PyObject* args, const char* function, bool equal) {
  SwigPyIterator* first = nullptr;
  SwigPyIterator* second = nullptr;
  if (!TwoIterators(args, function, &first, &second)) return nullptr;
  return Compared([&] { return QZPy::FromBool(first->equal(*second) == equal); });
}

PyObject* Equal(PyObject* /*module*/, PyObject* args) {
  return EqualAs(args, "SwigPyIterator_equal", true);
}

PyObject* OperatorEq(PyObject* /*module*/, PyObject* args) {
  return NotImplementedOnTypeError(EqualAs(args, "SwigPyIterator___eq__", true));
}

PyObject* OperatorNe(PyObject* /*module*/, PyObject* args) {
  return NotImplementedOnTypeError(EqualAs(args, "SwigPyIterator___ne__", false));
}

// A new owning copy of iterator, advanced by n (backwards: by -n).
PyObject* AdvancedCopy(const SwigPyIterator* iterator, std::ptrdiff_t n, bool backwards) {
  SwigPyIterator* copy = nullptr;
  try {
    copy = iterator->copy();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
  if (Advance(copy, n, backwards) == nullptr) {
    delete copy;
    return nullptr;
  }
  return OwningIteratorObject(copy);
}

PyObject* Copy(PyObject* /*module*/, PyObject* arg) {
  SwigPyIterator* iterator = Self(arg, "SwigPyIterator_copy", kConstIterator);
  return iterator == nullptr ? nullptr : AdvancedCopy(iterator, 0, false);
}

PyObject* Next(PyObject* /*module*/, PyObject* arg) {
  SwigPyIterator* iterator = Self(arg, "SwigPyIterator___next__", kIterator);
  if (iterator == nullptr) return nullptr;
  PyObject* value = iterator->value();
  if (value == nullptr) return nullptr;
  if (iterator->incr(1) == nullptr) {
    Py_DECREF(value);
    return nullptr;
  }
  return value;
}

PyObject* Previous(PyObject* /*module*/, PyObject* arg) {
  SwigPyIterator* iterator = Self(arg, "SwigPyIterator_previous", kIterator);
  if (iterator == nullptr || iterator->decr(1) == nullptr) return nullptr;
  return iterator->value();
}

// The iterator and the step of advance, __iadd__, __isub__, __add__ and __sub__ with a step.
bool IteratorAndStep(PyObject* args, const char* function, const char* type_text,
                     SwigPyIterator** iterator, std::ptrdiff_t* n) {
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, function, 2, argv)) return false;
  *iterator = Self(argv[0], function, type_text);
  return *iterator != nullptr && QZPy::Accept(QZPy::ToDifference(argv[1], n), function, 2, kStep);
}

// advance, __iadd__ and __isub__: the step in place, then argument 1 itself.
PyObject* AdvanceInPlace(PyObject* args, const char* function, bool backwards) {
  SwigPyIterator* iterator = nullptr;
  std::ptrdiff_t n = 0;
  if (!IteratorAndStep(args, function, kIterator, &iterator, &n)) return nullptr;
  if (Advance(iterator, n, backwards) == nullptr) return nullptr;
  return SameIterator(PyTuple_GetItem(args, 0));
}

PyObject* AdvanceFunction(PyObject* /*module*/, PyObject* args) {
  return AdvanceInPlace(args, "SwigPyIterator_advance", false);
}

PyObject* InPlaceAdd(PyObject* /*module*/, PyObject* args) {
  return AdvanceInPlace(args, "SwigPyIterator___iadd__", false);
}

PyObject* InPlaceSubtract(PyObject* /*module*/, PyObject* args) {
  return AdvanceInPlace(args, "SwigPyIterator___isub__", true);
}

PyObject* AddBody(PyObject* args, const char* function, bool backwards) {
  SwigPyIterator* iterator = nullptr;
  std::ptrdiff_t n = 0;
  if (!IteratorAndStep(args, function, kConstIterator, &iterator, &n)) return nullptr;
  return AdvancedCopy(iterator, n, backwards);
}

PyObject* Add(PyObject* /*module*/, PyObject* args) {
  return NotImplementedOnTypeError(AddBody(args, "SwigPyIterator___add__", false));
}

// it - other: the forward steps from other to it.
PyObject* DifferenceBody(PyObject* args) {
  SwigPyIterator* it = nullptr;
  SwigPyIterator* other = nullptr;
  if (!TwoIterators(args, "SwigPyIterator___sub__", &it, &other)) return nullptr;
  return Compared([&] { return QZPy::FromInt(other->distance(*it)); });
}

PyObject* Subtract(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[2] = {nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, "SwigPyIterator___sub__", 2, argv);
  PyObject* result = nullptr;
  if (argc == 2 && QZPy::CheckPointer(argv[0], TypeOf(Type::SwigPyIterator))) {
    if (IsReference(argv[1], Type::SwigPyIterator)) {
      result = DifferenceBody(args);
    } else if (QZPy::IsDifference(argv[1])) {
      result = AddBody(args, "SwigPyIterator___sub__", true);
    }
  }
  if (result == nullptr && !PyErr_Occurred()) {
    Py_INCREF(Py_NotImplemented);
    return Py_NotImplemented;
  }
  return NotImplementedOnTypeError(result);
}

PyObject* Delete(PyObject* /*module*/, PyObject* arg) {
  return DeleteObject<SwigPyIterator>(arg, Type::SwigPyIterator, "delete_SwigPyIterator",
                                      kIterator);
}

PyObject* Register(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, Type::SwigPyIterator);
}

const QZPy::MethodRegistration kIteratorMethods{
    {"delete_SwigPyIterator", &Delete, METH_O, nullptr},
    {"SwigPyIterator_value", &Value, METH_O, nullptr},
    {"SwigPyIterator_incr", &Incr, METH_VARARGS, nullptr},
    {"SwigPyIterator_decr", &Decr, METH_VARARGS, nullptr},
    {"SwigPyIterator_distance", &Distance, METH_VARARGS, nullptr},
    {"SwigPyIterator_equal", &Equal, METH_VARARGS, nullptr},
    {"SwigPyIterator_copy", &Copy, METH_O, nullptr},
    {"SwigPyIterator___next__", &Next, METH_O, nullptr},
    {"SwigPyIterator_previous", &Previous, METH_O, nullptr},
    {"SwigPyIterator_advance", &AdvanceFunction, METH_VARARGS, nullptr},
    {"SwigPyIterator___eq__", &OperatorEq, METH_VARARGS, nullptr},
    {"SwigPyIterator___ne__", &OperatorNe, METH_VARARGS, nullptr},
    {"SwigPyIterator___iadd__", &InPlaceAdd, METH_VARARGS, nullptr},
    {"SwigPyIterator___isub__", &InPlaceSubtract, METH_VARARGS, nullptr},
    {"SwigPyIterator___add__", &Add, METH_VARARGS, nullptr},
    {"SwigPyIterator___sub__", &Subtract, METH_VARARGS, nullptr},
    {"SwigPyIterator_swigregister", &Register, METH_O, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
