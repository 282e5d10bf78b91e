// The output flavor bits of the InChI and InChIKey formats (formats 20 and 21): the options the
// InChI is made with, and the title after it.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHIFLAVORS_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHIFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZOFlavor {
namespace InChI {
constexpr uint32_t AddHydrogens = 0x01;       // the library adds hydrogens (no "DoNotAddH")
constexpr uint32_t Stereo = 0x02;             // stereo layers; 3D molecules get theirs first
constexpr uint32_t PerceiveChirality = 0x04;  // stereocentres perceived before the creation
constexpr uint32_t FixedHydrogens = 0x08;     // the fixed-hydrogen layer
constexpr uint32_t ReconnectedMetals = 0x10;  // the reconnected-metals layer
constexpr uint32_t RelativeStereo = 0x20;
constexpr uint32_t RacemicStereo = 0x40;
constexpr uint32_t Title = 0x80;  // a blank and the title after the text
constexpr uint32_t All = 0xFF;
}  // namespace InChI
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
