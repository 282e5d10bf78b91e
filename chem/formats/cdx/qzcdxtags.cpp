/*
 * Supplies the names under which generic CDX data sits on atoms and bonds; each function returns a
 * string literal, so callers never free it.
 */
#include "chem/formats/cdx/qzcdxtags.h"

namespace QZChem {

const char* QZCDXNumHydrogensTagName() { return "CDXAtomNumHydrogens"; }
const char* QZCDXAtomNumberTagName() { return "CDX Atom Number"; }
const char* QZCDXShowQueryTagName() { return "CDX Show Query"; }
const char* QZCDXShowStereoTagName() { return "CDX Show Stereo"; }
const char* QZCDXShowAtomNumberTagName() { return "CDX Show Atom Number"; }
const char* QZCDXCIPTagName() { return "CDX_CIP_Stereo"; }

}  // namespace QZChem
