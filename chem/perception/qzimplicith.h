// Implicit hydrogen counts from bond orders, under the model of a molecule near neutral pH:
// aliphatic amines and amidine =N take one hydrogen more, acid oxygens next to X=O take none.
// Atoms that have hydrogen atoms already are completed to the valence of their charged state.
#ifndef QZ_CHEM_PERCEPTION_QZIMPLICITH_H
#define QZ_CHEM_PERCEPTION_QZIMPLICITH_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Stores QZGetDefaultImplicitHCount on every atom whose count differs; true when any count changed.
bool QZAssignImplicitHCounts(QZMolBase& mol);

// Stores count(atom) on every atom whose implicit hydrogen count differs; true when any changed.
bool QZAssignImplicitHCountsWith(QZMolBase& mol, unsigned (*count)(const QZAtomBase& atom));

// The count that the atom's element and bonding call for. An atom with a hydrogen neighbour gets
// QZGetChargedStateImplicitHCount instead: only the hydrogens its formal charge's octet still
// lacks (an N with one H and one C gets one more, an NH3+ none), never the pH model's extra one or
// its bare acid oxygens.
unsigned QZGetDefaultImplicitHCount(const QZAtomBase& atom);

}  // namespace QZChem

#endif
