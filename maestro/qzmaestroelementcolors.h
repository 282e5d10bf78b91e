// The display colour that Maestro entries carry per atom ("s_m_color_rgb"), by element.
#ifndef QZ_MAESTRO_QZMAESTROELEMENTCOLORS_H
#define QZ_MAESTRO_QZMAESTROELEMENTCOLORS_H

#include <cstdint>  // for int64_t

namespace QZMaestro {

// Six upper-case hexadecimal digits, red-green-blue; "A0A0A0" for every number outside 1..118.
const char* MaestroElementColor(int64_t atomic_number);

}  // namespace QZMaestro

#endif
