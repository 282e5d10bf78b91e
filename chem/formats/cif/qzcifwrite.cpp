#include "chem/formats/cif/qzcifwrite.h"

#include "chem/formats/cif/qzmmcifwriter.h"     // for QZChem::QZWriteMMCIF
#include "chem/formats/cif/qzsmallcifwriter.h"  // for QZChem::QZWriteSmallMoleculeCIF
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues

namespace QZChem {

bool QZWriteCIF(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  if (QZHasResidues(mol) || oms.GetFormat() == QZFormat::MMCIF) {
    return QZWriteMMCIF(oms, mol, flavor);
  }
  return QZWriteSmallMoleculeCIF(oms, mol, flavor);
}

}  // namespace QZChem
