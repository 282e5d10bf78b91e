// The PDB header records of the mmCIF text stored on a molecule, added to its PDB data.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFPDBHEADER_H
#define QZ_CHEM_FORMATS_CIF_QZCIFPDBHEADER_H

namespace QZChem {

class QZMolBase;

// gemmi's header records of the structure of the stored text, each line added as the key of its
// first six characters and the value of the rest. False, with a warning naming the molecule and
// the cause, when the text does not parse or give a structure, or the header cannot be made; data
// added before stays.
bool QZExtractPDBHeaderFromMMCIF(QZMolBase& mol);

}  // namespace QZChem

#endif
