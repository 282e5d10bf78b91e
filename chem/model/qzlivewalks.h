// QZForEachLiveAtom, QZForEachLiveBond: visit a molecule's live atoms or bonds, an atom's live
// bonds, in their order, reading the graph classes' lists directly. Walks over the atoms of a
// molecule and the bonds of its atoms (a search's target arrays, the smallest ring through each
// ring atom, a copy) run for every molecule new to them, and there an iterator per walk, created,
// freed and called per element, costs more than reading the few elements it hands out.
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
template <class Visit>
void VisitList(const QZAtomBondList& list, Visit& visit) {
  QZBondBase* const* const end = list.end();
  for (QZBondBase* const* at = list.begin(); at != end; ++at) visit(*at);
}

template <class T, class Visit>
void VisitIter(QZSystem::QZIterBase<T>* iter, Visit& visit) {
  QZSystem::QZIterHandle<T> walk(iter);
  if (walk.Get()) QZSystem::QZWalkRest(*walk.Get(), visit);
}

// Only an object exactly of the graph class Graph is read directly (typeid, cheaper than the
// virtual call it saves), and only while listOf finds no deleted entry waiting in its list; every
// other object walks the iterator that iterOf hands out.
template <class Graph, class Object, class ListOf, class IterOf, class Visit>
void VisitLive(const Object& object, ListOf listOf, IterOf iterOf, Visit& visit) {
  if (typeid(object) == typeid(Graph)) {
    if (const auto* list = listOf(static_cast<const Graph&>(object))) {
      VisitList(*list, visit);
      return;
    }
  }
  VisitIter(iterOf(object), visit);
}

}  // namespace QZLiveWalksDetail

// visit(const QZAtomBase*) must leave the molecule's atom list as it is.
template <class Visit>
void QZForEachLiveAtom(const QZMolBase& mol, Visit&& visit) {
  QZLiveWalksDetail::VisitLive<QZGraphMolecule>(
      mol, [](const QZGraphMolecule& graph) { return graph.Record().LiveAtomList(); },
      [](const QZMolBase& any) { return any.GetAtoms(); }, visit);
}

// visit(const QZBondBase*) must leave the molecule's bond list as it is.
template <class Visit>
void QZForEachLiveBond(const QZMolBase& mol, Visit&& visit) {
  QZLiveWalksDetail::VisitLive<QZGraphMolecule>(
      mol, [](const QZGraphMolecule& graph) { return graph.Record().LiveBondList(); },
      [](const QZMolBase& any) { return any.GetBonds(); }, visit);
}

// visit(const QZBondBase*) must leave the atom's bond list as it is.
template <class Visit>
void QZForEachLiveBond(const QZAtomBase& atom, Visit&& visit) {
  QZLiveWalksDetail::VisitLive<QZGraphAtom>(
      atom, [](const QZGraphAtom& graph) { return graph.LiveBondList(); },
      [](const QZAtomBase& any) { return any.GetBonds(); }, visit);
}

}  // namespace QZChem

#endif
