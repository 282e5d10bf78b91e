// gemmi's structure of an mmCIF block, built only when every integer gemmi parses from it fits an
// int and every residue name is ASCII: gemmi's integer parsing does not check for overflow, and
// its name lookups shift bytes as signed chars.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFBLOCKSTRUCTURE_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFBLOCKSTRUCTURE_H

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block
#include <gemmi/model.hpp>   // for gemmi::Structure

namespace QZChem {

// Throws std::runtime_error, naming the tag and quoting the value, when a column that gemmi's
// structure builder reads as an integer (sequence numbers, serial numbers, charges, counts, the
// numbers of assembly operator expressions) holds a number outside the int range or INT_MIN, when
// the assembly ranges name more operators than the operator list holds values, or when a residue
// name column (a tag ending in comp_id or mon_id) holds a byte past ASCII.
void QZCheckMMCIFBlockValues(const gemmi::cif::Block& block);
// gemmi::make_structure_from_block after the check; throws what either throws.
gemmi::Structure QZMakeStructureFromMMCIFBlock(const gemmi::cif::Block& block);

}  // namespace QZChem

#endif
