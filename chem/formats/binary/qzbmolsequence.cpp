/*
 * Lists a molecule's atoms and bonds in iteration order and finds one by its position there. A
 * look-up asks the thread's innermost open cache first; when none is open, or it belongs to
 * another molecule, the whole sequence is listed for that single call. Caches nest through
 * previous_, so they must close in the reverse order of opening.
 */
#include "chem/formats/binary/qzbmolsequence.h"

#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBDataLengthBytes
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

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

namespace {

thread_local QZBSequenceCache* currentSequenceCache = nullptr;

template <class Object>
Object* AtPosition(const std::vector<Object*>& objects, uint64_t position) {
  return position < objects.size() ? objects[position] : nullptr;
}

}  // namespace

QZBSequenceCache::QZBSequenceCache(const QZMolBase& mol)
    : mol_(mol), previous_(currentSequenceCache) {
  currentSequenceCache = this;
}

QZBSequenceCache::~QZBSequenceCache() {
  currentSequenceCache = previous_;
}

QZBSequenceCache* QZBSequenceCache::For(const QZMolBase& mol) {
  QZBSequenceCache* cache = currentSequenceCache;
  // Molecules are compared by address, and only the innermost cache is tested: an outer cache for
  // mol goes unused while one for another molecule is open.
  return cache && &cache->mol_ == &mol ? cache : nullptr;
}

template <class Object>
const std::vector<Object*>& QZBSequenceCache::Use(
    List<Object>& list, std::vector<Object*> (*inSequence)(const QZMolBase&)) {
  // A gap means that a record in between made no look-up and may have changed the graph. After a
  // look-up in record 5, one in record 6 keeps the lists (5 + 1 < 6 is false), while one in record
  // 7 drops both.
  if (lastLookUp_ + 1 < record_) atoms_.valid = bonds_.valid = false;
  lastLookUp_ = record_;
  if (!list.valid) {
    list.objects = inSequence(mol_);
    list.valid = true;
  }
  return list.objects;
}

QZAtomBase* QZBAtomAtPosition(const QZMolBase& mol, uint64_t position) {
  QZBSequenceCache* cache = QZBSequenceCache::For(mol);
  if (!cache) return AtPosition(QZBAtomsInSequence(mol), position);
  return AtPosition(cache->Use(cache->atoms_, &QZBAtomsInSequence), position);
}

QZBondBase* QZBBondAtPosition(const QZMolBase& mol, uint64_t position) {
  QZBSequenceCache* cache = QZBSequenceCache::For(mol);
  if (!cache) return AtPosition(QZBBondsInSequence(mol), position);
  return AtPosition(cache->Use(cache->bonds_, &QZBBondsInSequence), position);
}

std::string QZBLengthBytes(uint64_t value) {
  return QZSystem::QZBDataLengthBytes(static_cast<uint32_t>(value));
}

}  // namespace QZChem
