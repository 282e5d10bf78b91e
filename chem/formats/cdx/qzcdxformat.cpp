// The row of the ChemDraw CDX format (format 18): documents read with QZReadCDX and molecules
// written with QZWriteCDXFile, one document per record.
#include "chem/formats/cdx/qzcdxflavors.h"              // for QZChem::QZIFlavor::CDX
#include "chem/formats/cdx/qzcdxinput.h"                // for QZChem::QZSkipCDXPadding
#include "chem/formats/cdx/qzcdxread.h"                 // for QZChem::QZReadCDX
#include "chem/formats/cdx/qzcdxrecord.h"               // for QZChem::QZCDXTokenizer
#include "chem/formats/cdx/qzcdxwrite.h"                // for QZChem::QZWriteCDXFile
#include "chem/formats/mdl/qzmdlmarkstereo.h"           // for QZChem::QZMDLMarksShowAtomStereo
#include "chem/formats/mdl/qzmdlprepare2d.h"            // for QZChem::QZPrepare2DCoordinates
#include "chem/formats/mdl/qzmdlwedgeperception.h"      // for QZChem::QZMDLPerceiveBondStereo
#include "chem/formats/qzaromaticitystep.h"             // for QZChem::QZApplyAromaticityStep
#include "chem/formats/qzwritestereo.h"                 // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzformat.h"                           // for QZChem::QZFlavor
#include "chem/io/qzformatrow.h"                        // for QZChem::QZFormatRow
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/model/qzdimension.h"                     // for QZChem::QZCountCoordinateDimensions
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZPerceiveStereocenters
#include "foundation/qzstream.h"                        // for QZPlatform::qzistream

namespace QZChem {

namespace {

void PerceiveAfterRead(const qzmolistream&, QZMolBase& mol, uint32_t flavor) {
  if (flavor & QZFlavor::PerceiveRings) QZPerceiveRings(mol);
}

// Every input word has the bit that expands abbreviations.
bool AcceptsReaderBits(uint32_t formatBits) { return formatBits == QZIFlavor::CDX::All; }

// Documents are binary: any byte left after the padding begins one.
bool BytesAhead(qzmolistream& ims) { return QZSkipCDXPadding(ims.GetStream()); }

bool ReadCDX(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadCDX(ims, mol, flavor);
}

// A drawing carries the stereo as wedges: a molecule that is not 2D is laid out first, with its
// wedges chosen from its stereo, which a 3D molecule has from its coordinates, taken before the
// layout replaces them. A 2D molecule whose wedges do not show its stereo (none drawn, as after a
// Maestro file, or stereo that a document's CIP labels gave over its wedges) gets them chosen
// afresh, since our CDX files carry no labels.
uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
  if ((flavor & QZOFlavor::CDX::Depict2D) && mol.GetDimension() != 2) {
    if (mol.GetDimension() == 3) QZPrepareStereoForWrite(mol, true, "QZWriteMolecule");
    if (mol.GetDimension() == 0 && QZCountCoordinateDimensions(mol) > 0) {
      QZWarnLayoutOfZeroDimensionCoordinates();
    }
    QZPrepare2DCoordinates(mol, false, false);
  } else if (mol.GetDimension() == 2 && !QZMDLMarksShowAtomStereo(mol)) {
    QZMDLPerceiveBondStereo(mol);
  }
  QZPerceiveStereocenters(mol, false);
  return flavor;
}

bool WriteCDX(qzmolostream& oms, QZMolBase& mol, uint32_t) { return QZWriteCDXFile(oms, mol); }

constexpr QZFormatRow kCDXRow = [] {
  QZFormatRow row;
  row.name = "cdx";
  row.defaultInput = QZFlavor::PerceiveRings | QZIFlavor::CDX::ExpandAbbreviations;
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::CDX::Depict2D;
  row.acceptsInput = AcceptsReaderBits;
  row.acceptsOutput = QZAcceptsOnlyBits<QZOFlavor::CDX::All>;
  row.read = ReadCDX;
  row.recordAhead = BytesAhead;
  row.perceive = PerceiveAfterRead;
  row.conformerReading = QZConformerReading::OneRecord;
  row.tokenizer = QZMakeTokenizer<QZCDXTokenizer>;
  row.prepare = PrepareForWriter;
  row.write = WriteCDX;
  // The reader keeps orders up to quadruple: its bond type 5 means aromatic.
  row.largestBondOrder = 4;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kCDXRow);

}  // namespace

}  // namespace QZChem
