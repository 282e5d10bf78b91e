// The defaults of the abstract conformer: its type test and its copy as a graph molecule.
#include "chem/model/qzconfbase.h"

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule

namespace QZChem {

QZConfBase::~QZConfBase() = default;

bool QZConfBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZConfBase> || QZMolBase::IsDataType(id);
}

QZMolBase* QZConfBase::CreateCopy() const {
  return new QZGraphMolecule(*this);
}

}  // namespace QZChem
