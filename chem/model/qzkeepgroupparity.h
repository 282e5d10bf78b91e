// Reducing an object's generic data to its group list and MDL parity data, as a multi-conformer
// molecule does when it takes over its first record.
#ifndef QZ_CHEM_MODEL_QZKEEPGROUPPARITY_H
#define QZ_CHEM_MODEL_QZKEEPGROUPPARITY_H

#include "foundation/qzbase.h"  // for QZSystem::QZBase

namespace QZChem {

// Destroys every generic-data entry of the owner except the last entry under the MDL parity tag
// and the last entry under the group tag, which stay, in that order. The kept entries are moved,
// not copied: a copy of a group list is empty, so the groups survive only this way.
void QZKeepGroupAndParityData(QZSystem::QZBase& owner);

}  // namespace QZChem

#endif
