// Molecules attached to the generic data of any object by tag name: the molecule row of the typed
// helpers of QZBase, which stands below the molecule model and cannot name it.
#ifndef QZ_CHEM_MODEL_QZMOLDATA_H
#define QZ_CHEM_MODEL_QZMOLDATA_H

#include "chem/model/qzmol.h"   // for QZChem::QZMol
#include "foundation/qzbase.h"  // for QZSystem::QZBase

namespace QZChem {

// Appends a copy of the molecule under the tag of name, after any entries the tag already has (a
// lookup by the tag still finds the first); the store is made on first use. Always true.
bool QZAddMolDataByName(QZSystem::QZBase& object, const char* name, QZMol molecule);

}  // namespace QZChem

#endif
