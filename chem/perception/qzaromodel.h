// QZAroModel: the codes of the aromaticity models and the names under which they are written and
// read in text formats.
#ifndef QZ_CHEM_PERCEPTION_QZAROMODEL_H
#define QZ_CHEM_PERCEPTION_QZAROMODEL_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// Model 0 means no aromaticity; models 1 to 5 differ only in how many pi electrons each kind of
// ring atom gives (or whether it may take part at all). Readers apply Quorvane unless asked
// otherwise.
namespace QZAroModel {
constexpr uint32_t Undefined = 0;
constexpr uint32_t Daylight = 1;
constexpr uint32_t Quorvane = 2;
constexpr uint32_t Tripos = 3;
constexpr uint32_t MMFF = 4;
constexpr uint32_t MDL = 5;
constexpr uint32_t Highest = MDL;
}  // namespace QZAroModel

// "Undefined", "Daylight", "Quorvane", "Tripos", "MMFF", "MDL"; null for a code above 5.
const char* QZAroModelName(uint32_t model);
// The code whose name equals name exactly (case matters); false, model unchanged, for null or any
// other text.
bool QZAroModelFromName(const char* name, uint32_t& model);

}  // namespace QZChem

#endif
