#include "chem/formats/dispatch/qzreadmolecule.h"

#include <memory>  // for std::unique_ptr

#include "chem/formats/dispatch/qzformathandlers.h"  // for QZChem::QZGetFormatReader
#include "chem/formats/qzaromaticitystep.h"          // for QZChem::QZApplyAromaticityStep
#include "chem/formats/qzmolannotations.h"           // for QZChem::QZCopyPDBData
#include "chem/io/qzconftest.h"                      // for QZChem::QZConfTestBase
#include "chem/io/qzformat.h"                        // for QZChem::QZFormat
#include "chem/io/qzformatrow.h"                     // for QZChem::QZFormatRow, QZGetFormatRow
#include "chem/io/qzmolstream.h"                     // for QZChem::qzmolistream
#include "chem/model/qzconfbase.h"                   // for QZChem::QZConfBase
#include "chem/model/qzdimension.h"                  // for QZChem::QZCoordinatesCoincide
#include "chem/model/qzmcmolbase.h"                  // for QZChem::QZMCMolBase
#include "chem/perception/qzaromodel.h"              // for QZChem::QZAroModel
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

// How a record of the format begins: the row's test, else text other than blank space.
bool RecordAhead(qzmolistream& ims, const QZFormatRow* row) {
  return row && row->recordAhead ? row->recordAhead(ims) : ims.HasTextAhead();
}

// Records through readOne until one gives a molecule (an empty one too with keepEmpty), with the
// bookkeeping every read shares: a read that fails on a record, with part of a molecule, or before
// more text (a comment line between two SMILES), is reported and counted, and the end of the input
// is reported once (qzmolistream::ReportEndOfInput). False at the end, with mol cleared.
template <class RecordRead>
bool ReadRecords(qzmolistream& ims, QZMolBase& mol, bool keepEmpty, RecordRead readOne) {
  const uint32_t format = ims.GetFormat();
  const QZFormatRow* row = QZGetFormatRow(format);
  for (;;) {
    mol.Clear();
    const int64_t start = ims.CurrentPosition();
    ims.HasTextAhead();
    const bool record = RecordAhead(ims, row);
    const bool read = readOne(ims, mol);
    // A reader that fails without taking any input would fail the same way forever.
    const bool stuck = !read && ims.CurrentPosition() == start;
    const bool finished = !ims.IsReadable();
    const bool textAfter = !read && !finished && ims.HasTextAhead();
    if (!read && ((format != QZFormat::UNDEFINED && (record || textAfter)) || mol)) {
      QZErrorHandler::Warning("Error reading molecule \"%s\" in %s format.", mol.GetTitle(),
                              QZGetFormatName(format));
      ims.CountError();
    }
    if (read && (keepEmpty || mol)) {
      ims.CountMolecule();
      return true;
    }
    if (format == QZFormat::UNDEFINED || finished || stuck) break;
  }
  mol.Clear();
  ims.ReportEndOfInput();
  return false;
}

bool KeepsEmptyMolecules(const qzmolistream& ims, const QZFormatRow* row) {
  return row && (ims.GetFlavor(ims.GetFormat()) & row->keepEmptyFlavor);
}

QZConformerReading ConformerReading(const QZFormatRow* row) {
  return row ? row->conformerReading : QZConformerReading::Refused;
}

// The PDB and CIF block data that the reads left on the conformers belong to the molecule.
void MoveRecordDataToMolecule(QZMCMolBase& mol) {
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    QZCopyPDBData(mol, **conf);
    QZCopyCIFBlockData(mol, **conf);
    QZDeletePDBData(**conf);
    QZDeleteCIFBlockData(**conf);
  }
}

// Reads records into scratch after mol's first conformer: each conformer of mol joins it, the first
// one that is not is put back with the position where it began, ahead of the further conformers
// its read may have queued.
void JoinFromStream(qzmolistream& ims, QZMCMolBase& mol, std::unique_ptr<QZMolBase> scratch) {
  QZConfTestBase& test = ims.GetConfTest();
  for (;;) {
    const int64_t position = ims.CurrentPosition();
    if (!QZReadMoleculeLoop(ims, *scratch)) return;
    if (!test.IsConformerOf(mol, *scratch)) {
      ims.PutBackRecord(std::move(scratch), position);
      return;
    }
    test.AddConformer(mol, *scratch);
    scratch->Clear();
  }
}

bool ReadJoined(qzmolistream& ims, QZMCMolBase& mol) {
  const uint32_t format = ims.GetFormat();
  if (!QZIsReadableFormat(format)) {
    QZErrorHandler::Warning("Format %s was not readable.", QZGetFormatName(format));
    return false;
  }
  QZConfTestBase& test = ims.GetConfTest();
  const bool cleared = mol.NumConfs() == 1 && mol.NumAtoms() == 0;
  if (!cleared) {
    QZErrorHandler::Warning("Unexpected conformer already in molecule at check cache");
  } else if (ims.HasQueuedRecords()) {
    std::unique_ptr<QZMolBase> first = ims.TakeQueuedRecord();
    test.IsConformerOf(*first, *first);
    test.AddConformer(mol, *first);
    while (ims.HasQueuedRecords()) {
      if (!test.IsConformerOf(mol, *ims.PeekQueuedRecord())) return true;
      test.AddConformer(mol, *ims.TakeQueuedRecord());
    }
    std::unique_ptr<QZMolBase> scratch(mol.CreateCopy());
    scratch->Clear();
    JoinFromStream(ims, mol, std::move(scratch));
    MoveRecordDataToMolecule(mol);
    return true;
  }

  std::unique_ptr<QZMolBase> scratch(mol.CreateCopy());
  if (!QZReadMoleculeLoop(ims, *scratch)) {
    mol.Clear();
    return false;
  }
  if (ConformerReading(QZGetFormatRow(format)) == QZConformerReading::AlwaysJoin) {
    // The reader queues the further models of its block.
    test.AddConformer(mol, *scratch);
    while (ims.HasQueuedRecords()) mol.NewConf(ims.TakeQueuedRecord().get());
    MoveRecordDataToMolecule(mol);
    return static_cast<bool>(mol);
  }
  test.IsConformerOf(*scratch, *scratch);
  test.AddConformer(mol, *scratch);
  scratch->Clear();
  JoinFromStream(ims, mol, std::move(scratch));
  MoveRecordDataToMolecule(mol);
  return true;
}

