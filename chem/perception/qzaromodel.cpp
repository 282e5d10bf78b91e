// The names of the aromaticity model codes.
#include "chem/perception/qzaromodel.h"

#include <cstring>  // for std::strcmp

namespace QZChem {

namespace {

// The position of a name is its model code, so the order must follow the QZAroModel constants. A
// name missing at the end would leave a null entry, which QZAroModelFromName would hand to strcmp.
constexpr const char* Names[QZAroModel::Highest + 1] = {"Undefined", "Daylight", "Quorvane",
                                                        "Tripos",    "MMFF",     "MDL"};

}  // namespace

const char* QZAroModelName(uint32_t model) {
  return model <= QZAroModel::Highest ? Names[model] : nullptr;
}

bool QZAroModelFromName(const char* name, uint32_t& model) {
  if (!name) return false;
  for (uint32_t code = 0; code <= QZAroModel::Highest; ++code) {
    if (std::strcmp(name, Names[code]) == 0) {
      model = code;
      return true;
    }
  }
  return false;
}

}  // namespace QZChem
