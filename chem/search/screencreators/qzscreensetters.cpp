#include "chem/search/screencreators/qzscreensetters.h"

namespace QZChem {

uint32_t QZScreenSideSetter::CountInMolecule(const QZMolBase& mol) const {
  return count_(QZScreenSide::Molecule(mol));
}

uint32_t QZScreenSideSetter::CountInQuery(const QZQMolBase& query) const {
  return count_(QZScreenSide::Query(query));
}

}  // namespace QZChem
