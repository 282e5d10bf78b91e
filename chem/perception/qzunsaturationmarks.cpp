// The unsaturation marks of the 3D bond-order perception: which atoms still expect a multiple bond
// after the element rules have placed the ones they are sure of, and the check that drops marks no
// neighbour can answer.
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZAtomHasDoubleBond, ...
#include "chem/perception/qzbondorders3d.h"     // for QZChem::QZMarkAtomsByElement, ...
#include "chem/perception/qzelementbondrules.h"  // for QZChem::QZLinearCarbonRule, ...
#include "chem/perception/qzgeometryclass.h"    // for QZChem::QZGeometryClass, QZUnsaturation
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

using namespace QZAtomicNum;

bool IsTerminalOxygen(const QZAtomBase& atom) {
  return atom.GetAtomicNum() == Oxygen && atom.GetExplicitDegree() == 1;
}

uint8_t MarkUnlessTetrahedral(uint8_t geometryClass) {
  return geometryClass == QZGeometryClass::Tetrahedral ? QZUnsaturation::Unmarked
                                                       : QZUnsaturation::Marked;
}

// Both N=O of a nitro group (to the first two terminal oxygens); false with fewer than two.
bool Nitro(const QZAtomBase& nitrogen) {
  QZBondBase* oxygenBonds[2] = {nullptr, nullptr};
  uint32_t oxygens = 0;
  for (QZIterHandle<QZBondBase> bond(nitrogen.GetBonds()); bond && oxygens < 2; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&nitrogen);
    if (far && IsTerminalOxygen(*far)) oxygenBonds[oxygens++] = *bond;
  }
  if (oxygens < 2) return false;
  oxygenBonds[0]->SetOrder(2);
  oxygenBonds[1]->SetOrder(2);
  return true;
}

// Perchlorate, perbromate, periodate and the lower oxyanions: every terminal oxygen after the
// first is double bonded, the first stays single.
void HalogenOxyanion(const QZAtomBase& halogen) {
  bool first = true;
  for (QZIterHandle<QZBondBase> bond(halogen.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&halogen);
    if (!far || !IsTerminalOxygen(*far)) continue;
    if (!first) bond->SetOrder(2);
    first = false;
  }
}

uint8_t CarbonMark(QZMolBase& mol, const QZAtomBase& carbon, uint8_t geometryClass) {
  switch (carbon.GetExplicitDegree()) {
    case 1:
      return QZUnsaturation::Marked;
    case 2:
      if (QZLinearCarbonRule(mol, carbon, geometryClass)) return QZUnsaturation::Unmarked;
      [[fallthrough]];
    case 3:
      return QZCarbonHeteroRule(mol, carbon, geometryClass) ? QZUnsaturation::Unmarked
                                                           : MarkUnlessTetrahedral(geometryClass);
    default:
      return QZUnsaturation::Unmarked;
  }
}

uint8_t NitrogenMark(QZMolBase& mol, QZAtomBase& nitrogen, uint8_t geometryClass) {
  switch (nitrogen.GetExplicitDegree()) {
    case 1:
      return QZUnsaturation::Marked;
    case 2:
      if (QZDivalentNitrogenRule(mol, nitrogen) || QZAtomHasDoubleBond(nitrogen)) {
        return QZUnsaturation::Unmarked;
      }
      [[fallthrough]];
    case 3:
      if (QZAtomHasMultipleBond(nitrogen) || Nitro(nitrogen)) return QZUnsaturation::Unmarked;
      return MarkUnlessTetrahedral(geometryClass);
    default:
      return QZUnsaturation::Unmarked;
  }
}

uint8_t SulfurMark(QZMolBase& mol, const QZAtomBase& sulfur) {
  switch (sulfur.GetExplicitDegree()) {
    case 1:
      return QZDoubleBondToNearestChalcogen(mol, sulfur) ? QZUnsaturation::Unmarked
                                                          : QZUnsaturation::Marked;
    case 2:
      QZSulfurDioxideRule(sulfur);
      break;
    case 3:
      QZDoubleBondToNearestChalcogen(mol, sulfur);
      break;
    case 4:
      QZTetravalentSulfurRule(sulfur);
      break;
    default:
      break;
  }
  return QZUnsaturation::Unmarked;
}

uint8_t ElementMark(QZMolBase& mol, QZAtomBase& atom, uint8_t geometryClass) {
  switch (atom.GetAtomicNum()) {
    case Boron:
    case Selenium:
      return MarkUnlessTetrahedral(geometryClass);
    case Carbon:
      return CarbonMark(mol, atom, geometryClass);
    case Nitrogen:
      return NitrogenMark(mol, atom, geometryClass);
    case Oxygen:
      return atom.GetExplicitDegree() == 1 ? QZUnsaturation::Marked : QZUnsaturation::Unmarked;
    case Phosphorus:
      // A P=O with one other neighbour: the two hydrogens of a primary phosphine oxide RP(=O)H2.
      if (QZDoubleBondToNearestChalcogen(mol, atom) && atom.GetValence() == 3) {
        atom.SetImplicitHCount(2);
      }
      return QZUnsaturation::Unmarked;
    case Sulfur:
      return SulfurMark(mol, atom);
    case Arsenic:
      QZDoubleBondToNearestChalcogen(mol, atom);
      return QZUnsaturation::Unmarked;
    case Chlorine:
    case Bromine:
    case Iodine:
      HalogenOxyanion(atom);
      return QZUnsaturation::Unmarked;
    default:
      return QZUnsaturation::Unmarked;
  }
}

// Whether a neighbour of the atom can still take the multiple bond the atom's class asks for.
bool HasPartner(const QZAtomBase& atom, const uint8_t* classes, const uint8_t* marks) {
  const uint32_t atomClass = classes[atom.GetIdx()];
  const bool nitrogen = atom.GetAtomicNum() == Nitrogen;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    const uint8_t nbrClass = classes[nbr->GetIdx()];
    const bool marked = marks[nbr->GetIdx()] == QZUnsaturation::Marked;
    if (atomClass == QZGeometryClass::Linear) {
      if (marked && (nbrClass == QZGeometryClass::Terminal || nbrClass == QZGeometryClass::Linear))
        return true;
    } else if (marked) {
      if (nbrClass == QZGeometryClass::Terminal || nbrClass == QZGeometryClass::Trigonal)
        return true;
    } else if (nitrogen && nbrClass == QZGeometryClass::Trigonal) {
      // It may still be a ring nitrogen whose hydrogen the ring evaluation adds, as in a
      // 2-pyridone read without hydrogens beside its settled C=O carbon.
      return true;
    }
  }
  return false;
}

}  // namespace

void QZMarkAtomsByElement(QZMolBase& mol, const uint8_t* classes, uint8_t* marks) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    marks[index] = ElementMark(mol, **atom, classes[index]);
  }
}

void QZCheckAtomMark(QZMolBase& mol, uint8_t* classes, uint8_t* marks) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (marks[index] != QZUnsaturation::Marked) continue;
    if (classes[index] == QZGeometryClass::Linear) {
      if (HasPartner(**atom, classes, marks)) continue;
      classes[index] = QZGeometryClass::Trigonal;
    }
    if (classes[index] != QZGeometryClass::Trigonal) continue;
    if (HasPartner(**atom, classes, marks)) continue;
    marks[index] = QZUnsaturation::Unmarked;
    classes[index] = QZGeometryClass::Tetrahedral;
  }
}

}  // namespace QZChem
