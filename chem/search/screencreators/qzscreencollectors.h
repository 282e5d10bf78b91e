// What the query-side screen counts need to see through queries: the recursive patterns of a
// one-atom OR or AND query, and whether query atoms (all, or those a match covers) fix their
// element.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCOLLECTORS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCOLLECTORS_H

#include <vector>  // for std::vector

namespace QZChem {

class QZMatchBase;
class QZQMolBase;

// A one-atom query whose atom is a recursive SMARTS, or an OR tree of recursive SMARTS only: the
// patterns' query molecules go into patterns (emptied first) and their number is returned. Any
// other query gives 0 and an empty vector. The pointers point into the query and stay valid while
// it is unchanged. A count over the query is the smallest of the counts over these patterns.
unsigned QZScreenCollectOrAlternatives(std::vector<const QZQMolBase*>& patterns,
                                       const QZQMolBase& query);
// The same for a one-atom query whose atom is an AND tree of recursive SMARTS and NOT nodes (the
// NOT nodes are skipped); a count over the query is the largest over these patterns.
unsigned QZScreenCollectAndConjuncts(std::vector<const QZQMolBase*>& patterns,
                                     const QZQMolBase& query);

// Whether some query atom's expression leaves its element open (false for a query without atoms).
bool QZScreenQueryHasUncertainElement(const QZQMolBase& query);
// Whether some atom the match covers in the query has no query atom of that index or leaves its
// element open; such a match cannot be counted, since a molecule may match it with other elements.
bool QZScreenMatchHasUncertainElement(const QZQMolBase& query, const QZMatchBase& match);

}  // namespace QZChem

#endif
