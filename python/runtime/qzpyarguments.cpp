// Argument tuples, the conversion of Python values to native parameters, the argument messages and
// the conversion of native results.
#include "python/runtime/qzpyarguments.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "python/runtime/qzpyruntime.h"

namespace QZPy {

namespace {

// Both formats take the function name, a middle text that is empty or "at most ", and the expected
// count. With "f", "at most ", 2 and 3, this one gives "f expected at most 2 arguments, got 3".
constexpr const char* kCountMessage = "%s expected %s%d arguments, got %d";
constexpr const char* kCountMessageNone = "%s expected %s%d arguments, got none";

// Shared first step of both unpackers. A null args is a TypeError even when count is 0, while a
// non-tuple is a SystemError because it points to a bad call from native code.
bool CheckTuple(PyObject* args, const char* name, const char* middle, Py_ssize_t count) {
  if (args == nullptr) {
    PyErr_Format(PyExc_TypeError, kCountMessageNone, name, middle, static_cast<int>(count));
    return false;
  }
  if (!PyTuple_Check(args)) {
    PyErr_SetString(PyExc_SystemError, "UnpackTuple() argument list is not a tuple");
    return false;
  }
  return true;
}

// A Python int in [low, high]; ints beyond long long are out of range like any other.
ArgStatus ToIntegerInRange(PyObject* obj, long long low, long long high, long long* value) {
  if (obj == nullptr || !PyLong_Check(obj)) return ArgStatus::TypeMismatch;
  int overflow = 0;
  const long long converted = PyLong_AsLongLongAndOverflow(obj, &overflow);
  // -1 is both a real value and the error return, so only a pending error marks failure. It is
  // cleared because the status alone carries the outcome and callers raise their own message.
  if (converted == -1 && PyErr_Occurred()) {
    PyErr_Clear();
    return ArgStatus::TypeMismatch;
  }
  // Overflow also returns -1 but raises nothing, so the flag must be tested as well: 2**70 would
  // otherwise pass as -1 wherever -1 is in range.
  if (overflow != 0 || converted < low || converted > high) return ArgStatus::Overflow;
  *value = converted;
  return ArgStatus::Ok;
}

// The UTF-8 form of a str (NULs kept); null, with nothing pending, for text that has none.
const char* Utf8(PyObject* obj, Py_ssize_t* size) {
  const char* data = PyUnicode_AsUTF8AndSize(obj, size);
  if (data == nullptr) PyErr_Clear();
  return data;
}

// A wrapped "char *" or "std::string *" of any module on the runtime, told by descriptor name.
ArgStatus WrappedText(PyObject* obj, std::string* value) {
  // Walks the whole chain, since a text wrapper may sit behind wrappers of other types. The first
  // text wrapper decides, even when its pointer is null.
  for (WrapperObject* wrapper = GetWrapper(obj); wrapper != nullptr;
       wrapper = reinterpret_cast<WrapperObject*>(wrapper->next)) {
    if (wrapper->type == nullptr) continue;
    // Names are compared rather than descriptor addresses, because each module may bring its own
    // descriptor for the same type.
    if (std::strcmp(wrapper->type->name, "_p_char") == 0) {
      if (wrapper->pointer == nullptr) return ArgStatus::Null;
      // Copies up to the first NUL, whereas the std::string branch below copies the full length,
      // embedded NULs included.
      if (value != nullptr) *value = static_cast<const char*>(wrapper->pointer);
      return ArgStatus::Ok;
    }
    if (std::strcmp(wrapper->type->name, "_p_std__string") == 0) {
      if (wrapper->pointer == nullptr) return ArgStatus::Null;
      if (value != nullptr) *value = *static_cast<const std::string*>(wrapper->pointer);
      return ArgStatus::Ok;
    }
  }
  return ArgStatus::TypeMismatch;
}

// Common body of ToText and IsText. A null value asks for the test alone, so overload dispatch
// copies no text.
ArgStatus TextStatus(PyObject* obj, std::string* value) {
  if (obj == nullptr) return ArgStatus::TypeMismatch;
  if (obj == Py_None) return ArgStatus::Null;
  if (PyUnicode_Check(obj)) {
    Py_ssize_t size = 0;
    const char* data = Utf8(obj, &size);
    // A str holding a lone surrogate has no strict UTF-8 form and ends here as a mismatch.
    if (data == nullptr) return ArgStatus::TypeMismatch;
    if (value != nullptr) value->assign(data, static_cast<std::size_t>(size));
    return ArgStatus::Ok;
  }
  return WrappedText(obj, value);
}

}  // namespace

// The entries of out are borrowed from args: they stay valid only while the tuple lives and must
// not be released by the caller. On failure out is left untouched.
bool UnpackArguments(PyObject* args, const char* name, Py_ssize_t count, PyObject** out) {
  if (!CheckTuple(args, name, "", count)) return false;
  const Py_ssize_t given = PyTuple_Size(args);
  if (given != count) {
    PyErr_Format(PyExc_TypeError, kCountMessage, name, "", static_cast<int>(count),
                 static_cast<int>(given));
    return false;
  }
  for (Py_ssize_t i = 0; i < count; ++i) out[i] = PyTuple_GetItem(args, i);
  return true;
}

// Slots of out from the returned number up to max are not written, so callers must initialise them
// or go by the count. The references are borrowed, as in UnpackArguments.
Py_ssize_t UnpackOverloaded(PyObject* args, const char* name, Py_ssize_t max, PyObject** out) {
  if (!CheckTuple(args, name, "at most ", max)) return -1;
  const Py_ssize_t given = PyTuple_Size(args);
  if (given > max) {
    PyErr_Format(PyExc_TypeError, kCountMessage, name, "at most ", static_cast<int>(max),
                 static_cast<int>(given));
    return -1;
  }
  for (Py_ssize_t i = 0; i < given; ++i) out[i] = PyTuple_GetItem(args, i);
  return given;
}

ArgStatus ToInt(PyObject* obj, int* value) {
  long long converted = 0;
  // The range check happens in long long, before narrowing, so 2147483648 gives Overflow instead
  // of wrapping to a negative int. On any failure *value keeps its old content.
  const ArgStatus status = ToIntegerInRange(obj, INT32_MIN, INT32_MAX, &converted);
  if (status == ArgStatus::Ok) *value = static_cast<int>(converted);
  return status;
}

ArgStatus ToUnsigned(PyObject* obj, unsigned* value) {
  long long converted = 0;
  // A negative int is reported as Overflow, not as a mismatch: -1 lies below the lower bound 0.
  const ArgStatus status = ToIntegerInRange(obj, 0, UINT32_MAX, &converted);
  if (status == ArgStatus::Ok) *value = static_cast<unsigned>(converted);
  return status;
}

// Does not go through ToIntegerInRange, because sizes from 2**63 up to 2**64-1 do not fit in long
// long.
ArgStatus ToSize(PyObject* obj, std::size_t* value) {
  if (obj == nullptr || !PyLong_Check(obj)) return ArgStatus::TypeMismatch;
  const unsigned long long converted = PyLong_AsUnsignedLongLong(obj);
  if (converted == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
    // Negative values and values past 2^64-1 both raise OverflowError here.
    const bool overflow = PyErr_ExceptionMatches(PyExc_OverflowError);
    PyErr_Clear();
    return overflow ? ArgStatus::Overflow : ArgStatus::TypeMismatch;
  }
  *value = static_cast<std::size_t>(converted);
  return ArgStatus::Ok;
}

ArgStatus ToDifference(PyObject* obj, std::ptrdiff_t* value) {
  long long converted = 0;
  // The bounds span all of long long, so only the overflow flag can produce Overflow here.
  const ArgStatus status = ToIntegerInRange(obj, LLONG_MIN, LLONG_MAX, &converted);
  if (status == ArgStatus::Ok) *value = static_cast<std::ptrdiff_t>(converted);
  return status;
}

ArgStatus ToDouble(PyObject* obj, double* value) {
  if (obj == nullptr) return ArgStatus::TypeMismatch;
  if (PyFloat_Check(obj)) {
    const double converted = PyFloat_AsDouble(obj);
    if (converted == -1.0 && PyErr_Occurred()) {
      PyErr_Clear();
      return ArgStatus::TypeMismatch;
    }
    *value = converted;
    return ArgStatus::Ok;
  }
  if (!PyLong_Check(obj)) return ArgStatus::TypeMismatch;
  // An int too large for a double, such as 10**400, raises OverflowError inside this call but is
  // reported as TypeMismatch. Large ints that do fit may be rounded.
  const double converted = PyLong_AsDouble(obj);
  if (converted == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    return ArgStatus::TypeMismatch;
  }
  *value = converted;
  return ArgStatus::Ok;
}

ArgStatus ToBool(PyObject* obj, bool* value) {
  // Compares identity with the two singletons, so 1, 0 and other truthy or falsy objects are
  // refused.
  if (obj != Py_True && obj != Py_False) return ArgStatus::TypeMismatch;
  *value = obj == Py_True;
  return ArgStatus::Ok;
}

ArgStatus ToChar(PyObject* obj, char* value) {
  if (obj != nullptr && PyUnicode_Check(obj)) {
    Py_ssize_t size = 0;
    const char* data = Utf8(obj, &size);
    // Size counts UTF-8 bytes, not characters: "é" takes two bytes and is a mismatch, though it is
    // one character.
    if (data == nullptr || size > 1) return ArgStatus::TypeMismatch;
    *value = size == 1 ? data[0] : '\0';
    return ArgStatus::Ok;
  }
  long long converted = 0;
  // Reached for anything that is not a str; a null obj is turned into TypeMismatch by the helper.
  const ArgStatus status = ToIntegerInRange(obj, -128, 127, &converted);
  if (status == ArgStatus::Ok) *value = static_cast<char>(converted);
  return status;
}

ArgStatus ToText(PyObject* obj, std::string* value) { return TextStatus(obj, value); }

// This and the tests below run the real conversion and discard the value, so dispatch and
// conversion cannot disagree. An out-of-range int fails the test, and no Python error is left
// pending.
bool IsInt(PyObject* obj) {
  int value = 0;
  return ToInt(obj, &value) == ArgStatus::Ok;
}

bool IsUnsigned(PyObject* obj) {
  unsigned value = 0;
  return ToUnsigned(obj, &value) == ArgStatus::Ok;
}

bool IsSize(PyObject* obj) {
  std::size_t value = 0;
  return ToSize(obj, &value) == ArgStatus::Ok;
}

bool IsDifference(PyObject* obj) {
  std::ptrdiff_t value = 0;
  return ToDifference(obj, &value) == ArgStatus::Ok;
}

bool IsDouble(PyObject* obj) {
  double value = 0;
  return ToDouble(obj, &value) == ArgStatus::Ok;
}

// True and False also pass IsInt and the other integer tests, since bool is a subclass of int; the
// order of tests matters when overloads differ only in this.
bool IsBool(PyObject* obj) { return obj == Py_True || obj == Py_False; }

bool IsChar(PyObject* obj) {
  char value = 0;
  return ToChar(obj, &value) == ArgStatus::Ok;
}

bool IsText(PyObject* obj) {
  const ArgStatus status = TextStatus(obj, nullptr);
  // Null counts as a match so that None still selects the text overload; ToText then returns Null,
  // which Accept reports as a null reference rather than an overload failure.
  return status == ArgStatus::Ok || status == ArgStatus::Null;
}

bool Accept(ArgStatus status, const char* function, int argn, const char* type) {
  switch (status) {
    case ArgStatus::Ok:
      return true;
    case ArgStatus::Overflow:
      RaiseArgumentError(PyExc_OverflowError, function, argn, type);
      return false;
    case ArgStatus::Null:
      RaiseNullReference(function, argn, type);
      return false;
    // Leaves the switch for the TypeError after it, which also serves as the result for a status
    // outside the listed cases.
    case ArgStatus::TypeMismatch:
      break;
  }
  RaiseArgumentError(PyExc_TypeError, function, argn, type);
  return false;
}

PyObject* RaiseArgumentError(PyObject* exception_type, const char* function, int argn,
                             const char* type) {
  PyErr_Format(exception_type, "in method '%s', argument %d of type '%s'", function, argn, type);
  return nullptr;
}

PyObject* RaiseNullReference(const char* function, int argn, const char* type) {
  PyErr_Format(PyExc_TypeError, "invalid null reference in method '%s', argument %d of type '%s'",
               function, argn, type);
  return nullptr;
}

// Builds the prototype list first, then puts the text of a pending TypeError in front of it, so a
// count message from UnpackOverloaded is not lost.
PyObject* RaiseOverloadError(const char* function, std::initializer_list<const char*> prototypes) {
  std::string message = "Wrong number or type of arguments for overloaded function '";
  message += function;
  message += "'.\n  Possible C/C++ prototypes are:\n";
  for (const char* prototype : prototypes) {
    message += "    ";
    message += prototype;
    message += "\n";
  }
  if (PyErr_Occurred() && PyErr_ExceptionMatches(PyExc_TypeError)) {
    PyObject* error_type;
    PyObject* error_value;
    PyObject* error_traceback;
    // Fetching clears the error indicator and hands over the three references, so PyObject_Str can
    // run with no error set. Normalising makes the value an exception instance, whose str is the
    // message.
    PyErr_Fetch(&error_type, &error_value, &error_traceback);
    PyErr_NormalizeException(&error_type, &error_value, &error_traceback);
    PyObject* pending = error_value != nullptr ? PyObject_Str(error_value) : nullptr;
    Py_ssize_t size = 0;
    // The text points into memory owned by pending, so it is copied into message before pending is
    // released below.
    const char* text = pending != nullptr ? PyUnicode_AsUTF8AndSize(pending, &size) : nullptr;
    if (text != nullptr) {
      message = std::string(text, static_cast<std::size_t>(size)) + "\nAdditional information:\n" +
                message;
    }
    Py_XDECREF(pending);
    Py_XDECREF(error_type);
    Py_XDECREF(error_value);
    Py_XDECREF(error_traceback);
    // Clears an error left by a failed str or UTF-8 conversion; message then holds just the
    // prototype list.
    PyErr_Clear();
  } else {
    // A pending error of another type is dropped, and the overload TypeError replaces it.
    PyErr_Clear();
  }
  PyObject* text = PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size()));
  if (text == nullptr) return nullptr;
  PyErr_SetObject(PyExc_TypeError, text);
  // PyErr_SetObject takes its own reference, so the local one is released here.
  Py_DECREF(text);
  return nullptr;
}

PyObject* FromText(const std::string& text) {
  // Bytes that are not valid UTF-8 become lone surrogates instead of an error: 0xFF turns into
  // U+DCFF. ToText refuses such a str, so this text does not convert back.
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
}

PyObject* FromBool(bool value) { return PyBool_FromLong(value ? 1 : 0); }

PyObject* FromInt(long long value) { return PyLong_FromLongLong(value); }

PyObject* FromSize(std::size_t value) { return PyLong_FromSize_t(value); }

PyObject* FromDouble(double value) { return PyFloat_FromDouble(value); }

PyObject* None() {
  Py_INCREF(Py_None);
  return Py_None;
}

}  // namespace QZPy
