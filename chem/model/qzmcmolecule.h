// The four multi-conformer molecule classes, one per coordinate precision, under short names.
#ifndef QZ_CHEM_MODEL_QZMCMOLECULE_H
#define QZ_CHEM_MODEL_QZMCMOLECULE_H

#include "chem/model/qzconftmplt.h"      // for QZChem::QZFloatConf and the other conformers
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolRecord
#include "chem/model/qzmcmolimpl.h"      // for QZChem::QZMCMolImpl
#include "chem/model/qzmcmolslots.h"     // for QZChem::QZMCMolSlots
#include "chem/model/qzmcmoltmplt.h"     // for QZChem::QZMCMolTmplt, QZChem::QZMCMolParts
#include "foundation/qzhalffloat.h"      // for QZPlatform::QZHalfFloat

namespace QZChem {

// Names the multi-conformer molecule and its slots class for a coordinate type T, with the
// dimension fixed at 3, and gives float, double, long double and half precision a short alias. The
// extern lines keep files that include this header from instantiating the non-inline members
// themselves; they link against the single instantiation in qzmcmolecules.cpp. A further precision
// therefore needs an alias and extern lines here, and the matching definitions there.
template <class T>
using QZMCMolOf = QZMCMolTmplt<T, 3, QZGraphMolRecord, QZMCMolImpl<T, 3>,
                               QZConfTmplt<T, 3, QZConfCartImpl<T, 3>>>;
// The slots under each of them.
template <class T>
using QZMCMolSlotsOf =
    QZMCMolSlots<T, 3, QZGraphMolRecord, QZMCMolImpl<T, 3>, QZConfTmplt<T, 3, QZConfCartImpl<T, 3>>,
                 QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<T, 3>>>;

using QZFloatMCMol = QZMCMolOf<float>;
using QZDoubleMCMol = QZMCMolOf<double>;
using QZLongDoubleMCMol = QZMCMolOf<long double>;
using QZHalfMCMol = QZMCMolOf<QZPlatform::QZHalfFloat>;

// The slots class has its own line for each precision because an explicit instantiation covers a
// class's own members and not those of a base class. The member definitions are in
// qzmcmolslotsimpl.h, which this header does not include.
extern template class QZMCMolSlots<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf,
                                   QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<float, 3>>>;
extern template class QZMCMolSlots<double, 3, QZGraphMolRecord, QZMCMolImpl<double, 3>,
                                   QZDoubleConf,
                                   QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<double, 3>>>;
extern template class QZMCMolSlots<long double, 3, QZGraphMolRecord, QZMCMolImpl<long double, 3>,
                                   QZLongDoubleConf,
                                   QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<long double, 3>>>;
extern template class QZMCMolSlots<
    QZPlatform::QZHalfFloat, 3, QZGraphMolRecord, QZMCMolImpl<QZPlatform::QZHalfFloat, 3>,
    QZHalfConf, QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<QZPlatform::QZHalfFloat, 3>>>;
// Each extern line needs one explicit instantiation definition with the same template arguments in
// the program, otherwise calls to non-inline members fail to link.
extern template class QZMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf>;
extern template class QZMCMolTmplt<double, 3, QZGraphMolRecord, QZMCMolImpl<double, 3>,
                                   QZDoubleConf>;
extern template class QZMCMolTmplt<long double, 3, QZGraphMolRecord, QZMCMolImpl<long double, 3>,
                                   QZLongDoubleConf>;
extern template class QZMCMolTmplt<QZPlatform::QZHalfFloat, 3, QZGraphMolRecord,
                                   QZMCMolImpl<QZPlatform::QZHalfFloat, 3>, QZHalfConf>;

}  // namespace QZChem

#endif
