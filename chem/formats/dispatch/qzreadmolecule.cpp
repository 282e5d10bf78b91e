#include "chem/formats/dispatch/qzreadmolecule.h"

#include <memory>  // for std::unique_ptr

#include "chem/formats/binary/qzbmolstream.h"           // for QZChem::QZReadQZBMCMolecule
#include "chem/formats/dispatch/qzaromaticitystep.h"    // for QZChem::QZApplyAromaticityStep
#include "chem/formats/dispatch/qzformathandlers.h"     // for QZChem::QZGetFormatReader
#include "chem/formats/json/qzmoljson.h"                // for QZChem::QZReadJSONMC
#include "chem/formats/qzmolannotations.h"              // for QZChem::QZCopyPDBData
#include "chem/io/qzconftest.h"                         // for QZChem::QZConfTestBase
#include "chem/io/qzformat.h"                           // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"                      // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"                     // for QZChem::QZMCMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/perception/qzbondflags.h"                // for QZChem::QZMMCIFSpecialBondFlag
#include "chem/perception/qzbondorders3d.h"             // for QZChem::QZAssignBondOrdersFrom3D
#include "chem/perception/qzconnectivity.h"             // for QZChem::QZDetermineConnectivity
#include "chem/perception/qzformalcharges.h"            // for QZChem::QZAssignFormalChargesFromValence
#include "chem/perception/qzimplicith.h"                // for QZChem::QZAssignImplicitHCounts
#include "chem/perception/qzsecondarystructure.h"       // for QZChem::QZPerceiveSecondaryStructure
#include "chem/perception/residue/qzresidue.h"          // for QZChem::QZHasResidues
#include "chem/perception/stereo/qzstereoperception.h"  // for QZChem::QZPerceiveStereocenters
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

// The bits of one format's flavor word that ask for each perception step; 0 where the format has
// no such bit.
struct PerceptionBits {
  uint32_t connectivity;
  uint32_t rings;
  uint32_t bondOrders;
  uint32_t implicitHydrogens;
  uint32_t formalCharges;
  uint32_t secondaryStructure;
};

constexpr PerceptionBits kPdbBits = {0x1000, 0x800, 0x400, 0x200, 0x100, 0x2000};
constexpr PerceptionBits kCoordinateBits = {0x10, 0x8, 0x4, 0x2, 0x1, 0x20};
constexpr PerceptionBits kXyzBits = {0x10, 0x8, 0x4, 0x2, 0x1, 0};
constexpr PerceptionBits kSmallCifBits = {0, 0x8, 0x4, 0x2, 0x1, 0};

// The fixed order: connectivity (3D only, the function checks), rings, bond orders, implicit
// hydrogens, formal charges, secondary structure.
void RunPerception(QZMolBase& mol, uint32_t flavor, const PerceptionBits& bits) {
  if (flavor & bits.connectivity) QZDetermineConnectivity(mol, true);
  if (flavor & bits.rings) QZPerceiveRings(mol);
  if (flavor & bits.bondOrders) QZAssignBondOrdersFrom3D(mol);
  if (flavor & bits.implicitHydrogens) QZAssignImplicitHCounts(mol);
  if (flavor & bits.formalCharges) QZAssignFormalChargesFromValence(mol);
  if (flavor & bits.secondaryStructure) QZPerceiveSecondaryStructure(mol, true);
}

void PerceiveCif(QZMolBase& mol, uint32_t format, uint32_t flavor) {
  if (format != QZFormat::MMCIF && !QZHasResidues(mol)) {
    RunPerception(mol, flavor, kSmallCifBits);
    return;
  }
  RunPerception(mol, flavor, kCoordinateBits);
  // The component-dictionary bonds were marked only for connectivity perception.
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->DeleteDataByName(QZMMCIFSpecialBondFlag);
  }
  mol.Sweep();
}

void PerceiveAfterRead(QZMolBase& mol, uint32_t format, uint32_t flavor, bool read) {
  if (format == QZFormat::CIF || format == QZFormat::MMCIF) {
    PerceiveCif(mol, format, flavor);
    return;
  }
  if (!read) return;
  switch (format) {
    case QZFormat::PDB:
      RunPerception(mol, flavor, kPdbBits);
      break;
    case QZFormat::XYZ:
      RunPerception(mol, flavor, kXyzBits);
      break;
    case QZFormat::MMOD:
      if (flavor & 0x80) QZAssignFormalChargesFromValence(mol);
      break;
    case QZFormat::CDX:
      if (flavor & QZFlavor::PerceiveRings) QZPerceiveRings(mol);
      break;
    case QZFormat::JSON:
      QZPerceiveRings(mol);
      QZAssignAromaticFlags(mol, QZAroModel::Quorvane, true);
      QZPerceiveStereocenters(mol, false);
      break;
    default:
      break;
  }
}

