#include "chem/formats/dispatch/qzformathandlers.h"

#include <array>   // for std::array
#include <string>  // for std::string

#include "chem/formats/binary/qzbmolstream.h"  // for QZChem::QZReadQZBMolecule
#include "chem/formats/json/qzmoljson.h"     // for QZChem::QZReadJSON, QZChem::QZWriteJSON
#include "chem/formats/mdl/qzmdlread.h"      // for QZChem::QZReadMDLRecord
#include "chem/formats/mdl/qzmdlwrite.h"     // for QZChem::QZPrepareAndWriteMDL
#include "chem/formats/pdb/qzpdbreader.h"    // for QZChem::QZReadPDB
#include "chem/formats/pdb/qzpdbwriter.h"    // for QZChem::QZWritePDB
#include "chem/formats/qzcsv.h"              // for QZChem::QZReadCSV, QZChem::QZWriteCSV
#include "chem/formats/qzsmilesline.h"       // for QZChem::QZReadSmilesLine
#include "chem/io/qzformat.h"                // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"             // for QZChem::qzmolostream
#include "chem/model/qzformula.h"            // for QZChem::QZMolecularFormulaText
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/smiles/qzsmileswriter.h"      // for QZChem::QZCreateSmilesString

namespace QZChem {

namespace {

bool ReadSmiles(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadSmilesLine(ims, mol, flavor, false);
}

// The reader's bits are the low byte; the perception bits above it are the dispatch's.
bool ReadPDB(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadPDB(ims, mol, flavor & 0xFF);
}

bool ReadCxSmiles(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadSmilesLine(ims, mol, flavor, true);
}

// The text, a blank and the title when there is one, as one line; an empty text writes nothing.
bool WriteTitledLine(qzmolostream& oms, const std::string& text, const QZMolBase& mol) {
  if (text.empty()) return true;
  const std::string title = mol.GetTitle();
  oms << text;
  if (!title.empty()) oms << " " << title;
  oms << QZPlatform::qzendl;
  return oms.IsValid();
}

bool WriteSmiles(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  std::string smiles;
  if (!QZCreateSmilesString(smiles, mol, flavor & 0x1FFF)) return false;
  return WriteTitledLine(oms, smiles, mol);
}

// Flavor bit 0x1 appends the title.
bool WriteFormula(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  std::string formula;
  QZMolecularFormulaText(formula, mol, QZHydrogenIsotopes::Shown);
  oms << formula;
  const std::string title = mol.GetTitle();
  if ((flavor & 0x1) && !title.empty()) oms << " " << title;
  oms << QZPlatform::qzendl;
  return oms.IsValid();
}

bool ReadJSON(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadJSON(ims, mol); }

// A multi-conformer molecule comes here whole and is written with all its conformers.
bool WriteJSON(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  return QZWriteJSON(oms, mol, flavor);
}

bool ReadQZB(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadQZBMolecule(ims, mol); }

bool WriteQZB(qzmolostream& oms, QZMolBase& mol, uint32_t) { return QZWriteQZBMolecule(oms, mol); }

bool WriteCSV(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  return QZWriteCSV(oms, mol, flavor);
}

struct Handlers {
  std::array<QZFormatReader, QZFormat::MAXFORMAT> readers{};
  std::array<QZFormatWriter, QZFormat::MAXFORMAT> writers{};
  std::array<QZRecordAheadTest, QZFormat::MAXFORMAT> recordAhead{};
};

Handlers MakeBuiltIn() {
  Handlers handlers;
  handlers.recordAhead.fill(QZTextAhead);
  for (const uint32_t format : {QZFormat::SMI, QZFormat::USM, QZFormat::ISM, QZFormat::CAN,
                                QZFormat::CXSMILES}) {
    handlers.recordAhead[format] = QZSmilesLineAhead;
  }
  handlers.recordAhead[QZFormat::PDB] = QZNoRecordWithoutAtoms;
  handlers.recordAhead[QZFormat::CSV] = QZCSVRowAhead;
  handlers.recordAhead[QZFormat::JSON] = QZJSONObjectAhead;
  handlers.recordAhead[QZFormat::QZB] = QZBytesAhead;
  handlers.recordAhead[QZFormat::QZZ] = QZBytesAhead;
  for (const uint32_t format : {QZFormat::SMI, QZFormat::USM, QZFormat::ISM, QZFormat::CAN}) {
    handlers.readers[format] = ReadSmiles;
    handlers.writers[format] = WriteSmiles;
  }
  handlers.readers[QZFormat::CXSMILES] = ReadCxSmiles;
  handlers.writers[QZFormat::CXSMILES] = WriteSmiles;
  handlers.writers[QZFormat::MF] = WriteFormula;
  handlers.readers[QZFormat::PDB] = ReadPDB;
  handlers.writers[QZFormat::PDB] = QZWritePDB;
  for (const uint32_t format : {QZFormat::MDL, QZFormat::SDF, QZFormat::RDF}) {
    handlers.readers[format] = QZReadMDLRecord;
  }
  handlers.readers[QZFormat::CSV] = QZReadCSV;
  handlers.writers[QZFormat::CSV] = WriteCSV;
  handlers.readers[QZFormat::JSON] = ReadJSON;
  handlers.writers[QZFormat::JSON] = WriteJSON;
  handlers.writers[QZFormat::MDL] = QZPrepareAndWriteMDL;
  handlers.writers[QZFormat::SDF] = QZPrepareAndWriteMDL;
  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    handlers.readers[format] = ReadQZB;
    handlers.writers[format] = WriteQZB;
  }
  return handlers;
}

Handlers& Table() {
  static Handlers handlers = MakeBuiltIn();
  return handlers;
}

}  // namespace

QZFormatReader QZGetFormatReader(uint32_t format) {
  return format < QZFormat::MAXFORMAT ? Table().readers[format] : nullptr;
}

QZFormatWriter QZGetFormatWriter(uint32_t format) {
  return format < QZFormat::MAXFORMAT ? Table().writers[format] : nullptr;
}

QZRecordAheadTest QZGetRecordAheadTest(uint32_t format) {
  return format < QZFormat::MAXFORMAT ? Table().recordAhead[format] : QZTextAhead;
}

QZFormatReader QZSetFormatReader(uint32_t format, QZFormatReader reader) {
  if (format >= QZFormat::MAXFORMAT) return nullptr;
  const QZFormatReader previous = Table().readers[format];
  Table().readers[format] = reader;
  return previous;
}

QZFormatWriter QZSetFormatWriter(uint32_t format, QZFormatWriter writer) {
  if (format >= QZFormat::MAXFORMAT) return nullptr;
  const QZFormatWriter previous = Table().writers[format];
  Table().writers[format] = writer;
  return previous;
}

}  // namespace QZChem
