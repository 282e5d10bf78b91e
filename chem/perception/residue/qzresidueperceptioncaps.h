// Terminal caps of protein chains: an acetyl ("ACE") or formyl ("FOR") group on the first N, an
// N-methyl amide ("NME") or plain amide ("NHE") on the last carbonyl, and the residue numbers of
// the N-terminal caps once their chain is numbered.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONCAPS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONCAPS_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidueAtomWork;

// Names an acyl group on a chain's first N as "ACE" or "FOR" with the chain letter and the residue
// number -1, which QZNumberNTerminalCaps replaces. Atoms that already have a code are never taken.
void QZNameNTerminalCap(const QZAtomBase& chainN, QZResidueAtomWork* work, char chain);
// Names an amide N on a traced carbonyl (and its methyl) as "NME", or alone as "NHE", numbered one
// past the carbonyl's residue, in its chain.
void QZNameCTerminalCap(const QZAtomBase& n, QZResidueAtomWork* work);
// Gives each N-terminal cap the number before its chain's first residue.
void QZNumberNTerminalCaps(const QZMolBase& mol, QZResidueAtomWork* work);

}  // namespace QZChem

#endif
