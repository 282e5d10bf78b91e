#include "chem/search/screenbase/qzscreensetterbase.h"

#include "chem/search/screenbase/qzscreenbits.h"  // for QZChem::QZScreenSetBitIfAtLeast

namespace QZChem {

// A record without a bit (QZScreenNoBit) sets nothing: the bit helper ignores it.
uint32_t QZScreenSetterBase::SetBits(QZSubSearchScreen& screen, uint32_t count) const {
  for (const QZScreenSetterRecord& record : records_) {
    QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(record.bit), count,
                            static_cast<uint32_t>(record.threshold));
  }
  return count;
}

}  // namespace QZChem
