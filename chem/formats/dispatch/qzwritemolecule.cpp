#include "chem/formats/dispatch/qzwritemolecule.h"

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbrotorreference.h"        // for QZChem::QZBRotorReferenceForWrite
#include "chem/formats/dispatch/qzaromaticitystep.h"      // for QZChem::QZApplyAromaticityStep
#include "chem/formats/dispatch/qzformathandlers.h"       // for QZChem::QZGetFormatWriter
#include "chem/formats/mdl/qzmdlparity.h"                 // for QZChem::QZHasMDLParity, QZSetMDLParity
#include "chem/formats/qzmolannotations.h"                // for QZChem::QZGetMolComment
#include "chem/formats/qzwritestereo.h"                   // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzformat.h"                             // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                          // for QZChem::qzmolostream
#include "chem/model/qzconfbase.h"                        // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"                       // for QZChem::QZMCMolBase
#include "chem/model/qzmolfactory.h"                      // for QZChem::QZNewMolBase
#include "chem/model/qzsddata.h"                          // for QZChem::QZGetSDDataPairs
#include "chem/perception/qzaromodel.h"                   // for QZChem::QZAroModel
#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZHasResidues
#include "chem/perception/residue/qzresidueatomorder.h"   // for QZChem::QZOrderAtomsByResidue
#include "chem/perception/residue/qzresidueperception.h"  // for QZChem::QZPerceiveResidues
#include "chem/perception/stereo/qzstereoperception.h"    // for QZChem::QZPerceiveStereocenters
#include "foundation/qzerrorhandler.h"                    // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                      // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

constexpr uint32_t kMaxPDBAtoms = 99999;
constexpr uint32_t kAllResidueFields = 4095;
constexpr const char* kCaller = "QZWriteMolecule";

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

bool IsSmilesFormat(uint32_t format) {
  return format == QZFormat::SMI || format == QZFormat::USM || format == QZFormat::ISM ||
         format == QZFormat::CAN || format == QZFormat::CXSMILES;
}

void PerceiveResiduesUnlessPresent(QZMolBase& mol, uint32_t keepFlags) {
  if (!QZHasResidues(mol)) QZPerceiveResidues(mol, keepFlags);
}

// Residues and atom order as the PDB flavor asks; the result is the flavor the writer gets.
uint32_t PreparePDB(QZMolBase& mol, uint32_t flavor) {
  const uint32_t low = flavor & QZFlavor::FormatBits;
  const bool flat = mol.GetDimension() < 3;
  if (low == 0x2744) {
    if (QZHasResidues(mol)) {
      QZOrderAtomsByResidue(mol);
    } else {
      QZPerceiveResidues(mol, kAllResidueFields);
    }
    return flat ? 0x2747 : 0x2744;
  }
  if (flavor & 0x400) {
    PerceiveResiduesUnlessPresent(mol, kAllResidueFields);
  } else if (flavor & 0x800) {
    QZClearResidues(mol);
  }
  if (flavor & 0x2000) QZOrderAtomsByResidue(mol);
  if (flavor & 0x3FF) return flavor & 0x3FF;
  return (flavor & 0x200) + (flat ? 0x3 : 0x144);
}

// Runs of line feeds become one, and line feeds at either end go: an empty line would end the SD
// data item early. A line that starts with "$$$$" would end the record, so it gets a leading blank.
std::string SDValueLines(const std::string& value) {
  std::string text;
  text.reserve(value.size());
  for (const char c : value) {
    if (c == '\n' && (text.empty() || text.back() == '\n')) continue;
    text += c;
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::string lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, 4, "$$$$") == 0) lines += ' ';
    lines.append(text, start, end - start);
    if (end < text.size()) lines += '\n';
    start = end + 1;
  }
  return lines;
}

void WriteSDDataBlock(qzmolostream& oms, const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
    oms << "> <" << pair->key << ">" << QZPlatform::qzendl;
    const std::string lines = SDValueLines(pair->value);
    if (!lines.empty()) oms << lines << QZPlatform::qzendl;
    oms << QZPlatform::qzendl;
  }
}

