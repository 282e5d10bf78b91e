// The text forms in which the reader keeps Maestro values it does not map to record fields, and
// those in which the writer puts reals into files.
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
// The shortest text that reads back to the same value, whatever the process locale; the exponent
// carries no '+' ("1e20"), which maeparser refuses. Finite values only.
std::string MaestroShortestRealText(double value);
std::string MaestroShortestFloatText(float value);
// maeparser's boolean byte: "1" for true (the byte 1), "0" otherwise.
std::string MaestroBoolText(uint8_t value);

}  // namespace QZMaestro

#endif
