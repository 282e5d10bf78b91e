// The driver of bond-order perception from 3D coordinates. The order of the steps matters: each
// reads the orders, charges, hydrogens, classes and marks the earlier ones left, so the sure
// element rules come before the ring electron counts, and the distance-only passes come last.
#include "chem/perception/qzbondorders3d.h"

#include <cstdint>  // for uint8_t, uint32_t

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzaromaticity.h"      // for QZChem::QZClearAromaticFlags
#include "chem/perception/qzaromaticrings.h"    // for QZChem::QZFindAromaticRings
#include "chem/perception/qzbondorderpasses.h"  // for QZChem::QZAssignExocyclicDoubleBonds, ...
#include "chem/perception/qzgeometryclass.h"    // for QZChem::QZGeometryClass, QZUnsaturation
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"               // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using namespace QZAtomicNum;

// A marked trigonal atom takes a double bond to a marked terminal O, S or N neighbour, tried in
// that order.
void PairWithTerminalPartners(QZMolBase& mol, const uint8_t* classes, uint8_t* marks) {
  constexpr uint32_t partners[] = {Oxygen, Sulfur, Nitrogen};
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (marks[index] != QZUnsaturation::Marked || classes[index] != QZGeometryClass::Trigonal) {
      continue;
    }
    for (uint32_t element : partners) {
      if (QZDoubleBondToTerminalPartner(mol, **atom, classes, marks, element)) {
        marks[index] = QZUnsaturation::Unmarked;
        break;
      }
    }
  }
}

}  // namespace

void QZAssignBondOrdersFrom3D(QZMolBase& mol) {
  QZClearAromaticFlags(mol);
  const uint32_t atomCount = mol.GetMaxAtomIdx();
  QZSystem::QZScratchArray<uint8_t> classes(atomCount);
  QZSystem::QZScratchArray<uint8_t> marks(atomCount);
  // Indices of deleted atoms are never written by the steps; keep them defined.
  for (uint32_t i = 0; i < atomCount; ++i) {
    classes[i] = QZGeometryClass::Terminal;
    marks[i] = QZUnsaturation::Unmarked;
  }
  QZAssignGeometryClasses(mol, classes.Data());
  QZMarkAtomsByElement(mol, classes.Data(), marks.Data());
  QZCheckAtomMark(mol, classes.Data(), marks.Data());
  QZFindAromaticRings(mol, classes.Data(), marks.Data());
  QZAssignExocyclicDoubleBonds(mol, classes.Data(), marks.Data());
  QZKekulizeMarkedRingBonds(mol, classes.Data(), marks.Data());
  PairWithTerminalPartners(mol, classes.Data(), marks.Data());
  QZFinalBondOrderPass(mol, classes.Data(), marks.Data());
}

}  // namespace QZChem
