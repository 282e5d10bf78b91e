// The process-wide "C" locale object and the per-thread scope that switches to it.
#include "foundation/platform/qzclocale.h"

namespace QZPlatform {

locale_t QZCLocale() {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return cLocale;
}

// uselocale with a null locale only queries, so a missing C locale leaves the thread as it was.
QZScopedCLocale::QZScopedCLocale() : previous_(::uselocale(QZCLocale())) {}

QZScopedCLocale::~QZScopedCLocale() {
  if (previous_) ::uselocale(previous_);
}

}  // namespace QZPlatform
