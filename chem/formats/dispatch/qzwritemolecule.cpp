#include "chem/formats/dispatch/qzwritemolecule.h"

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzformathandlers.h"  // for QZChem::QZGetFormatWriter
#include "chem/formats/mdl/qzmdlparity.h"            // for QZChem::QZHasMDLParity, QZSetMDLParity
#include "chem/formats/qzmolannotations.h"           // for QZChem::QZGetMolComment
#include "chem/formats/qzreactionloss.h"             // for QZChem::QZWarnReactionWrittenAsMolecule
#include "chem/io/qzformat.h"                        // for QZChem::QZIsWritableFormat
#include "chem/io/qzformatrow.h"                     // for QZChem::QZFormatRow, QZGetFormatRow
#include "chem/io/qzmolstream.h"                     // for QZChem::qzmolostream
#include "chem/model/qzbondbase.h"                   // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"                   // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"                  // for QZChem::QZMCMolBase
#include "chem/model/qzdimension.h"                  // for QZChem::QZCoordinatesCoincide
#include "chem/model/qzmolfactory.h"                 // for QZChem::QZNewMolBase, QZMolType
#include "chem/model/qzrepeatedbonds.h"              // for QZChem::QZRefuseRepeatedBond
#include "chem/model/qzsddata.h"                     // for QZChem::QZCopySDData
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

bool CanTakeOutput(qzmolostream& oms) {
  if (oms.IsValid()) return true;
  // A gzip stream that has taken data reports its sink's state only when it flushes.
  return oms.IsGzip() && oms.HasStream() && oms.GetStream().Tell() != 0;
}

// A record counts as written only once its bytes reached the file, so that a writer killed later
// leaves every record it reported written readable: Sync hands them on (and warns when the output
// failed). The writer's own failure is the result otherwise.
uint32_t ResultOnceSynced(qzmolostream& oms, bool written, uint32_t failure) {
  if (!oms.Sync()) return QZWriteResult::WriteFailed;
  return written ? QZWriteResult::Done : failure;
}

// While the conformers are written one by one, the molecule stands for each in turn: its title,
// active conformer, comment and MDL chiral flag are the conformer's, and are put back afterwards.
// A record read into a conformer keeps its chiral flag there, while the MDL writers read the
// molecule's.
class ConformerView {
 public:
  explicit ConformerView(QZMCMolBase& mol)
      : mol_(mol), comment_(QZGetMolComment(mol)), title_(mol.GetMolTitle()),
        active_(mol.GetActive()), hadChiralFlag_(QZHasMDLParity(mol)),
        chiralFlag_(hadChiralFlag_ && mol.GetBoolData(QZMDLParityTag())) {}
  ~ConformerView() {
    QZSetMolComment(mol_, comment_);
    mol_.SetTitle(title_);
    if (active_) mol_.SetActive(active_);
    SetChiralFlag(hadChiralFlag_, chiralFlag_);
  }
  ConformerView(const ConformerView&) = delete;
  ConformerView& operator=(const ConformerView&) = delete;

  void Show(QZConfBase* conf) {
    mol_.SetTitle(title_);
    mol_.SetActive(conf);
    QZSetMolComment(mol_, QZGetMolComment(*conf));
    if (conf->HasOwnTitle()) mol_.SetTitle(conf->GetTitle());
    if (conf->HasData(QZMDLParityTag())) {
      SetChiralFlag(true, conf->GetBoolData(QZMDLParityTag()));
    } else {
      SetChiralFlag(hadChiralFlag_, chiralFlag_);
    }
  }

 private:
  // The molecule's own datum, not the active conformer's.
  void SetChiralFlag(bool present, bool chiral) {
    QZMolBase& molecule = mol_;
    if (present) {
      QZSetMDLParity(molecule, chiral);
    } else {
      molecule.DeleteData(QZMDLParityTag());
    }
  }

  QZMCMolBase& mol_;
  std::string comment_;
  std::string title_;
  QZConfBase* active_;
  bool hadChiralFlag_;
  bool chiralFlag_;
};

