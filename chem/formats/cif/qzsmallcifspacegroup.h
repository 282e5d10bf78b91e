// The space group of a small-molecule CIF block as gemmi's symmetry tables know it: the symmetry
// operations of a group the block gives only by Hall symbol, Hermann-Mauguin name or number, and
// the Hall symbol of a group the block gives by its operations.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFSPACEGROUP_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFSPACEGROUP_H

#include <cstdint>  // for int64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace gemmi {
struct Op;
}  // namespace gemmi

namespace QZChem {

// One operation text ("-x, 1/2+y, z") as gemmi reads it; false for a text it cannot read and for
// a number of more digits than a fraction of the cell needs (gemmi's parser would overflow).
bool QZParseCifOperation(const std::string& text, gemmi::Op& op);

// The names as the file gives them ("?" or "" for absent, quotes allowed; old files write the
// blanks of a Hall symbol as "_").
struct QZCifSpaceGroupNames {
  std::string hall;
  std::string hermannMauguin;
  int64_t number = 0;  // 0: not given
};

// The operations ("x,y,z" first, translations as fractions) of the group the Hall symbol names,
// else the H-M name, else the number (its standard setting), with the group's Hall symbol; false
// when none of them names a group gemmi knows.
bool QZCifSpaceGroupOperations(const QZCifSpaceGroupNames& names,
                               std::vector<std::string>& operations, std::string& hall);
// The Hall symbol of the group whose operations these are; empty when an operation does not parse
// or they form no tabulated group.
std::string QZCifHallSymbolOfOperations(const std::vector<std::string>& operations);

}  // namespace QZChem

#endif
