// QZScreenPatternShapes: what a screen pattern's text reads as for the walks that answer it in a
// molecule's screen (qzscreenshapeanswers.h): a ring with pendant atoms or a tree. Read once,
// when the pattern is made, since the same pattern is asked of every molecule.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNSHAPES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNSHAPES_H

#include <memory>    // for std::unique_ptr
#include <optional>  // for std::optional
#include <string>    // for std::string

#include "chem/search/screencreators/qzscreencycleshapes.h"  // for QZChem::QZScreenCycleShape
#include "chem/search/screencreators/qzscreentreeshapes.h"   // for QZChem::QZScreenTreeShape

namespace QZChem {

struct QZScreenPatternShapes {
  std::optional<QZScreenCycleShape> cycle;
  std::optional<QZScreenTreeShape> tree;  // only for a text that is no cycle
};

// Null for a text that reads as neither shape.
std::unique_ptr<const QZScreenPatternShapes> QZScreenReadPatternShapes(const std::string& smarts);

}  // namespace QZChem

#endif
