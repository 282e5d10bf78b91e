// QZScreenSetterBase: the records of one counted screen feature, which set the bit of every record
// whose threshold the feature's count reaches. The count is taken once in a target and once in a
// query, the query count being what every molecule the query matches has at least, so that a query
// bit implies the molecule's.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENSETTERBASE_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENSETTERBASE_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreensetterrecord.h"  // for QZChem::QZScreenSetterRecord

namespace QZChem {

class QZSubSearchScreen;

// Immutable after construction: several threads may set bits from one setter on different screens.
class QZScreenSetterBase {
 public:
  explicit QZScreenSetterBase(const std::vector<QZScreenSetterRecord>& records)
      : records_(records) {}
  QZScreenSetterBase(const QZScreenSetterBase&) = delete;
  QZScreenSetterBase& operator=(const QZScreenSetterBase&) = delete;

  // Sets the bits whose threshold the count reaches (compared unsigned; the screen grows when it
  // is too short, and no bit is ever cleared) and returns the count.
  uint32_t SetBits(QZSubSearchScreen& screen, uint32_t count) const;

  const std::vector<QZScreenSetterRecord>& GetRecords() const { return records_; }

 private:
  std::vector<QZScreenSetterRecord> records_;
};

}  // namespace QZChem

#endif
