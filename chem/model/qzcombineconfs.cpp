// Joining a single-conformer record to a multi-conformer molecule.
#include "chem/model/qzcombineconfs.h"

#include "chem/model/qzkeepgroupparity.h"  // for QZChem::QZKeepGroupAndParityData
#include "chem/model/qzmcmolbase.h"        // for QZChem::QZMCMolBase

namespace QZChem {

bool QZCombineConfs(QZMCMolBase& mol, const QZMolBase& record) {
  if (!record) return false;
  if (mol) return mol.NewConf(&record) != nullptr;
  // The copy itself guards against a record that is one of mol's own (deleted) conformers.
  if (!mol.CopyFrom(record)) return false;
  mol.SetTitle("");
  QZKeepGroupAndParityData(mol);
  return true;
}

}  // namespace QZChem