using RecordRead = bool (*)(qzmolistream& ims, QZMolBase& mol);

// Records through readOne until one gives a molecule (an empty one too with keepEmpty), with the
// bookkeeping every read shares: a read that fails on a record, with part of a molecule, or before
// more text (a comment line between two SMILES), is reported and counted, and the end of the input
// is reported once (qzmolistream::ReportEndOfInput). False at the end, with mol cleared.
bool ReadRecords(qzmolistream& ims, QZMolBase& mol, bool keepEmpty, RecordRead readOne) {
  const uint32_t format = ims.GetFormat();
  const QZRecordAheadTest recordAhead = QZGetRecordAheadTest(format);
  for (;;) {
    mol.Clear();
    const int64_t start = ims.CurrentPosition();
    ims.HasTextAhead();
    const bool record = recordAhead(ims);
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

// A JSON record holds the whole multi-conformer molecule; an empty one is delivered too.
bool ReadJSONRecord(qzmolistream& ims, QZMolBase& mol) {
  return QZReadJSONMC(ims, static_cast<QZMCMolBase&>(mol));
}

bool KeepsEmptyMolecules(const qzmolistream& ims) {
  const uint32_t format = ims.GetFormat();
  return (format == QZFormat::MDL || format == QZFormat::SDF || format == QZFormat::RDF) &&
         (ims.GetFlavor(format) & 0x4);
}

bool IsOneRecordFormat(uint32_t format) {
  switch (format) {
    case QZFormat::SMI: case QZFormat::USM: case QZFormat::ISM: case QZFormat::CAN:
    case QZFormat::FASTA: case QZFormat::CDX: case QZFormat::SKC: case QZFormat::INCHI:
    case QZFormat::CXSMILES:
      return true;
    default:
      return false;
  }
}

bool IsRefusedForMultiConformer(uint32_t format) {
  return format == QZFormat::UNDEFINED || format == QZFormat::MF || format == QZFormat::MOPAC ||
         format == QZFormat::SLN || format == QZFormat::INCHIKEY || format >= QZFormat::MAXFORMAT;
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
  if (format == QZFormat::CIF || format == QZFormat::MMCIF) {
    // The CIF reader queues the further models of its block.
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

bool JoinsRecords(qzmolistream& ims) {
  switch (ims.GetFormat()) {
    case QZFormat::CIF: case QZFormat::MMCIF:
      return true;
    default:
      return ims.GetConfTest().JoinsRecords();
  }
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
  PerceiveAfterRead(mol, format, flavor, read);
  return read;
}

bool QZReadMoleculeLoop(qzmolistream& ims, QZMolBase& mol) {
  const bool keepEmpty = KeepsEmptyMolecules(ims);
  if (ims.HasQueuedRecords()) {
    // Its perception ran when it was read.
    const std::unique_ptr<QZMolBase> record = ims.TakeQueuedRecord();
    mol.CopyFrom(*record);
    ims.CountMolecule();
    return true;
  }
  if (!ReadRecords(ims, mol, keepEmpty, QZReadMoleculeByFormat)) return false;
  // Binary records carry the aromaticity they were written with, compressed or not.
  const uint32_t format = ims.GetFormat();
  if (format != QZFormat::QZB && format != QZFormat::QZZ) {
    QZApplyAromaticityStep(mol, ims.GetFlavor(format), QZAroModel::Quorvane);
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
  if (IsRefusedForMultiConformer(format)) {
    QZErrorHandler::Warning("Invalid format for QZReadMolecule with an QZMCMolBase (%u): %s",
                            format, QZGetFormatName(format));
    return false;
  }
  if (format == QZFormat::JSON) return ReadRecords(ims, mol, true, ReadJSONRecord);
  if (format == QZFormat::QZB || format == QZFormat::QZZ) {
    // Queued records are conformers of a multi-conformer record read as single molecules: the
    // conformer test joins them back. A multi-conformer record is read whole.
    if (ims.HasQueuedRecords()) return ReadJoined(ims, mol);
    if (QZNextQZBRecordIsMCMol(ims)) {
      ims.HasTextAhead();
      const bool read = QZReadQZBMCMolecule(ims, mol);
      if (read) {
        ims.CountMolecule();
      } else {
        ims.ReportEndOfInput();
      }
      return read;
    }
  }
  if (IsOneRecordFormat(format) || !JoinsRecords(ims)) return QZReadSingleConfMolecule(ims, mol);
  return ReadJoined(ims, mol);
}

}  // namespace QZChem
