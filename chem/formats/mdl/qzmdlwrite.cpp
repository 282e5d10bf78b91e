#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlwrite.h"

#include <cmath>          // for std::isfinite
#include <cstdio>         // for std::snprintf
#include <ctime>          // for struct tm
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/depict/qzstereodepiction.h"       // for QZChem::QZHasCorrectAtomStereoDepiction
#include "chem/formats/mdl/qzmdlfinish.h"        // for QZChem::QZGetMDLStereoCollectionBasis
#include "chem/formats/mdl/qzmdlmarkstereo.h"    // for QZChem::QZMDLMarksShowAtomStereo
#include "chem/formats/mdl/qzmdlparity.h"        // for QZChem::QZMDLSetAtomParities
#include "chem/formats/mdl/qzmdlprepare2d.h"     // for QZChem::QZPrepare2DCoordinates
#include "chem/formats/mdl/qzmdlwedgeperception.h"  // for QZChem::QZMDLPerceiveBondStereo
#include "chem/formats/mdl/qzmdlwritefields.h"      // for QZChem::QZOFlavor::MDL, ...
#include "chem/formats/mdl/qzmdlwritev2000.h"    // for QZChem::QZWriteMDLV2000
#include "chem/formats/mdl/qzmdlwritev3000.h"    // for QZChem::QZWriteMDLV3000
#include "chem/formats/mdl/qztypicalvalence.h"   // for QZChem::QZGetTypicalImplicitHCount
#include "chem/formats/qzmolannotations.h"       // for QZChem::QZGetMolComment
#include "chem/formats/qzoutputline.h"           // for QZChem::QZOneLine
#include "chem/formats/qzwritestereo.h"          // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzmolstream.h"                 // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"          // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzdimension.h"              // for QZChem::QZCountCoordinateDimensions
#include "chem/model/qzgroup.h"                  // for QZChem::QZGroupBase, QZIsMDLStereoGroup
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"                 // for QZChem::QZMDLParityTag
#include "chem/perception/qzaromaticity.h"       // for QZChem::QZClearAromaticFlags
#include "chem/stereo/qzstereoperception.h"      // for QZChem::QZClearSmallRingBondStereo
#include "foundation/qzcurrenttime.h"            // for QZPlatform::QZCurrentTime
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr size_t kHeaderWidth = 80;
constexpr uint32_t kMaxV2000Count = 999;

// The warning names the molecule by its whole title, also for the comment.
std::string HeaderLine(const std::string& text, const char* what, const QZMolBase& mol) {
  if (text.size() <= kHeaderWidth) return QZOneLine(text);
  QZErrorHandler::Warning("Truncating %s to 80 characters for %s", what, mol.GetTitle());
  return QZOneLine(std::string_view(text).substr(0, kHeaderWidth));
}

std::string ProgramLine(const QZMolBase& mol, uint32_t flags) {
  const char dimension = mol.GetDimension() >= 3 ? '3' : '2';
  std::string line = "  -QZChem-";
  struct tm now = {};
  if (!(flags & QZOFlavor::MDL::NoDate) && QZPlatform::QZCurrentTime(now)) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d", (now.tm_mon + 1) % 100,
                  now.tm_mday % 100, (now.tm_year + 1900) % 100, now.tm_hour % 100,
                  now.tm_min % 100);
    line += stamp;
  } else {
    line.append(10, ' ');
  }
  line += dimension;
  line += "D";
  return line;
}

// The parities the writer works out are for the record it writes. Kept on the caller's molecule
// they would travel on with it, one datum per atom (a QZB record each); so those the molecule did
// not carry before are taken off again once the record is written.
class WrittenParities {
 public:
  explicit WrittenParities(QZMolBase& mol)
      : mol_(mol), moleculeHad_(QZHasMDLParity(mol)), atomHad_(mol.GetMaxAtomIdx(), 0) {
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      if (atom->GetIdx() < atomHad_.size()) {
        atomHad_[atom->GetIdx()] = atom->HasData(QZMDLAtomParityTag()) ? 1 : 0;
      }
    }
  }
  WrittenParities(const WrittenParities&) = delete;
  WrittenParities& operator=(const WrittenParities&) = delete;

  ~WrittenParities() {
    for (QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      if (atom->GetIdx() >= atomHad_.size() || !atomHad_[atom->GetIdx()]) {
        atom->DeleteData(QZMDLAtomParityTag());
      }
    }
    if (!moleculeHad_) mol_.DeleteData(QZMDLParityTag());
  }

 private:
  QZMolBase& mol_;
  bool moleculeHad_;
  std::vector<uint8_t> atomHad_;  // by atom index
};

bool FitsV2000Columns(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() != QZAtomicNum::Dummy && atom->GetMapIdx() > kMaxV2000Count) {
      return false;
    }
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(*atom, xyz);
    for (const double v : xyz) {
      // A value that is not finite fits no column; V3000 cannot hold it either.
      if (std::isfinite(v) && !QZFitsMDLCoordinate(v)) return false;
    }
  }
  return true;
}

