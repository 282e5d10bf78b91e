// Test helpers for the molecule model: small graph molecules built from element and bond lists,
// and the live atoms, bonds and coordinates read back as plain vectors.
#ifndef QZ_TESTS_CHEM_MODEL_QZMOLTESTING_H
#define QZ_TESTS_CHEM_MODEL_QZMOLTESTING_H

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "foundation/qziterhandle.h"

namespace QZMolTesting {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;

template <class T>
std::vector<T*> Collect(QZSystem::QZIterBase<T>* iter) {
  std::vector<T*> items;
  for (QZSystem::QZIterHandle<T> item(iter); item; ++item) items.push_back(*item);
  return items;
}

inline std::vector<QZAtomBase*> Atoms(const QZMolBase& mol) { return Collect(mol.GetAtoms()); }
inline std::vector<QZBondBase*> Bonds(const QZMolBase& mol) { return Collect(mol.GetBonds()); }
inline std::vector<QZAtomBase*> Neighbours(const QZAtomBase& atom) {
  return Collect(atom.GetAtoms());
}
inline std::vector<QZBondBase*> BondsOf(const QZAtomBase& atom) {
  return Collect(atom.GetBonds());
}

template <class T>
std::vector<uint32_t> Indices(const std::vector<T*>& items) {
  std::vector<uint32_t> indices;
  for (const T* item : items) indices.push_back(item->GetIdx());
  return indices;
}

inline std::vector<uint32_t> AtomicNumbers(const QZMolBase& mol) {
  std::vector<uint32_t> numbers;
  for (const QZAtomBase* atom : Atoms(mol)) numbers.push_back(atom->GetAtomicNum());
  return numbers;
}

struct BondSpec {
  uint32_t begin;
  uint32_t end;
  uint32_t order;
};

// Atoms of the given elements (indices 0, 1, ...) and bonds between them by atom index.
inline std::vector<QZAtomBase*> Build(QZMolBase& mol, const std::vector<uint32_t>& elements,
                                      const std::vector<BondSpec>& bonds = {}) {
  std::vector<QZAtomBase*> atoms;
  for (uint32_t element : elements) atoms.push_back(mol.NewAtom(element));
  for (const BondSpec& bond : bonds) mol.NewBond(atoms[bond.begin], atoms[bond.end], bond.order);
  return atoms;
}

inline std::array<float, 3> CoordsOf(const QZMolBase& mol, const QZAtomBase* atom) {
  std::array<float, 3> xyz{-1, -1, -1};
  mol.GetCoords(atom, xyz.data());
  return xyz;
}

inline bool SetXyz(QZMolBase& mol, const QZAtomBase* atom, float x, float y, float z) {
  const float xyz[3] = {x, y, z};
  return mol.SetCoords(atom, xyz);
}

// (begin index, end index) of each live bond, in iteration order.
inline std::vector<std::pair<uint32_t, uint32_t>> Ends(const QZMolBase& mol) {
  std::vector<std::pair<uint32_t, uint32_t>> ends;
  for (const QZBondBase* bond : Bonds(mol)) ends.emplace_back(bond->GetBgnIdx(), bond->GetEndIdx());
  return ends;
}

}  // namespace QZMolTesting

#endif
