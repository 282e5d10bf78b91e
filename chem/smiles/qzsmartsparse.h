// Reading SMARTS text (also reaction SMARTS with '>' and recursive SMARTS with "$(...)") into a
// query molecule whose atoms and bonds carry match-expression trees, and the data names the parser
// writes on them.
#ifndef QZ_CHEM_SMILES_QZSMARTSPARSE_H
#define QZ_CHEM_SMILES_QZSMARTSPARSE_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

namespace QZChem {

class QZQMolBase;

// Flag bits of QZParseSmarts.
namespace QZSmartsFlag {
constexpr unsigned RingPostPass = 1;  // ring atoms and bonds of the pattern must match ring atoms
constexpr unsigned Optimize = 2;      // QZOptimizeQueryExpressions after a good parse
}  // namespace QZSmartsFlag

// "$(...)" may nest this deep; a deeper pattern is refused with the parse error report, so a
// hostile pattern cannot exhaust the stack.
constexpr uint32_t QZSmartsMaxRecursionDepth = 64;

// Adds the pattern's atoms and bonds to query, which is never cleared. A null or empty text
// returns true and leaves the query untouched. Otherwise the flag passes run after a good parse,
// the query gets the unsigned datum "__query_source" = 3 in every case, and the result is whether
// the text parsed; problems go to the error handler as warnings, and after a failure the query
// keeps what was built.
bool QZParseSmarts(QZQMolBase& query, const char* text, unsigned flags);

// The ring pass of flag bit 0: perceives the rings of the query graph and makes every ring atom
// (and, unless atomsOnly, every ring bond) require ring membership.
void QZSmartsPostPass(QZQMolBase& query, bool atomsOnly);

// Stores a new empty query molecule of the factory code in holder (what it held is destroyed).
void QZNewQMolHolder(std::unique_ptr<QZQMolBase>& holder, unsigned code);

// The tag id of the string datum "SMARTSExpr" that keeps each atom's and explicit bond's own text.
uint32_t QZGetSmartsExprTag();
// "LeavingGroup": the bool datum of atoms marked "{LG}".
const char* QZGetLeavingGroupTagName();

}  // namespace QZChem

#endif
