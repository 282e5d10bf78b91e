/*
 * Turns SMILES text into molecules by two routes: a line taken from a stream, parsed with options
 * built from the caller's flavor bits, and a string already in memory, parsed with fixed options
 * and then perceived. Both remove small-ring bond stereo only after a successful parse. A separate
 * look-ahead tells whether a SMILES line comes next without taking that line from the stream.
 */
#include "chem/formats/smiles/qzsmilesline.h"

#include "chem/formats/smiles/qzsmilestokenizer.h"      // for QZChem::QZBeginsSmilesRecord
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/smiles/qzsmilesparse.h"                  // for QZChem::QZParseSmiles
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZClearSmallRingBondStereo
#include "foundation/qzstream.h"                        // for QZPlatform::qzistream

namespace QZChem {

bool QZReadSmilesLine(qzmolistream& ims, QZMolBase& mol, uint32_t flavor, bool extended) {
  std::string line;
  // The line has left the stream before its first character is tested, so a refused line is
  // consumed and the next call sees the one after it.
  if (!ims.GetStream().GetLine(line) || line.empty() || !QZBeginsSmilesRecord(line[0])) {
    return false;
  }
  QZSmilesParseOptions options;
  options.skipKekulization = (flavor & QZIFlavor::SMILES::SkipKekulization) ? 1 : 0;
  options.strict = (flavor & QZIFlavor::SMILES::Strict) ? 1 : 0;
  options.cxExtension = extended ? 1 : 0;
  const bool parsed = QZParseSmiles(mol, line, options);
  if (parsed) QZClearSmallRingBondStereo(mol);
  return parsed;
}

bool QZSmilesLineAhead(qzmolistream& ims) {
  QZPlatform::qzistream& stream = ims.GetStream();
  if (!stream.Refill()) return false;
  const char first = *stream.BufferCurrent();
  // QZBeginsSmilesRecord alone would accept a line end, so '\n' and '\r' are ruled out here to
  // make an empty line count as no record.
  return first != '\n' && first != '\r' && QZBeginsSmilesRecord(first);
}

bool QZSmilesToMolecule(QZMolBase& mol, const std::string& smiles) {
  mol.Clear();
  // Columns written from molecules with stereo groups hold CXSMILES.
  QZSmilesParseOptions options;
  options.cxExtension = 1;
  const bool parsed = QZParseSmiles(mol, smiles, options);
  if (parsed) QZClearSmallRingBondStereo(mol);
  // Rings come before aromaticity, which is a property of ring atoms and bonds.
  QZPerceiveRings(mol);
  QZAssignAromaticFlags(mol, QZAroModel::Quorvane, true);
  QZPerceiveStereocenters(mol, false);
  return parsed;
}

}  // namespace QZChem
