// QZOptimizeQueryForScreen: the rewrite of a query before its screen is built: minimum degrees,
// ring membership where the query graph's rings fix it, and ANDs fused into the primitives that
// the screen counters read.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENOPTIMIZE_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENOPTIMIZE_H

namespace QZChem {

class QZQMolBase;

// Every atom and bond must carry a tree. Perceives the rings of the query graph; always true.
bool QZOptimizeQueryForScreen(QZQMolBase& query);

}  // namespace QZChem

#endif
