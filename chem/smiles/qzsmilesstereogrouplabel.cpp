// Labels of enhanced-stereo groups in the extension after SMILES text.
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/model/qzgroup.h"             // for QZChem::QZGroupType
#include "chem/smiles/qzsmilestextparts.h"  // for QZChem::QZSmilesStereoGroupLabel

namespace QZChem {

std::string QZSmilesStereoGroupLabel(uint32_t groupType, uint32_t& andCount, uint32_t& orCount) {
  switch (groupType) {
    case QZGroupType::Abs:
      return "a";
    case QZGroupType::Or:
      return "o" + std::to_string(++orCount);
    case QZGroupType::And:
      return "&" + std::to_string(++andCount);
    default:
      return std::string();
  }
}

}  // namespace QZChem
