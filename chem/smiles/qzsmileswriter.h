// Writing a molecule as SMILES text under a flavour word (QZOFlavor::SMILES bits), and the key text
// of the ring-template dictionary.
#ifndef QZ_CHEM_SMILES_QZSMILESWRITER_H
#define QZ_CHEM_SMILES_QZSMILESWRITER_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// One written atom and the atom it was reached from (null for the first atom of a component).
struct QZSmilesAtomPair {
  const QZAtomBase* from;
  const QZAtomBase* atom;
};

// Replaces out with the SMILES of mol; the molecule is only read. The title is never written.
// When pairs is given it needs room for mol.GetMaxAtomIdx() entries: all are cleared and one is
// filled per written atom, in output order. Problems are warnings through the error handler;
// false when generation failed, and out is then empty. A molecule without atoms gives the empty
// text and true.
bool QZCreateSmilesString(std::string& out, const QZMolBase& mol, uint32_t flavor,
                          QZSmilesAtomPair* pairs = nullptr);

// The canonical key of the ring-template dictionary: isotopes, R-group labels, atom and bond
// stereo, atom maps, canonical order.
bool QZCreateSmilesKey(std::string& out, const QZMolBase& mol);

}  // namespace QZChem

#endif
