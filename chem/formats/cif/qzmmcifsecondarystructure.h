// The helices and sheets the mmCIF writer gives a structure from its residues' secondary
// structure (perceived, or read from records that were not kept), for "_struct_conf." and
// "_struct_sheet_range.".
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFSECONDARYSTRUCTURE_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFSECONDARYSTRUCTURE_H

#include <gemmi/model.hpp>  // for gemmi::Structure

#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZAtomsByResidue

namespace QZChem {

// Adds a helix for each run of consecutive residues of the first model, in one chain, that share
// a helix code (its serial included), and a strand for each such run of a strand code, in the
// sheet its code numbers (sheets and strands named by their numbers). A strand's sense follows
// its antiparallel bit; the first strand of a sheet has none. Adds nothing when the structure
// already has helices or sheets: stored records describe the entry.
void QZAddResidueSecondaryStructure(gemmi::Structure& structure, const QZAtomsByResidue& residues);

}  // namespace QZChem

#endif
