// The element, charge and bond counts of the screens, in twin pairs: the molecule side counts on a
// prepared target, the query side (Query in its name) counts what a prepared query forces in every
// molecule it matches, so that it never exceeds the molecule-side count of such a molecule. An
// element, charge, order... is "fixed" on the query side when the expression analysis of the
// atom or bond answers yes with it; maybe and no never count. Feature routines ask for them
// through QZScreenSide (qzscreenside.h), which picks the count of its side.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTCOUNTERS_H

#include <cstdint>  // for uint32_t

#include "chem/model/qztristate.h"   // for QZChem::QZTriState
#include "foundation/qzbitvector.h"  // for QZSystem::QZBitVector

namespace QZChem {

class QZBondBase;
class QZExprBase;
class QZMolBase;
class QZQAtomBase;
class QZQBondBase;
class QZQMolBase;

// Each count comes as a pair, molecule side first. Molecule side: the atoms of atomic number e
// (and the further condition in the name). Hydrogen counts are totals (implicit and explicit);
// connections are bonds plus implicit hydrogens; the heavy-atom valence sums the orders of the
// bonds to atoms other than hydrogen. Query side: unless noted, a one-atom query of recursive
// SMARTS counts the smallest count over its OR alternatives and the largest over its AND
// conjuncts.
uint32_t QZScreenCountElement(const QZMolBase& mol, uint32_t e);
uint32_t QZScreenCountQueryElement(const QZQMolBase& query, uint32_t e);
uint32_t QZScreenCountQueryElementAromaticity(const QZQMolBase& query, uint32_t e, bool aromatic);
uint32_t QZScreenCountAromaticElement(const QZMolBase& mol, uint32_t e);
uint32_t QZScreenCountQueryAromaticElement(const QZQMolBase& query, uint32_t e);
uint32_t QZScreenCountAliphaticElement(const QZMolBase& mol, uint32_t e);
uint32_t QZScreenCountQueryAliphaticElement(const QZQMolBase& query, uint32_t e);
// On the query side ring membership is that of the query graph; conjuncts are counted directly.
uint32_t QZScreenCountRingElement(const QZMolBase& mol, uint32_t e);
uint32_t QZScreenCountQueryRingElement(const QZQMolBase& query, uint32_t e);
// On the query side the atom expression keeps the element within the set (its recursive leaves
// answering for their first atom).
uint32_t QZScreenCountElementSet(const QZMolBase& mol, const QZSystem::QZBitVector& set);
uint32_t QZScreenCountQueryElementSet(const QZQMolBase& query, const QZSystem::QZBitVector& set);
// Formal charge q; of every element when e is 0.
uint32_t QZScreenCountChargedAtoms(const QZMolBase& mol, int q, uint32_t e);
uint32_t QZScreenCountQueryChargedAtoms(const QZQMolBase& query, int q, uint32_t e);
uint32_t QZScreenCountAnyChargedAtoms(const QZMolBase& mol);
uint32_t QZScreenCountQueryAnyChargedAtoms(const QZQMolBase& query);
// At least k bonds of order o.
uint32_t QZScreenCountElementBondOrder(const QZMolBase& mol, uint32_t e, uint32_t o, uint32_t k);
uint32_t QZScreenCountQueryElementBondOrder(const QZQMolBase& query, uint32_t e, uint32_t o,
                                            uint32_t k);
uint32_t QZScreenCountElementSetBondOrder(const QZMolBase& mol, const QZSystem::QZBitVector& set,
                                          uint32_t o, uint32_t k);
uint32_t QZScreenCountQueryElementSetBondOrder(const QZQMolBase& query,
                                               const QZSystem::QZBitVector& set, uint32_t o,
                                               uint32_t k);
// At least h hydrogens and at least one bond of order o.
uint32_t QZScreenCountElementWithHydrogensAndBondOrder(const QZMolBase& mol, uint32_t e, uint32_t o,
                                                       uint32_t h);
uint32_t QZScreenCountQueryElementWithHydrogensAndBondOrder(const QZQMolBase& query, uint32_t e,
                                                            uint32_t o, uint32_t h);
uint32_t QZScreenCountElementConnections(const QZMolBase& mol, uint32_t e, uint32_t c);
uint32_t QZScreenCountQueryElementConnections(const QZQMolBase& query, uint32_t e, uint32_t c);
uint32_t QZScreenCountElementDegree(const QZMolBase& mol, uint32_t e, uint32_t d);
uint32_t QZScreenCountQueryElementDegree(const QZQMolBase& query, uint32_t e, uint32_t d);
// Exactly h hydrogens; on the query side a range of counts fixes none.
uint32_t QZScreenCountElementHCount(const QZMolBase& mol, uint32_t e, uint32_t h);
uint32_t QZScreenCountQueryElementHCount(const QZQMolBase& query, uint32_t e, uint32_t h);
// The query sides of the two minimum-count forms never look into recursive patterns.
uint32_t QZScreenCountElementMinHCount(const QZMolBase& mol, uint32_t e, uint32_t h);
uint32_t QZScreenCountQueryElementMinHCount(const QZQMolBase& query, uint32_t e, uint32_t h);
uint32_t QZScreenCountRingAtomsWithHydrogens(const QZMolBase& mol, uint32_t e, uint32_t h);
uint32_t QZScreenCountQueryRingAtomsWithHydrogens(const QZQMolBase& query, uint32_t e, uint32_t h);
uint32_t QZScreenCountElementMinHvyValence(const QZMolBase& mol, uint32_t e, uint32_t k);
uint32_t QZScreenCountQueryElementMinHvyValence(const QZQMolBase& query, uint32_t e, uint32_t k);
uint32_t QZScreenCountElementSetMinHvyValence(const QZMolBase& mol,
                                              const QZSystem::QZBitVector& set, uint32_t k);
uint32_t QZScreenCountQueryElementSetMinHvyValence(const QZQMolBase& query,
                                                   const QZSystem::QZBitVector& set, uint32_t k);
uint32_t QZScreenCountHalides(const QZMolBase& mol);
uint32_t QZScreenCountQueryHalides(const QZQMolBase& query);
uint32_t QZScreenCountTripleBonds(const QZMolBase& mol);
uint32_t QZScreenCountQueryTripleBonds(const QZQMolBase& query);
// Bonds that are not aromatic (chain: not in a ring), of order o (any order when o is 0), whose
// ends pass QZScreenBondEndsMatch (a, b).
uint32_t QZScreenCountAliphaticBonds(const QZMolBase& mol, uint32_t o, uint32_t a, uint32_t b);
uint32_t QZScreenCountQueryAliphaticBonds(const QZQMolBase& query, uint32_t o, uint32_t a,
                                          uint32_t b);
uint32_t QZScreenCountChainBonds(const QZMolBase& mol, uint32_t o, uint32_t a, uint32_t b);
uint32_t QZScreenCountQueryChainBonds(const QZQMolBase& query, uint32_t o, uint32_t a, uint32_t b);
// The elements of a bond's ends, 0 standing for any: both 0 is true; a bond without both ends is
// false; one given element must be on either end; two must be the two ends in either orientation.
bool QZScreenBondEndsMatch(const QZBondBase& bond, uint32_t a, uint32_t b);

// The query atom's bonds whose order is fixed to o.
uint32_t QZScreenCountQueryAtomBondsOfOrder(const QZQAtomBase& atom, uint32_t o);
// The orders of the atom's bonds (1 for an order not fixed) to neighbours that cannot be
// hydrogen: the molecule's heavy-atom valence leaves hydrogens out, so a bond that may end on one
// cannot count.
uint32_t QZScreenQueryBondOrderSum(const QZQAtomBase& atom);
// QZScreenBondEndsMatch with the elements the end expressions fix; with a or b given, a bond
// none of whose ends fixes an element is false.
bool QZScreenQueryBondEndsMatch(const QZQBondBase& bond, uint32_t a, uint32_t b);
// The query atoms whose analysis answers yes; when an atom's whole expression is a recursive
// SMARTS, the count over that pattern is the answer (a molecule holds the whole pattern).
using QZScreenAtomAnalysis = const QZTriState& (*)(const QZExprBase*);
uint32_t QZScreenCountQueryAtomsSatisfying(const QZQMolBase& query, QZScreenAtomAnalysis analysis);

// Whether the expression fixes atomic number e (e above 0).
bool QZScreenExprFixesElement(const QZExprBase* expr, uint32_t e);
// Whether the expression keeps hydrogen out: it fixes a heavier element, or keeps the element
// within the elements other than hydrogen.
bool QZScreenExprExcludesHydrogen(const QZExprBase* expr);

}  // namespace QZChem

#endif
