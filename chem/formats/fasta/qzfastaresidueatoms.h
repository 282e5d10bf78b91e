// Copying the atoms of one residue, given as a molecule of its own, into the peptide that the FASTA
// reader builds, each copy carrying the reader's residue record.
#ifndef QZ_CHEM_FORMATS_FASTA_QZFASTARESIDUEATOMS_H
#define QZ_CHEM_FORMATS_FASTA_QZFASTARESIDUEATOMS_H

#include <vector>  // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidue;

// Appends a copy of residueMol's atoms and bonds to mol; atomMap is resized to residueMol's atom
// indices, entry i becoming the copy of residueMol's atom i (null for an index without atom). Every
// copy gets residue with its own serial number, serial advancing.
void QZAddResidueAtoms(QZMolBase& mol, const QZMolBase& residueMol,
                       std::vector<QZAtomBase*>& atomMap, QZResidue& residue, int& serial);

}  // namespace QZChem

#endif
