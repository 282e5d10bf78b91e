/*
 * Compares residue records through QZResiduesEqual: an atom needs residue data before its record
 * counts, and a bond missing either end atom never passes.
 */
#include "chem/perception/residue/qzresiduepredicates.h"

namespace QZChem {

bool QZAtomIsInResidue::operator()(const QZAtomBase& atom) const {
  return QZAtomHasResidueData(atom) && QZResiduesEqual(QZGetAtomResidue(atom), residue_);
}

bool QZIsIntraResidueBond::operator()(const QZBondBase& bond) const {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  return begin && end && QZResiduesEqual(QZGetAtomResidue(*begin), QZGetAtomResidue(*end));
}

}  // namespace QZChem
