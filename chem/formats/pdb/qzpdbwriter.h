// Writing PDB files: header records from the molecule's stored PDB data, ATOM/HETATM records with
// ANISOU, TER, MODEL and ENDMDL records from the residue records, CONECT records, a MASTER record
// and a closing END or TER.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBWRITER_H
#define QZ_CHEM_FORMATS_PDB_QZPDBWRITER_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;
class qzmolostream;

// The serial number written for each atom, indexed by atom index.
using QZPDBSerials = std::vector<int32_t>;

// False, writing nothing, when name compliance refuses the molecule (QZMakePDBCompliant, which
// may rename residues and chains in place first); true otherwise. Flavor: QZOFlavor::PDB bits.
bool QZWritePDB(qzmolostream& oms, QZMolBase& mol, uint32_t flavor);

// The stored PDB header records, made first from the stored mmCIF text when the molecule has
// none (they stay on the molecule), or a COMPND record of the title.
void QZWritePDBHeaderFromMMCIF(qzmolostream& oms, QZMolBase& mol);
// What the atom records leave to the records after them.
struct QZPDBAtomRecords {
  uint32_t terCount = 0;
  // The last model is open, for the CONECT records to follow inside it: the caller ends it with
  // ENDMDL.
  bool modelOpen = false;
};

// Names: each atom's, by atom index (QZChoosePDBAtomNames). Fills serials.
QZPDBAtomRecords QZWritePDBAtoms(qzmolostream& oms, const QZMolBase& mol,
                                 const std::vector<std::string>& names, QZPDBSerials& serials,
                                 uint32_t flavor);
// Returns the number of atoms that got CONECT records.
uint32_t QZWritePDBConect(qzmolostream& oms, const QZMolBase& mol, const QZPDBSerials& serials,
                          uint32_t flavor);
void QZWritePDBMaster(qzmolostream& oms, const QZMolBase& mol, uint32_t conectCount,
                      uint32_t terCount);

}  // namespace QZChem

#endif
