// The flavor bits of the MDL formats: molfiles (format 2), SD files (8) and RD files (17, read
// only).
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLFLAVORS_H
#define QZ_CHEM_FORMATS_MDL_QZMDLFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace MDL {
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
}  // namespace MDL
}  // namespace QZIFlavor

// MDL output flavor bits; the writer gets the word masked by WriterBits, the others steer the
// preparation before it (QZPrepareAndWriteMDL).
namespace QZOFlavor {
namespace MDL {
constexpr uint32_t ChargeLines = 0x1;   // "M  CHG"/"M  RAD" even when the atom block holds them
constexpr uint32_t IsotopeLines = 0x2;  // "M  ISO" even when the atom block holds every isotope
constexpr uint32_t RGroupLines = 0x4;   // "M  RGP" lines
constexpr uint32_t AlwaysV3000 = 0x8;
// The preparation makes one of three parity choices, and an output word must ask for one.
constexpr uint32_t SetParities = 0x10;    // preparation: derive parities before writing
constexpr uint32_t ClearParities = 0x20;  // preparation: drop parities when not deriving them
constexpr uint32_t KeepParities = 0x40;   // preparation: leave the parities as they stand
constexpr uint32_t ParityChoices = SetParities | ClearParities | KeepParities;
constexpr uint32_t Depict2D = 0x100;          // preparation: check the 2D stereo depiction
constexpr uint32_t ClearMisleading = 0x200;   // preparation: drop stereo the 2D drawing contradicts
constexpr uint32_t NoRestCollection = 0x400;  // V3000: no collection for ungrouped centres
constexpr uint32_t NoDate = 0x800;            // program line without date and time
constexpr uint32_t WriterBits =
    ChargeLines | IsotopeLines | RGroupLines | AlwaysV3000 | NoRestCollection | NoDate;
}  // namespace MDL
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
