// Texts that describe molecules by their residue records (a short residue label, the chain
// identifiers, the text that names a design-unit component) and the tagging of the atoms that a
// predicate accepts.
#ifndef QZ_BIO_QZRESIDUELABELS_H
#define QZ_BIO_QZRESIDUELABELS_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {
class QZAtomBase;
class QZMolBase;
struct QZResidue;
}  // namespace QZChem

namespace QZBio {

// Stores value under tagName on every atom that pred accepts (overwriting), and with
// includeNeighbours also on their neighbours that have no datum under tagName yet.
void QZTagMatchingAtoms(QZChem::QZMolBase& mol, const std::string& tagName, const int& value,
                        const QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>& pred,
                        bool includeNeighbours);
void QZTagMatchingAtoms(QZChem::QZMolBase& mol, const std::string& tagName,
                        const std::string& value,
                        const QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>& pred,
                        bool includeNeighbours);

// The distinct chain identifiers of the atoms with residue data, sorted; a one-blank chain reads
// as "0". skipWater leaves out water atoms, aminoAcidsOnly everything but amino-acid residues.
std::vector<std::string> QZGetChainIDs(const QZChem::QZMolBase& mol, bool skipWater,
                                       bool aminoAcidsOnly);

// chainsOnly: the chain identifiers run together. Otherwise the residue texts (fields separated by
// blanks) of the residues run together, without UNL residues when there are several residues and
// without ACE and NME caps unless includeCaps.
std::string QZComponentMolText(const QZChem::QZMolBase& mol, bool chainsOnly, bool includeCaps);

// Name_Chain-Number, for example "ALA_A-12".
std::string QZResidueSiteLabel(const QZChem::QZResidue& residue);

}  // namespace QZBio

#endif
