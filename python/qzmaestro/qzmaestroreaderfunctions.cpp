// QZMaestroReader and QZMaestroDesignUnitReader: the two readers of toolkit objects share their
// constructors (file name, optional configuration copied by value, or a move) and their getters;
// they differ in what Read fills.
#include <Python.h>

#include <memory>
#include <string>

#include "maestro/qzmaestrodesignunitreader.h"
#include "maestro/qzmaestroreader.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrostreamobjects.h"
#include "python/qzmaestro/qzmaestrotoolkit.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

// Type text handed to the conversion of the constructor's second argument; both reader classes
// take the same configuration type.
constexpr const char* kConfigType = "QZMaestro::QZMaestroReaderConfig";

// Compile-time description of one reader class. The function templates below take it as `Class`
// and read its members by name, so one body serves both readers. A member added for use in a
// shared template must be added to DesignUnitReader too.
struct MoleculeReader {
  using Reader = QZMaestro::QZMaestroReader;
  // Passed at run time beside the C++ type `Reader`. The compiler does not check that the two
  // agree, so they must be changed together.
  static constexpr Type type = Type::QZMaestroReader;
  // The function names in this struct repeat those in kReaderMethods and are passed to the
  // argument helpers. Renaming a function means changing both places.
  static constexpr const char* new_name = "new_QZMaestroReader";
  static constexpr const char* delete_name = "delete_QZMaestroReader";
  // Three spellings of the argument type for the conversion helpers: the plain pointer for
  // deleting and reading, the const pointer for the getters, and the rvalue for the move
  // constructor.
  static constexpr const char* pointer_text = "QZMaestro::QZMaestroReader *";
  static constexpr const char* const_text = "QZMaestro::QZMaestroReader const *";
  static constexpr const char* rvalue_text = "QZMaestro::QZMaestroReader &&";
  // The prototypes are the candidates listed when no constructor form matches. They do not drive
  // the choice, which NewReader makes with its own tests, so a new form needs changes in both.
  static constexpr const char* prototype_config =
      "QZMaestro::QZMaestroReader::QZMaestroReader(std::string const &,"
      "QZMaestro::QZMaestroReaderConfig)";
  static constexpr const char* prototype_file =
      "QZMaestro::QZMaestroReader::QZMaestroReader(std::string const &)";
  static constexpr const char* prototype_move =
      "QZMaestro::QZMaestroReader::QZMaestroReader(QZMaestro::QZMaestroReader &&)";
  static constexpr const char* get_perception_name = "QZMaestroReader_GetPerception";
  static constexpr const char* get_tag_format_name = "QZMaestroReader_GetTagFormat";
  static constexpr const char* get_config_name = "QZMaestroReader_GetConfig";
};

// Must offer the same member names as MoleculeReader, since the shared templates are instantiated
// with either. Its predicate setters have no entries here because they are written for this reader
// alone.
struct DesignUnitReader {
  using Reader = QZMaestro::QZMaestroDesignUnitReader;
  static constexpr Type type = Type::QZMaestroDesignUnitReader;
  static constexpr const char* new_name = "new_QZMaestroDesignUnitReader";
  static constexpr const char* delete_name = "delete_QZMaestroDesignUnitReader";
  static constexpr const char* pointer_text = "QZMaestro::QZMaestroDesignUnitReader *";
  static constexpr const char* const_text = "QZMaestro::QZMaestroDesignUnitReader const *";
  static constexpr const char* rvalue_text = "QZMaestro::QZMaestroDesignUnitReader &&";
  static constexpr const char* prototype_config =
      "QZMaestro::QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(std::string const &,"
      "QZMaestro::QZMaestroReaderConfig)";
  static constexpr const char* prototype_file =
      "QZMaestro::QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(std::string const &)";
  static constexpr const char* prototype_move =
      "QZMaestro::QZMaestroDesignUnitReader::QZMaestroDesignUnitReader("
      "QZMaestro::QZMaestroDesignUnitReader &&)";
  static constexpr const char* get_perception_name = "QZMaestroDesignUnitReader_GetPerception";
  static constexpr const char* get_tag_format_name = "QZMaestroDesignUnitReader_GetTagFormat";
  static constexpr const char* get_config_name = "QZMaestroDesignUnitReader_GetConfig";
};

