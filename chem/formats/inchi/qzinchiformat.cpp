// The rows of InChI (format 20) and InChIKey (21, written only), one line per molecule the InChI
// library takes, with its title after a blank.
#include <string>  // for std::string

#include "chem/formats/inchi/qzinchicreate.h"   // for QZChem::QZCreateInChIWithOptions, ...
#include "chem/formats/inchi/qzinchiflavors.h"  // for QZChem::QZOFlavor::InChI
#include "chem/formats/inchi/qzinchioptions.h"  // for QZChem::QZInChIOptions
#include "chem/formats/inchi/qzinchiparse.h"    // for QZChem::QZParseInChI
#include "chem/formats/inchi/qzinchitokenizer.h"  // for QZChem::QZINCHITokenizer
#include "chem/formats/qzaromaticitystep.h"     // for QZChem::QZApplyAromaticityStep
#include "chem/formats/qzinputlines.h"          // for QZChem::QZInputLines
#include "chem/formats/qzwritestereo.h"         // for QZChem::QZPrepareStereoForWrite
#include "chem/formats/smiles/qzsmilesline.h"   // for QZChem::QZSmilesLineAhead
#include "chem/formats/smiles/qzsmilestokenizer.h"  // for QZChem::QZBeginsSmilesRecord
#include "chem/io/qzformatrow.h"                // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qztokenizer.h"                // for QZChem::QZINCHITokenizer, ...
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzaromodel.h"         // for QZChem::QZAroModel
#include "chem/stereo/qzstereoperception.h"     // for QZChem::QZPerceiveStereocenters
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"                // for QZPlatform::qzistream, qzendl

namespace QZChem {

namespace {

// The longest line the reader takes: InChIs of the library's 1023 atoms fit with room to spare.
constexpr size_t kMaxLineLength = 32767;

// The next line that holds a record; comment and blank lines are skipped.
bool ReadInChI(qzmolistream& ims, QZMolBase& mol, uint32_t) {
  QZInputLines lines(ims.GetStream());
  std::string line;
  while (ims.GetStream().GetLine(line)) {
    lines.Count();
    if (line.empty() || !QZBeginsSmilesRecord(line[0])) continue;
    if (line.size() > kMaxLineLength) {
      QZSystem::QZErrorHandler::Warning(
          "InChI %s of %s has %zu characters, more than the %zu an InChI line may have",
          lines.LastLine().c_str(), ims.GetStreamName().c_str(), line.size(), kMaxLineLength);
      return false;
    }
    return QZParseInChI(mol, line);
  }
  return false;
}

uint32_t PrepareInChI(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
  const QZInChIOptions options(flavor);
  if (options.GetPerceiveChirality()) QZPerceiveStereocenters(mol, false);
  if (options.GetStereo()) QZPrepareStereoForWrite(mol, false, "QZWriteMolecule");
  return flavor;
}

// A failed creation writes nothing, not even an empty line, which a reader would pass over as no
// record; the failure is the molecule's write result, and the warning names the molecule after
// the creation's own warning has given the reason.
bool WriteLine(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor, const char* what,
               std::string& text) {
  if (text.empty()) {
    QZSystem::QZErrorHandler::Warning("No %s for molecule \"%s\"; nothing is written for it", what,
                                      mol.GetTitle());
    return false;
  }
  const std::string title = mol.GetTitle();
  if ((flavor & QZOFlavor::InChI::Title) && !title.empty()) text += " " + title;
  oms << text << QZPlatform::qzendl;
  return oms.IsValid();
}

bool WriteInChI(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  std::string text;
  QZCreateInChIWithOptions(text, mol, QZInChIOptions(flavor));
  return WriteLine(oms, mol, flavor, "InChI", text);
}

bool WriteInChIKey(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  std::string text;
  QZCreateInChIForKey(text, mol, QZInChIOptions(flavor));
  return WriteLine(oms, mol, flavor, "InChIKey", text);
}

constexpr QZFormatRow kInChIRow = [] {
  QZFormatRow row;
  row.name = "inchi";
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::InChI::Stereo | QZOFlavor::InChI::Title;
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsFormatBits<QZOFlavor::InChI::All>;
  row.read = ReadInChI;
  row.recordAhead = QZSmilesLineAhead;
  row.conformerReading = QZConformerReading::OneRecord;
  row.tokenizer = QZMakeTokenizer<QZINCHITokenizer>;
  row.prepare = PrepareInChI;
  row.write = WriteInChI;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

constexpr QZFormatRow kInChIKeyRow = [] {
  QZFormatRow row;
  row.name = "inchikey";
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::InChI::Stereo | QZOFlavor::InChI::Title;
  row.acceptsOutput = QZAcceptsFormatBits<QZOFlavor::InChI::All>;
  row.conformerReading = QZConformerReading::Refused;
  row.prepare = PrepareInChI;
  row.write = WriteInChIKey;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kInChIRow);
  return QZRegisterFormatRow(kInChIKeyRow);
}();

}  // namespace

}  // namespace QZChem
