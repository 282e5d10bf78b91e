// The one instantiation of the query molecule's class templates.
#include "chem/model/qzqmol.h"

namespace QZChem {

template class QZQAtomTmplt<QZAtomBaseImpl>;
template class QZQBondTmplt<QZBondBaseImpl>;
template class QZMolBaseImpl<QZQAtom, QZQBond>;
template class QZQMolTmplt<QZQMolRecord>;

}  // namespace QZChem
