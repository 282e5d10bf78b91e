// MaestroWriter (records) and QZMaestroWriter (toolkit molecules): constructors from a file name
// with a write mode (QZMaestroWriter also with a configuration) or a move, Write and Close.
#include <Python.h>

#include <memory>
#include <string>

#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestrorecords.h"
#include "maestro/qzmaestrowriter.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrostreamobjects.h"
#include "python/qzmaestro/qzmaestrotoolkit.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

// Lets Python create, use, close and delete the two kinds of file writer, one taking records and
// one taking molecules. Two small structs describe the classes at compile time, so that
// construction with a mode, closing, deleting and registering are written once as templates.
// Overload choice and writing are separate functions, because the accepted arguments differ. A
// call converts its arguments first, returns nullptr if one fails, and only then enters the
// library inside Guarded. The static table at the end ties the Python names to the functions.
constexpr const char* kModeType = "QZMaestro::QZMaestroWriteMode";

// Describes one writer class to the templates below, which take this struct as Class.
// MoleculeWriter must offer the same member names, since the templates look them up on either.
struct RecordWriter {
  using Writer = QZMaestro::MaestroWriter;
  static constexpr Type type = Type::MaestroWriter;
  static constexpr const char* new_name = "new_MaestroWriter";
  static constexpr const char* delete_name = "delete_MaestroWriter";
  static constexpr const char* close_name = "MaestroWriter_Close";
  static constexpr const char* pointer_text = "QZMaestro::MaestroWriter *";
  static constexpr const char* rvalue_text = "QZMaestro::MaestroWriter &&";
};

struct MoleculeWriter {
  using Writer = QZMaestro::QZMaestroWriter;
  static constexpr Type type = Type::QZMaestroWriter;
  static constexpr const char* new_name = "new_QZMaestroWriter";
  static constexpr const char* delete_name = "delete_QZMaestroWriter";
  static constexpr const char* close_name = "QZMaestroWriter_Close";
  static constexpr const char* pointer_text = "QZMaestro::QZMaestroWriter *";
  static constexpr const char* rvalue_text = "QZMaestro::QZMaestroWriter &&";
};

// The file name and, with two arguments, the write mode (stored unchecked: the library decides
// what other values mean); None as file name gets the null-reference message.
template <class Class>
PyObject* NewWriterWithMode(PyObject** argv, Py_ssize_t argc) {
  std::string file_name;
  if (!FileNameArgument(argv[0], Class::new_name, &file_name)) {
    return nullptr;
  }
  // With one argument this default stays in place; with two, argument 2 replaces it, and a value
  // that ToInt cannot take ends the call before a file is touched.
  int mode = QZMaestro::WRITE_CREATE;
  if (argc == 2 && !QZPy::Accept(QZPy::ToInt(argv[1], &mode), Class::new_name, 2, kModeType)) {
    return nullptr;
  }
  // The writer is constructed inside Guarded because a C++ exception must not unwind into the
  // interpreter's C code. Until NewOwnedWrapper takes the writer, the unique_ptr owns it.
  return Guarded([&]() -> PyObject* {
    return NewOwnedWrapper(std::make_unique<typename Class::Writer>(
                            file_name, static_cast<QZMaestro::QZMaestroWriteMode>(mode)),
                        Class::type);
  });
}

// Chooses between moving from an existing writer and opening a file by name. Only types are tested
// here; NewWriterWithMode converts the values.
PyObject* NewMaestroWriter(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[2] = {};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, RecordWriter::new_name, 2, argv);
  if (argc == 1 && IsReference(argv[0], RecordWriter::type)) {
    // Moving is the only way to make one writer from another: no copying overload is offered.
    return MoveConstruct<RecordWriter::Writer>(argv[0], RecordWriter::type, RecordWriter::new_name,
                                               RecordWriter::rvalue_text);
  }
  if ((argc == 1 && QZPy::IsText(argv[0])) ||
      (argc == 2 && QZPy::IsText(argv[0]) && QZPy::IsInt(argv[1]))) {
    // argc goes along because the helper needs it to know whether argv[1] was given.
    return NewWriterWithMode<RecordWriter>(argv, argc);
  }
  return QZPy::RaiseOverloadError(
      RecordWriter::new_name,
      {"QZMaestro::MaestroWriter::MaestroWriter(std::string const &,QZMaestro::QZMaestroWriteMode)",
       "QZMaestro::MaestroWriter::MaestroWriter(std::string const &)",
       "QZMaestro::MaestroWriter::MaestroWriter(QZMaestro::MaestroWriter &&)"});
}

// The configuration is read during construction only.
PyObject* NewMoleculeWriterWithConfig(PyObject** argv) {
  std::string file_name;
  if (!FileNameArgument(argv[0], MoleculeWriter::new_name, &file_name)) {
    return nullptr;
  }
  // config is borrowed from a Python object that the argument tuple keeps alive during the call.
  // No copy is made here, so the pointer must not be kept beyond it.
  const auto* config = ReferenceArgument<QZMaestro::QZMaestroWriterConfig>(
      argv[1], Type::QZMaestroWriterConfig, MoleculeWriter::new_name, 2,
      "QZMaestro::QZMaestroWriterConfig const &");
  if (config == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* {
    return NewOwnedWrapper(std::make_unique<QZMaestro::QZMaestroWriter>(file_name, *config),
                        MoleculeWriter::type);
  });
}

