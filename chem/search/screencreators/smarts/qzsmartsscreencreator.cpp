// The query check of the type-3 screen; its query preparation is the base's. The build writes the
// constructor from scripts/screen_tables/; the feature routines live in files of their own beside
// this one.
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

#include "chem/search/screencreators/qzscreenallowedkinds.h"  // for QZChem::QZSMARTSScreenAtomKinds

namespace QZChem {

QZSMARTSSubSearchScreenCreator::~QZSMARTSSubSearchScreenCreator() = default;

bool QZSMARTSSubSearchScreenCreator::IsValidQuery(const QZQMolBase& query,
                                                  const char* caller) const {
  const QZScreenQueryRules rules{&QZSMARTSScreenAtomKinds(), &QZSMARTSScreenBondKinds(), false,
                                 false};
  return CheckQuery(query, caller, rules);
}

}  // namespace QZChem
