#include "python/runtime/qzpymethods.h"

#include <vector>

namespace QZPy {

namespace {

// Function-local so that registrations from any file's static initialisers find it constructed.
std::vector<PyMethodDef>& Table() {
  static std::vector<PyMethodDef> table;
  return table;
}

}  // namespace

MethodRegistration::MethodRegistration(std::initializer_list<PyMethodDef> methods) {
  Table().insert(Table().end(), methods.begin(), methods.end());
}

PyMethodDef* ModuleMethods() {
  std::vector<PyMethodDef>& table = Table();
  if (table.empty() || table.back().ml_name != nullptr) table.push_back({nullptr, nullptr, 0, nullptr});
  return table.data();
}

}  // namespace QZPy
