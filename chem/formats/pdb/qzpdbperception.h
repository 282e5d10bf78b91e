// The perception after a PDB read, each step as the input flavor asks: bonds from distances
// beside the CONECT records, rings, bond orders from the geometry, hydrogens and charges unless
// the file gives them, secondary structure.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBPERCEPTION_H
#define QZ_CHEM_FORMATS_PDB_QZPDBPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
class qzmolistream;

// The boolean the reader sets on the molecule and on each atom that a CONECT record names
// without a partner: the records name the atom, though they list no bond of it (a lone ion beside
// a ligand). The perception after the read takes the marks off.
constexpr const char* QZPDBConectWithoutPartnersFlag = "__PDB_CONECT_WITHOUT_PARTNERS__";

// Flavor: the QZIFlavor::PDB perception bits. A file that states charges in columns 79-80 keeps
// them (only atoms its hydrogens make overvalent are charged), and so do the heterogens its
// CONECT records list in a file that states none; one that gives every hydrogen atom gets none
// added, and no atom bound to a metal is charged for the valence that bond gives it.
void QZPerceiveAfterPDBRead(const qzmolistream& ims, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
