/*
 * Implements the conformer test that treats each record as its own molecule. It never reports a
 * match, yet it can still join a record to a molecule when asked, by copying or by adding a
 * conformer.
 */
#include "chem/io/qzconftest.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/model/qzgrouplist.h"  // for QZChem::QZGetGroupTag
#include "chem/model/qzmcmolbase.h"  // for QZChem::QZMCMolBase
#include "chem/model/qzsddata.h"     // for QZChem::QZMDLParityTag
#include "foundation/qzbasedata.h"   // for QZSystem::QZBaseData
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

bool QZDefaultConfTest::IsConformerOf(const QZMolBase&, const QZMolBase&) { return false; }

bool QZDefaultConfTest::AddConformer(QZMCMolBase& mol, const QZMolBase& record) {
  if (!record) return false;
  if (mol) return mol.NewConf(&record) != nullptr;
  if (!mol.CopyFrom(record)) return false;
  mol.SetTitle("");
  // The copies are made before ClearData, because the entries being iterated belong to mol;
  // AddDataCopy then puts them back.
  std::vector<std::unique_ptr<QZSystem::QZBaseData>> kept;
  for (const uint32_t tag : {QZMDLParityTag(), QZGetGroupTag()}) {
    for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(mol.GetDataIter(tag)); entry; ++entry) {
      kept.emplace_back(entry->CreateCopy());
    }
  }
  mol.ClearData();
  for (const auto& entry : kept) mol.AddDataCopy(*entry);
  return true;
}

}  // namespace QZChem
