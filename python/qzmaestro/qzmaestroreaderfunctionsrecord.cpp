// MaestroReader: the entries of a Maestro file as MaestroMol records, one per Read.
#include <Python.h>

#include <memory>
#include <string>

#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestrorecords.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrostreamobjects.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

constexpr const char* kNewName = "new_MaestroReader";
constexpr const char* kPointerText = "QZMaestro::MaestroReader *";

struct RetireViewsOnExit {
  QZMaestro::MaestroMol* record;
  const bool* refilled;
  ~RetireViewsOnExit() {
    if (!*refilled) return;
    RetireAllElementViews(&record->atoms);
    RetireAllElementViews(&record->bonds);
  }
};

// Candidates, one argument each: a reader to move from, then a file name.
PyObject* NewMaestroReader(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[1] = {};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kNewName, 1, argv);
  if (argc == 1 && IsReference(argv[0], Type::MaestroReader)) {
    return MoveConstruct<QZMaestro::MaestroReader>(argv[0], Type::MaestroReader, kNewName,
                                                   "QZMaestro::MaestroReader &&");
  }
  if (argc != 1 || !QZPy::IsText(argv[0])) {
    return QZPy::RaiseOverloadError(
        kNewName, {"QZMaestro::MaestroReader::MaestroReader(std::string const &)",
                   "QZMaestro::MaestroReader::MaestroReader(QZMaestro::MaestroReader &&)"});
  }
  std::string file_name;
  if (!FileNameArgument(argv[0], kNewName, &file_name)) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* {
    return NewOwnedWrapper(std::make_unique<QZMaestro::MaestroReader>(file_name), Type::MaestroReader);
  });
}

PyObject* DeleteMaestroReader(PyObject* /*module*/, PyObject* arg) {
  return DeleteObject<QZMaestro::MaestroReader>(arg, Type::MaestroReader, "delete_MaestroReader",
                                                kPointerText);
}

PyObject* ReadRecord(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kName = "MaestroReader_Read";
  PyObject* argv[2] = {};
  if (!QZPy::UnpackArguments(args, kName, 2, argv)) return nullptr;
  auto* reader =
      SelfArgument<QZMaestro::MaestroReader>(argv[0], Type::MaestroReader, kName, kPointerText);
  if (reader == nullptr) return nullptr;
  auto* record = ReferenceArgument<QZMaestro::MaestroMol>(argv[1], Type::MaestroMol, kName, 2,
                                                          "QZMaestro::MaestroMol &");
  if (record == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* {
    // Read clears the record before it fills it, also when it throws half-way: views of single
    // atoms and bonds handed out before would reach freed elements, so they are retired unless
    // the record stayed untouched (the end of the input).
    bool refilled = true;
    const RetireViewsOnExit retire{record, &refilled};
    refilled = reader->Read(*record);
    return QZPy::FromBool(refilled);
  });
}

PyObject* RegisterMaestroReader(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, Type::MaestroReader);
}

const QZPy::MethodRegistration kMaestroReaderMethods{
    {"new_MaestroReader", &NewMaestroReader, METH_VARARGS, nullptr},
    {"delete_MaestroReader", &DeleteMaestroReader, METH_O, nullptr},
    {"MaestroReader_Read", &ReadRecord, METH_VARARGS, nullptr},
    {"MaestroReader_swigregister", &RegisterMaestroReader, METH_O, nullptr},
    {"MaestroReader_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
