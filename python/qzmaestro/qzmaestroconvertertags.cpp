// QZMaestroTagConverter: full Maestro keys to toolkit tag names under the tag bits, and back.
#include <Python.h>

#include <string>

#include "maestro/qzmaestrotagconverter.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroconfigaccessors.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::QZMaestroTag;
using QZMaestro::QZMaestroTagConverter;

// Shared by the dispatcher's pointer test, the self argument and the lifecycle functions, so they
// agree on which class is accepted.
constexpr Type kType = Type::QZMaestroTagConverter;
constexpr char kSelfText[] = "QZMaestro::QZMaestroTagConverter *";
constexpr char kConstSelfText[] = "QZMaestro::QZMaestroTagConverter const *";
constexpr char kNewName[] = "new_QZMaestroTagConverter";
constexpr char kDeleteName[] = "delete_QZMaestroTagConverter";
// These three name the functions written out below; the accessor names sit in their AccessorText
// constants.
constexpr char kToFormattedName[] = "QZMaestroTagConverter_ToFormatted";
constexpr char kToMaestroTagName[] = "QZMaestroTagConverter_ToMaestroTag";
constexpr char kIsFullKeyName[] = "QZMaestroTagConverter_IsFullMaestroKey";

// The one- and two-argument constructors, after the dispatcher's tests (an owner of None passes
// them and is refused here).
PyObject* NewFromBits(PyObject** argv, bool with_owner) {
  QZMaestroTag tags{};
  // The tags are argument 1 in both forms, so they are converted once, ahead of the choice.
  if (!ConvertArgument(argv[0], &tags, kNewName, 1, kTagText)) return nullptr;
  // Without an owner the shorter constructor is called, which is not the same as passing an empty
  // owner: the default is left to the library.
  if (!with_owner) return NewOwned<QZMaestroTagConverter>(kType, tags);
  std::string owner;
  // Text is converted into a local string first, so no converter exists yet if the owner is
  // refused.
  if (!ConvertArgument(argv[1], &owner, kNewName, 2, kStringRefText)) return nullptr;
  return NewOwned<QZMaestroTagConverter>(kType, tags, owner);
}

// Accepts nothing, tags, or tags and owner. An owner cannot be given by itself: a single text
// argument fails IsInt and ends in the overload error.
PyObject* New(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[2];
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kNewName, 2, argv);
  if (argc == 0) return NewOwned<QZMaestroTagConverter>(kType);
  if (argc == 1 && QZPy::IsInt(argv[0])) return NewFromBits(argv, false);
  // IsText lets None through, so the message for it names argument 2 instead of listing the
  // constructors.
  if (argc == 2 && QZPy::IsInt(argv[0]) && QZPy::IsText(argv[1])) return NewFromBits(argv, true);
  return QZPy::RaiseOverloadError(
      kNewName,
      {"QZMaestro::QZMaestroTagConverter::QZMaestroTagConverter(QZMaestro::QZMaestroTag,"
       "std::string const &)",
       "QZMaestro::QZMaestroTagConverter::QZMaestroTagConverter(QZMaestro::QZMaestroTag)",
       "QZMaestro::QZMaestroTagConverter::QZMaestroTagConverter()"});
}

// The self check of the hand-written methods. It returns null with the Python error already set,
// so callers just return null; the function name is a parameter because the message must name the
// method that was called.
const QZMaestroTagConverter* ConstSelf(PyObject* self, const char* function) {
  return SelfArgument<const QZMaestroTagConverter>(self, kType, function, kConstSelfText);
}

// Translates one full key to the tag name that the converter's current tag bits call for; the
// converter itself is only read.
PyObject* ToFormatted(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, kToFormattedName, 2, argv)) return nullptr;
  const QZMaestroTagConverter* converter = ConstSelf(argv[0], kToFormattedName);
  if (converter == nullptr) return nullptr;
  // The key is converted after the converter has been checked, so when both are wrong the message
  // is about argument 1.
  std::string key;
  if (!ConvertArgument(argv[1], &key, kToFormattedName, 2, kStringRefText)) return nullptr;
  // The returned string is turned into Python text inside the lambda, so the library call and the
  // conversion of its result are both covered by Guarded.
  return Guarded([&]() { return QZPy::FromText(converter->ToFormatted(key)); });
}