// Readers of a 2D drawing trust its wedges over the parities. A molecule without usable
// coordinates, or a 2D one whose drawing hides a stereocentre (hydrogens on their centre), gets a
// drawing first; otherwise marks that do not show every centre (none stored, as from SMILES or
// JSON, or stale ones) are chosen afresh from the stereo.
void PrepareDrawing(QZMolBase& mol, uint32_t flavor) {
  const uint32_t dimension = mol.GetDimension();
  const bool stereoHydrogens = dimension == 2 && !QZHasCorrectAtomStereoDepiction(mol);
  if ((dimension != 2 && dimension != 3) || stereoHydrogens) {
    if (QZCountCoordinateDimensions(mol) > 0) {
      if (stereoHydrogens) {
        QZErrorHandler::Warning("QZWriteMolecule() : assigning 2D coordinates to stereo hydrogens");
      } else {
        QZWarnLayoutOfZeroDimensionCoordinates();
      }
    }
    QZPrepare2DCoordinates(mol, flavor & QZOFlavor::MDL::ClearMisleading, stereoHydrogens);
  } else if (dimension == 2 && !QZMDLMarksShowAtomStereo(mol)) {
    QZMDLPerceiveBondStereo(mol);
  }
}

// The valence field states 1 to 14: an atom whose hydrogens the typical valence does not imply,
// at a valence beyond that, cannot be written so that it reads back with its hydrogens.
const QZAtomBase* AtomBeyondValenceField(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t hydrogens = atom->GetImplicitHCount();
    if (hydrogens == QZGetTypicalImplicitHCount(**atom)) continue;
    if (atom->GetExplicitValence() + hydrogens > QZMDLMaxValenceField) return *atom;
  }
  return nullptr;
}

// One warning for the molecule: the first atom whose name the symbol column cannot keep, and
// how many there are.
void WarnOfLostAtomNames(const QZMolBase& mol) {
  const QZAtomBase* first = nullptr;
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZMDLLosesAtomName(**atom)) continue;
    if (!first) first = *atom;
    ++count;
  }
  if (!first) return;
  QZErrorHandler::Warning(
      "MDL: in '%s' %u atoms without element are written as '*' and lose their names (atom %u "
      "'%s'): a molfile symbol holds an element or a pseudo-atom symbol only",
      mol.GetTitle(), count, first->GetIdx() + 1, first->GetName());
}

// Bond lines hold orders up to triple (type 4 is aromatic, the types above it queries).
const QZBondBase* BondBeyondTriple(const QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() > 3) return *bond;
  }
  return nullptr;
}

}  // namespace

bool QZMDLNeedsV3000(const QZMolBase& mol) {
  if (mol.NumAtoms() > kMaxV2000Count || mol.NumBonds() > kMaxV2000Count) return true;
  if (!FitsV2000Columns(mol)) return true;
  uint32_t count = 0;
  uint32_t type = 0;
  for (QZIterHandle<QZGroupBase> group(mol.GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    ++count;
    type = group->GetGroupType();
  }
  if (count == 0) return false;
  if (count >= 2 || type == QZGroupType::Or) return true;
  const bool chiral = QZGetMDLChiralFlag(mol);
  if (chiral && type == QZGroupType::And) return true;
  if (!chiral && type == QZGroupType::Abs) return true;
  std::unordered_set<QZAtomBase*> grouped;
  std::vector<QZAtomBase*> rest;
  QZGetMDLStereoCollectionBasis(mol, grouped, rest, false);
  return !rest.empty();
}

bool QZWriteMDL(qzmolostream& oms, const QZMolBase& mol, uint32_t flags) {
  if (const QZAtomBase* atom = AtomBeyondValenceField(mol)) {
    QZErrorHandler::Warning(
        "MDL: '%s' is not written: atom %u has a valence of %u, beyond the %u a molfile states",
        mol.GetTitle(), atom->GetIdx() + 1,
        atom->GetExplicitValence() + atom->GetImplicitHCount(), QZMDLMaxValenceField);
    return false;
  }
  if (const QZBondBase* bond = BondBeyondTriple(mol)) {
    QZErrorHandler::Warning("MDL: '%s' is not written: bond %u has order %u, which a molfile "
                            "does not hold", mol.GetTitle(), bond->GetIdx() + 1, bond->GetOrder());
    return false;
  }
  WarnOfLostAtomNames(mol);
  std::string text = HeaderLine(mol.GetTitle(), "title", mol);
  text += '\n';
  text += ProgramLine(mol, flags);
  text += '\n';
  text += HeaderLine(QZGetMolComment(mol), "comment", mol);
  text += '\n';
  if ((flags & QZOFlavor::MDL::AlwaysV3000) || QZMDLNeedsV3000(mol)) {
    text += "  0  0  0     0  0            999 V3000\n";
    QZWriteMDLV3000(text, mol, flags);
  } else {
    QZWriteMDLV2000(text, mol, flags);
  }
  text += "M  END\n";
  if (!oms.IsValid()) return false;
  // Flushed here so that a full disk shows on this record and not on a later one.
  oms << text << QZPlatform::qzflush;
  return oms.IsValid();
}

bool QZPrepareAndWriteMDL(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  QZClearAromaticFlags(mol);
  const WrittenParities parities(mol);
  if (flavor & QZOFlavor::MDL::SetParities) {
    if (QZMDLShouldSetAtomParity(mol)) {
      if (mol.GetDimension() == 3) QZPrepareStereoForWrite(mol, true, "QZWriteMolecule");
      QZMDLSetAtomParities(mol);
    }
  } else if (flavor & QZOFlavor::MDL::ClearParities) {
    QZClearMDLParity(mol);
  }
  QZClearSmallRingBondStereo(mol);
  if (flavor & QZOFlavor::MDL::Depict2D) PrepareDrawing(mol, flavor);
  return QZWriteMDL(oms, mol, flavor & QZOFlavor::MDL::WriterBits);
}

}  // namespace QZChem
