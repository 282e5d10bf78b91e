#include "chem/model/qzmoldata.h"

#include <utility>  // for std::move

#include "foundation/qztags.h"  // for QZSystem::QZGetTag

namespace QZChem {

bool QZAddMolDataByName(QZSystem::QZBase& object, const char* name, QZMol molecule) {
  return object.AddTypedData(QZSystem::QZGetTag(name), std::move(molecule));
}

}  // namespace QZChem
