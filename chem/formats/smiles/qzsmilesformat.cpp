// The rows of the SMILES line formats: SMILES in its four forms (formats 1, 5, 6 and 9) and
// CXSMILES (27), one molecule per line with its title after it.
#include <string>  // for std::string

#include "chem/formats/qzaromaticitystep.h"    // for QZChem::QZApplyAromaticityStep
#include "chem/formats/qzwritestereo.h"        // for QZChem::QZPrepareStereoForWrite
#include "chem/formats/qzzeroorderloss.h"      // for QZChem::QZWarnZeroOrderBondsWrittenSingle
#include "chem/formats/smiles/qzsmilesline.h"  // for QZChem::QZReadSmilesLine, QZSmilesLineAhead
#include "chem/formats/smiles/qzsmilestokenizer.h"  // for QZChem::QZSMILESTokenizer
#include "chem/io/qzformat.h"                  // for QZChem::QZGetFormatName
#include "chem/io/qzformatrow.h"               // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"               // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qztokenizer.h"               // for QZChem::QZSMILESTokenizer
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "chem/perception/qzaromodel.h"        // for QZChem::QZAroModel
#include "chem/smiles/qzsmilesflavor.h"        // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"        // for QZChem::QZCreateSmilesString
#include "foundation/qzerrorhandler.h"         // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

bool ReadSmiles(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadSmilesLine(ims, mol, flavor, false);
}

bool ReadCxSmiles(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadSmilesLine(ims, mol, flavor, true);
}

uint32_t PrepareSmiles(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
  const uint32_t stereo = QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::WriteBondStereo;
  if ((flavor & stereo) && mol.GetDimension() > 2) {
    QZPrepareStereoForWrite(mol, false, "QZWriteMolecule");
  }
  return flavor;
}

// The text, a blank and the title when there is one, as one line. A molecule without atoms has
// no text, and a line without one reads back as no molecule: it is refused.
bool WriteSmiles(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  std::string smiles;
  if (!QZCreateSmilesString(smiles, mol, flavor & QZOFlavor::SMILES::All)) return false;
  if (smiles.empty()) {
    QZSystem::QZErrorHandler::Warning(
        "Unable to write \"%s\" as SMILES: a molecule without atoms has no SMILES text",
        mol.GetTitle());
    return false;
  }
  const std::string title = mol.GetTitle();
  oms << smiles;
  if (!title.empty()) oms << " " << title;
  oms << QZPlatform::qzendl;
  QZWarnZeroOrderBondsWrittenSingle(mol, QZGetFormatName(oms.GetFormat()));
  return oms.IsValid();
}

constexpr QZFormatRow SmilesRow(const char* name, QZFormatReader read,
                                bool (*acceptsInput)(uint32_t), uint32_t writerBits) {
  QZFormatRow row;
  row.name = name;
  row.acceptsInput = acceptsInput;
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZFlavor::PerceiveRings | writerBits;
  // The format bits are the writer's; the aromaticity model bits are the stream's.
  row.acceptsOutput = QZAcceptsFormatBits<QZOFlavor::SMILES::All>;
  row.read = read;
  row.recordAhead = QZSmilesLineAhead;
  row.conformerReading = QZConformerReading::OneRecord;
  row.tokenizer = QZMakeTokenizer<QZSMILESTokenizer>;
  row.prepare = PrepareSmiles;
  row.write = WriteSmiles;
  row.refusesRepeatedBonds = true;
  // '$' is the last bond symbol.
  row.largestBondOrder = 4;
  row.holdsReactions = true;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}

// Format 1 reads with the parse bits; the fixed forms 5 (non-canonical, no stereo), 6 (isomeric)
// and 9 (canonical) take none.
namespace SmilesWriterBits = QZOFlavor::SMILES;
constexpr QZFormatRow kSmilesRow =
    SmilesRow("smiles", ReadSmiles, QZAcceptsFormatBits<QZIFlavor::SMILES::All>,
              SmilesWriterBits::CanonicalIsomeric);
constexpr QZFormatRow kUSMRow =
    SmilesRow("usm", ReadSmiles, QZAcceptsFormatBits<0>,
              SmilesWriterBits::WriteRGroupLabels | SmilesWriterBits::WriteAtomMaps);
constexpr QZFormatRow kISMRow =
    SmilesRow("ism", ReadSmiles, QZAcceptsFormatBits<0>, SmilesWriterBits::CanonicalIsomeric);
constexpr QZFormatRow kCANRow =
    SmilesRow("can", ReadSmiles, QZAcceptsFormatBits<0>,
              SmilesWriterBits::WriteRGroupLabels | SmilesWriterBits::WriteAtomMaps |
                  SmilesWriterBits::CanonicalOrder);
constexpr QZFormatRow kCxSmilesRow =
    SmilesRow("cxsmiles", ReadCxSmiles, QZAcceptsFormatBits<QZIFlavor::SMILES::All>,
              SmilesWriterBits::CanonicalIsomeric | SmilesWriterBits::EnhancedStereoGroups);

[[maybe_unused]] const bool kRegistered = [] {
  for (const QZFormatRow* row : {&kSmilesRow, &kUSMRow, &kISMRow, &kCANRow}) {
    QZRegisterFormatRow(*row);
  }
  return QZRegisterFormatRow(kCxSmilesRow);
}();

}  // namespace

}  // namespace QZChem
