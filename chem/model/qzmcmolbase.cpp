// The defaults of the abstract multi-conformer molecule: its type test and its copy as a graph
// molecule.
#include "chem/model/qzmcmolbase.h"

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule

namespace QZChem {

QZMCMolBase::~QZMCMolBase() = default;

bool QZMCMolBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMCMolBase> || QZMolBase::IsDataType(id);
}

QZMolBase* QZMCMolBase::CreateCopy() const {
  return new QZGraphMolecule(*this);
}

QZMCMolBase::operator bool() const {
  return false;
}

}  // namespace QZChem
