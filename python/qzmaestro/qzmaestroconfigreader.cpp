// QZMaestroReaderConfig: tag bits, perception bits and thread count of the multi-entry reader.
#include <Python.h>

#include "maestro/qzmaestroreader.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroconfigaccessors.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::QZMaestroPerception;
using QZMaestro::QZMaestroReaderConfig;
using QZMaestro::QZMaestroTag;

constexpr Type kType = Type::QZMaestroReaderConfig;
constexpr char kSelfText[] = "QZMaestro::QZMaestroReaderConfig *";
constexpr char kConstSelfText[] = "QZMaestro::QZMaestroReaderConfig const *";
// The name arrays need static storage because kDeleteName and kSelfText are template arguments of
// ClassLifecycle, which a string literal cannot be.
constexpr char kNewName[] = "new_QZMaestroReaderConfig";
constexpr char kDeleteName[] = "delete_QZMaestroReaderConfig";

// The two- and three-argument constructors; the dispatcher has tested the arguments already.
PyObject* NewFromBits(PyObject** argv, bool with_threads) {
  // Both start as zero bits, and ToParameter writes them only when the conversion succeeds.
  QZMaestroTag tags{};
  QZMaestroPerception perception{};
  // The || stops at the first refused argument, so one call raises one message, carrying the
  // number of that argument. For tags the number is 1 and perception is not converted at all.
  if (!ConvertArgument(argv[0], &tags, kNewName, 1, kTagText) ||
      !ConvertArgument(argv[1], &perception, kNewName, 2, kPerceptionText)) {
    return nullptr;
  }
  // Leaving the thread count out, and not passing 0, lets the library's own constructor decide the
  // value.
  if (!with_threads) return NewOwned<QZMaestroReaderConfig>(kType, tags, perception);
  unsigned threads = 0;
  // Argument 3 is converted last, after tags and perception; nothing has been allocated yet, so a
  // plain return leaks nothing.
  if (!ConvertArgument(argv[2], &threads, kNewName, 3, kUnsignedText)) return nullptr;
  return NewOwned<QZMaestroReaderConfig>(kType, tags, perception, threads);
}

// Picks a constructor by argument count first and argument types second, then hands over to
// NewFromBits for the actual conversion. The result is a bare wrapper that becomes a proxy only
// through swiginit.
PyObject* New(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[3];
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kNewName, 3, argv);
  if (argc == 0) return NewOwned<QZMaestroReaderConfig>(kType);
  // The count is tested before the types, so an argv slot is examined only when the caller
  // supplied that argument.
  if (argc == 2 && QZPy::IsInt(argv[0]) && QZPy::IsInt(argv[1])) return NewFromBits(argv, false);
  if (argc == 3 && QZPy::IsInt(argv[0]) && QZPy::IsInt(argv[1]) && QZPy::IsUnsigned(argv[2])) {
    return NewFromBits(argv, true);
  }
  // Reached by a count without an overload, such as a single argument, and by a fitting count with
  // a wrong type. The listed signatures are message text only, so a changed constructor has to be
  // changed here and in the tests above.
  return QZPy::RaiseOverloadError(
      kNewName,
      {"QZMaestro::QZMaestroReaderConfig::QZMaestroReaderConfig()",
       "QZMaestro::QZMaestroReaderConfig::QZMaestroReaderConfig(QZMaestro::QZMaestroTag,"
       "QZMaestro::QZMaestroPerception,unsigned int)",
       "QZMaestro::QZMaestroReaderConfig::QZMaestroReaderConfig(QZMaestro::QZMaestroTag,"
       "QZMaestro::QZMaestroPerception)"});
}

// Each AccessorText is a reference template argument of GetValue or SetValue, so it must be a
// constant with static storage. The setter entries carry the non-const self text and the text of
// the value.
constexpr AccessorText kSetTags{"QZMaestroReaderConfig_SetTags", kType, kSelfText, kTagText};
// Getters take no value, so value_text stays null; GetValue does not read it.
constexpr AccessorText kGetTags{"QZMaestroReaderConfig_GetTags", kType, kConstSelfText, nullptr};
constexpr AccessorText kSetPerception{"QZMaestroReaderConfig_SetPerception", kType, kSelfText,
                                      kPerceptionText};
// The bits come back through a signed 32-bit int, so a perception with only the top bit set,
// 0x80000000, reads as -2147483648 in Python.
constexpr AccessorText kGetPerception{"QZMaestroReaderConfig_GetPerception", kType,
                                      kConstSelfText, nullptr};
// The thread count is a plain unsigned and not an enumeration, so SetValue converts it with
// ToUnsigned and GetValue returns it without the signed cast.
constexpr AccessorText kSetNumThreads{"QZMaestroReaderConfig_SetNumThreads", kType, kSelfText,
                                      kUnsignedText};
constexpr AccessorText kGetNumThreads{"QZMaestroReaderConfig_GetNumThreads", kType,
                                      kConstSelfText, nullptr};

using Lifecycle = ClassLifecycle<QZMaestroReaderConfig, kType, kDeleteName, kSelfText>;

// The flag has to match how the function reads its second parameter: METH_O passes the object
// itself, as GetValue, Delete and Register expect, while METH_VARARGS passes a tuple, which
// SetValue and New unpack. Swapping them would make a getter treat the tuple as the object.
const QZPy::MethodRegistration kReaderConfigMethods{
    {kNewName, &New, METH_VARARGS, nullptr},
    {kDeleteName, &Lifecycle::Delete, METH_O, nullptr},
    {kSetTags.function, &SetValue<kSetTags, &QZMaestroReaderConfig::SetTags>, METH_VARARGS,
     nullptr},
    {kGetTags.function, &GetValue<kGetTags, &QZMaestroReaderConfig::GetTags>, METH_O, nullptr},
    {kSetPerception.function, &SetValue<kSetPerception, &QZMaestroReaderConfig::SetPerception>,
     METH_VARARGS, nullptr},
    {kGetPerception.function, &GetValue<kGetPerception, &QZMaestroReaderConfig::GetPerception>,
     METH_O, nullptr},
    {kSetNumThreads.function, &SetValue<kSetNumThreads, &QZMaestroReaderConfig::SetNumThreads>,
     METH_VARARGS, nullptr},
    {kGetNumThreads.function, &GetValue<kGetNumThreads, &QZMaestroReaderConfig::GetNumThreads>,
     METH_O, nullptr},
    {"QZMaestroReaderConfig_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"QZMaestroReaderConfig_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
