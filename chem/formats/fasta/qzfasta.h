// Reading and writing FASTA records: a '>' header line and a sequence of one-letter residue
// codes, read into a full-atom peptide built from the residue templates and written from the
// residue records (protein and nucleic-acid chains), one header per chain.
#ifndef QZ_CHEM_FORMATS_FASTA_QZFASTA_H
#define QZ_CHEM_FORMATS_FASTA_QZFASTA_H

#include <cstddef>  // for size_t

namespace QZChem {

// The most residues one record may build. The longest known chains have about 35,000 residues;
// a megabyte of letters would build millions of atoms in gigabytes and is refused instead.
inline constexpr size_t QZFASTAMaxResidues = 100000;

class QZMolBase;
class qzmolistream;
class qzmolostream;

// One record: the residues of the letters joined by peptide bonds, a charged N-terminus and a
// terminal carboxylate oxygen " OXT" at each chain end. With allowCustomResidues or
// allowSmilesResidues a bracketed name stands for a registered custom residue
// (QZRegisterCustomResidue); with allowSmilesResidues a bracketed field that names none is a SMILES
// residue (QZAttachSmilesResidue), named by its text, after which a new chain starts.
// - False, with a warning and the atoms added so far kept, at a character that is no residue
//   letter or a bracketed field that cannot be read; the rest of the record is taken, so that the
//   next read starts at the next header.
// - False, with a warning naming the record and nothing built, for a sequence of more than
//   QZFASTAMaxResidues residues; the rest of the record is taken too.
// - True with no atoms, and a warning naming the record, for a header that no sequence follows
//   (the read loop passes over the empty molecule).
// - False without a message when the first line is missing or does not begin with '>'.
bool QZReadFASTA(qzmolistream& ims, QZMolBase& mol, bool allowCustomResidues,
                 bool allowSmilesResidues);
// One line ">" prefix chain [" " title] per chain or model, then its letters, 72 per line, one
// per residue position (alternative residues at one position give the first one's letter):
// amino acids in their one-letter codes, nucleic-acid chains in A, C, G, T and U; residues
// without a letter (water, ligands) are skipped. False, with a warning naming the molecule and
// nothing written, when no residue has a letter (no residues, only ligands). The reader builds
// peptides only, so a nucleic-acid record reads back as the amino acids of its letters.
bool QZWriteFASTA(qzmolostream& oms, const QZMolBase& mol, const char* prefix);

}  // namespace QZChem

#endif
