// What the StringStringMap functions share: the type texts of their messages and the map and key
// arguments.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROSTRINGMAP_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROSTRINGMAP_H

#include <Python.h>

#include <string>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroiterator.h"  // for StringMap
#include "python/runtime/qzpyarguments.h"

namespace QZPyMaestro {

constexpr const char* kConstMapText = "std::map< std::string,std::string > const *";
constexpr const char* kMapText = "std::map< std::string,std::string > *";
constexpr const char* kKeyText = "std::map< std::string,std::string >::key_type const &";

// Argument 1: the map (read_only selects the type text of the message).
inline StringMap* MapSelf(PyObject* obj, const char* function, bool read_only = false) {
  return SelfArgument<StringMap>(obj, Type::StringStringMap, function,
                                 read_only ? kConstMapText : kMapText);
}

// A key argument: text, None refused as a null reference.
inline bool KeyArgument(PyObject* obj, const char* function, int argn, std::string* key) {
  return QZPy::Accept(QZPy::ToText(obj, key), function, argn, kKeyText);
}

}  // namespace QZPyMaestro

#endif
