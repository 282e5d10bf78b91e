// Argument handling shared by every module function: tuple unpacking with the count messages,
// conversion of Python values to native parameters, the argument and null-reference messages,
// the overload-failure message and the conversion of native results.
#ifndef QZ_PYTHON_RUNTIME_QZPYARGUMENTS_H
#define QZ_PYTHON_RUNTIME_QZPYARGUMENTS_H

#include <Python.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace QZPy {

// Unpacks a fixed-count argument tuple into out[0..count): a wrong count is TypeError
// "<name> expected <count> arguments, got <n>". Returns false with the error set.
bool UnpackArguments(PyObject* args, const char* name, Py_ssize_t count, PyObject** out);
// For overloaded functions: unpacks 0..max arguments into out and returns their number; more than
// max sets TypeError "<name> expected at most <max> arguments, got <n>" and returns -1 (the caller
// then raises OverloadError, which appends to that message).
Py_ssize_t UnpackOverloaded(PyObject* args, const char* name, Py_ssize_t max, PyObject** out);

// The outcome of a value conversion; RaiseArgumentError turns it into the Python error.
enum class ArgStatus { Ok, TypeMismatch, Overflow, Null };

// Python int (bool included) in the signed 32-bit range; the enumerations convert the same way.
ArgStatus ToInt(PyObject* obj, int* value);
// Python int in 0 .. 4294967295.
ArgStatus ToUnsigned(PyObject* obj, unsigned* value);
// size_type: Python int in 0 .. 18446744073709551615.
ArgStatus ToSize(PyObject* obj, std::size_t* value);
// difference_type: Python int in the signed 64-bit range.
ArgStatus ToDifference(PyObject* obj, std::ptrdiff_t* value);
// float (or subclass), or an int that a double holds.
ArgStatus ToDouble(PyObject* obj, double* value);
// Exactly True or False.
ArgStatus ToBool(PyObject* obj, bool* value);
// A one-byte str (the empty str is NUL) or an int in -128 .. 127.
ArgStatus ToChar(PyObject* obj, char* value);
// A str as strict UTF-8 (NULs kept), or a wrapped "char *" / "std::string *"; None gives Null.
ArgStatus ToText(PyObject* obj, std::string* value);

// The same tests without converting, for overload dispatch (text: None passes).
bool IsInt(PyObject* obj);
bool IsUnsigned(PyObject* obj);
bool IsSize(PyObject* obj);
bool IsDifference(PyObject* obj);
bool IsDouble(PyObject* obj);
bool IsBool(PyObject* obj);
bool IsChar(PyObject* obj);
bool IsText(PyObject* obj);

// Raises for a failed conversion of argument argn (from 1) of function: TypeMismatch is TypeError
// and Overflow OverflowError "in method '<function>', argument <n> of type '<type>'", Null is
// TypeError "invalid null reference in method '<function>', argument <n> of type '<type>'".
// Returns true (raising nothing) for Ok, so calls read `if (!Accept(...)) return nullptr;`.
bool Accept(ArgStatus status, const char* function, int argn, const char* type);
// The two messages directly; both return nullptr.
PyObject* RaiseArgumentError(PyObject* exception_type, const char* function, int argn,
                             const char* type);
PyObject* RaiseNullReference(const char* function, int argn, const char* type);

// TypeError "Wrong number or type of arguments for overloaded function '<function>'.\n  Possible
// C/C++ prototypes are:\n" and one "    <prototype>\n" per line; a pending TypeError (the count
// message) is kept in front, joined by "\nAdditional information:\n". Returns nullptr.
PyObject* RaiseOverloadError(const char* function, std::initializer_list<const char*> prototypes);

// Results.
PyObject* FromText(const std::string& text);  // UTF-8 with "surrogateescape"
PyObject* FromBool(bool value);
PyObject* FromInt(long long value);
PyObject* FromSize(std::size_t value);
PyObject* FromDouble(double value);
PyObject* None();  // a new reference to None

}  // namespace QZPy

#endif
