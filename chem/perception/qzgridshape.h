// The guard against very large sheet-like carbon molecules (square lattices of carbon), where
// ring substructure searches explode, and the decision to skip such a search.
#ifndef QZ_CHEM_PERCEPTION_QZGRIDSHAPE_H
#define QZ_CHEM_PERCEPTION_QZGRIDSHAPE_H

namespace QZChem {

class QZMolBase;

// More than 120 atoms whose heavy atoms are all carbons of heavy degree 2 to 4, exactly four of
// degree 2 (the corners of an n by n lattice), and (degree-3 count / 4)^2 within 10% of the
// degree-4 count, as (4(n-2))/4 squared is (n-2)^2 in the lattice.
bool QZIsGridShapedMolecule(const QZMolBase& mol);

// True, with the warning "Skipping subsearch for ring in 2D grid shaped molecule", when target is
// grid shaped and pattern has a ring system; reads the pattern's ring flags as they stand.
bool QZShouldSkipRingSubsearch(const QZMolBase& target, const QZMolBase& pattern);

}  // namespace QZChem

#endif
