// QZScreenPatternGroup: the patterns a screen creator keeps together for one kind of feature
// (a ring size, a substitution pattern): a counted generic pattern matching every instance, the
// common kinds, which set their own bits, and the uncommon kinds, which are only counted, so that
// a remainder test can tell whether some instance is of none of the listed kinds.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNGROUP_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNGROUP_H

#include <memory>  // for std::unique_ptr

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZMultiScreenPattern

namespace QZChem {

struct QZScreenPatternGroup {
  std::unique_ptr<QZMultiScreenPattern> generic;
  QZScreenPatternList common;
  QZScreenPatternList uncommon;  // bitless
};

}  // namespace QZChem

#endif
