#include "chem/formats/pdb/qzpdbresiduelinks.h"

#include <string>  // for std::string

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "foundation/qzstringutil.h"  // for QZSystem::QZTrim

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

}  // namespace QZChem
