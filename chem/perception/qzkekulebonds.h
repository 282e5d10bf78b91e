// The Kekule core: single or double orders for candidate bonds so that every atom that needs a
// double bond gets exactly one, each connected set of candidates solved on its own.
#ifndef QZ_CHEM_PERCEPTION_QZKEKULEBONDS_H
#define QZ_CHEM_PERCEPTION_QZKEKULEBONDS_H

#include <cstdint>  // for int32_t, uint8_t, uint32_t

namespace QZChem {

class QZBondBase;

// The arrays are indexed by bond index (bondCount entries) and atom index (atomCount entries):
// candidates holds the bond or null; settled is 0 for an undecided bond; need is 0 for an atom that
// needs exactly one double bond among its undecided candidates and nonzero for one that needs none
// or already has it; orders receives 1 or 2. Only the arrays change, never the molecule.
//
// Every undecided candidate is decided. A candidate with an end that needs nothing is single. For a
// set of candidates joined through atoms that need a double bond, the form returned, among all
// valid ones, gives a double bond to the lowest-index bond that can have one, then to the next, and
// so on; its doubly bonded atoms get a nonzero need. A set without a valid form gets as many double
// bonds as any of its forms can hold, the rest single, and makes the result false; it does not
// change how the other sets are solved. The work grows polynomially with the size of a set,
// whether or not it can be solved, and never deepens the call stack.
bool QZSolveKekuleBonds(QZBondBase* const* candidates, int32_t* need, uint32_t atomCount,
                        int32_t* settled, uint32_t bondCount, uint8_t* orders);

}  // namespace QZChem

#endif
