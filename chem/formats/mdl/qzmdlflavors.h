// The input flavor bits of the MDL formats: molfiles (format 2), SD files (8) and RD files (17).
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLFLAVORS_H
#define QZ_CHEM_FORMATS_MDL_QZMDLFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZMDLFlavor {
constexpr uint32_t FixWedges = 0x1;            // passed to the reading of wedge and hash marks
constexpr uint32_t NoV3000StereoGroup = 0x2;   // no group for the centres outside the collections
constexpr uint32_t KeepEmpty = 0x4;            // molecules without atoms are returned
constexpr uint32_t V2000StereoGroup = 0x8;     // one group for the stereocentres of a V2000 table
// The table as written, with its Kekule form and the implicit hydrogens of its valences, and
// nothing perceived: no rings, no stereo (the wedge and hash marks and the atom parities stay as
// bond and atom data, V2000StereoGroup makes no group) and no aromaticity, neither the MDL model
// of the reader nor the aromaticity step of the read loop. The molecule is what a raw reader of
// another toolkit gives; perception asked for later runs on it as on any molecule.
constexpr uint32_t NoPerception = 0x20;  // 0x10 is no MDL bit: a word with it stays invalid
constexpr uint32_t All =
    FixWedges | NoV3000StereoGroup | KeepEmpty | V2000StereoGroup | NoPerception;
}  // namespace QZMDLFlavor

}  // namespace QZChem

#endif
