// Residue records on atoms and their ordering.
#include "chem/perception/residue/qzresidue.h"

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                    // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                    // for QZChem::QZFixedTag::Residue
#include "chem/perception/residue/qzresidueentry.h"  // for QZChem::QZResidueEntry
#include "foundation/qzbase.h"                       // for QZSystem::QZBase
#include "foundation/qzbaseimpl.h"                   // for QZSystem::QZBaseImpl::FindOrAddEntry
#include "foundation/qzcharclass.h"                  // for QZSystem::QZIsBlankOrTab
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle
#include "foundation/qztypeid.h"                     // for QZSystem::QZTypeId

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZIsBlankOrTab;

bool IsUnnamed(std::string_view id) {
  return id.size() == 1 && id[0] == ' ';
}

// -1, 0 or 1, as std::string's compare orders: bytes as unsigned characters, then the shorter
// first. The identifiers are a character or a few, and the ordering runs once per atom or more
// on every PDB read with secondary structure: compared in line, without a memcmp call per key.
int CompareBytes(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// -1, 0 or 1 for an identifier key: a single blank (not given) orders last, others by bytes.
int CompareIdentifier(std::string_view a, std::string_view b) {
  const int order = CompareBytes(a, b);
  if (order == 0) return 0;
  if (IsUnnamed(a)) return 1;
  if (IsUnnamed(b)) return -1;
  return order;
}

char AlternateLocationOf(const QZAtomBase& atom) {
  const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue);
  return entry ? entry->AlternateLocation() : QZResidue().AlternateLocation;
}

bool SetResidueEntry(QZSystem::QZBase& object, uint32_t tag, const QZResidue& residue) {
  QZResidueEntry* entry =
      object.Store().FindOrAddEntry<QZResidueEntry>(tag, QZSystem::QZTypeId<QZResidue>);
  if (!entry) return false;
  entry->Set(residue);
  return true;
}

}  // namespace

QZResidue QZGetAtomResidue(const QZAtomBase& atom) {
  const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue);
  return entry ? entry->Get() : QZResidue();
}

bool QZSetAtomResidue(QZAtomBase& atom, const QZResidue& residue) {
  return SetResidueEntry(atom, QZFixedTag::Residue, residue);
}

bool QZSetResidueData(QZSystem::QZBase& object, uint32_t tag, QZResidue residue) {
  return SetResidueEntry(object, tag, residue);
}

bool QZAtomHasResidueData(const QZAtomBase& atom) {
  return atom.HasData(QZFixedTag::Residue);
}

bool QZHasResidues(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    if (QZAtomHasResidueData(**atom)) return true;
  return false;
}

void QZClearResidues(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    atom->DeleteData(QZFixedTag::Residue);
}

bool QZResidueLess(const QZResidue& a, const QZResidue& b) { return QZCompareResidues(a, b) < 0; }

// Each key decides alike whichever residue comes first, so one pass answers both orderings.
int QZCompareResidues(const QZResidue& a, const QZResidue& b) {
  const auto sign = [](auto x, auto y) { return x < y ? -1 : 1; };
  if (a.ModelNumber != b.ModelNumber) return sign(a.ModelNumber, b.ModelNumber);
  if (int order = CompareIdentifier(a.ChainId, b.ChainId)) return order;
  if (a.FragmentNumber != b.FragmentNumber && a.FragmentNumber > 0 && b.FragmentNumber > 0)
    return sign(a.FragmentNumber, b.FragmentNumber);
  if (int order = CompareIdentifier(a.EntityId, b.EntityId)) return order;
  if (a.ResidueNumber != b.ResidueNumber) return sign(a.ResidueNumber, b.ResidueNumber);
  if (a.InsertCode != b.InsertCode)
    return sign(static_cast<signed char>(a.InsertCode), static_cast<signed char>(b.InsertCode));
  return CompareBytes(a.Name, b.Name);
}

// Neither orders first exactly when every key of QZResidueLess is equal, but for fragment numbers,
// which decide only when both are positive; one pass over the keys instead of two orderings.
bool QZResiduesEqual(const QZResidue& a, const QZResidue& b) {
  const bool fragmentsAgree = a.FragmentNumber == b.FragmentNumber || a.FragmentNumber <= 0 ||
                              b.FragmentNumber <= 0;
  return a.ModelNumber == b.ModelNumber && a.ResidueNumber == b.ResidueNumber &&
         a.InsertCode == b.InsertCode && fragmentsAgree &&
         CompareBytes(a.ChainId, b.ChainId) == 0 && CompareBytes(a.EntityId, b.EntityId) == 0 &&
         CompareBytes(a.Name, b.Name) == 0;
}

bool QZSameResidue(const QZAtomBase& a, const QZAtomBase& b) {
  const QZResidueEntry* first = QZFindResidueEntry(a, QZFixedTag::Residue);
  const QZResidueEntry* second = QZFindResidueEntry(b, QZFixedTag::Residue);
  if (first && second && first->SharesResidueWith(*second)) return true;
  return QZResiduesEqual(QZGetAtomResidue(a), QZGetAtomResidue(b));
}

bool QZSameChain(const QZResidue& a, const QZResidue& b) {
  return a.ModelNumber == b.ModelNumber && a.ChainId == b.ChainId;
}

bool QZAltLocsCompatible(const QZAtomBase& a, const QZAtomBase& b, bool blankMatchesAny) {
  const char first = AlternateLocationOf(a);
  const char second = AlternateLocationOf(b);
  if (first == second) return true;
  return blankMatchesAny && QZIsBlankOrTab(first) != QZIsBlankOrTab(second);
}

std::string QZResidueToText(const QZResidue& residue, std::string separator) {
  std::string text = residue.Name;
  text += separator;
  text += std::to_string(residue.ResidueNumber);
  text += separator;
  text += residue.InsertCode;
  text += separator;
  text += residue.ChainId;
  text += separator;
  text += std::to_string(residue.FragmentNumber);
  text += separator;
  text += residue.AlternateLocation;
  return text;
}

}  // namespace QZChem
