// The screen setters: each a count of a screen side (qzscreenside.h), so the molecule and the
// query count are one routine. The records list gives the bits and their thresholds.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSETTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSETTERS_H

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr
#include <tuple>       // for std::apply, std::make_tuple
#include <utility>     // for std::move
#include <vector>      // for std::vector

#include "chem/search/screenbase/qzscreensetterbase.h"    // for QZChem::QZScreenSetterBase
#include "chem/search/screenbase/qzscreensetterrecord.h"  // for QZChem::QZScreenSetterRecord
#include "chem/search/screencreators/qzscreenside.h"      // for QZChem::QZScreenSide

namespace QZChem {

using QZScreenSetterRecords = std::vector<QZScreenSetterRecord>;

// A setter whose count is one function of the side.
class QZScreenSideSetter final : public QZScreenSetterBase {
 public:
  using Count = std::function<uint32_t(const QZScreenSide& side)>;

  QZScreenSideSetter(const QZScreenSetterRecords& records, Count count)
      : QZScreenSetterBase(records), count_(std::move(count)) {}
  uint32_t CountInMolecule(const QZMolBase& mol) const override;
  uint32_t CountInQuery(const QZQMolBase& query) const override;

 private:
  Count count_;
};

// The setter of the side's count with these arguments, which it keeps by value (element sets are
// copied).
template <class... Parameters, class... Arguments>
std::unique_ptr<QZScreenSetterBase> QZScreenMakeSideSetter(
    const QZScreenSetterRecords& records, uint32_t (QZScreenSide::*count)(Parameters...) const,
    Arguments... arguments) {
  return std::make_unique<QZScreenSideSetter>(
      records, [count, kept = std::make_tuple(std::move(arguments)...)](const QZScreenSide& side) {
        return std::apply([&](const auto&... values) { return (side.*count)(values...); }, kept);
      });
}

}  // namespace QZChem

#endif
