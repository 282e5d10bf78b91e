// The "hetero" column of "_entity_poly_seq.", which gemmi 0.5's mmCIF update does not write.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFPOLYSEQ_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFPOLYSEQ_H

#include <set>     // for std::set
#include <string>  // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block

namespace QZChem {

// Adds the column to the block's "_entity_poly_seq." loop when it has none: "y" on every row of a
// position that lists more than one monomer; on the other rows "n" for the entities named in
// microheterogeneous (their sequences list every monomer of a position) and "?" (unknown) for the
// rest, whose sequence may have come from SEQRES records, which list one.
void QZAddSequenceHeteroColumn(gemmi::cif::Block& block,
                               const std::set<std::string>& microheterogeneous);

}  // namespace QZChem

#endif
