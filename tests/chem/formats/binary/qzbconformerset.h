// The RDKit-embedded conformer set of tests/data/chem/formats/binary/conformers10.sdf (written by
// make_conformers.py beside it) as multi-conformer molecules: consecutive records of one title are
// the conformers of one molecule, each with the record's SD data, title and "energy".
#ifndef QZ_TESTS_CHEM_FORMATS_BINARY_QZBCONFORMERSET_H
#define QZ_TESTS_CHEM_FORMATS_BINARY_QZBCONFORMERSET_H

#include <cstdlib>  // for std::strtod
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzconfbase.h"                 // for QZChem::QZConfBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"               // for QZChem::QZMCMolOf
#include "chem/model/qzsddata.h"                   // for QZChem::QZGetSDDataPairs
#include "chem/model/qzsddatapair.h"               // for QZChem::QZSDDataPair
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

namespace QZBConformerSet {

inline double EnergyOf(const QZChem::QZMolBase& record) {
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(record)); pair;
       ++pair) {
    if (pair->key == "energy") return std::strtod(pair->value.c_str(), nullptr);
  }
  return 0;
}

// Empty when the file cannot be read.
template <class T>
std::vector<std::unique_ptr<QZChem::QZMCMolOf<T>>> Read(const std::string& path) {
  std::vector<std::unique_ptr<QZChem::QZMCMolOf<T>>> mols;
  QZChem::qzmolistream ims;
  if (!ims.open(path.c_str())) return mols;
  QZChem::QZGraphMolecule record;
  while (QZChem::QZReadMoleculeLoop(ims, record)) {
    if (mols.empty() || record.GetTitle() != std::string(mols.back()->GetMolTitle())) {
      mols.push_back(std::make_unique<QZChem::QZMCMolOf<T>>());
      mols.back()->CopyFrom(record);
      mols.back()->SetTitle(record.GetTitle());
    } else {
      mols.back()->NewConf(&record);
    }
    QZChem::QZConfBase* conf = nullptr;
    for (QZSystem::QZIterHandle<QZChem::QZConfBase> each(mols.back()->GetConfs()); each; ++each) {
      conf = each.operator->();
    }
    conf->SetEnergy(EnergyOf(record));
  }
  return mols;
}

}  // namespace QZBConformerSet

#endif
