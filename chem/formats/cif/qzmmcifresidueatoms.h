// The atoms of each residue of a molecule, found in one walk over the atoms, so that the mmCIF
// writer reaches every residue's atoms at a cost linear in the molecule.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFRESIDUEATOMS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFRESIDUEATOMS_H

#include <map>     // for std::map
#include <vector>  // for std::vector

#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZResidueLess

namespace QZChem {

class QZAtomBase;
class QZMolBase;

struct QZResidueOrder {
  bool operator()(const QZResidue& a, const QZResidue& b) const { return QZResidueLess(a, b); }
};

// Keyed by the record of a residue's first atom, in the order of the residue ordering; each entry
// lists the atoms with residue data whose record equals the key, in molecule order.
using QZAtomsByResidue = std::map<QZResidue, std::vector<const QZAtomBase*>, QZResidueOrder>;
// The same for a caller that changes the atoms.
using QZEditableAtomsByResidue = std::map<QZResidue, std::vector<QZAtomBase*>, QZResidueOrder>;

QZAtomsByResidue QZCollectAtomsByResidue(const QZMolBase& mol);
QZEditableAtomsByResidue QZCollectEditableAtomsByResidue(QZMolBase& mol);

}  // namespace QZChem

#endif