// Candidates: one argument, a reader to move from, then a file name (None reaches the file-name
// body and its null-reference message); two arguments, a file name and a configuration.
template <class Class>
PyObject* NewReader(PyObject* /*module*/, PyObject* args) {
  using Reader = typename Class::Reader;
  PyObject* argv[2] = {};
  // A count other than 1 or 2 fits none of the tests below and ends in the overload error.
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, Class::new_name, 2, argv);
  // Tested before the file name, so a lone reader object goes to the move constructor and does not
  // reach the text handling.
  if (argc == 1 && IsReference(argv[0], Class::type)) {
    return MoveConstruct<Reader>(argv[0], Class::type, Class::new_name, Class::rvalue_text);
  }
  // The count is tested first, so an argument slot is examined only if the call filled it. A file
  // name followed by something that is not a configuration matches neither form and raises the
  // overload error.
  const bool file_only = argc == 1 && QZPy::IsText(argv[0]);
  const bool with_config =
      argc == 2 && QZPy::IsText(argv[0]) && IsReference(argv[1], Type::QZMaestroReaderConfig);
  if (!file_only && !with_config) {
    return QZPy::RaiseOverloadError(
        Class::new_name, {Class::prototype_config, Class::prototype_file, Class::prototype_move});
  }
  // Both remaining forms have the file name first and share this conversion; a refused name ends
  // the call before any reader is built.
  std::string file_name;
  if (!FileNameArgument(argv[0], Class::new_name, &file_name)) {
    return nullptr;
  }
  // Taken by value: the reader keeps its own copy, later changes to the Python object stay there.
  QZMaestro::QZMaestroReaderConfig config;
  // With a file name alone the configuration keeps its default-constructed value, so both forms
  // use the same two-argument constructor below.
  if (with_config) {
    // The test above only chose the form. The conversion can still yield null, which must be
    // caught before the copy below dereferences it. The 2 is the argument's position, counted from
    // one.
    const auto* given = ReferenceArgument<QZMaestro::QZMaestroReaderConfig>(
        argv[1], Type::QZMaestroReaderConfig, Class::new_name, 2, kConfigType);
    if (given == nullptr) return nullptr;
    config = *given;
  }
  // The unique_ptr owns the new reader until NewOwnedWrapper takes it over, so there is no raw
  // pointer to free if something fails in between.
  return Guarded([&]() -> PyObject* {
    return NewOwnedWrapper(std::make_unique<Reader>(file_name, config), Class::type);
  });
}

// Python hands over the object itself, not a tuple (METH_O), so there is nothing to unpack before
// the shared deletion helper runs.
template <class Class>
PyObject* DeleteReader(PyObject* /*module*/, PyObject* arg) {
  return DeleteObject<typename Class::Reader>(arg, Class::type, Class::delete_name,
                                              Class::pointer_text);
}

// The enumeration value is converted to a plain Python integer, so no wrapper type is needed for
// it. A refused self argument returns null before the library is called.
template <class Class>
PyObject* GetPerception(PyObject* /*module*/, PyObject* arg) {
  const auto* reader = SelfArgument<typename Class::Reader>(
      arg, Class::type, Class::get_perception_name, Class::const_text);
  if (reader == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* { return QZPy::FromInt(static_cast<int>(reader->GetPerception())); });
}

// Follows the same path as GetPerception: convert self as const, stop on null, then return the
// enumerator as an integer.
template <class Class>
PyObject* GetTagFormat(PyObject* /*module*/, PyObject* arg) {
  const auto* reader = SelfArgument<typename Class::Reader>(
      arg, Class::type, Class::get_tag_format_name, Class::const_text);
  if (reader == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* { return QZPy::FromInt(static_cast<int>(reader->GetTagFormat())); });
}

