// The one instantiation of the four multi-conformer molecule classes.
#include "chem/model/qzmcmolecule.h"

#include "chem/model/qzmcmoltmpltimpl.h"  // for the members of QZChem::QZMCMolTmplt

namespace QZChem {

template class QZMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf>;
template class QZMCMolTmplt<double, 3, QZGraphMolRecord, QZMCMolImpl<double, 3>, QZDoubleConf>;
template class QZMCMolTmplt<long double, 3, QZGraphMolRecord, QZMCMolImpl<long double, 3>,
                            QZLongDoubleConf>;
template class QZMCMolTmplt<QZPlatform::QZHalfFloat, 3, QZGraphMolRecord,
                            QZMCMolImpl<QZPlatform::QZHalfFloat, 3>, QZHalfConf>;

}  // namespace QZChem
