// The chemical-component CIF reader: one block of the wwPDB component dictionary ("_chem_comp",
// "_chem_comp_atom", "_chem_comp_bond", no atom sites) into a molecule of one residue; the rest of
// the block is kept on the molecule as CIF metadata.
#ifndef QZ_CHEM_FORMATS_CIF_QZCHEMCOMPREADER_H
#define QZ_CHEM_FORMATS_CIF_QZCHEMCOMPREADER_H

#include <string>  // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;
struct QZChemComp;

// The molecule datum (a bool) a component read leaves for the perception after it, which removes
// it: the component's bond table and charges are its chemistry, not to be perceived again.
constexpr const char* QZChemCompReadMark = "__CHEM_COMP_READ__";

// True when the molecule was built and the metadata stored, with QZChemCompReadMark set when the
// atom names are unique. A block of another layout, a bond that
// names no atom of the block and every parser or conversion error give a warning and false; an
// aromatic or delocalised bond type gives false silently (the read loop reports the record).
bool QZReadChemCompCIF(qzmolistream& ims, QZMolBase& mol, const std::string& blockName,
                       const std::string& blockText);
// mol becomes the component: one residue named after it, atoms with PDB-style names, the
// component's charges (an integral one is the formal charge too) and bonds. False when a bond named
// an atom that is not there (warned, the other bonds made) or had an aromatic or delocalised type
// (no message; the bonds before it made).
bool QZMolFromChemComp(QZMolBase& mol, const QZChemComp& component);

}  // namespace QZChem

#endif
