// Writing perceived residues to the atoms, with the keep flags, and the two serial-number passes.
#include "chem/perception/residue/qzresidueperceptionrecords.h"

#include <cstdint>  // for int64_t, INT32_MAX
#include <cstring>  // for std::strcmp
#include <string>   // for std::string

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                     // for QZChem::QZFixedTag::Residue
#include "chem/perception/residue/qzpdbatomnames.h"   // for QZChem::QZMakeElementAtomName
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidue
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "chem/perception/residue/qzresiduework.h"    // for QZChem::QZResidueAtomWork
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Standard amino acids and the nucleotides written as ATOM records.
bool IsStandardPolymerResidue(uint32_t index) {
  // These are QZResidueNameToIndex results, so renumbering that table would change which atoms are
  // written as hetero. Indices 0, 21 to 34 and 38 are rejected.
  return (index >= 1 && index <= 20) || (index >= 35 && index <= 37) || index == 39 ||
         index == 40;
}

bool IsGenericResidue(const char* name) {
  return std::strcmp(name, "UNL") == 0 || std::strcmp(name, "UNK") == 0;
}

// Overwrites perceived values with old ones, field by field. The AtomName bit is handled in
// QZWriteResidueRecords, since the name belongs to the atom and not to the record.
void KeepFields(const QZResidue& old, uint32_t keep, QZResidue& residue) {
  // Chain letters are single characters here: an old "AB" is kept as "A", and an empty one becomes
  // a blank.
  if (keep & QZKeepResidue::Chain)
    residue.ChainId = std::string(1, old.ChainId.empty() ? ' ' : old.ChainId[0]);
  if (keep & QZKeepResidue::Number) residue.ResidueNumber = old.ResidueNumber;
  if (keep & QZKeepResidue::Name) residue.Name = old.Name;
  if (keep & QZKeepResidue::Serial) residue.SerialNumber = old.SerialNumber;
  if (keep & QZKeepResidue::AltLoc) residue.AlternateLocation = old.AlternateLocation;
  if (keep & QZKeepResidue::InsertCode) residue.InsertCode = old.InsertCode;
  if (keep & QZKeepResidue::Hetero) residue.HetAtom = old.HetAtom;
  if (keep & QZKeepResidue::Fragment) residue.FragmentNumber = old.FragmentNumber;
  if (keep & QZKeepResidue::BFactor) residue.BFactor = old.BFactor;
  if (keep & QZKeepResidue::Occupancy) residue.Occupancy = old.Occupancy;
}

QZResidue PerceivedRecord(const QZAtomBase& atom, const QZResidueAtomWork& record,
                          uint32_t keepFlags) {
  QZResidue residue;
  residue.Name = record.residueName;
  residue.ResidueNumber = record.residueNumber;
  residue.ChainId = std::string(1, record.chain == 0 ? ' ' : record.chain);
  // Both conditions count: an atom without a code is hetero even inside a standard amino acid.
  residue.HetAtom =
      !(IsStandardPolymerResidue(QZResidueNameToIndex(record.residueName)) && record.code != 0);
  if (keepFlags != 0 && QZAtomHasResidueData(atom))
    KeepFields(QZGetAtomResidue(atom), keepFlags, residue);
  // Copied after KeepFields so that a kept number or chain reaches these two fields as well.
  residue.SequenceId = residue.ResidueNumber;
  residue.SubChainId = residue.ChainId;
  return residue;
}

}  // namespace

void QZWriteResidueRecords(QZMolBase& mol, const QZResidueAtomWork* work, uint32_t keepFlags) {
  uint32_t counter = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidueAtomWork& record = work[atom->GetIdx()];
    // An empty name is treated as missing and is generated even when names are to be kept.
    const bool keepName = (keepFlags & QZKeepResidue::AtomName) && atom->GetName()[0] != '\0';
    if (!keepName) {
      // Judged by the perceived name, even if the Name bit puts an older residue name into the
      // record.
      if (IsGenericResidue(record.residueName)) {
        char name[5];
        // The counter moves only when a name is generated, so atoms that keep their names leave no
        // gap in it.
        QZMakeElementAtomName(**atom, name, ++counter);
        atom->SetName(name);
      } else {
        atom->SetName(record.atomName);
      }
    }
    // PerceivedRecord reads the atom's old record for the kept fields, and as an argument it is
    // evaluated before the new record is stored.
    QZSetResidueData(**atom, QZFixedTag::Residue, PerceivedRecord(**atom, record, keepFlags));
  }
}

// Atoms with fragments 1, 1, 2, then one without a record, then fragment 2 again get 1, 2, 4,
// nothing and 7.
void QZNumberSerials(QZMolBase& mol) {
  int32_t serial = 1;
  bool previousHadRecord = false;
  int32_t previousFragment = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) {
      serial += previousHadRecord ? 2 : 1;
      previousHadRecord = false;
      continue;
    }
    QZResidue residue = QZGetAtomResidue(**atom);
    // After an atom without a record no further number is skipped, because the gap is already
    // there.
    if (previousHadRecord && residue.FragmentNumber != previousFragment) ++serial;
    residue.SerialNumber = serial++;
    QZSetAtomResidue(**atom, residue);
    previousHadRecord = true;
    previousFragment = residue.FragmentNumber;
  }
}

void QZFillMissingSerials(QZMolBase& mol) {
  bool anySerial = false;
  // Sums are kept in 64 bits so that largest + missing cannot wrap before it is compared with
  // INT32_MAX.
  int64_t largest = 0;
  int64_t missing = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    const int32_t serial = QZGetAtomResidue(**atom).SerialNumber;
    if (serial == 0) {
      ++missing;
    } else if (!anySerial || serial > largest) {
      largest = serial;
      anySerial = true;
    }
  }
  // Serial 0 means unassigned, so numbers given here stay positive.
  if (largest < 0) largest = 0;
  // Falling back replaces existing serials too: with a largest serial of INT32_MAX and one atom
  // missing, the whole molecule is renumbered. A sum of exactly INT32_MAX still fits.
  if (!anySerial || largest + missing > INT32_MAX) {
    QZNumberSerials(mol);
    return;
  }
  // Serials 10, 0, 7, 0 become 10, 11, 7, 12. Unlike QZNumberSerials, this leaves no gaps at
  // fragment changes.
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom) || QZGetAtomResidue(**atom).SerialNumber != 0) continue;
    QZResidue residue = QZGetAtomResidue(**atom);
    residue.SerialNumber = static_cast<int32_t>(++largest);
    QZSetAtomResidue(**atom, residue);
  }
}

}  // namespace QZChem
