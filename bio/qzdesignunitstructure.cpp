// The structure data of a design-unit record: the molecule that carries the source structure's PDB
// and CIF block key/value data.
#include "bio/qzdesignunitimpl.h"
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZCopyPDBData, QZCopyCIFBlockData ...
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase

namespace QZBio {

bool QZDesignUnitImpl::SetStructureData(const QZChem::QZMolBase& molecule) {
  if (!*structureData_) {
    structureData_ = CopyMolecule(molecule);
    return true;
  }
  if (&molecule == structureData_.get()) return true;
  QZChem::QZDeletePDBData(*structureData_);
  QZChem::QZCopyPDBData(*structureData_, molecule);
  QZChem::QZDeleteCIFBlockData(*structureData_);
  QZChem::QZCopyCIFBlockData(*structureData_, molecule);
  return true;
}

bool QZDesignUnitImpl::HasStructureData() const { return static_cast<bool>(*structureData_); }

}  // namespace QZBio
