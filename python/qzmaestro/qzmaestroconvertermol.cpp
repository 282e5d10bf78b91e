// MolConverter: MaestroMol records to toolkit molecules and back, under tag bits and perception
// bits. The argument that a conversion fills comes first, the one it reads second.
#include <Python.h>

#include "maestro/qzmaestrorecords.h"
#include "maestro/qzmolconverter.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroconfigaccessors.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotoolkit.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::MaestroMol;
using QZMaestro::MolConverter;
using QZMaestro::QZMaestroPerception;
using QZMaestro::QZMaestroTag;

// Used for the converter object only; the record arguments below are checked against
// Type::MaestroMol instead.
constexpr Type kType = Type::MolConverter;
constexpr char kSelfText[] = "QZMaestro::MolConverter *";
constexpr char kConstSelfText[] = "QZMaestro::MolConverter const *";
constexpr char kNewName[] = "new_MolConverter";
constexpr char kDeleteName[] = "delete_MolConverter";
// Each conversion name serves the method table and the error messages of its function alike.
constexpr char kToQZName[] = "MolConverter_ConvertToQZ";
constexpr char kToMaestroName[] = "MolConverter_ConvertToMaestro";

// The one- and two-argument constructors, after the dispatcher's tests.
PyObject* NewFromBits(PyObject** argv, bool with_perception) {
  // Tags are converted before the form is decided because both constructors take them first.
  QZMaestroTag tags{};
  if (!ConvertArgument(argv[0], &tags, kNewName, 1, kTagText)) return nullptr;
  // Returns without reading argv[1], which the one-argument call does not supply; the perception
  // is then left to the library's constructor.
  if (!with_perception) return NewOwned<MolConverter>(kType, tags);
  QZMaestroPerception perception{};
  if (!ConvertArgument(argv[1], &perception, kNewName, 2, kPerceptionText)) return nullptr;
  return NewOwned<MolConverter>(kType, tags, perception);
}

// Unlike the configuration classes, the converter can be built from the tags alone, so counts of
// 0, 1 and 2 each have a form.
PyObject* New(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[2];
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kNewName, 2, argv);
  if (argc == 0) return NewOwned<MolConverter>(kType);
  if (argc == 1 && QZPy::IsInt(argv[0])) return NewFromBits(argv, false);
  if (argc == 2 && QZPy::IsInt(argv[0]) && QZPy::IsInt(argv[1])) return NewFromBits(argv, true);
  // Reached when no form fits, for example a text given as tags: IsInt refuses it here, so
  // ConvertArgument is not asked.
  return QZPy::RaiseOverloadError(
      kNewName, {"QZMaestro::MolConverter::MolConverter()",
                 "QZMaestro::MolConverter::MolConverter(QZMaestro::QZMaestroTag,"
                 "QZMaestro::QZMaestroPerception)",
                 "QZMaestro::MolConverter::MolConverter(QZMaestro::QZMaestroTag)"});
}

// (converter, molecule to fill, record to read).
PyObject* ConvertToQZ(PyObject* /*module*/, PyObject* args) {
  // All three arguments are required; there are no overloads, so a wrong count ends at
  // UnpackArguments.
  PyObject* argv[3];
  if (!QZPy::UnpackArguments(args, kToQZName, 3, argv)) return nullptr;
  // A const pointer suffices, as the conversion does not change the converter; this is also why
  // the message uses the const type text.
  const auto* converter =
      SelfArgument<const MolConverter>(argv[0], kType, kToQZName, kConstSelfText);
  if (converter == nullptr) return nullptr;
  // The null is passed straight on to Python, so ToMolBase must have set the exception by then.
  QZChem::QZMolBase* mol = ToMolBase(argv[1]);
  if (mol == nullptr) return nullptr;
  // None is refused with the null-reference message, so the dereference below has a real record.
  const auto* record = ReferenceArgument<const MaestroMol>(argv[2], Type::MaestroMol, kToQZName,
                                                           3, "QZMaestro::MaestroMol const &");
  if (record == nullptr) return nullptr;
  return Guarded([&]() {
    // The molecule is filled in place through the reference, so Python gets None back and looks at
    // the molecule it passed in.
    converter->ConvertToQZ(*mol, *record);
    return QZPy::None();
  });
}

