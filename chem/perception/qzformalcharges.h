// Formal charges derived from valences (run after implicit hydrogen counts), charges of bare metal
// and halide ions, and the two charge queries that writers of charge-carrying formats ask.
#ifndef QZ_CHEM_PERCEPTION_QZFORMALCHARGES_H
#define QZ_CHEM_PERCEPTION_QZFORMALCHARGES_H

#include <vector>  // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// QZFormalChargeFromValence on every atom in iteration order, then pairs neighbouring carbanions
// that it found into double bonds.
void QZAssignFormalChargesFromValence(QZMolBase& mol);

// Whether a non-metal atom is bound to a metal. Such a bond is dative or ionic and says nothing of
// the atom's charge: a histidine nitrogen or a carbonyl carbon bound to a metal has the valence
// of a cation, an iron-sulfur cluster's sulfur that of a sulfonium, and neither is charged.
bool QZBindsMetal(const QZAtomBase& atom);

// As QZAssignFormalChargesFromValence, leaving every atom that QZBindsMetal uncharged.
void QZAssignFormalChargesBesideMetals(QZMolBase& mol);

// The per-atom rule; atoms that already carry a charge are left alone. Appends trivalent carbons
// to carbons for the pairing pass.
void QZFormalChargeFromValence(QZAtomBase& atom, std::vector<QZAtomBase*>& carbons);

// True when some atom's partial charge is non-zero (NaN counts as zero).
bool QZHasPartialCharges(const QZMolBase& mol);

// The rounded sum of the partial charges when any is non-zero, else the sum of formal charges.
int QZGetNetCharge(const QZMolBase& mol);

}  // namespace QZChem

#endif
