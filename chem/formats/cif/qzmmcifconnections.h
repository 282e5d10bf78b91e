// The connection records ("_struct_conn.") of the bonds between residues that the reader's polymer
// search does not find (qzmmcifpolymerbonds.h): disulfide bridges, metal coordination and other
// covalent links, named disulf1, metalc1, covale1 ... without reusing a name the structure holds.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFCONNECTIONS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFCONNECTIONS_H

#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set

#include <gemmi/model.hpp>  // for gemmi::Structure, gemmi::Connection

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Appends a connection for each such bond, in bond order, unless the structure holds one between
// the same two atoms already (in either order).
void QZAddStructConnFromBonds(gemmi::Structure& structure, const QZMolBase& mol);
// The chain as the structure names it (QZMMCIFChainName), residue number and insertion code, the
// trimmed residue and atom names and the alternate location from the atom's residue record.
void QZAtomAddressFromAtom(gemmi::AtomAddress& address, const QZAtomBase& atom);
// The connection takes the first name typeText + counter that is not taken (counter advanced past
// the taken ones) and the type the text names ("covale", "disulf", "hydrog", "metalc"; others
// unknown).
void QZNameConnection(const std::unordered_set<std::string>& taken, gemmi::Connection& connection,
                      const std::string& typeText, int& counter);

}  // namespace QZChem

#endif