// Both forms; without a type character the library's default (0: from the name, else "s").
PyObject* ToMaestroTagBody(PyObject** argv, bool with_type) {
  // The dispatcher has only checked the type. A wrapper that holds no object is refused here,
  // before the converter is used.
  const QZMaestroTagConverter* converter = ConstSelf(argv[0], kToMaestroTagName);
  if (converter == nullptr) return nullptr;
  std::string name;
  if (!ConvertArgument(argv[1], &name, kToMaestroTagName, 2, kStringRefText)) return nullptr;
  // Also serves as the value passed on when no type was given, so a caller's own 0 character could
  // not be told apart from leaving the argument out.
  char type = 0;
  // with_type is tested first, so argv[2] is not read in the two-argument form.
  if (with_type && !QZPy::Accept(QZPy::ToChar(argv[2], &type), kToMaestroTagName, 3, "char")) {
    return nullptr;
  }
  return Guarded([&]() { return QZPy::FromText(converter->ToMaestroTag(name, type)); });
}

// Selects the form with or without a type character. Both forms share the test of object and name,
// and the body is told which one applies.
PyObject* ToMaestroTag(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[3];
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kToMaestroTagName, 3, argv);
  // The count check guards the two argv reads after it: with fewer than two arguments the result
  // is false and the call ends in the overload error.
  const bool object_and_name =
      argc >= 2 && QZPy::CheckPointer(argv[0], TypeOf(kType)) && QZPy::IsText(argv[1]);
  if (object_and_name && argc == 2) return ToMaestroTagBody(argv, false);
  // The third argument must pass IsChar; otherwise the call is refused as a whole, and the type is
  // not silently dropped in favour of the two-argument form.
  if (object_and_name && argc == 3 && QZPy::IsChar(argv[2])) return ToMaestroTagBody(argv, true);
  return QZPy::RaiseOverloadError(
      kToMaestroTagName,
      {"QZMaestro::QZMaestroTagConverter::ToMaestroTag(std::string const &,char) const",
       "QZMaestro::QZMaestroTagConverter::ToMaestroTag(std::string const &) const"});
}

// Static: its only argument is the key.
PyObject* IsFullMaestroKey(PyObject* /*module*/, PyObject* arg) {
  // Registered with METH_O, so arg is the key itself and not a tuple. It counts as argument 1 in
  // the message because no converter object precedes it.
  std::string key;
  if (!ConvertArgument(arg, &key, kIsFullKeyName, 1, kStringRefText)) return nullptr;
  // Called on the class, so the answer cannot depend on the tags or owner of any converter.
  return Guarded([&]() { return QZPy::FromBool(QZMaestroTagConverter::IsFullMaestroKey(key)); });
}

constexpr AccessorText kGetTags{"QZMaestroTagConverter_GetTags", kType, kConstSelfText, nullptr};
// Changing the tags alters an existing converter in place, so later ToFormatted calls on the same
// object work with the new bits.
constexpr AccessorText kSetTags{"QZMaestroTagConverter_SetTags", kType, kSelfText, kTagText};
constexpr AccessorText kGetDefaultOwner{"QZMaestroTagConverter_GetDefaultOwner", kType,
                                        kConstSelfText, nullptr};
// None is refused during conversion and so does not clear the owner; the previous one is kept.
constexpr AccessorText kSetDefaultOwner{"QZMaestroTagConverter_SetDefaultOwner", kType,
                                        kSelfText, kStringRefText};

using Lifecycle = ClassLifecycle<QZMaestroTagConverter, kType, kDeleteName, kSelfText>;

// The new_ entry and the two-argument methods take a tuple, the single-argument ones the bare
// object. A method added here needs the flag that fits how it reads its arguments, and a template
// accessor also needs its own AccessorText.
const QZPy::MethodRegistration kTagConverterMethods{
    {kNewName, &New, METH_VARARGS, nullptr},
    {kDeleteName, &Lifecycle::Delete, METH_O, nullptr},
    {kToFormattedName, &ToFormatted, METH_VARARGS, nullptr},
    {kToMaestroTagName, &ToMaestroTag, METH_VARARGS, nullptr},
    {kIsFullKeyName, &IsFullMaestroKey, METH_O, nullptr},
    {kGetTags.function, &GetValue<kGetTags, &QZMaestroTagConverter::GetTags>, METH_O, nullptr},
    {kSetTags.function, &SetValue<kSetTags, &QZMaestroTagConverter::SetTags>, METH_VARARGS,
     nullptr},
    {kGetDefaultOwner.function,
     &GetValue<kGetDefaultOwner, &QZMaestroTagConverter::GetDefaultOwner>, METH_O, nullptr},
    {kSetDefaultOwner.function,
     &SetValue<kSetDefaultOwner, &QZMaestroTagConverter::SetDefaultOwner>, METH_VARARGS, nullptr},
    {"QZMaestroTagConverter_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"QZMaestroTagConverter_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