// A new configuration object holding a copy: changing it does not reach the reader.
template <class Class>
PyObject* GetConfig(PyObject* /*module*/, PyObject* arg) {
  // Converted with the const text, like the other getters, as the reader is only read here.
  const auto* reader = SelfArgument<typename Class::Reader>(
      arg, Class::type, Class::get_config_name, Class::const_text);
  if (reader == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* { return ValueResult(reader->GetConfig(), Type::QZMaestroReaderConfig); });
}

// Links the Python class passed in with this reader's type entry. Each reader registers under its
// own `Class::type`, unlike the swiginit entries below, which share one function.
template <class Class>
PyObject* RegisterReader(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, Class::type);
}

// The object, then the target of Read or the predicate of a setter, each refused before the
// library is called.
template <class Reader, class Target>
struct ReaderCall {
  // Both pointers refer to objects owned elsewhere and are not freed here. They are non-null only
  // after ConvertReaderCall has returned true.
  Reader* reader = nullptr;
  Target* target = nullptr;
};

// Fills `call` from a two-argument tuple and returns false at the first refusal. The reader is
// converted before the target, so if both are wrong the error concerns the reader. `to_target`
// turns one Python object into a Target pointer, with null meaning refused. `type` must be the
// entry that belongs to `Reader`, as nothing here checks that.
template <class Reader, class Target, class ToTarget>
bool ConvertReaderCall(PyObject* args, const char* function, Type type, const char* pointer_text,
                       ToTarget to_target, ReaderCall<Reader, Target>* call) {
  PyObject* argv[2] = {};
  if (!QZPy::UnpackArguments(args, function, 2, argv)) return false;
  call->reader = SelfArgument<Reader>(argv[0], type, function, pointer_text);
  if (call->reader == nullptr) return false;
  call->target = to_target(argv[1]);
  return call->target != nullptr;
}

// The molecule is passed by reference, so Read works on the caller's own object, and the library's
// true or false comes back as a Python bool. A false result is not turned into an exception here.
PyObject* ReadMolecule(PyObject* /*module*/, PyObject* args) {
  ReaderCall<QZMaestro::QZMaestroReader, QZChem::QZMolBase> call;
  if (!ConvertReaderCall(args, "QZMaestroReader_Read", Type::QZMaestroReader,
                         MoleculeReader::pointer_text, &ToMolBase, &call)) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* { return QZPy::FromBool(call.reader->Read(*call.target)); });
}

// Differs from ReadMolecule only in the reader type and in the converter, which accepts a design
// unit in place of a molecule. Passing the wrong kind of target is thus refused before Read runs.
PyObject* ReadDesignUnit(PyObject* /*module*/, PyObject* args) {
  ReaderCall<QZMaestro::QZMaestroDesignUnitReader, QZBio::QZDesignUnit> call;
  if (!ConvertReaderCall(args, "QZMaestroDesignUnitReader_Read", Type::QZMaestroDesignUnitReader,
                         DesignUnitReader::pointer_text, &ToDesignUnit, &call)) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* { return QZPy::FromBool(call.reader->Read(*call.target)); });
}

using AtomPredicate = QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>;
using PredicateSetter = void (QZMaestro::QZMaestroDesignUnitReader::*)(const AtomPredicate&);

// The reader stores a copy made by the predicate's own copy operation, so the caller's predicate
// object may change or go away afterwards; the binding keeps no reference to it.
template <PredicateSetter setter>
PyObject* SetPredicate(const char* function, PyObject* args) {
  // The setter is a template argument, so each instantiation calls one fixed member function, and
  // only setters with exactly the PredicateSetter signature compile. The predicate is converted in
  // the same way for each of them.
  ReaderCall<QZMaestro::QZMaestroDesignUnitReader, AtomPredicate> call;
  if (!ConvertReaderCall(args, function, Type::QZMaestroDesignUnitReader,
                         DesignUnitReader::pointer_text, &ToUnaryAtomPred, &call)) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* {
    (call.reader->*setter)(*call.target);
    // The library setter returns nothing, so success is reported to Python as None.
    return QZPy::None();
  });
}