// Two arguments try the configuration before the mode.
PyObject* NewMoleculeWriter(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[2] = {};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, MoleculeWriter::new_name, 2, argv);
  // Tested before the text forms, as in NewMaestroWriter, and likewise moves from the given
  // writer.
  if (argc == 1 && IsReference(argv[0], MoleculeWriter::type)) {
    return MoveConstruct<MoleculeWriter::Writer>(
        argv[0], MoleculeWriter::type, MoleculeWriter::new_name, MoleculeWriter::rvalue_text);
  }
  // With argc 1 the helper leaves argv[1], which is still null, alone and uses the default mode.
  if (argc == 1 && QZPy::IsText(argv[0])) return NewWriterWithMode<MoleculeWriter>(argv, argc);
  // A second argument that is neither a configuration nor an integer leaves this block without a
  // return and reaches the overload error.
  if (argc == 2 && QZPy::IsText(argv[0])) {
    if (IsReference(argv[1], Type::QZMaestroWriterConfig)) {
      return NewMoleculeWriterWithConfig(argv);
    }
    if (QZPy::IsInt(argv[1])) return NewWriterWithMode<MoleculeWriter>(argv, argc);
  }
  return QZPy::RaiseOverloadError(
      MoleculeWriter::new_name,
      {"QZMaestro::QZMaestroWriter::QZMaestroWriter(std::string const &,"
       "QZMaestro::QZMaestroWriteMode)",
       "QZMaestro::QZMaestroWriter::QZMaestroWriter(std::string const &)",
       "QZMaestro::QZMaestroWriter::QZMaestroWriter(std::string const &,"
       "QZMaestro::QZMaestroWriterConfig const &)",
       "QZMaestro::QZMaestroWriter::QZMaestroWriter(QZMaestro::QZMaestroWriter &&)"});
}

// A writer's destructor closes its output.
template <class Class>
PyObject* DeleteWriter(PyObject* /*module*/, PyObject* arg) {
  return DeleteObject<typename Class::Writer>(arg, Class::type, Class::delete_name,
                                              Class::pointer_text);
}

// A second Close does nothing; Write after Close is refused by the library.
template <class Class>
PyObject* CloseWriter(PyObject* /*module*/, PyObject* arg) {
  auto* writer = SelfArgument<typename Class::Writer>(arg, Class::type, Class::close_name,
                                                      Class::pointer_text);
  // No writer means no library call: nullptr goes straight back to Python.
  if (writer == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* {
    writer->Close();
    return QZPy::None();
  });
}

// Passes one record to the library and returns its answer as a Python bool. A false from Write is
// not turned into an exception, so the Python caller has to look at the result.
PyObject* WriteRecord(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kName = "MaestroWriter_Write";
  PyObject* argv[2] = {};
  if (!QZPy::UnpackArguments(args, kName, 2, argv)) return nullptr;
  auto* writer = SelfArgument<QZMaestro::MaestroWriter>(argv[0], RecordWriter::type, kName,
                                                        RecordWriter::pointer_text);
  if (writer == nullptr) return nullptr;
  // The record is passed on by reference without a copy; the argument tuple keeps its Python
  // object alive while Write runs.
  const auto* record = ReferenceArgument<QZMaestro::MaestroMol>(argv[1], Type::MaestroMol, kName, 2,
                                                                "QZMaestro::MaestroMol const &");
  if (record == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* { return QZPy::FromBool(writer->Write(*record)); });
}

// Follows the same steps as WriteRecord, including the bool result that the caller has to check,
// but takes a molecule.
PyObject* WriteMolecule(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kName = "QZMaestroWriter_Write";
  PyObject* argv[2] = {};
  if (!QZPy::UnpackArguments(args, kName, 2, argv)) return nullptr;
  auto* writer = SelfArgument<QZMaestro::QZMaestroWriter>(argv[0], MoleculeWriter::type, kName,
                                                          MoleculeWriter::pointer_text);
  if (writer == nullptr) return nullptr;
  // ToMolBase is given neither the function name nor the argument position, so unlike
  // ReferenceArgument it cannot draw on kName for a message. The writer sees the molecule through
  // its QZMolBase interface.
  const QZChem::QZMolBase* mol = ToMolBase(argv[1]);
  if (mol == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* { return QZPy::FromBool(writer->Write(*mol)); });
}

// A METH_O function receives just the module and one argument, so the type tag has to come from
// the template parameter; each instantiation is a separate function for the table.
template <class Class>
PyObject* RegisterWriter(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, Class::type);
}

// Nothing else here refers to this object; it takes effect through its construction during static
// initialisation. The flag must suit the function: METH_VARARGS passes an argument tuple, which
// the constructors and Write unpack, while METH_O passes the single argument itself. The names
// repeat literals from the structs and the Write functions, so a rename has to be made in both
// places.
const QZPy::MethodRegistration kWriterMethods{
    {"new_MaestroWriter", &NewMaestroWriter, METH_VARARGS, nullptr},
    {"delete_MaestroWriter", &DeleteWriter<RecordWriter>, METH_O, nullptr},
    {"MaestroWriter_Write", &WriteRecord, METH_VARARGS, nullptr},
    {"MaestroWriter_Close", &CloseWriter<RecordWriter>, METH_O, nullptr},
    {"MaestroWriter_swigregister", &RegisterWriter<RecordWriter>, METH_O, nullptr},
    {"MaestroWriter_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZMaestroWriter", &NewMoleculeWriter, METH_VARARGS, nullptr},
    {"delete_QZMaestroWriter", &DeleteWriter<MoleculeWriter>, METH_O, nullptr},
    {"QZMaestroWriter_Write", &WriteMolecule, METH_VARARGS, nullptr},
    {"QZMaestroWriter_Close", &CloseWriter<MoleculeWriter>, METH_O, nullptr},
    {"QZMaestroWriter_swigregister", &RegisterWriter<MoleculeWriter>, METH_O, nullptr},
    {"QZMaestroWriter_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
