// The bonds that join two standard polymer residues of a PDB file: the link that chains them
// (peptide C-N, phosphodiester O3'-P) and the disulfide SG-SG. Any other bond between two such
// residues belongs to neither residue's chemistry; the file states it (LINK, CONECT) or it is none.
// Which residues count as standard polymer residues.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBRESIDUELINKS_H
#define QZ_CHEM_FORMATS_PDB_QZPDBRESIDUELINKS_H

namespace QZChem {

class QZAtomBase;

// By the atom names alone, either way round.
bool QZIsPDBBackboneLink(const QZAtomBase& a, const QZAtomBase& b);
bool QZIsPDBDisulfide(const QZAtomBase& a, const QZAtomBase& b);

// An amino acid or nucleotide in an ATOM record: a residue whose bonds the reader takes from
// distances beside any CONECT record that names its atoms.
bool QZInPDBPolymerResidue(const QZAtomBase& atom);
// Whether a distance bond between the two atoms joins two standard polymer residues other than
// by their chain link or a disulfide: a clash of the model, which the reader breaks.
bool QZIsPDBResidueClash(const QZAtomBase& a, const QZAtomBase& b);

}  // namespace QZChem

#endif
