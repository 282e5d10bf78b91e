// The one instantiation of the four conformer classes.
#include "chem/model/qzconftmplt.h"

#include "chem/model/qzconftmpltimpl.h"  // for the members of QZChem::QZConfTmplt

namespace QZChem {

template class QZConfTmplt<float, 3, QZConfCartImpl<float, 3>>;
template class QZConfTmplt<double, 3, QZConfCartImpl<double, 3>>;
template class QZConfTmplt<long double, 3, QZConfCartImpl<long double, 3>>;
template class QZConfTmplt<QZPlatform::QZHalfFloat, 3, QZConfCartImpl<QZPlatform::QZHalfFloat, 3>>;

}  // namespace QZChem
