// The graph molecule: the toolkit's ordinary single-conformer molecule, its atom and bond classes,
// and short names for the three.
#ifndef QZ_CHEM_MODEL_QZGRAPHMOLECULE_H
#define QZ_CHEM_MODEL_QZGRAPHMOLECULE_H

#include "chem/model/qzatombaseimpl.h"  // for QZChem::QZAtomBaseImpl
#include "chem/model/qzatomtmplt.h"     // for QZChem::QZAtomTmplt
#include "chem/model/qzbondbaseimpl.h"  // for QZChem::QZBondBaseImpl
#include "chem/model/qzbondtmplt.h"     // for QZChem::QZBondTmplt
#include "chem/model/qzmolbaseimpl.h"   // for QZChem::QZMolBaseImpl
#include "chem/model/qzmoltmplt.h"      // for QZChem::QZMolTmplt

namespace QZChem {

using QZGraphAtom = QZAtomTmplt<QZAtomBaseImpl>;
using QZGraphBond = QZBondTmplt<QZBondBaseImpl>;
using QZGraphMolRecord = QZMolBaseImpl<QZGraphAtom, QZGraphBond>;
// Made with `new QZGraphMolecule` or as a value; QZGraphMol is the owning value handle of the
// factories, not this class.
using QZGraphMolecule = QZMolTmplt<QZGraphMolRecord>;

extern template class QZAtomTmplt<QZAtomBaseImpl>;
extern template class QZBondTmplt<QZBondBaseImpl>;
extern template class QZMolBaseImpl<QZGraphAtom, QZGraphBond>;
extern template class QZMolTmplt<QZGraphMolRecord>;

}  // namespace QZChem

#endif
