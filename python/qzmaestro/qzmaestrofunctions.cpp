// The module's free functions: the first entry of a Maestro file into a toolkit molecule or design
// unit, and one molecule written to a new file, each with an optional configuration.
#include <Python.h>

#include <string>

#include "maestro/qzmaestrodesignunitreader.h"
#include "maestro/qzmaestroreader.h"
#include "maestro/qzmaestrowriter.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotoolkit.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

// These texts reach ReferenceArgument as the type named for argument 3. They follow the parameter
// types in the prototypes listed by the overload errors: the readers take the configuration by
// value, the writer by const reference.
constexpr const char* kReaderConfigType = "QZMaestro::QZMaestroReaderConfig";
constexpr const char* kWriterConfigType = "QZMaestro::QZMaestroWriterConfig const &";

// The converted arguments of one call: the file name, the molecule or design unit, and the
// configuration of the three-argument form (null in the two-argument form).
template <class Target, class Config>
struct FileCall {
  std::string file_name;
  // Borrowed, like config: the struct has no destructor and frees neither pointer, so it must not
  // outlive the call whose arguments it describes.
  Target* target = nullptr;
  Config* config = nullptr;
};

// Converts in argument order and stops at the first failure. The callers then return null at once
// without setting an error themselves, so to_target and the other converters must leave a Python
// error set when they fail. ArgumentsPass must have accepted argv first, since argc is taken to be
// 2 or 3 here.
template <class Target, class Config, class ToTarget>
bool ConvertFileCall(PyObject** argv, Py_ssize_t argc, const char* function, ToTarget to_target,
                     Type config_type, const char* config_text, FileCall<Target, Config>* out) {
  if (!FileNameArgument(argv[0], function, &out->file_name)) return false;
  out->target = to_target(argv[1]);
  if (out->target == nullptr) return false;
  if (argc == 3) {
    out->config = ReferenceArgument<Config>(argv[2], config_type, function, 3, config_text);
    // A null configuration later selects the two-argument library call, so letting a failed
    // conversion through would silently drop the caller's configuration.
    if (out->config == nullptr) return false;
  }
  return true;
}

// The dispatch test of both forms (each count has one candidate); None fails for the target and
// the configuration.
bool ArgumentsPass(PyObject** argv, Py_ssize_t argc, ToolkitClass target_class, Type config_type) {
  // The count comes first because the callers zero argv: with one argument, argv[1] would still be
  // null when the tests below look at it.
  if (argc != 2 && argc != 3) return false;
  if (!QZPy::IsText(argv[0]) || !IsToolkitObject(argv[1], target_class)) return false;
  // With argc 2 the short circuit leaves the null argv[2] untouched; with argc 3 the configuration
  // must match too.
  return argc == 2 || IsReference(argv[2], config_type);
}

PyObject* ReadMaestro(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kName = "QZReadMaestro";
  PyObject* argv[3] = {};
  Py_ssize_t argc = QZPy::UnpackOverloaded(args, kName, 3, argv);
  // A negative argc from unpacking and arguments of the wrong kind end in the same overload error,
  // before anything is converted.
  if (argc < 0 || !ArgumentsPass(argv, argc, ToolkitClass::MolBase, Type::QZMaestroReaderConfig)) {
    return QZPy::RaiseOverloadError(
        kName, {"QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &,"
                "QZMaestro::QZMaestroReaderConfig)",
                "QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &)"});
  }
  FileCall<QZChem::QZMolBase, QZMaestro::QZMaestroReaderConfig> read;
  if (!ConvertFileCall(argv, argc, kName, &ToMolBase, Type::QZMaestroReaderConfig,
                            kReaderConfigType, &read)) {
    return nullptr;
  }
  // Only the library call runs inside the guard. With the default ContainerErrors::None, a
  // MaestroParseError becomes OSError, while a std::out_of_range becomes RuntimeError rather than
  // IndexError.
  return Guarded([&]() -> PyObject* {
    if (read.config == nullptr) {
      return QZPy::FromBool(QZMaestro::QZReadMaestro(read.file_name, *read.target));
    }
    return QZPy::FromBool(QZMaestro::QZReadMaestro(read.file_name, *read.target, *read.config));
  });
}

// Same path as ReadMaestro for another target. ToolkitClass::DesignUnit in the test and
// ToDesignUnit in the conversion have to name the same kind of object, or an accepted argument
// could fail to convert.
PyObject* ReadMaestroDesignUnit(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kName = "QZReadMaestroDesignUnit";
  PyObject* argv[3] = {};
  Py_ssize_t argc = QZPy::UnpackOverloaded(args, kName, 3, argv);
  if (argc < 0 ||
      !ArgumentsPass(argv, argc, ToolkitClass::DesignUnit, Type::QZMaestroReaderConfig)) {
    return QZPy::RaiseOverloadError(
        kName, {"QZMaestro::QZReadMaestroDesignUnit(std::string const &,QZBio::QZDesignUnit &,"
                "QZMaestro::QZMaestroReaderConfig)",
                "QZMaestro::QZReadMaestroDesignUnit(std::string const &,QZBio::QZDesignUnit &)"});
  }
  FileCall<QZBio::QZDesignUnit, QZMaestro::QZMaestroReaderConfig> read;
  if (!ConvertFileCall(argv, argc, kName, &ToDesignUnit, Type::QZMaestroReaderConfig,
                            kReaderConfigType, &read)) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* {
    if (read.config == nullptr) {
      return QZPy::FromBool(QZMaestro::QZReadMaestroDesignUnit(read.file_name, *read.target));
    }
    return QZPy::FromBool(
        QZMaestro::QZReadMaestroDesignUnit(read.file_name, *read.target, *read.config));
  });
}

// Tests and converts like the readers, but with the writer's configuration type in both places: a
// reader configuration as argument 3 fails IsReference and gives the overload error.
PyObject* WriteMaestro(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kName = "QZWriteMaestro";
  PyObject* argv[3] = {};
  Py_ssize_t argc = QZPy::UnpackOverloaded(args, kName, 3, argv);
  if (argc < 0 || !ArgumentsPass(argv, argc, ToolkitClass::MolBase, Type::QZMaestroWriterConfig)) {
    return QZPy::RaiseOverloadError(
        kName, {"QZMaestro::QZWriteMaestro(std::string const &,QZChem::QZMolBase const &)",
                "QZMaestro::QZWriteMaestro(std::string const &,QZChem::QZMolBase const &,"
                "QZMaestro::QZMaestroWriterConfig const &)"});
  }
  FileCall<QZChem::QZMolBase, QZMaestro::QZMaestroWriterConfig> write;
  if (!ConvertFileCall(argv, argc, kName, &ToMolBase, Type::QZMaestroWriterConfig,
                            kWriterConfigType, &write)) {
    return nullptr;
  }
  return Guarded([&]() -> PyObject* {
    if (write.config == nullptr) {
      return QZPy::FromBool(QZMaestro::QZWriteMaestro(write.file_name, *write.target));
    }
    return QZPy::FromBool(
        QZMaestro::QZWriteMaestro(write.file_name, *write.target, *write.config));
  });
}

// METH_VARARGS delivers the arguments as one tuple, the form handed to UnpackOverloaded. Each name
// is repeated as kName in its function for error messages, so rename both together.
const QZPy::MethodRegistration kFunctionMethods{
    {"QZReadMaestro", &ReadMaestro, METH_VARARGS, nullptr},
    {"QZReadMaestroDesignUnit", &ReadMaestroDesignUnit, METH_VARARGS, nullptr},
    {"QZWriteMaestro", &WriteMaestro, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
