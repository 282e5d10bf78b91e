/*
 * Tries a pattern's text as a ring first and as a tree only when that fails, so a returned object
 * holds exactly one shape.
 */
#include "chem/search/screencreators/qzscreenpatternshapes.h"

namespace QZChem {

std::unique_ptr<const QZScreenPatternShapes> QZScreenReadPatternShapes(const std::string& smarts) {
  auto shapes = std::make_unique<QZScreenPatternShapes>();
  shapes->cycle = QZScreenReadCycleShape(smarts, QZScreenCyclePendants::TreesAndBridge);
  if (!shapes->cycle) shapes->tree = QZScreenReadTreeShape(smarts);
  if (!shapes->cycle && !shapes->tree) return nullptr;
  return shapes;
}

}  // namespace QZChem
