// Helpers of the JSON writers: escaping the angle brackets of texts, and shortening numbers to a
// resolution before they are written.
#ifndef QZ_FOUNDATION_QZJSONWRITING_H
#define QZ_FOUNDATION_QZJSONWRITING_H

#include <string>  // for std::string

namespace QZSystem {

// Replaces each "<" by "&lt;" and each ">" by "&gt;" in one pass from the start; an ampersand that
// is already there, as in "&lt;", is left alone. Returns text.
std::string& QZEscapeAngleBrackets(std::string& text);

// x to the nearest multiple of 1 / resolution, halves rounded up: (1.23456, 1000) gives 1.235,
// (2.5, 1) gives 3 and (-0.0005, 1000) gives 0. x comes back unchanged when resolution is not
// positive, and when x is not finite or too large to be scaled.
double QZRoundToResolution(double x, int resolution);

}  // namespace QZSystem

#endif
