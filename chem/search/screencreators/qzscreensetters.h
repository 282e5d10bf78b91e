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
  using CountFunction = std::function<uint32_t(const QZScreenSide& side)>;

  QZScreenSideSetter(const QZScreenSetterRecords& records, CountFunction count)
      : QZScreenSetterBase(records), count_(std::move(count)) {}
  uint32_t Count(const QZScreenSide& side) const { return count_(side); }
  // Sets the bits that the side's count reaches and returns the count.
  uint32_t Run(const QZScreenSide& side, QZSubSearchScreen& screen) const {
    return SetBits(screen, Count(side));
  }

 private:
  CountFunction count_;
};

using QZScreenSetterList = std::vector<std::unique_ptr<QZScreenSideSetter>>;

// A setter list that runs only when its gate counts something: every setter of the list counts
// atoms, bonds or paths that involve an atom the gate counts. The gate sets its own bits always.
struct QZScreenGatedSetters {
  const QZScreenSideSetter& gate;
  const QZScreenSetterList& setters;
};

// The setter of the side's count with these arguments, which it keeps by value (element sets are
// copied).
template <class... Parameters, class... Arguments>
std::unique_ptr<QZScreenSideSetter> QZScreenMakeSideSetter(
    const QZScreenSetterRecords& records, uint32_t (QZScreenSide::*count)(Parameters...) const,
    Arguments... arguments) {
  return std::make_unique<QZScreenSideSetter>(
      records, [count, kept = std::make_tuple(std::move(arguments)...)](const QZScreenSide& side) {
        return std::apply([&](const auto&... values) { return (side.*count)(values...); }, kept);
      });
}

// Setter lists run in order, and gated lists.
void QZScreenRunSetters(const QZScreenSide& side, const QZScreenSetterList& setters,
                        QZSubSearchScreen& screen);
void QZScreenRunGatedSetters(const QZScreenSide& side,
                             const std::vector<QZScreenGatedSetters>& lists,
                             QZSubSearchScreen& screen);

}  // namespace QZChem

#endif
