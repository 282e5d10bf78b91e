// Chain tracing of residue perception: from a chain start, names backbone atoms residue by residue
// along the bonds whose roles fit (protein N-CA-C(=O), nucleic P-O5'-C5'-C4'-C3'-O3'), numbering
// the residues from 1 and giving each chain one letter.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONCHAINS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONCHAINS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidueAtomWork;

// Chain letters 'A' to 'Z', then 'A' again; protein and nucleic chains share one counter.
class QZChainLetterCounter {
 public:
  char Current() const { return letter_; }
  void Advance() { letter_ = letter_ == 'Z' ? 'A' : static_cast<char>(letter_ + 1); }

 private:
  char letter_ = 'A';
};

// Names the protein backbone reachable from the chain's first N with chain letter chain, from
// residue 1. Atoms that already have a code stop the trace. Needs the protein roles.
void QZTraceProteinBackbone(const QZAtomBase& firstN, QZResidueAtomWork* work, char chain);
// Starts a chain at every untraced N that can begin one (free amines first, then acylated or ring
// starts with their N-terminal caps, then any amide N), names the C-terminal caps, and clears the
// roles of every atom that no chain named.
void QZTraceProteinChains(const QZMolBase& mol, QZResidueAtomWork* work,
                          QZChainLetterCounter& letters);

// Names the sugar-phosphate backbone from start, which takes startCode (" O5'" or " P  "), with
// chain letter chain, from residue 1. Needs the nucleic roles.
void QZTraceNucleicBackbone(const QZAtomBase& start, uint32_t startCode, QZResidueAtomWork* work,
                            char chain);
// Starts a chain at every untraced terminal O5' and terminal phosphorus, in molecule order.
void QZTraceNucleicChains(const QZMolBase& mol, QZResidueAtomWork* work,
                          QZChainLetterCounter& letters);

}  // namespace QZChem

#endif
