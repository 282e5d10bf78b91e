// Residue records on atoms and their ordering.
#include "chem/perception/residue/qzresidue.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZFixedTag::Residue
#include "foundation/qzbase.h"        // for QZSystem::QZBase
#include "foundation/qzcharclass.h"   // for QZSystem::QZIsBlankOrTab
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZIsBlankOrTab;

bool IsUnnamed(const std::string& id) {
  return id == " ";
}

// -1, 0 or 1 for an identifier key: a single blank (not given) orders last, others by bytes.
int CompareIdentifier(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  if (IsUnnamed(a)) return 1;
  if (IsUnnamed(b)) return -1;
  return a < b ? -1 : 1;
}

}  // namespace

const QZResidue& QZGetAtomResidue(const QZAtomBase& atom) {
  return atom.GetTypedData<QZResidue>(QZFixedTag::Residue);
}

bool QZSetAtomResidue(QZAtomBase& atom, const QZResidue& residue) {
  return atom.SetTypedData(QZFixedTag::Residue, residue);
}

bool QZSetResidueData(QZSystem::QZBase& object, uint32_t tag, QZResidue residue) {
  return object.SetTypedData(tag, residue);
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

bool QZResidueLess(const QZResidue& a, const QZResidue& b) {
  if (a.ModelNumber != b.ModelNumber) return a.ModelNumber < b.ModelNumber;
  if (int order = CompareIdentifier(a.ChainId, b.ChainId)) return order < 0;
  if (a.FragmentNumber != b.FragmentNumber && a.FragmentNumber > 0 && b.FragmentNumber > 0)
    return a.FragmentNumber < b.FragmentNumber;
  if (int order = CompareIdentifier(a.EntityId, b.EntityId)) return order < 0;
  if (a.ResidueNumber != b.ResidueNumber) return a.ResidueNumber < b.ResidueNumber;
  if (a.InsertCode != b.InsertCode)
    return static_cast<signed char>(a.InsertCode) < static_cast<signed char>(b.InsertCode);
  return a.Name < b.Name;
}

bool QZResiduesEqual(const QZResidue& a, const QZResidue& b) {
  return !QZResidueLess(a, b) && !QZResidueLess(b, a);
}

bool QZSameResidue(const QZAtomBase& a, const QZAtomBase& b) {
  return QZResiduesEqual(QZGetAtomResidue(a), QZGetAtomResidue(b));
}

bool QZSameChain(const QZResidue& a, const QZResidue& b) {
  return a.ModelNumber == b.ModelNumber && a.ChainId == b.ChainId;
}

bool QZAltLocsCompatible(const QZAtomBase& a, const QZAtomBase& b, bool blankMatchesAny) {
  const char first = QZGetAtomResidue(a).AlternateLocation;
  const char second = QZGetAtomResidue(b).AlternateLocation;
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
