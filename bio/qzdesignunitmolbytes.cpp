#include "bio/qzdesignunitmolbytes.h"

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase

namespace QZBio {

bool QZDesignUnitMoleculeToBytes(std::string& out, const QZChem::QZMolBase& molecule) {
  out.clear();
  QZChem::qzmolostream stream;
  if (!stream.SetFormat(QZChem::QZFormat::QZB) || !stream.openstring(true)) return false;
  if (QZChem::QZWriteUnmodifiedMolecule(stream, molecule) != QZChem::QZWriteResult::Done) {
    return false;
  }
  if (!stream.GetStream().Flush()) return false;
  out = stream.GetString();
  return !out.empty();
}

bool QZDesignUnitMoleculeFromBytes(QZChem::QZMolBase& molecule, const std::string& bytes) {
  molecule.Clear();
  if (bytes.empty()) return false;
  QZChem::qzmolistream stream;
  return stream.SetFormat(QZChem::QZFormat::QZB) && stream.SetGzip(true) &&
         stream.openstring(bytes) && QZChem::QZReadMoleculeLoop(stream, molecule);
}

}  // namespace QZBio
