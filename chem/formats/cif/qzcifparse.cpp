#include "chem/formats/cif/qzcifparse.h"

#include <gemmi/cif.hpp>  // for gemmi::cif::read_memory

namespace QZChem {

gemmi::cif::Document QZParseCIFText(const std::string& text) {
  return gemmi::cif::read_memory(text.data(), text.size(), "string");
}

}  // namespace QZChem
