// The pieces of SMILES output text that need no traversal: atom text, bond text, the numbers of
// ring closures and attachments, and the labels of enhanced-stereo groups.
#ifndef QZ_CHEM_SMILES_QZSMILESTEXTPARTS_H
#define QZ_CHEM_SMILES_QZSMILESTEXTPARTS_H

#include <cstdint>  // for uint32_t, int32_t
#include <string>   // for std::string

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// Bond direction marks as the writer stores them; seen from the other atom of the bond the two
// marks swap.
namespace QZSmilesDirection {
constexpr int32_t None = -1;
constexpr int32_t Backslash = 1;  // '\'
constexpr int32_t Slash = 2;      // '/'
inline int32_t Opposite(int32_t mark) {
  return mark == Backslash ? Slash : mark == Slash ? Backslash : mark;
}
}  // namespace QZSmilesDirection

// Appends the atom: the organic-subset symbol when it carries everything, else the bracket form.
// hCount is the number of hydrogens folded into the atom; chirality 2 is "@@", any other non-zero
// code "@", written only for fewer than two hydrogens.
void QZSmilesAtomText(std::string& out, const QZAtomBase& atom, uint32_t hCount, int32_t chirality,
                      uint32_t flavor);

// Appends the bond symbol, which may be nothing; direction is the mark as seen from the atom
// that writes the bond.
void QZSmilesBondText(std::string& out, const QZBondBase& bond, int32_t direction, uint32_t flavor);

// Appends a ring-closure or attachment number from 1 to 99: one digit below 10, else '%' and two
// digits.
void QZSmilesNumberText(std::string& out, uint32_t number);

// "a" for an absolute group; "o<n>" and "&<n>" for or- and and-groups, counting each kind from 1
// through the counter given; empty for any other type.
std::string QZSmilesStereoGroupLabel(uint32_t groupType, uint32_t& andCount, uint32_t& orCount);

}  // namespace QZChem

#endif
