// QZScreenSetterBase: one counted screen feature. It counts the feature once in a target and once
// in a query and sets the bit of every record whose threshold the count reaches; the query count is
// what every molecule the query matches has at least, so a query bit implies the molecule's.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENSETTERBASE_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENSETTERBASE_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreensetterrecord.h"  // for QZChem::QZScreenSetterRecord

namespace QZChem {

class QZMolBase;
class QZQMolBase;
class QZSubSearchScreen;

// Immutable after construction: several threads may run one setter on different screens.
class QZScreenSetterBase {
 public:
  explicit QZScreenSetterBase(const std::vector<QZScreenSetterRecord>& records)
      : records_(records) {}
  virtual ~QZScreenSetterBase() = default;
  QZScreenSetterBase(const QZScreenSetterBase&) = delete;
  QZScreenSetterBase& operator=(const QZScreenSetterBase&) = delete;

  virtual uint32_t CountInMolecule(const QZMolBase& mol) const = 0;
  virtual uint32_t CountInQuery(const QZQMolBase& query) const = 0;

  // Sets the bits whose threshold the count reaches (compared unsigned; the screen grows when it
  // is too short, and no bit is ever cleared) and returns the count.
  uint32_t SetMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& mol) const;
  uint32_t SetQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query) const;

  const std::vector<QZScreenSetterRecord>& GetRecords() const { return records_; }

 private:
  uint32_t SetBits(QZSubSearchScreen& screen, uint32_t count) const;

  std::vector<QZScreenSetterRecord> records_;
};

using QZScreenSetterList = std::vector<std::unique_ptr<QZScreenSetterBase>>;

// A setter list that runs only when its gate counts something: every setter of the list counts
// atoms, bonds or paths that involve an atom the gate counts. The gate sets its own bits always.
struct QZScreenGatedSetters {
  const QZScreenSetterBase& gate;
  const QZScreenSetterList& setters;
};

}  // namespace QZChem

#endif
