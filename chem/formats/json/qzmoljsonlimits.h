// The ranges of the atom and bond values a molecule JSON document holds: the reader clamps a value
// outside them (with a warning), and the writer refuses a molecule that has one, since its text
// would read back as another molecule.
#ifndef QZ_CHEM_FORMATS_JSON_QZMOLJSONLIMITS_H
#define QZ_CHEM_FORMATS_JSON_QZMOLJSONLIMITS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase

namespace QZChem {

constexpr int kJSONLastAtomicNumber = 119;
constexpr uint32_t kJSONMaxIsotope = 512;
constexpr uint32_t kJSONMaxImplicitH = 9;
constexpr int kJSONMaxCharge = 32;
constexpr int kJSONMaxBondOrder = 4;

// The first value of mol outside those ranges, described as "atom 3 has isotope 600", or "".
std::string QZFindJSONRangeProblem(const QZMolBase& mol);

}  // namespace QZChem

#endif  // QZ_CHEM_FORMATS_JSON_QZMOLJSONLIMITS_H
