/*
 * Turns a mass that is either absolute or coded as 10000 plus a shift into an isotope's mass
 * number, with 0 for none. Shifts count from a table of reference masses by atomic number.
 */
#include "chem/formats/inchi/qzinchiisotopes.h"

#include <array>    // for std::array
#include <cstring>  // for std::strcmp

namespace QZChem {

namespace {

constexpr int kShiftFlag = 10000;
constexpr int kMaxShift = 100;

// Indexed by atomic number; entry 0 is no element.
constexpr std::array<int, 119> kReferenceMass = {
    0,
    1,   4,   7,   9,   11,  12,  14,  16,  19,  20,   // 1-10
    23,  24,  27,  28,  31,  32,  35,  40,  39,  40,   // 11-20
    45,  48,  51,  52,  55,  56,  59,  59,  64,  65,   // 21-30
    70,  73,  75,  79,  80,  84,  85,  88,  89,  91,   // 31-40
    93,  96,  98,  101, 103, 106, 108, 112, 115, 119,  // 41-50
    122, 128, 127, 131, 133, 137, 139, 140, 141, 144,  // 51-60
    145, 150, 152, 157, 159, 163, 165, 167, 169, 173,  // 61-70
    175, 178, 181, 184, 186, 190, 192, 195, 197, 201,  // 71-80
    204, 207, 209, 209, 210, 222, 223, 226, 227, 232,  // 81-90
    231, 238, 237, 244, 243, 247, 247, 251, 252, 257,  // 91-100
    258, 259, 260, 261, 270, 269, 270, 270, 278, 281,  // 101-110
    281, 285, 278, 289, 289, 293, 297, 294,            // 111-118
};

int ReferenceMass(uint32_t atomicNumber, const char* elementName) {
  // D and T share atomic number 1 with H, so the name decides before the table would give 1.
  if (atomicNumber == 1 && std::strcmp(elementName, "D") == 0) return 2;
  if (atomicNumber == 1 && std::strcmp(elementName, "T") == 0) return 3;
  return atomicNumber < kReferenceMass.size() ? kReferenceMass[atomicNumber] : 0;
}

}  // namespace

// For carbon, 13 stays 13, and 10001 gives 12 + 10001 - 10000 = 13.
uint32_t QZInChIIsotope(uint32_t atomicNumber, const char* elementName, int mass) {
  if (mass == 0) return 0;
  // Values from 9900 to 10100 are shifts; others are absolute, and negative ones give 0.
  if (mass < kShiftFlag - kMaxShift || mass > kShiftFlag + kMaxShift) {
    return mass > 0 ? static_cast<uint32_t>(mass) : 0;
  }
  const int isotope = ReferenceMass(atomicNumber, elementName) + mass - kShiftFlag;
  // A shift can reach zero or below (H with 9999 gives 0), which the unsigned cast must not see as
  // negative.
  return isotope > 0 ? static_cast<uint32_t>(isotope) : 0;
}

}  // namespace QZChem
