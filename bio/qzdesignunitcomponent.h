// The (tag, molecule) pair through which a design unit lists its components, and its iterator.
#ifndef QZ_BIO_QZDESIGNUNITCOMPONENT_H
#define QZ_BIO_QZDESIGNUNITCOMPONENT_H

#include <string>   // for std::string
#include <utility>  // for std::pair

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorCacheIter

namespace QZChem {
class QZMolBase;
}

namespace QZBio {

// The molecule is the unit's own; the reference stays valid until the unit is changed.
using QZDesignUnitComponent = std::pair<std::string, const QZChem::QZMolBase&>;
// Walks its own copy of the pair list.
using QZDesignUnitComponentIter = QZSystem::QZVectorCacheIter<QZDesignUnitComponent>;

}  // namespace QZBio

#endif
