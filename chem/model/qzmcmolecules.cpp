// The one instantiation of the four multi-conformer molecule classes and their member templates.
#include "chem/model/qzmcmolecule.h"

#include "chem/model/qzmcmoltmpltimpl.h"  // for the members of QZChem::QZMCMolTmplt

namespace QZChem {

template class QZMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf>;
template class QZMCMolTmplt<double, 3, QZGraphMolRecord, QZMCMolImpl<double, 3>, QZDoubleConf>;
template class QZMCMolTmplt<long double, 3, QZGraphMolRecord, QZMCMolImpl<long double, 3>,
                            QZLongDoubleConf>;
template class QZMCMolTmplt<QZPlatform::QZHalfFloat, 3, QZGraphMolRecord,
                            QZMCMolImpl<QZPlatform::QZHalfFloat, 3>, QZHalfConf>;

// A class instantiation does not instantiate member templates. The inline NewConf overloads that
// callers compile call NewConfFromArray, so each class provides it for every coordinate type here
// instead of leaving it to whether the optimiser kept an out-of-line copy.
template QZConfBase* QZFloatMCMol::NewConfFromArray(const float*);
template QZConfBase* QZFloatMCMol::NewConfFromArray(const double*);
template QZConfBase* QZFloatMCMol::NewConfFromArray(const long double*);
template QZConfBase* QZFloatMCMol::NewConfFromArray(const QZPlatform::QZHalfFloat*);
template QZConfBase* QZDoubleMCMol::NewConfFromArray(const float*);
template QZConfBase* QZDoubleMCMol::NewConfFromArray(const double*);
template QZConfBase* QZDoubleMCMol::NewConfFromArray(const long double*);
template QZConfBase* QZDoubleMCMol::NewConfFromArray(const QZPlatform::QZHalfFloat*);
template QZConfBase* QZLongDoubleMCMol::NewConfFromArray(const float*);
template QZConfBase* QZLongDoubleMCMol::NewConfFromArray(const double*);
template QZConfBase* QZLongDoubleMCMol::NewConfFromArray(const long double*);
template QZConfBase* QZLongDoubleMCMol::NewConfFromArray(const QZPlatform::QZHalfFloat*);
template QZConfBase* QZHalfMCMol::NewConfFromArray(const float*);
template QZConfBase* QZHalfMCMol::NewConfFromArray(const double*);
template QZConfBase* QZHalfMCMol::NewConfFromArray(const long double*);
template QZConfBase* QZHalfMCMol::NewConfFromArray(const QZPlatform::QZHalfFloat*);

}  // namespace QZChem
