// The reads the target arrays make of a target's atoms and bonds (index, neighbour, test words),
// each answered as the virtual interface answers it. For the graph molecule's own classes,
// recognised by the element's exact type, the read is a qualified call that the compiler inlines:
// the arrays are built anew for every search on a molecule new to it, and there the virtual calls,
// several per atom and bond, would cost more than most searches do.
#ifndef QZ_CHEM_MATCH_QZTARGETREADS_H
#define QZ_CHEM_MATCH_QZTARGETREADS_H

#include <cstdint>   // for uint32_t
#include <typeinfo>  // for typeid

#include "chem/match/qzcandidatetest.h"  // for QZChem::QZAtomTestWord, QZBondTestWord
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphAtom, QZChem::QZGraphBond

namespace QZChem {

// Null unless the element is exactly of the graph class, so that a qualified call on it is the
// call its virtual one would make. typeid reads the type from the element's own table, which is
// cheaper than the virtual call it saves.
inline const QZGraphAtom* QZAsGraphAtom(const QZAtomBase& atom) {
  return typeid(atom) == typeid(QZGraphAtom) ? static_cast<const QZGraphAtom*>(&atom) : nullptr;
}
inline const QZGraphBond* QZAsGraphBond(const QZBondBase& bond) {
  return typeid(bond) == typeid(QZGraphBond) ? static_cast<const QZGraphBond*>(&bond) : nullptr;
}

inline uint32_t QZTargetAtomIndex(const QZAtomBase& atom) {
  if (const QZGraphAtom* graph = QZAsGraphAtom(atom)) return graph->QZGraphAtom::GetIdx();
  return atom.GetIdx();
}

inline uint32_t QZGraphAtomWord(const QZGraphAtom& atom) {
  return QZAtomTestWordOf(atom.QZGraphAtom::GetAtomicNum(), atom.QZGraphAtom::IsAromatic(),
                          atom.QZGraphAtom::IsInRing());
}

inline uint32_t QZTargetAtomWord(const QZAtomBase& atom) {
  if (const QZGraphAtom* graph = QZAsGraphAtom(atom)) return QZGraphAtomWord(*graph);
  return QZAtomTestWord(atom);
}

// Both reads of an atom at once, for the view's walk over all atoms: the index, and the word in
// word.
inline uint32_t QZTargetAtomIndexAndWord(const QZAtomBase& atom, uint32_t& word) {
  if (const QZGraphAtom* graph = QZAsGraphAtom(atom)) {
    word = QZGraphAtomWord(*graph);
    return graph->QZGraphAtom::GetIdx();
  }
  word = QZAtomTestWord(atom);
  return atom.GetIdx();
}

// Both reads of a bond that a neighbour list makes: the atom across from atom, and the bond's
// word in word.
inline const QZAtomBase* QZTargetNeighbourAndWord(const QZBondBase& bond, const QZAtomBase* atom,
                                                  uint32_t& word) {
  if (const QZGraphBond* graph = QZAsGraphBond(bond)) {
    word = QZBondTestWordOf(graph->QZGraphBond::GetOrder(), graph->QZGraphBond::IsAromatic(),
                            graph->QZGraphBond::IsInRing());
    return graph->QZGraphBond::GetNbr(atom);
  }
  word = QZBondTestWord(bond);
  return bond.GetNbr(atom);
}

}  // namespace QZChem

#endif