// The method table needs a function with the plain (module, args) signature. This wrapper supplies
// that and fixes the setter together with the function name given to the argument helpers; the two
// wrappers below do the same for their own setters.
PyObject* SetLigandPredicate(PyObject* /*module*/, PyObject* args) {
  return SetPredicate<&QZMaestro::QZMaestroDesignUnitReader::SetLigandPredicate>(
      "QZMaestroDesignUnitReader_SetLigandPredicate", args);
}

PyObject* SetSolventPredicate(PyObject* /*module*/, PyObject* args) {
  return SetPredicate<&QZMaestro::QZMaestroDesignUnitReader::SetSolventPredicate>(
      "QZMaestroDesignUnitReader_SetSolventPredicate", args);
}

PyObject* SetCofactorPredicate(PyObject* /*module*/, PyObject* args) {
  return SetPredicate<&QZMaestro::QZMaestroDesignUnitReader::SetCofactorPredicate>(
      "QZMaestroDesignUnitReader_SetCofactorPredicate", args);
}

// The flag must match how the function reads its argument. METH_O entries get the object itself
// and pass it straight to the self conversion, while METH_VARARGS entries get a tuple and unpack
// it; with the wrong flag a getter would try to convert a tuple as the reader. As a
// namespace-scope object this is constructed while the extension loads, before Python calls
// PyInit__qzmaestro, which fetches the method list.
const QZPy::MethodRegistration kReaderMethods{
    {"new_QZMaestroReader", &NewReader<MoleculeReader>, METH_VARARGS, nullptr},
    {"delete_QZMaestroReader", &DeleteReader<MoleculeReader>, METH_O, nullptr},
    {"QZMaestroReader_Read", &ReadMolecule, METH_VARARGS, nullptr},
    {"QZMaestroReader_GetPerception", &GetPerception<MoleculeReader>, METH_O, nullptr},
    {"QZMaestroReader_GetTagFormat", &GetTagFormat<MoleculeReader>, METH_O, nullptr},
    {"QZMaestroReader_GetConfig", &GetConfig<MoleculeReader>, METH_O, nullptr},
    {"QZMaestroReader_swigregister", &RegisterReader<MoleculeReader>, METH_O, nullptr},
    {"QZMaestroReader_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZMaestroDesignUnitReader", &NewReader<DesignUnitReader>, METH_VARARGS, nullptr},
    {"delete_QZMaestroDesignUnitReader", &DeleteReader<DesignUnitReader>, METH_O, nullptr},
    {"QZMaestroDesignUnitReader_Read", &ReadDesignUnit, METH_VARARGS, nullptr},
    {"QZMaestroDesignUnitReader_SetLigandPredicate", &SetLigandPredicate, METH_VARARGS, nullptr},
    {"QZMaestroDesignUnitReader_SetSolventPredicate", &SetSolventPredicate, METH_VARARGS, nullptr},
    {"QZMaestroDesignUnitReader_SetCofactorPredicate", &SetCofactorPredicate, METH_VARARGS,
     nullptr},
    {"QZMaestroDesignUnitReader_GetPerception", &GetPerception<DesignUnitReader>, METH_O, nullptr},
    {"QZMaestroDesignUnitReader_GetTagFormat", &GetTagFormat<DesignUnitReader>, METH_O, nullptr},
    {"QZMaestroDesignUnitReader_GetConfig", &GetConfig<DesignUnitReader>, METH_O, nullptr},
    {"QZMaestroDesignUnitReader_swigregister", &RegisterReader<DesignUnitReader>, METH_O, nullptr},
    {"QZMaestroDesignUnitReader_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
