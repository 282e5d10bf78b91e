// The limits of the lean molecule's compact records: how many atoms and bonds its 16-bit indices
// and links can name, and how many bonds one atom's 8-bit degree can count.
#ifndef QZ_CHEM_MODEL_QZMINILIMITS_H
#define QZ_CHEM_MODEL_QZMINILIMITS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// Atom indices are unsigned 16-bit: 0 to 65,535. Deleted atoms count until Sweep.
constexpr uint32_t QZMiniMaxAtoms = 65536;
// Bond indices travel in signed 16-bit links in which -1 ends a list: 0 to 32,767. Deleted bonds
// count until Sweep.
constexpr uint32_t QZMiniMaxBonds = 32768;
// Bonds in one atom's list (an 8-bit count).
constexpr uint32_t QZMiniMaxDegree = 255;

}  // namespace QZChem

#endif
