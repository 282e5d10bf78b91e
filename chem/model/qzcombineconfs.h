// The merge step of the default conformer test of multi-conformer reads: a record read as a
// single-conformer molecule becomes the molecule's content or one more conformer of it.
#ifndef QZ_CHEM_MODEL_QZCOMBINECONFS_H
#define QZ_CHEM_MODEL_QZCOMBINECONFS_H

namespace QZChem {

class QZMCMolBase;
class QZMolBase;

// False for a record without atoms, leaving mol alone. A molecule that already has content gains
// the record's coordinates as a new conformer. An empty one takes over the record (as its one
// conformer, which keeps the record's title, generic data and groups); the molecule's own title
// becomes empty and its own generic data are reduced to the group and MDL parity entries. False
// when the conformer or the copy could not be made.
bool QZCombineConfs(QZMCMolBase& mol, const QZMolBase& record);

}  // namespace QZChem

#endif