// A read of the next whole multi-conformer record, counted, or the end of the input reported.
bool ReadWholeRecord(qzmolistream& ims, QZMCMolBase& mol, const QZFormatRow& row) {
  ims.HasTextAhead();
  const bool read = row.readWhole(ims, mol);
  if (read) {
    ims.CountMolecule();
  } else {
    ims.ReportEndOfInput();
  }
  return read;
}

}  // namespace

const char* QZConfTitleTagName() { return "QZConfTitle"; }

bool QZReadMoleculeByFormat(qzmolistream& ims, QZMolBase& mol) {
  const uint32_t format = ims.GetFormat();
  const uint32_t flavor = ims.GetFlavor(format);
  if (format == QZFormat::UNDEFINED) {
    QZErrorHandler::Warning("Input molecule format not correctly defined.");
    return false;
  }
  const QZFormatReader reader = QZGetFormatReader(format);
  if (!reader) {
    QZErrorHandler::Warning("File format not supported for reading.");
    return false;
  }
  const bool read = reader(ims, mol, flavor);
  // Atoms all on one point come from a file written without coordinates: no stereo or bond may be
  // perceived from them.
  if (read && mol.GetDimension() != 0 && QZCoordinatesCoincide(mol)) mol.SetDimension(0);
  const QZFormatRow* row = QZGetFormatRow(format);
  if (row && row->perceive && (read || row->perceiveFailedReads)) row->perceive(ims, mol, flavor);
  return read;
}

bool QZReadMoleculeLoop(qzmolistream& ims, QZMolBase& mol) {
  const QZFormatRow* row = QZGetFormatRow(ims.GetFormat());
  if (ims.HasQueuedRecords()) {
    // Its perception ran when it was read.
    const std::unique_ptr<QZMolBase> record = ims.TakeQueuedRecord();
    mol.CopyFrom(*record);
    ims.CountMolecule();
    return true;
  }
  if (!ReadRecords(ims, mol, KeepsEmptyMolecules(ims, row), QZReadMoleculeByFormat)) return false;
  const uint32_t flavor = ims.GetFlavor(ims.GetFormat());
  if (!row || (row->aromaticityAfterRead && !(flavor & row->noPerceptionFlavor))) {
    QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
  }
  return true;
}

bool QZReadSingleConfMolecule(qzmolistream& ims, QZMCMolBase& mol) {
  if (ims.HasQueuedRecords()) {
    const std::unique_ptr<QZMolBase> record = ims.TakeQueuedRecord();
    if (!record) return false;
    if (record.get() != &mol) mol.CopyFrom(*record);
    if (QZConfBase* active = mol.GetActive()) {
      QZDeletePDBData(*active);
      QZDeleteCIFBlockData(*active);
    }
    return true;
  }
  QZConfBase* conf = mol.GetActive();
  if (!conf) {
    QZErrorHandler::Warning("No active conformer found for QZMCMolBase passed to QZReadMolecule!");
    return false;
  }
  const bool read = QZReadMoleculeLoop(ims, *conf);
  MoveRecordDataToMolecule(mol);
  mol.SetTitle(conf->GetTitle());
  return read;
}

bool QZReadMolecule(qzmolistream& ims, QZMCMolBase& mol) {
  mol.Clear();
  const uint32_t format = ims.GetFormat();
  const QZFormatRow* row = QZGetFormatRow(format);
  switch (ConformerReading(row)) {
    case QZConformerReading::Refused:
      QZErrorHandler::Warning("Invalid format for QZReadMolecule with an QZMCMolBase (%u): %s",
                              format, QZGetFormatName(format));
      return false;
    case QZConformerReading::OneRecord:
      return QZReadSingleConfMolecule(ims, mol);
    case QZConformerReading::AlwaysJoin:
      return ReadJoined(ims, mol);
    case QZConformerReading::WholeRecords:
      // An empty molecule is delivered too.
      return ReadRecords(ims, mol, true, [row](qzmolistream& in, QZMolBase& record) {
        return row->readWhole(in, static_cast<QZMCMolBase&>(record));
      });
    case QZConformerReading::WholeOrSingleRecords:
      // Queued records are conformers of a whole record read as single molecules: the conformer
      // test joins them back.
      if (ims.HasQueuedRecords()) return ReadJoined(ims, mol);
      if (row->nextIsWhole(ims)) return ReadWholeRecord(ims, mol, *row);
      break;
    case QZConformerReading::JoinWhenAsked:
      break;
  }
  return ims.GetConfTest().JoinsRecords() ? ReadJoined(ims, mol)
                                          : QZReadSingleConfMolecule(ims, mol);
}

}  // namespace QZChem
