// SMILES residues of the FASTA reader: a bracketed SMILES whose atoms of atomic number 0 mark where
// it bonds to residues already read ("[*:1]" to the N-terminal nitrogen of residue 1, "[*:k]" to
// the carbonyl carbon of residue k), so that it can cap, branch or close a chain.
#ifndef QZ_CHEM_FORMATS_FASTA_QZSMILESRESIDUE_H
#define QZ_CHEM_FORMATS_FASTA_QZSMILESRESIDUE_H

namespace QZChem {

class QZMolBase;
struct QZResidue;

// Removes the markers from residueMol, copies the rest into mol with residue and serial numbers
// from serial on (QZAddResidueAtoms), and bonds each marker's neighbour to its target; a nitrogen
// at either end of such a bond becomes neutral with one implicit hydrogen. False, with a warning and
// nothing added to mol, when a marker has more or fewer than one neighbour, that neighbour is a
// marker too, or its residue has no atom that fits.
bool QZAttachSmilesResidue(QZMolBase& mol, QZMolBase& residueMol, QZResidue& residue, int& serial);

}  // namespace QZChem

#endif
