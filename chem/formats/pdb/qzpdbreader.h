// Reading PDB files: one molecule per call from the fixed-column records, with residue records,
// CONECT and LINK bonds, ANISOU values, HELIX and SHEET assignments, the title and the records
// that carry no structure kept as PDB data. Perception is left to the read dispatch.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBREADER_H
#define QZ_CHEM_FORMATS_PDB_QZPDBREADER_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
class qzmolistream;

// Sets dimension 3 and reads records up to the end of the molecule (QZIFlavor::PDB bits). True
// when at least one ATOM or HETATM record was met, even if the filters dropped all of them; false
// at the end of the input without one. The caller clears the molecule; the stream position
// carries over, so successive calls give successive molecules. An atom record whose coordinates
// are cut off or no numbers is skipped with a warning that names its line. Where ENDMDL ends
// molecules, a MODEL record inside a model that has atom records ends the molecule too, with the
// warning "MODEL without ENDMDL?", and the next call reads in that record's model.
bool QZReadPDB(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);
bool QZReadPDBRecords(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
