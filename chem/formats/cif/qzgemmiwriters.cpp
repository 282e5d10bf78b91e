// gemmi keeps the code of its PDB and mmCIF writers behind this switch; this is their one
// translation unit (CMakeLists.txt silences the #warning of Debian's gemmi about its system
// stb_sprintf).

#define GEMMI_WRITE_IMPLEMENTATION
#include "chem/formats/cif/qzgemmiwriters.h"

#include <gemmi/sprintf.hpp>   // for gstb_snprintf
#include <gemmi/to_mmcif.hpp>  // for gemmi::update_mmcif_block
#include <gemmi/to_pdb.hpp>    // for gemmi::make_pdb_headers

namespace QZChem {

namespace {

// gemmi's to_str, without the string it returns.
void SetFormatted(std::string& text, const char* format, double value) {
  char buffer[32];
  const int length = gstb_snprintf(buffer, sizeof buffer, format, value);
  text.assign(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

void QZSetGemmiNumberText(std::string& text, double value) { SetFormatted(text, "%.9g", value); }

void QZSetGemmiNumberText(std::string& text, float value) {
  SetFormatted(text, "%.6g", static_cast<double>(value));
}

}  // namespace QZChem
