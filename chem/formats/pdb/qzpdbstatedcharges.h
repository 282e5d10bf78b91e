// The formal charges a PDB file states in columns 79-80, and the double bonds placed to agree with
// them: bond orders perceived from the geometry alone put a carboxylate's or a guanidinium's double
// bond on either end, while the file names the end that carries the charge.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBSTATEDCHARGES_H
#define QZ_CHEM_FORMATS_PDB_QZPDBSTATEDCHARGES_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Whether some atom has a formal charge, which after a PDB read only columns 79-80 give.
bool QZPDBStatesCharges(const QZMolBase& mol);

// The charge a read gives an atom that the file leaves uncharged: QZGetOvervalenceCharge (a
// valence its neutral element cannot have), except for atoms bound to a metal or to an atom of
// unknown element, whose bonds say nothing of their charge. The writer refuses what would read
// back so.
int QZPDBOvervalenceCharge(const QZAtomBase& atom);

// For each charged atom X whose neighbour C also binds an uncharged atom Y of X's element: a
// negative X bound to C by a double bond and Y by a single one, or a positive X bound by a single
// bond and Y by a double one, trades its bond order with Y's when both then keep within the
// valences of their charged states, so that the charge sits where the file puts it (C(=O)[O-]
// rather than C(=[O-])[O], an amidinium's C=[NH2+] rather than its other nitrogen's C=N). A
// charged atom that its double bonds then still put over the valence of its charged state has
// those to uncharged atoms made single (a guanidinium drawn as a carbenium keeps its three C-N).
void QZPlaceDoubleBondsByStatedCharges(QZMolBase& mol);

}  // namespace QZChem

#endif
