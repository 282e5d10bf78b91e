// A fresh vector of the new size is swapped in, so the old one is kept intact when growing fails.
#include "chem/search/screenbase/qzsubsearchscreen.h"

#include <cstdint>  // for uint64_t

#include "chem/search/screenbase/qzscreentype.h"  // for QZChem::QZScreenType

namespace QZChem {

bool QZSubSearchScreen::SetType(const QZScreenType* type) {
  const uint64_t size =
      type != nullptr && type->GetBitCount() >= 0 ? static_cast<uint64_t>(type->GetBitCount()) : GetSize();
  QZSystem::QZBitVector cleared;
  if (!cleared.Resize(size)) return false;
  Swap(cleared);
  type_ = type;
  return true;
}

}  // namespace QZChem
