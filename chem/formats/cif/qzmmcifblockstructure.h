// gemmi's structure of an mmCIF block, built only when every integer gemmi parses from it fits an
// int and every residue name is ASCII: gemmi's integer parsing does not check for overflow, and
// its name lookups shift bytes as signed chars.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFBLOCKSTRUCTURE_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFBLOCKSTRUCTURE_H

#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block
#include <gemmi/model.hpp>   // for gemmi::Structure

namespace QZChem {

// Throws std::runtime_error, naming the tag and quoting the value, when a column that gemmi's
// structure builder reads as an integer (sequence numbers, serial numbers, charges, counts, the
// numbers of assembly operator expressions) holds a number outside the int range or INT_MIN, when
// the assembly ranges name more operators than the operator list holds values, or when a residue
// name column (a tag ending in comp_id or mon_id) holds a byte past ASCII.
void QZCheckMMCIFBlockValues(const gemmi::cif::Block& block);
// How gemmi reads a column: one number at the start of the value (after blanks and a sign), every
// number of an operator expression such as "(1-60)" or "1,3,5", or a residue name that it looks up
// by shifting its bytes as signed chars.
enum class QZMMCIFValueUse { None, Leading, Expression, ResidueName };

// The check QZCheckMMCIFBlockValues gives each value of one column, for a loop read without a
// parsed block. The operator ranges of the assembly's expressions, which add up over the whole
// block, are the block check's alone.
class QZMMCIFColumnCheck {
 public:
  explicit QZMMCIFColumnCheck(const std::string& tag);
  // Whether the column's values are checked at all.
  bool Checks() const { return use_ != QZMMCIFValueUse::None; }
  // The message QZCheckMMCIFBlockValues throws for raw (quotes included), empty when it passes.
  std::string Refusal(std::string_view raw) const;

 private:
  std::string tag_;
  QZMMCIFValueUse use_;
};

// gemmi::make_structure_from_block after the check; throws what either throws.
gemmi::Structure QZMakeStructureFromMMCIFBlock(const gemmi::cif::Block& block);

}  // namespace QZChem

#endif
