// The residue records that writers of residue columns need (PDB, mmCIF, FASTA, MacroModel), made
// before the writer runs.
#ifndef QZ_CHEM_FORMATS_QZWRITERESIDUES_H
#define QZ_CHEM_FORMATS_QZWRITERESIDUES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
class qzmolostream;

// Residue perception that fills every field of the residue records.
constexpr uint32_t QZAllResidueFields = 4095;

// Residues perceived (QZPerceiveResidues with keepFlags) when no atom has a residue record, a
// connected part that is not made of whole residues as one ligand (QZPartialResidues::OneLigand).
void QZPerceiveResiduesUnlessPresent(QZMolBase& mol, uint32_t keepFlags);
// Atoms ordered by residue when the molecule has residue records, else residues perceived with
// every field, partial residues as one ligand.
void QZOrderOrPerceiveResidues(QZMolBase& mol);
// A row's preparation (chem/io/qzformatrow.h) that perceives residues when there are none, with
// keep flags 0, and leaves the flavor word as it is.
uint32_t QZPrepareResiduesForWriter(qzmolostream& oms, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
