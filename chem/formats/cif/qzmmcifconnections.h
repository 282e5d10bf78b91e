// The connection records ("_struct_conn.") of the bonds between residues that the reader's polymer
// search does not find (qzmmcifpolymerbonds.h): disulfide bridges, metal coordination and other
// covalent links, named disulf1, metalc1, covale1 ... without reusing a name the structure holds;
// and of the bonds inside residues that their components cannot state.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFCONNECTIONS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFCONNECTIONS_H

#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include <gemmi/model.hpp>  // for gemmi::Structure, gemmi::Connection

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// Appends a connection for each such bond, and for each bond of unstated (bonds inside residues
// that the components do not state), in bond order, unless the structure holds one between the
// same two atoms already (in either order). A connection the structure holds between two atoms
// of mol that mol does not bond (a stored LINK record the read did not take) is dropped first.
// componentsWritten: the block has component tables of every residue, whose reader's polymer
// search asks for the backbones (QZPolymerSearchJoinsBackbones).
void QZAddStructConnFromBonds(gemmi::Structure& structure, const QZMolBase& mol,
                              const std::vector<const QZBondBase*>& unstated,
                              bool componentsWritten);
// Chain (as the structure names it, QZMMCIFChainName), residue number and insertion code, and
// the trimmed residue and atom names from the atom's residue record; its alternate location.
void QZAtomAddressFromAtom(gemmi::AtomAddress& address, const QZAtomBase& atom);
// The connection takes the first name typeText + counter that is not taken (counter advanced past
// the taken ones) and the type the text names ("covale", "disulf", "hydrog", "metalc"; others
// unknown).
void QZNameConnection(const std::unordered_set<std::string>& taken, gemmi::Connection& connection,
                      const std::string& typeText, int& counter);

}  // namespace QZChem

#endif
