// The substructure search from SMARTS text. It is defined with the parser it calls: the parser
// builds its recursive leaves with the search, so the search itself stands below the parser.
#include "chem/match/qzsubsearch.h"

#include <memory>  // for std::make_unique

#include "chem/match/qzsubsearchimpl.h"         // for QZChem::QZSubSearchImpl
#include "chem/model/qzqmolbase.h"              // for QZChem::QZQMolBase
#include "chem/smiles/qzsmartsparse.h"          // for QZChem::QZParseSmarts
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler

namespace QZChem {

bool QZSubSearchImpl::InitFromSMARTS(const char* smarts) {
  Reset();
  if (!QZParseSmarts(*query_, smarts, QZSmartsFlag::RingPostPass | QZSmartsFlag::Optimize)) {
    QZSystem::QZErrorHandler::Warning(
        "QZSubSearch : the SMARTS \"%s\" does not parse; the search matches nothing", smarts);
    Reset();
    matchesNothing_ = true;
    parseError_ = true;
    return false;
  }
  return query_->NumAtoms() != 0 && Prepare();
}

QZSubSearch::QZSubSearch(const char* smarts) : impl_(std::make_unique<QZSubSearchImpl>()) {
  impl_->InitFromSMARTS(smarts);
}

}  // namespace QZChem
