// The one instantiation of the four multi-conformer molecule classes and their member templates.
#include "chem/model/qzmcmolecule.h"

#include "chem/model/qzmcmolslotsimpl.h"  // for the members of QZChem::QZMCMolSlots

namespace QZChem {

using QZPlatform::QZHalfFloat;

template class QZMCMolSlots<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf,
                            QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<float, 3>>>;
template class QZMCMolSlots<double, 3, QZGraphMolRecord, QZMCMolImpl<double, 3>, QZDoubleConf,
                            QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<double, 3>>>;
template class QZMCMolSlots<long double, 3, QZGraphMolRecord, QZMCMolImpl<long double, 3>,
                            QZLongDoubleConf,
                            QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<long double, 3>>>;
template class QZMCMolSlots<QZHalfFloat, 3, QZGraphMolRecord,
                            QZMCMolImpl<QZHalfFloat, 3>, QZHalfConf,
                            QZMCMolParts<QZGraphMolRecord, QZMCMolImpl<QZHalfFloat, 3>>>;
template class QZMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf>;
template class QZMCMolTmplt<double, 3, QZGraphMolRecord, QZMCMolImpl<double, 3>, QZDoubleConf>;
template class QZMCMolTmplt<long double, 3, QZGraphMolRecord, QZMCMolImpl<long double, 3>,
                            QZLongDoubleConf>;
template class QZMCMolTmplt<QZHalfFloat, 3, QZGraphMolRecord,
                            QZMCMolImpl<QZHalfFloat, 3>, QZHalfConf>;

// A class instantiation does not instantiate member templates. The inline NewConf overloads that
// callers compile call NewConfFromArray, so each class provides it for every coordinate type here
// instead of leaving it to whether the optimiser kept an out-of-line copy.
template QZConfBase* QZMCMolSlotsOf<float>::NewConfFromArray(const float*);
template QZConfBase* QZMCMolSlotsOf<float>::NewConfFromArray(const double*);
template QZConfBase* QZMCMolSlotsOf<float>::NewConfFromArray(const long double*);
template QZConfBase* QZMCMolSlotsOf<float>::NewConfFromArray(const QZHalfFloat*);
template QZConfBase* QZMCMolSlotsOf<double>::NewConfFromArray(const float*);
template QZConfBase* QZMCMolSlotsOf<double>::NewConfFromArray(const double*);
template QZConfBase* QZMCMolSlotsOf<double>::NewConfFromArray(const long double*);
template QZConfBase* QZMCMolSlotsOf<double>::NewConfFromArray(const QZHalfFloat*);
template QZConfBase* QZMCMolSlotsOf<long double>::NewConfFromArray(const float*);
template QZConfBase* QZMCMolSlotsOf<long double>::NewConfFromArray(const double*);
template QZConfBase* QZMCMolSlotsOf<long double>::NewConfFromArray(const long double*);
template QZConfBase* QZMCMolSlotsOf<long double>::NewConfFromArray(const QZHalfFloat*);
template QZConfBase* QZMCMolSlotsOf<QZHalfFloat>::NewConfFromArray(const float*);
template QZConfBase* QZMCMolSlotsOf<QZHalfFloat>::NewConfFromArray(const double*);
template QZConfBase* QZMCMolSlotsOf<QZHalfFloat>::NewConfFromArray(const long double*);
template QZConfBase* QZMCMolSlotsOf<QZHalfFloat>::NewConfFromArray(const QZHalfFloat*);

}  // namespace QZChem
