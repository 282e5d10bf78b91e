// The text forms in which the reader keeps Maestro values it does not map to record fields.
#ifndef QZ_MAESTRO_QZMAESTROVALUETEXT_H
#define QZ_MAESTRO_QZMAESTROVALUETEXT_H

#include <cstdint>  // for uint8_t
#include <string>   // for std::string

namespace QZMaestro {

// Decimal, with '-' before a negative value.
std::string MaestroIntText(int value);
// Fixed with six decimals, as printf's "%f" prints it in the C locale ("1.500000", "0.000000" for
// 1e-7), whatever the process locale is.
std::string MaestroRealText(double value);
// maeparser's boolean byte: "1" for true (the byte 1), "0" otherwise.
std::string MaestroBoolText(uint8_t value);

}  // namespace QZMaestro

#endif
