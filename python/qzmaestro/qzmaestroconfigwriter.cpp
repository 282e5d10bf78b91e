// QZMaestroWriterConfig: tag bits, write mode and default owner of the molecule writer.
#include <Python.h>

#include <string>

#include "maestro/qzmaestrowriter.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroconfigaccessors.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::QZMaestroTag;
using QZMaestro::QZMaestroWriteMode;
using QZMaestro::QZMaestroWriterConfig;

// The one descriptor used for construction, both accessor directions and deletion; it must name
// the same class as the template arguments below, because the pointers are cast without a further
// check.
constexpr Type kType = Type::QZMaestroWriterConfig;
constexpr char kSelfText[] = "QZMaestro::QZMaestroWriterConfig *";
constexpr char kConstSelfText[] = "QZMaestro::QZMaestroWriterConfig const *";
constexpr char kNewName[] = "new_QZMaestroWriterConfig";
constexpr char kDeleteName[] = "delete_QZMaestroWriterConfig";

// The two- and three-argument constructors; the dispatcher has tested the arguments already (an
// owner of None passes the test and is refused here).
PyObject* NewFromBits(PyObject** argv, bool with_owner) {
  // The converted values live on the stack until the constructor call, so a refusal at any step
  // leaves no half-built configuration behind.
  QZMaestroTag tags{};
  QZMaestroWriteMode mode{};
  // The numbers 1 and 2 are positions in the Python call, one more than the argv index.
  if (!ConvertArgument(argv[0], &tags, kNewName, 1, kTagText) ||
      !ConvertArgument(argv[1], &mode, kNewName, 2, kWriteModeText)) {
    return nullptr;
  }
  // The two-argument form returns before argv[2] is touched, since the caller gave no third
  // argument.
  if (!with_owner) return NewOwned<QZMaestroWriterConfig>(kType, tags, mode);
  std::string owner;
  if (!ConvertArgument(argv[2], &owner, kNewName, 3, kStringRefText)) return nullptr;
  // The owner is a local string, which is enough because make_unique runs the constructor before
  // this function returns.
  return NewOwned<QZMaestroWriterConfig>(kType, tags, mode, owner);
}

// Chooses among zero, two and three arguments by count and type; the conversion itself, with its
// own messages, is left to NewFromBits.
PyObject* New(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[3];
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kNewName, 3, argv);
  if (argc == 0) return NewOwned<QZMaestroWriterConfig>(kType);
  if (argc == 2 && QZPy::IsInt(argv[0]) && QZPy::IsInt(argv[1])) return NewFromBits(argv, false);
  // None as owner still selects this form, so the caller is told about argument 3 and does not get
  // the general list of overloads. A number as owner fails the text test and does get that list.
  if (argc == 3 && QZPy::IsInt(argv[0]) && QZPy::IsInt(argv[1]) && QZPy::IsText(argv[2])) {
    return NewFromBits(argv, true);
  }
  // A lone tags argument ends here too: there is no constructor taking just the tags, so a caller
  // has to give the mode as well.
  return QZPy::RaiseOverloadError(
      kNewName,
      {"QZMaestro::QZMaestroWriterConfig::QZMaestroWriterConfig()",
       "QZMaestro::QZMaestroWriterConfig::QZMaestroWriterConfig(QZMaestro::QZMaestroTag,"
       "QZMaestro::QZMaestroWriteMode,std::string const &)",
       "QZMaestro::QZMaestroWriterConfig::QZMaestroWriterConfig(QZMaestro::QZMaestroTag,"
       "QZMaestro::QZMaestroWriteMode)"});
}

// The function name is kept in one place: the method table registers kSetTags.function and
// SetValue uses the same string in its messages, so the two cannot drift apart.
constexpr AccessorText kSetTags{"QZMaestroWriterConfig_SetTags", kType, kSelfText, kTagText};
constexpr AccessorText kGetTags{"QZMaestroWriterConfig_GetTags", kType, kConstSelfText, nullptr};
// The write mode is an enumeration, so it takes the same path as the tags: read as a signed int,
// then cast to the enumeration's unsigned type.
constexpr AccessorText kSetMode{"QZMaestroWriterConfig_SetMode", kType, kSelfText,
                                kWriteModeText};
constexpr AccessorText kGetMode{"QZMaestroWriterConfig_GetMode", kType, kConstSelfText, nullptr};
// SetValue strips the reference from the setter's parameter type, so the text is converted into a
// std::string of its own before the setter is called. A refused owner therefore leaves the old one
// in place.
constexpr AccessorText kSetDefaultOwner{"QZMaestroWriterConfig_SetDefaultOwner", kType,
                                        kSelfText, kStringRefText};
// The string overload of FromResult is chosen from the getter's return type, giving Python text
// where the other two getters give ints.
constexpr AccessorText kGetDefaultOwner{"QZMaestroWriterConfig_GetDefaultOwner", kType,
                                        kConstSelfText, nullptr};

using Lifecycle = ClassLifecycle<QZMaestroWriterConfig, kType, kDeleteName, kSelfText>;

// Construction from Python takes two entries of this table: new_ returns an owning wrapper without
// a proxy class, and swiginit then attaches it to the instance. The last two names are written out
// as literals, unlike the accessors, whose names come from their AccessorText.
const QZPy::MethodRegistration kWriterConfigMethods{
    {kNewName, &New, METH_VARARGS, nullptr},
    {kDeleteName, &Lifecycle::Delete, METH_O, nullptr},
    {kSetTags.function, &SetValue<kSetTags, &QZMaestroWriterConfig::SetTags>, METH_VARARGS,
     nullptr},
    {kGetTags.function, &GetValue<kGetTags, &QZMaestroWriterConfig::GetTags>, METH_O, nullptr},
    {kSetMode.function, &SetValue<kSetMode, &QZMaestroWriterConfig::SetMode>, METH_VARARGS,
     nullptr},
    {kGetMode.function, &GetValue<kGetMode, &QZMaestroWriterConfig::GetMode>, METH_O, nullptr},
    {kSetDefaultOwner.function,
     &SetValue<kSetDefaultOwner, &QZMaestroWriterConfig::SetDefaultOwner>, METH_VARARGS, nullptr},
    {kGetDefaultOwner.function,
     &GetValue<kGetDefaultOwner, &QZMaestroWriterConfig::GetDefaultOwner>, METH_O, nullptr},
    {"QZMaestroWriterConfig_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"QZMaestroWriterConfig_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
