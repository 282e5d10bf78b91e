// QZForEachLiveAtom, QZForEachLiveBond: visit a molecule's live atoms, an atom's live bonds, in
// their order, reading the graph classes' lists directly. Walks over the atoms of a molecule and
// the bonds of its atoms (a search's target arrays, the smallest ring through each ring atom) run
// for every molecule new to them, and there an iterator per walk, created, freed and called per
// element, costs more than reading the few elements it hands out.
#ifndef QZ_CHEM_MODEL_QZLIVEWALKS_H
#define QZ_CHEM_MODEL_QZLIVEWALKS_H

#include <typeinfo>  // for typeid
#include <vector>    // for std::vector

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphAtom, QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qziterwalk.h"       // for QZSystem::QZWalkRest

namespace QZChem {

namespace QZLiveWalksDetail {

// The list walked from its own begin and end: visit's stores may alias the vector's fields for
// all the compiler knows, and would make it read them again for every element.
template <class T, class Visit>
void VisitList(const std::vector<T*>& list, Visit& visit) {
  for (T* const *at = list.data(), *const *end = at + list.size(); at != end; ++at) visit(*at);
}

template <class T, class Visit>
void VisitIter(QZSystem::QZIterBase<T>* iter, Visit& visit) {
  QZSystem::QZIterHandle<T> walk(iter);
  if (walk.Get()) QZSystem::QZWalkRest(*walk.Get(), visit);
}

}  // namespace QZLiveWalksDetail

// visit(const QZAtomBase*) must leave the molecule's atom list as it is. Only a molecule exactly
// of the graph class is read directly (typeid, cheaper than the virtual call it saves), and only
// while no deleted atom waits in its list; every other molecule walks its GetAtoms iterator.
template <class Visit>
void QZForEachLiveAtom(const QZMolBase& mol, Visit&& visit) {
  if (typeid(mol) == typeid(QZGraphMolecule)) {
    const auto& graph = static_cast<const QZGraphMolecule&>(mol);
    if (const std::vector<QZAtomBase*>* atoms = graph.Record().LiveAtomList()) {
      QZLiveWalksDetail::VisitList(*atoms, visit);
      return;
    }
  }
  QZLiveWalksDetail::VisitIter(mol.GetAtoms(), visit);
}

// visit(const QZBondBase*) must leave the atom's bond list as it is; the atom is read directly
// as the molecule is above, when it is exactly of the graph class.
template <class Visit>
void QZForEachLiveBond(const QZAtomBase& atom, Visit&& visit) {
  if (typeid(atom) == typeid(QZGraphAtom)) {
    const auto& graph = static_cast<const QZGraphAtom&>(atom);
    if (const std::vector<QZBondBase*>* bonds = graph.LiveBondList()) {
      QZLiveWalksDetail::VisitList(*bonds, visit);
      return;
    }
  }
  QZLiveWalksDetail::VisitIter(atom.GetBonds(), visit);
}

}  // namespace QZChem

#endif
