// The one instantiation of the graph molecule's class templates.
#include "chem/model/qzgraphmolecule.h"

namespace QZChem {

template class QZAtomTmplt<QZAtomBaseImpl>;
template class QZBondTmplt<QZBondBaseImpl>;
template class QZMolBaseImpl<QZGraphAtom, QZGraphBond>;
template class QZMolTmplt<QZGraphMolRecord>;

}  // namespace QZChem
