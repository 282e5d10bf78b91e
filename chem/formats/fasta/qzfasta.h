// Reading and writing FASTA records: a '>' header line and a protein sequence of one-letter
// residue codes, read into a full-atom peptide built from the residue templates and written from
// the residue records, one header per chain.
#ifndef QZ_CHEM_FORMATS_FASTA_QZFASTA_H
#define QZ_CHEM_FORMATS_FASTA_QZFASTA_H

namespace QZChem {

class QZMolBase;
class qzmolistream;
class qzmolostream;

// One record: the residues of the letters joined by peptide bonds, a charged N-terminus and a
// terminal carboxylate oxygen " OXT" at each chain end. With allowCustomResidues or
// allowSmilesResidues a bracketed name stands for a registered custom residue
// (QZRegisterCustomResidue); with allowSmilesResidues a bracketed field that names none is a SMILES
// residue (QZAttachSmilesResidue), named by its text, after which a new chain starts. False, with a
// warning and the atoms added so far kept, at a character that is no residue letter or a bracketed
// field that cannot be read; false without a message when the first line is missing or does not
// begin with '>'.
bool QZReadFASTA(qzmolistream& ims, QZMolBase& mol, bool allowCustomResidues,
                 bool allowSmilesResidues);
// One line ">" prefix chain [" " title] per chain or model, then its letters, 72 per line;
// residues without a letter (water, ligands) are skipped.
void QZWriteFASTA(qzmolostream& oms, const QZMolBase& mol, const char* prefix);

}  // namespace QZChem

#endif
