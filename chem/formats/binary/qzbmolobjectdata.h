// How a molecule kept as generic data travels: the handle's molecule is written through the
// molecule (multi-conformer) writers and read back into a new graph (float multi-conformer)
// molecule.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLOBJECTDATA_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLOBJECTDATA_H

#include "chem/formats/binary/qzbmoldispatch.h"  // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbobjectdata.h"   // for QZSystem::QZBObjectData
#include "chem/model/qzgraphmol.h"               // for QZChem::QZGraphMol
#include "chem/model/qzmcmolbase.h"              // for QZChem::QZMCMolBase
#include "chem/model/qzmol.h"                    // for QZChem::QZMol
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase

namespace QZSystem {

template <>
struct QZBObjectData<QZChem::QZGraphMol> {
  using Inner = QZChem::QZMolBase;
  static const Inner& InnerOf(const QZChem::QZGraphMol& value) { return value; }
  static QZChem::QZGraphMol Fresh() { return QZChem::QZGraphMol(QZChem::QZMolType::Graph); }
  static QZBReturn ReadInner(QZPlatform::qzistream& stream, QZChem::QZGraphMol& value,
                             QZBinaryIOHandler& handler) {
    return QZChem::QZBReadMolRecord(stream, value, handler);
  }
};

template <>
struct QZBObjectData<QZChem::QZMol> {
  using Inner = QZChem::QZMCMolBase;
  static const Inner& InnerOf(const QZChem::QZMol& value) { return value; }
  static QZChem::QZMol Fresh() { return QZChem::QZMol(QZChem::QZMCMolType::Float); }
  static QZBReturn ReadInner(QZPlatform::qzistream& stream, QZChem::QZMol& value,
                             QZBinaryIOHandler& handler) {
    return QZChem::QZBReadMCMolRecord(stream, value, handler);
  }
};

}  // namespace QZSystem

#endif
