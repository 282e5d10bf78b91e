// The names written after "data_": the block name of a molecule written as mmCIF, made from its
// title, and the one rule every written block name follows: never empty, never a blank or a byte a
// CIF 1.1 reader refuses.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFBLOCKNAME_H
#define QZ_CHEM_FORMATS_CIF_QZCIFBLOCKNAME_H

#include <string>  // for std::string

namespace QZChem {

class QZMolBase;

// The title with every " > " turned into "__DU__", blanks removed, "(" turned into "_" and ")"
// removed, in that order.
std::string QZMMCIFBlockName(const QZMolBase& mol);
// "molecule" for an empty name, "model" for one holding a byte outside '!' to '~' (white space,
// control or non-ASCII bytes), else the name.
std::string QZWritableCIFBlockName(const std::string& name);

}  // namespace QZChem

#endif
