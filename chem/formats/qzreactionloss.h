// The reaction roles most formats lose: a reaction (reactants, agents and products) written in a
// format without roles is written as one molecule of all its parts.
#ifndef QZ_CHEM_FORMATS_QZREACTIONLOSS_H
#define QZ_CHEM_FORMATS_QZREACTIONLOSS_H

namespace QZChem {

class QZMolBase;

// One warning, naming the molecule and the format, when mol is a reaction (QZMolBase::IsRxn).
void QZWarnReactionWrittenAsMolecule(const QZMolBase& mol, const char* format);

}  // namespace QZChem

#endif
