// Reading of MDL V3000 connection tables: the CTAB, COUNTS, atom and bond blocks, the finishing
// steps, and the blocks after the bond block up to "M  END" (collections read, others skipped).
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLV3000_H
#define QZ_CHEM_FORMATS_MDL_QZMDLV3000_H

#include <cstdint>  // for uint32_t, uint8_t
#include <vector>   // for std::vector

#include "chem/formats/mdl/qzmdlcolumns.h"  // for QZChem::QZMDLLineBufferSize

namespace QZChem {

class QZMDLIndexMap;
class QZMolBase;
class qzmolistream;
struct QZMDLAtomRecord;
struct QZMDLTableFacts;

// Reads the table after a counts line ending in "V3000" (line is the buffer for the lines up to
// COUNTS and after the bond block); false, with the table ended, on any fault of it.
bool QZReadMDLV3000(qzmolistream& ims, char (&line)[QZMDLLineBufferSize], QZMolBase& mol,
                    uint32_t flavor);

// Fills records with one entry per atom line, in file order, and the atom index map.
bool QZReadMDLV3000AtomBlock(qzmolistream& ims, QZMolBase& mol, uint32_t atomCount,
                             QZMDLIndexMap& atoms, std::vector<QZMDLAtomRecord>& records,
                             QZMDLTableFacts& facts);

// The bond mask grows to cover every bond index made; a dative bond is counted in the record of
// the atom it ends at.
bool QZReadMDLV3000BondBlock(qzmolistream& ims, QZMolBase& mol, const QZMDLIndexMap& atoms,
                             std::vector<QZMDLAtomRecord>& records, uint32_t bondCount,
                             QZMDLIndexMap& bonds, std::vector<uint8_t>& bondMask,
                             QZMDLTableFacts& facts);

// The lines after "M  V30 BEGIN COLLECTION" up to its end; stereo collections become MDL stereo
// groups. False ends the table.
bool QZReadMDLV3000Collections(qzmolistream& ims, QZMolBase& mol, const QZMDLIndexMap& atoms,
                               const std::vector<QZMDLAtomRecord>& records);

}  // namespace QZChem

#endif
