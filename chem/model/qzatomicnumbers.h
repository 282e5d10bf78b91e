// Named atomic numbers for the element rules of perception and the formats, so that each rule
// reads as chemistry and no file keeps its own table.
#ifndef QZ_CHEM_MODEL_QZATOMICNUMBERS_H
#define QZ_CHEM_MODEL_QZATOMICNUMBERS_H

#include <cstdint>  // for uint32_t

namespace QZChem {
namespace QZAtomicNum {
// No element: dummy atoms, R groups and query atoms of any element.
constexpr uint32_t Dummy = 0;
constexpr uint32_t Hydrogen = 1;
constexpr uint32_t Beryllium = 4;
constexpr uint32_t Boron = 5;
constexpr uint32_t Carbon = 6;
constexpr uint32_t Nitrogen = 7;
constexpr uint32_t Oxygen = 8;
constexpr uint32_t Fluorine = 9;
constexpr uint32_t Aluminium = 13;
constexpr uint32_t Phosphorus = 15;
constexpr uint32_t Sulfur = 16;
constexpr uint32_t Chlorine = 17;
constexpr uint32_t Vanadium = 23;
constexpr uint32_t Iron = 26;
constexpr uint32_t Arsenic = 33;
constexpr uint32_t Selenium = 34;
constexpr uint32_t Bromine = 35;
constexpr uint32_t Tellurium = 52;
constexpr uint32_t Iodine = 53;
constexpr uint32_t Mercury = 80;
}  // namespace QZAtomicNum
}  // namespace QZChem

#endif
