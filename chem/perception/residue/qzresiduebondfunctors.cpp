// The peptide-bond and disulfide-bridge tests over residue records and atom-name codes.
#include "chem/perception/residue/qzresiduebondfunctors.h"

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"               // for QZChem::QZAtomicNum
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZAtomHasResidueData, ...
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomNameCode, QZAtomCode, ...

namespace QZChem {

namespace {

using namespace QZAtomicNum;
constexpr uint32_t SgCode = 8;   // " SG "
constexpr uint32_t CysIndex = 5;  // "CYS"

// The record is tested first, so an atom without one gives false before its residue is looked up.
bool IsAminoAcidAtom(const QZAtomBase& atom) {
  return QZAtomHasResidueData(atom) && QZIsAminoAcidResidue(QZGetAtomResidue(atom));
}

// The name alone does not settle the element: an atom named " N  " whose atomic number is carbon's
// is refused.
bool IsNamed(const QZAtomBase& atom, uint32_t atomicNumber, uint32_t code) {
  return atom.GetAtomicNum() == atomicNumber && QZGetAtomNameCode(atom) == code;
}

bool IsCysteineSulfur(const QZAtomBase& atom) {
  return IsNamed(atom, Sulfur, SgCode) && QZAtomHasResidueData(atom) &&
         QZGetAtomResidueIndex(atom) == CysIndex;
}

}  // namespace

bool QZIsAmideBond::operator()(const QZBondBase& bond) const {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  // The null tests must stay in front, as the calls after them dereference both ends.
  if (!begin || !end || !IsAminoAcidAtom(*begin) || !IsAminoAcidAtom(*end)) return false;
  // Which atom is a bond's begin is not fixed here, so both N-C and C-N are tried.
  return (IsNamed(*begin, Nitrogen, QZAtomCode::N) && IsNamed(*end, Carbon, QZAtomCode::C)) ||
         (IsNamed(*begin, Carbon, QZAtomCode::C) && IsNamed(*end, Nitrogen, QZAtomCode::N));
}

bool QZIsDisulfideBridgeBond::operator()(const QZBondBase& bond) const {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  // The && chain stops at a null end before either atom is dereferenced.
  return begin && end && IsCysteineSulfur(*begin) && IsCysteineSulfur(*end);
}

}  // namespace QZChem
