// Substructure search: a QZSubSearch made from SMARTS (or a query molecule) matched against
// molecules. HasParseError says whether the pattern parsed; Match gives an iterator over the
// matches, to hold in a QZIterHandle.
#ifndef QZ_API_QZSEARCH_H
#define QZ_API_QZSEARCH_H

#include "api/qzmolio.h"                     // molecules and the streams that read them
#include "chem/match/qzmatch.h"              // QZMatchBase
#include "chem/match/qzsubsearch.h"          // QZSubSearch
#include "foundation/qziterhandle.h"         // QZIterHandle

#endif
