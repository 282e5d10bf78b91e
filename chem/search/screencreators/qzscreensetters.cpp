#include "chem/search/screencreators/qzscreensetters.h"

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                                  // for QZChem::QZQAtomBase
#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"                           // for QZChem::QZExprDeterminesElementInSet
#include "chem/search/screencreators/qzscreenelementcounters.h"  // for the element, charge and bond counts
#include "chem/search/screencreators/qzscreenelementmasks.h"     // for QZChem::QZScreenElementInSet
#include "chem/search/screencreators/qzscreenpathtests.h"        // for the adjacent-pair counts
#include "chem/search/screencreators/qzscreenringcounters.h"     // for QZChem::QZScreenAtomOnRingAtom
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

uint32_t QZScreenElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElement(mol, e_);
}

uint32_t QZScreenElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElement(query, e_);
}

uint32_t QZScreenAromaticElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountAromaticElement(mol, e_);
}

uint32_t QZScreenAromaticElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryAromaticElement(query, e_);
}

uint32_t QZScreenAliphaticElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountAliphaticElement(mol, e_);
}

uint32_t QZScreenAliphaticElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryAliphaticElement(query, e_);
}

uint32_t QZScreenRingElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountRingElement(mol, e_);
}

uint32_t QZScreenRingElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryRingElement(query, e_);
}

uint32_t QZScreenElementSetSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementSet(mol, set_);
}

uint32_t QZScreenElementSetSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementSet(query, set_);
}

uint32_t QZScreenHalideSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountHalides(mol);
}

uint32_t QZScreenHalideSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryHalides(query);
}

uint32_t QZScreenChargeSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountChargedAtoms(mol, q_, e_);
}

uint32_t QZScreenChargeSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryChargedAtoms(query, q_, e_);
}

uint32_t QZScreenAnyChargeSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountAnyChargedAtoms(mol);
}

uint32_t QZScreenAnyChargeSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryAnyChargedAtoms(query);
}

uint32_t QZScreenTripleBondSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountTripleBonds(mol);
}

uint32_t QZScreenTripleBondSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryTripleBonds(query);
}

uint32_t QZScreenAliphaticBondSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountAliphaticBonds(mol, o_, a_, b_);
}

uint32_t QZScreenAliphaticBondSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryAliphaticBonds(query, o_, a_, b_);
}

uint32_t QZScreenChainBondSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountChainBonds(mol, o_, a_, b_);
}

uint32_t QZScreenChainBondSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryChainBonds(query, o_, a_, b_);
}

uint32_t QZScreenBondOrderElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementBondOrder(mol, e_, o_, k_);
}

uint32_t QZScreenBondOrderElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementBondOrder(query, e_, o_, k_);
}

uint32_t QZScreenBondOrderElementSetSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementSetBondOrder(mol, set_, o_, k_);
}

uint32_t QZScreenBondOrderElementSetSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementSetBondOrder(query, set_, o_, k_);
}

uint32_t QZScreenAdjacentElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountAdjacentElementPairs(mol, a_, b_);
}

uint32_t QZScreenAdjacentElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryAdjacentElementPairs(query, a_, b_);
}

uint32_t QZScreenExoElementSetSetter::CountInMolecule(const QZMolBase& mol) const {
  const QZSystem::QZBitVector anyRingAtom;
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (QZScreenElementInSet(set_, atom->GetAtomicNum()) &&
        QZScreenAtomOnRingAtom(mol, **atom, o_, 0, anyRingAtom)) {
      ++count;
    }
  }
  return count;
}

// Recursive patterns answer for their element through the expression analysis only: the ring
// test reads this query's own graph.
uint32_t QZScreenExoElementSetSetter::CountInQuery(const QZQMolBase& query) const {
  const QZSystem::QZBitVector anyRingAtom;
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (QZExprDeterminesElementInSet(atom->GetExpr(), set_, true).IsTrue() &&
        QZScreenQueryAtomOnRingAtom(query, **atom, o_, 0, anyRingAtom)) {
      ++count;
    }
  }
  return count;
}

uint32_t QZScreenConnectionElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementConnections(mol, e_, c_);
}

uint32_t QZScreenConnectionElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementConnections(query, e_, c_);
}

uint32_t QZScreenDegreeElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementDegree(mol, e_, d_);
}

uint32_t QZScreenDegreeElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementDegree(query, e_, d_);
}

uint32_t QZScreenHCountElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementHCount(mol, e_, h_);
}

uint32_t QZScreenHCountElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementHCount(query, e_, h_);
}

uint32_t QZScreenMinHvyValenceElementSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementMinHvyValence(mol, e_, k_);
}

uint32_t QZScreenMinHvyValenceElementSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementMinHvyValence(query, e_, k_);
}

uint32_t QZScreenMinHvyValenceElementSetSetter::CountInMolecule(const QZMolBase& mol) const {
  return QZScreenCountElementSetMinHvyValence(mol, set_, k_);
}

uint32_t QZScreenMinHvyValenceElementSetSetter::CountInQuery(const QZQMolBase& query) const {
  return QZScreenCountQueryElementSetMinHvyValence(query, set_, k_);
}

}  // namespace QZChem