// The preparation of the formats whose steps are the dispatch's own; the result is the flavor the
// format's writer gets. The preparations that belong to one format (MDL parities and 2D
// coordinates, MOL2 type names, MacroModel atom types, InChI options) are its writer's.
uint32_t PrepareForWriter(QZMolBase& mol, uint32_t format, uint32_t flavor) {
  if (IsSmilesFormat(format)) {
    QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
    if ((flavor & 0x18) && mol.GetDimension() > 2) QZPrepareStereoForWrite(mol, false, kCaller);
    return flavor;
  }
  switch (format) {
    case QZFormat::PDB:
      return PreparePDB(mol, flavor);
    case QZFormat::MOL2: case QZFormat::MOL2H: case QZFormat::SLN:
      QZApplyAromaticityStep(mol, flavor, QZAroModel::Tripos);
      return flavor;
    case QZFormat::FASTA: case QZFormat::MMOD:
      PerceiveResiduesUnlessPresent(mol, 0);
      return flavor;
    case QZFormat::CDX:
      QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
      QZPerceiveStereocenters(mol, false);
      return flavor;
    case QZFormat::JSON:
      QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
      QZPerceiveStereocenters(mol, false);
      QZPrepareStereoForWrite(mol, false, kCaller);
      return flavor;
    case QZFormat::MMCIF:
      if (QZHasResidues(mol)) {
        QZOrderAtomsByResidue(mol);
      } else {
        QZPerceiveResidues(mol, kAllResidueFields);
      }
      return flavor;
    default:
      return flavor;
  }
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

bool IsOneLineFormat(uint32_t format) {
  return IsSmilesFormat(format) || format == QZFormat::MF || format == QZFormat::FASTA ||
         format == QZFormat::INCHI || format == QZFormat::INCHIKEY;
}

bool UsesDoublePrecision(const QZConfBase* conf) {
  const void* coords = nullptr;
  const uint32_t type = conf ? conf->GetCoordsPtr(&coords) : 0;
  return type == QZCoordType::Double || type == QZCoordType::LongDouble;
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
  std::unique_ptr<QZMolBase> saved(QZNewMolBase(1));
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

uint32_t WriteEveryConformer(qzmolostream& oms, QZMCMolBase& mol) {
  const uint32_t format = oms.GetFormat();
  const uint32_t flavor = oms.GetFlavor(format);
  const bool widenXYZ = format == QZFormat::XYZ &&
                        !(flavor & QZOFlavor::XYZ::SinglePrecision) &&
                        UsesDoublePrecision(mol.GetActive());
  if (widenXYZ) oms.SetFlavor(format, flavor | QZOFlavor::XYZ::DoublePrecision);
  uint32_t result = QZWriteResult::Done;
  {
    ConformerView view(mol);
    for (QZConfBase* conf : LiveConformers(mol)) {
      view.Show(conf);
      Keep(result, QZWriteMoleculeByFormat(oms, mol));
    }
  }
  if (widenXYZ) oms.SetFlavor(format, flavor);
  return result;
}

// The binary and JSON writers take the whole multi-conformer molecule in one record.
uint32_t WriteWholeMolecule(qzmolostream& oms, QZMCMolBase& mol) {
  const uint32_t format = oms.GetFormat();
  const uint32_t flavor = oms.GetFlavor(format);
  const QZFormatWriter writer = QZGetFormatWriter(format);
  if (!writer) {
    QZErrorHandler::Warning("Format %s was not writable", QZGetFormatName(format));
    return QZWriteResult::NotWritable;
  }
  if (format == QZFormat::JSON) {
    PrepareForWriter(mol, format, flavor);
    return ResultOnceSynced(oms, writer(oms, mol, flavor), QZWriteResult::WriteFailed);
  }
  const QZBRotorReferenceForWrite reference(mol);
  return ResultOnceSynced(oms, writer(oms, mol, flavor), QZWriteResult::WriteFailed);
}

}  // namespace

uint32_t QZWriteMoleculeByFormat(qzmolostream& oms, QZMolBase& mol) {
  if (!CanTakeOutput(oms)) return QZWriteResult::WriteFailed;
  const uint32_t format = oms.GetFormat();
  const uint32_t flavor = oms.GetFlavor(format);
  if (format >= QZFormat::MAXFORMAT || !QZIsWritableFormat(format)) {
    QZErrorHandler::Warning("Output molecule format not correctly defined.");
    return QZWriteResult::NotWritable;
  }
  const QZFormatWriter writer = QZGetFormatWriter(format);
  if (!writer) {
    QZErrorHandler::Warning("Format %s was not writable", QZGetFormatName(format));
    return QZWriteResult::NotWritable;
  }
  if (format == QZFormat::PDB && mol.NumAtoms() > kMaxPDBAtoms) {
    // Refused before anything is written, so no half record reaches the file.
    QZErrorHandler::Warning("Molecule \"%s\" has too many atoms (%d) for PDB format.",
                            mol.GetTitle(), static_cast<int>(mol.NumAtoms()));
    return QZWriteResult::TooManyAtomsForPDB;
  }
  const uint32_t writerFlavor = format == QZFormat::CIF && QZHasResidues(mol)
                                    ? oms.GetFlavor(QZFormat::MMCIF)
                                    : PrepareForWriter(mol, format, flavor);
  const bool written = writer(oms, mol, writerFlavor);
  if (written && format == QZFormat::SDF) {
    WriteSDDataBlock(oms, mol);
    oms << "$$$$" << QZPlatform::qzendl;
  }
  return ResultOnceSynced(oms, written && oms.IsValid(),
                          format == QZFormat::PDB ? QZWriteResult::PDBWriterFailed
                                                  : QZWriteResult::WriteFailed);
}

uint32_t QZWriteMolecule(qzmolostream& oms, QZMCMolBase& mol) {
  if (!CanTakeOutput(oms)) return QZWriteResult::WriteFailed;
  if (mol.NumConfs() == 0) {
    QZErrorHandler::Warning("QZWriteMolecule() : unable to write QZMCMolBase without any conformers!");
    return QZWriteResult::NoConformers;
  }
  const uint32_t format = oms.GetFormat();
  if (!QZIsWritableFormat(format)) {
    QZErrorHandler::Warning("Format %s was not writable", QZGetFormatName(format));
    return QZWriteResult::NotWritable;
  }
  if (IsOneLineFormat(format)) return WriteActiveConformer(oms, mol);
  switch (format) {
    case QZFormat::MDL: case QZFormat::SDF: case QZFormat::CSV:
      return WriteConformersWithSDData(oms, mol);
    case QZFormat::QZB: case QZFormat::QZZ: case QZFormat::JSON:
      return WriteWholeMolecule(oms, mol);
    default:
      return WriteEveryConformer(oms, mol);
  }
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
  const std::unique_ptr<QZMolBase> copy(QZNewMolBase(mol, 1));
  return QZWriteMoleculeByFormat(oms, *copy);
}

}  // namespace QZChem
