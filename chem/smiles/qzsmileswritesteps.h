// The writer's steps that work on a numbered traversal: emission of one component, bond
// directions, and the enhanced-stereo extension.
#ifndef QZ_CHEM_SMILES_QZSMILESWRITESTEPS_H
#define QZ_CHEM_SMILES_QZSMILESWRITESTEPS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;
class QZSmilesTraversal;
struct QZSmilesAtomPair;

// The stored direction of bond (relative to its begin atom) as seen from atom.
int32_t QZSmilesDirectionFrom(const QZSmilesTraversal& t, const QZBondBase& bond,
                              const QZAtomBase& atom);

// Appends atom (already Written) and everything numbered below it to t.text: ring digits,
// branches in parentheses and the chain continuation. from is the atom it was reached from or
// null. With a cursor, appends one pair per written atom there. False after the warning when
// more than 99 ring closures would be open at once.
bool QZSmilesEmitBranch(QZSmilesTraversal& t, QZAtomBase& atom, const QZAtomBase* from,
                        uint32_t flavor, QZSmilesAtomPair** cursor);

// '/' and '\' marks on the single bonds around cis/trans double bonds, in the bond records.
void QZSmilesStereoPass(QZSmilesTraversal& t);

// The enhanced-stereo groups of mol by the written positions of their stereocentres, as
// "a:7,&1:1,4"; empty when no group has a written stereocentre.
std::string QZSmilesStereoGroupsText(const QZMolBase& mol, const QZSmilesAtomPair* pairs,
                                     size_t pairCount);

}  // namespace QZChem

#endif
