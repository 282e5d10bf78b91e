// gemmi keeps the code of its PDB and mmCIF writers behind this switch; this is their one
// translation unit (CMakeLists.txt silences the #warning of Debian's gemmi about its system
// stb_sprintf).

#define GEMMI_WRITE_IMPLEMENTATION
#include <gemmi/to_mmcif.hpp>  // for gemmi::update_mmcif_block
#include <gemmi/to_pdb.hpp>    // for gemmi::make_pdb_headers
