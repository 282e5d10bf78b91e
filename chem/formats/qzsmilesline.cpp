/*
 * Wraps one SMILES parser for two callers: one takes the next line of a stream with options from
 * flavor bits, the other a string with fixed options and further perception. Both remove
 * small-ring bond stereo only after a successful parse.
 */
#include "chem/formats/qzsmilesline.h"

#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/perception/stereo/qzstereoperception.h"  // for QZChem::QZClearSmallRingBondStereo
#include "chem/smiles/qzsmilesparse.h"                  // for QZChem::QZParseSmiles

namespace QZChem {

namespace {

bool StartsRecord(const std::string& line) {
  if (line.empty()) return false;
  const char first = line[0];
  return first != '#' && first != ' ' && first != '\t' && first != '\0';
}

}  // namespace

bool QZReadSmilesLine(qzmolistream& ims, QZMolBase& mol, uint32_t flavor, bool extended) {
  std::string line;
  // A refused line has already been taken from the stream, so another call goes on with the line
  // after it. The result alone does not tell the end of input from a refused line or a failed
  // parse.
  if (!ims.GetStream().GetLine(line) || !StartsRecord(line)) return false;
  QZSmilesParseOptions options;
  options.skipKekulization = (flavor & 0x2) ? 1 : 0;
  options.strict = (flavor & 0x1) ? 1 : 0;
  options.cxExtension = extended ? 1 : 0;
  const bool parsed = QZParseSmiles(mol, line, options);
  if (parsed) QZClearSmallRingBondStereo(mol);
  return parsed;
}

bool QZSmilesToMolecule(QZMolBase& mol, const std::string& smiles) {
  mol.Clear();
  // Columns written from molecules with stereo groups hold CXSMILES.
  QZSmilesParseOptions options;
  options.cxExtension = 1;
  const bool parsed = QZParseSmiles(mol, smiles, options);
  if (parsed) QZClearSmallRingBondStereo(mol);
  // Aromaticity is judged on rings, so they come first. The parse result was saved above, and
  // nothing from here on changes it.
  QZPerceiveRings(mol);
  QZAssignAromaticFlags(mol, QZAroModel::Quorvane, true);
  QZPerceiveStereocenters(mol, false);
  return parsed;
}

}  // namespace QZChem
