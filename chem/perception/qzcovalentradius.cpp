// The covalent radius table, indexed by atomic number.
#include "chem/perception/qzcovalentradius.h"

namespace QZChem {

namespace {

constexpr double Radii[] = {
    0.00,                                                              // 0
    0.23, 0.00,                                                        // H He
    0.68, 0.35, 0.83, 0.68, 0.68, 0.68, 0.64, 0.00,                    // Li - Ne
    0.97, 1.10, 1.35, 1.20, 1.05, 1.02, 0.99, 0.00,                    // Na - Ar
    1.33, 0.99, 1.44, 1.47, 1.33, 1.35, 1.35, 1.34, 1.33, 1.50,        // K - Ni
    1.52, 1.45, 1.22, 1.17, 1.21, 1.22, 1.21, 0.00,                    // Cu - Kr
    1.47, 1.12, 1.78, 1.56, 1.48, 1.47, 1.35, 1.40, 1.45, 1.50,        // Rb - Pd
    1.59, 1.69, 1.63, 1.46, 1.46, 1.47, 1.40, 0.00,                    // Ag - Xe
    1.67, 1.34, 1.87, 1.83, 1.82, 1.81, 1.80, 1.80, 1.99, 1.79,        // Cs - Gd
    1.76, 1.75, 1.74, 1.73, 1.72, 1.94, 1.72, 1.57, 1.43, 1.37,        // Tb - W
    1.35, 1.37, 1.32, 1.50, 1.50, 1.70, 1.55, 1.54, 1.54, 1.68,        // Re - Po
    0.00, 0.00, 0.00, 1.90, 1.88, 1.79, 1.61, 1.58, 1.55, 1.53, 1.51,  // At - Am
};

constexpr unsigned RadiusCount = sizeof(Radii) / sizeof(Radii[0]);
static_assert(RadiusCount == 96, "one radius for each atomic number up to Am");

}  // namespace

double QZGetCovalentRadius(uint32_t atomicNumber) {
  return atomicNumber < RadiusCount ? Radii[atomicNumber] : 0.0;
}

}  // namespace QZChem
