#include "chem/formats/pdb/qzpdbresiduelinks.h"

#include <string>  // for std::string

#include "chem/formats/pdb/qzpdbelement.h"        // for QZChem::QZIsPDBAminoAcid, ...
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzmoltags.h"                 // for QZChem::QZFixedTag::Residue
#include "chem/perception/residue/qzresidue.h"       // for QZChem::QZSameResidue
#include "chem/perception/residue/qzresidueentry.h"  // for QZChem::QZFindResidueEntry
#include "foundation/qzstringutil.h"              // for QZSystem::QZTrim

namespace QZChem {

namespace {

// Whether the two atoms' names, blanks trimmed, are x and y in either order.
bool NamedEitherWay(const QZAtomBase& a, const QZAtomBase& b, const char* x, const char* y) {
  const std::string first = QZSystem::QZTrim(a.GetName());
  const std::string second = QZSystem::QZTrim(b.GetName());
  return (first == x && second == y) || (first == y && second == x);
}

}  // namespace

bool QZIsPDBBackboneLink(const QZAtomBase& a, const QZAtomBase& b) {
  return NamedEitherWay(a, b, "C", "N") || NamedEitherWay(a, b, "O3'", "P");
}

bool QZIsPDBDisulfide(const QZAtomBase& a, const QZAtomBase& b) {
  return NamedEitherWay(a, b, "SG", "SG");
}

bool QZInPDBPolymerResidue(const QZAtomBase& atom) {
  // Read in place: every atom of every bond asks.
  const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue);
  if (!entry || entry->HetAtom()) return false;
  const QZSystem::QZShortText& name = entry->ResidueFields().Name;
  return QZIsPDBAminoAcid(name) || QZIsPDBNucleotide(name);
}

bool QZIsPDBResidueClash(const QZAtomBase& a, const QZAtomBase& b) {
  if (!QZInPDBPolymerResidue(a) || !QZInPDBPolymerResidue(b) || QZSameResidue(a, b)) return false;
  return !QZIsPDBBackboneLink(a, b) && !QZIsPDBDisulfide(a, b);
}

}  // namespace QZChem
