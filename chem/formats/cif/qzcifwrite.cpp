#include "chem/formats/cif/qzcifwrite.h"

#include "chem/formats/cif/qzmmcifwriter.h"     // for QZChem::QZWriteMMCIF
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat, QZGetFormatName
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler

namespace QZChem {

bool QZWriteCIF(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  if (QZHasResidues(mol) || oms.GetFormat() == QZFormat::MMCIF) {
    return QZWriteMMCIF(oms, mol, flavor);
  }
  QZSystem::QZErrorHandler::Warning("Unable to write %s to a %s", mol.GetTitle(),
                                    QZGetFormatName(oms.GetFormat()));
  return false;
}

}  // namespace QZChem
