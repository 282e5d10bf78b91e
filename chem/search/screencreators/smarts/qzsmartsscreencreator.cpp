// The query check and the query preparation of the type-3 screen. The build writes the constructor
// from scripts/screen_tables/; the feature routines live in files of their own beside this one.
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                      // for QZChem::QZPerceiveRings
#include "chem/search/screencreators/qzscreenallowedkinds.h"  // for QZChem::QZSMARTSScreenAtomKinds
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders

namespace QZChem {

QZSMARTSSubSearchScreenCreator::~QZSMARTSSubSearchScreenCreator() = default;

bool QZSMARTSSubSearchScreenCreator::IsValidQuery(const QZQMolBase& query,
                                                  const char* caller) const {
  const QZScreenQueryRules rules{&QZSMARTSScreenAtomKinds(), &QZSMARTSScreenBondKinds(), false,
                                 false};
  return CheckQuery(query, caller, rules);
}

// The counters read elements, orders and ring flags off the query graph; after this an atom or
// bond carries an element or an order only where its expression fixes it.
bool QZSMARTSSubSearchScreenCreator::PrepareQuery(QZQMolBase& query) const {
  QZScreenSetFixedElementsAndOrders(query);
  QZPerceiveRings(query);
  return true;
}

}  // namespace QZChem