std::vector<QZConfBase*> LiveConformers(const QZMCMolBase& mol) {
  std::vector<QZConfBase*> confs;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    confs.push_back(conf.operator->());
  }
  return confs;
}

// The first result that is not 0.
void Keep(uint32_t& result, uint32_t next) {
  if (result == QZWriteResult::Done) result = next;
}

// Whether mol has a bond of an order beyond the row's largest, after a warning naming it.
bool RefuseBondBeyondLargestOrder(const QZFormatRow& row, const QZMolBase& mol, uint32_t format) {
  if (row.largestBondOrder == 0) return false;
  uint32_t number = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    ++number;
    if (bond->GetOrder() <= row.largestBondOrder) continue;
    QZErrorHandler::Warning("Cannot write \"%s\" as %s: bond %u has order %u, beyond the %u the "
                            "format holds", mol.GetTitle(), QZGetFormatName(format), number,
                            bond->GetOrder(), row.largestBondOrder);
    return true;
  }
  return false;
}

// Refused before anything is written, so no half record reaches the file.
bool RefusedByRow(const QZFormatRow& row, const QZMolBase& mol, uint32_t format) {
  return (row.refusesRepeatedBonds && QZRefuseRepeatedBond(mol, QZGetFormatName(format))) ||
         RefuseBondBeyondLargestOrder(row, mol, format);
}

uint32_t Prepare(const QZFormatRow& row, qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  return row.prepare ? row.prepare(oms, mol, flavor) : flavor;
}

uint32_t WriteActiveConformer(qzmolostream& oms, QZMCMolBase& mol) {
  QZConfBase* active = mol.GetActive();
  if (!active) {
    QZErrorHandler::Warning("Unable to write an QZMCMolBase without an active conformer specified.");
    return QZWriteResult::NoActiveConformer;
  }
  ConformerView view(mol);
  view.Show(active);
  return QZWriteMoleculeByFormat(oms, mol);
}

// Each record carries the molecule's SD data and the conformer's own.
uint32_t WriteConformersWithSDData(qzmolostream& oms, QZMCMolBase& mol) {
  std::unique_ptr<QZMolBase> saved(QZNewMolBase(QZMolType::Graph));
  QZCopySDData(*saved, mol);
  uint32_t result = QZWriteResult::Done;
  ConformerView view(mol);
  for (QZConfBase* conf : LiveConformers(mol)) {
    view.Show(conf);
    QZCopySDData(mol, *conf);
    Keep(result, QZWriteMoleculeByFormat(oms, mol));
    QZDeleteSDData(mol);
    QZCopySDData(mol, *saved);
  }
  return result;
}

// The row may write the conformers with a flavor word of their own, for the time of this write.
uint32_t WriteEveryConformer(qzmolostream& oms, QZMCMolBase& mol, const QZFormatRow& row) {
  const uint32_t format = oms.GetFormat();
  const uint32_t flavor = oms.GetFlavor(format);
  const uint32_t conformerFlavor = row.conformerFlavor ? row.conformerFlavor(mol, flavor) : flavor;
  if (conformerFlavor != flavor) oms.SetFlavor(format, conformerFlavor);
  uint32_t result = QZWriteResult::Done;
  {
    ConformerView view(mol);
    for (QZConfBase* conf : LiveConformers(mol)) {
      view.Show(conf);
      Keep(result, QZWriteMoleculeByFormat(oms, mol));
    }
  }
  if (conformerFlavor != flavor) oms.SetFlavor(format, flavor);
  return result;
}

// One record holds the molecule with all its conformers.
uint32_t WriteWholeMolecule(qzmolostream& oms, QZMCMolBase& mol, const QZFormatRow& row) {
  const uint32_t format = oms.GetFormat();
  const QZFormatWriter writer = QZGetFormatWriter(format);
  if (!writer) {
    QZErrorHandler::Warning("Format %s was not writable", QZGetFormatName(format));
    return QZWriteResult::NotWritable;
  }
  const uint32_t flavor = Prepare(row, oms, mol, oms.GetFlavor(format));
  return ResultOnceSynced(oms, writer(oms, mol, flavor), QZWriteResult::WriteFailed);
}

}  // namespace

