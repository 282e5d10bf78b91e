// Whether a screen pattern's match in a query molecule holds in every molecule the query can
// match: the query-side counts may only count such matches, or a query screen asks for features
// that some of its hits lack.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCERTAINMATCH_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCERTAINMATCH_H

namespace QZChem {

class QZMatchBase;
class QZQMolBase;

// A pattern matched in the query graph reads the graph's atomic numbers, aromatic flags, charges,
// bond orders and ring flags; the match is certain when each value a matched pattern atom or bond
// reads is one its query atom or bond fixes: the element always (QZScreenMatchHasUncertainElement,
// and the graph holds that element), aromaticity, charge and bond order where the pattern tests
// them, and ring tests only where they ask for a ring the query graph has. Tests the graph cannot
// answer for every hit (hydrogen counts, valence, negated ring tests, recursive patterns beyond
// element, ring and any-bond tests) make the match uncertain.
bool QZScreenMatchIsCertain(const QZQMolBase& query, const QZMatchBase& match);

}  // namespace QZChem

#endif
