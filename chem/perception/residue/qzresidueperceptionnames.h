// Residue names of traced chains: side chains and bases by the template matcher, and the generic
// "UNK" and "UNL" for what hangs unrecognised off a chain.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONNAMES_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONNAMES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
struct QZResidueAtomWork;

// From every traced CA, names the side chain and gives its residue the matched name.
void QZNameSideChains(const QZMolBase& mol, QZResidueAtomWork* work);
// From every traced C1', names the base and gives its residue the matched name, made ribo- or
// deoxyribo- ("  A" or " DA"), "5MU" for a ribothymidine and "OMC"/"OMG" for 2'-O-methylated
// sugars.
void QZNameNucleicBases(const QZMolBase& mol, QZResidueAtomWork* work);
// Floods "UNK" into what hangs off chain atoms whose roles share a bit with mask (side chains the
// matcher left unnamed), then "UNL" into what hangs off any chain atom, each in the residue and
// chain of the atom it hangs off.
void QZFloodUnassignedResidues(const QZMolBase& mol, QZResidueAtomWork* work, uint32_t mask);

}  // namespace QZChem

#endif
