// The zero-order bonds SMILES text loses: a bond written between two atoms is read as single,
// and a dative or coordination bond drawn as order 0 (an ammine on a metal) comes back single.
// The writers keep the atoms' hydrogen counts, so only the order is lost.
#ifndef QZ_CHEM_FORMATS_QZZEROORDERLOSS_H
#define QZ_CHEM_FORMATS_QZZEROORDERLOSS_H

namespace QZChem {

class QZMolBase;

// One warning, naming the molecule, the format (its name in the format table) and how many
// zero-order bonds it has, when it has any.
void QZWarnZeroOrderBondsWrittenSingle(const QZMolBase& mol, const char* format);

}  // namespace QZChem

#endif
