// The option set that goes with the making of a ring-template dictionary: four flags. Nothing in
// this system reads them; they travel in the binary format as a record of their own and as generic
// data of any object.
#ifndef QZ_CHEM_DEPICT_QZRINGDICTIONARYOPTIONS_H
#define QZ_CHEM_DEPICT_QZRINGDICTIONARYOPTIONS_H

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZChem {

struct QZ2DRingDictionaryCreatorOptions {
  static constexpr auto QZTypeNameText =
      QZSystem::QZNameText("class QZChem::QZ2DRingDictionaryCreatorOptions");

  bool flag1 = false;
  bool flag2 = true;
  bool flag3 = true;
  bool flag4 = true;

  bool operator==(const QZ2DRingDictionaryCreatorOptions& other) const {
    return flag1 == other.flag1 && flag2 == other.flag2 && flag3 == other.flag3 &&
           flag4 == other.flag4;
  }
  bool operator!=(const QZ2DRingDictionaryCreatorOptions& other) const {
    return !(*this == other);
  }
};

}  // namespace QZChem

#endif
