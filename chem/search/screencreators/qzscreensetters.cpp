/*
 * Runs setters in list order over one side into one screen, skipping a gated list whose gate
 * counts zero.
 */
#include "chem/search/screencreators/qzscreensetters.h"

namespace QZChem {

void QZScreenRunSetters(const QZScreenSide& side, const QZScreenSetterList& setters,
                        QZSubSearchScreen& screen) {
  for (const auto& setter : setters) setter->Run(side, screen);
}

void QZScreenRunGatedSetters(const QZScreenSide& side,
                             const std::vector<QZScreenGatedSetters>& lists,
                             QZSubSearchScreen& screen) {
  for (const QZScreenGatedSetters& list : lists) {
    // Run, not Count, so one count both sets the gate's own bits and decides on its list.
    if (list.gate.Run(side, screen) != 0) QZScreenRunSetters(side, list.setters, screen);
  }
}

}  // namespace QZChem