// (converter, record to fill, molecule to read). The record's atoms and bonds are replaced, also
// when the conversion fails part way, so element views handed out before are retired.
PyObject* ConvertToMaestro(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[3];
  if (!QZPy::UnpackArguments(args, kToMaestroName, 3, argv)) return nullptr;
  const auto* converter =
      SelfArgument<const MolConverter>(argv[0], kType, kToMaestroName, kConstSelfText);
  if (converter == nullptr) return nullptr;
  // The record is the target here, so it is taken as a non-const reference argument, and its
  // position is 2 where ConvertToQZ has it at 3.
  auto* record = ReferenceArgument<MaestroMol>(argv[1], Type::MaestroMol, kToMaestroName, 2,
                                               "QZMaestro::MaestroMol &");
  if (record == nullptr) return nullptr;
  const QZChem::QZMolBase* mol = ToMolBase(argv[2]);
  // The returns up to this point leave the record untouched, so its element views stay valid and
  // need no retiring.
  if (mol == nullptr) return nullptr;
  // The result is kept and not returned at once, so that the retiring below runs after a failed
  // conversion as well as after a successful one.
  PyObject* result = Guarded([&]() {
    converter->ConvertToMaestro(*record, *mol);
    return QZPy::None();
  });
  // Views are retired by the address of the vector, which stays the same because the conversion
  // fills the existing record. Atoms and bonds are separate vectors, so each needs its own call.
  // After a failure a Python exception is already pending here, and it has to survive both calls
  // for the null result to be reported properly.
  RetireAllElementViews(&record->atoms);
  RetireAllElementViews(&record->bonds);
  return result;
}

// Tag format and perception are the same two values the constructor takes, so a converter built
// without arguments can be set up afterwards through these accessors.
constexpr AccessorText kSetTagFormat{"MolConverter_SetTagFormat", kType, kSelfText, kTagText};
constexpr AccessorText kGetTagFormat{"MolConverter_GetTagFormat", kType, kConstSelfText, nullptr};
constexpr AccessorText kSetPerception{"MolConverter_SetPerception", kType, kSelfText,
                                      kPerceptionText};
constexpr AccessorText kGetPerception{"MolConverter_GetPerception", kType, kConstSelfText,
                                      nullptr};

using Lifecycle = ClassLifecycle<MolConverter, kType, kDeleteName, kSelfText>;

// The two conversions are registered as hand-written functions because they take three arguments,
// while the accessors come from the shared templates. The conversions use METH_VARARGS, since
// their arguments must arrive as a tuple for UnpackArguments.
const QZPy::MethodRegistration kMolConverterMethods{
    {kNewName, &New, METH_VARARGS, nullptr},
    {kDeleteName, &Lifecycle::Delete, METH_O, nullptr},
    {kToQZName, &ConvertToQZ, METH_VARARGS, nullptr},
    {kToMaestroName, &ConvertToMaestro, METH_VARARGS, nullptr},
    {kSetTagFormat.function, &SetValue<kSetTagFormat, &MolConverter::SetTagFormat>, METH_VARARGS,
     nullptr},
    {kGetTagFormat.function, &GetValue<kGetTagFormat, &MolConverter::GetTagFormat>, METH_O,
     nullptr},
    {kSetPerception.function, &SetValue<kSetPerception, &MolConverter::SetPerception>,
     METH_VARARGS, nullptr},
    {kGetPerception.function, &GetValue<kGetPerception, &MolConverter::GetPerception>, METH_O,
     nullptr},
    {"MolConverter_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"MolConverter_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
