#include "chem/formats/binary/qzbmolsequence.h"

#include "chem/formats/binary/qzbframing.h"   // for QZSystem::QZBWriteDataLength
#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBScratchStream
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

std::vector<QZAtomBase*> QZBAtomsInSequence(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(atom.operator->());
  }
  return atoms;
}

std::vector<QZBondBase*> QZBBondsInSequence(const QZMolBase& mol) {
  std::vector<QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.push_back(bond.operator->());
  }
  return bonds;
}

std::string QZBLengthBytes(uint64_t value) {
  const auto scratch = QZSystem::QZBScratchStream();
  QZSystem::QZBWriteDataLength(*scratch, static_cast<uint32_t>(value));
  return scratch->Str();
}

}  // namespace QZChem