uint32_t QZWriteMoleculeByFormat(qzmolostream& oms, QZMolBase& mol) {
  if (!CanTakeOutput(oms)) return QZWriteResult::WriteFailed;
  const uint32_t format = oms.GetFormat();
  const uint32_t flavor = oms.GetFlavor(format);
  const QZFormatRow* row = QZGetFormatRow(format);
  if (!row || !QZIsWritableFormat(format)) {
    QZErrorHandler::Warning("Output molecule format not correctly defined.");
    return QZWriteResult::NotWritable;
  }
  const QZFormatWriter writer = QZGetFormatWriter(format);
  if (!writer) {
    QZErrorHandler::Warning("Format %s was not writable", QZGetFormatName(format));
    return QZWriteResult::NotWritable;
  }
  if (row->atomLimit && mol.NumAtoms() > row->atomLimit) {
    // Refused before anything is written, so no half record reaches the file.
    QZErrorHandler::Warning("Molecule \"%s\" has too many atoms (%d) for %s format.",
                            mol.GetTitle(), static_cast<int>(mol.NumAtoms()),
                            QZGetFormatName(format));
    return row->tooManyAtoms;
  }
  if (RefusedByRow(*row, mol, format)) return row->writerFailed;
  if (row->placesAtoms && QZCoordinatesCoincide(mol)) {
    QZErrorHandler::Warning("Molecule \"%s\" has no coordinates: its atoms are written at one "
                            "point in %s format.", mol.GetTitle(), QZGetFormatName(format));
  }
  const bool written = writer(oms, mol, Prepare(*row, oms, mol, flavor));
  if (written && row->endRecord) row->endRecord(oms, mol);
  if (written && !row->holdsReactions) {
    QZWarnReactionWrittenAsMolecule(mol, QZGetFormatName(format));
  }
  return ResultOnceSynced(oms, written && oms.IsValid(), row->writerFailed);
}

uint32_t QZWriteMolecule(qzmolostream& oms, QZMCMolBase& mol) {
  if (!CanTakeOutput(oms)) return QZWriteResult::WriteFailed;
  if (mol.NumConfs() == 0) {
    QZErrorHandler::Warning("QZWriteMolecule() : unable to write QZMCMolBase without any conformers!");
    return QZWriteResult::NoConformers;
  }
  const uint32_t format = oms.GetFormat();
  const QZFormatRow* row = QZGetFormatRow(format);
  if (!row || !QZIsWritableFormat(format)) {
    QZErrorHandler::Warning("Format %s was not writable", QZGetFormatName(format));
    return QZWriteResult::NotWritable;
  }
  // Once for the molecule rather than once for each of its conformers.
  if (RefusedByRow(*row, mol, format)) return row->writerFailed;
  switch (row->conformerWriting) {
    case QZConformerWriting::ActiveConformer:
      return WriteActiveConformer(oms, mol);
    case QZConformerWriting::EachConformerWithSDData:
      return WriteConformersWithSDData(oms, mol);
    case QZConformerWriting::WholeMolecule:
      return WriteWholeMolecule(oms, mol, *row);
    case QZConformerWriting::EachConformer:
      break;
  }
  return WriteEveryConformer(oms, mol, *row);
}

uint32_t QZWriteConstMolecule(qzmolostream& oms, const QZMCMolBase& mol) {
  if (mol.NumConfs() == 0) {
    QZErrorHandler::Warning(
        "QZWriteConstMolecule() : unable to write QZMCMolBase without any conformers!");
    return QZWriteResult::NoConformers;
  }
  const std::unique_ptr<QZMCMolBase> copy(mol.CreateMCMolCopy());
  return QZWriteMolecule(oms, *copy);
}

uint32_t QZWriteUnmodifiedMolecule(qzmolostream& oms, const QZMolBase& mol) {
  const std::unique_ptr<QZMolBase> copy(QZNewMolBase(mol, QZMolType::Graph));
  return QZWriteMoleculeByFormat(oms, *copy);
}

}  // namespace QZChem
