// The KEY=VALUE property items of V3000 atom and bond lines, rebuilt from blank-split tokens so
// that 'RGROUPS=(1 2)', 'RGROUPS= (1 2)' and 'RGROUPS=( 1 2 )' all give 'RGROUPS=(1 2)'.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLV3000TOKENS_H
#define QZ_CHEM_FORMATS_MDL_QZMDLV3000TOKENS_H

#include <cstddef>  // for size_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

// A token not starting with '"' that holds '=', '(' or ')', where the first of them is its first or
// last character or its first '=' is directly followed by '('.
bool QZV3000TokenNeedsSplit(const std::string& token);

// Rewrites the tokens so that list openers ("=(") and closers (")") stand alone; true when
// anything changed.
bool QZNormalizeV3000Tokens(std::vector<std::string>& tokens);

// The item that starts at tokens[index] (a key, then "=value" or "=(" list ")"); returns how many
// further tokens it used.
size_t QZJoinV3000Property(size_t index, const std::vector<std::string>& tokens,
                           std::string& item);

// The items of a property text: split at blanks, TABs, CR and LF, normalised and joined.
std::vector<std::string> QZSplitV3000Properties(const std::string& text);

}  // namespace QZChem

#endif
