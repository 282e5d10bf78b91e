/*
 * Draws a ring system by copying coordinates from a stored template with the same skeleton. Lookup
 * tags the atoms with their own addresses, reduces a copy to a plain skeleton, turns that into a
 * SMILES key and finds the key by binary search. The copy is then put in SMILES order and paired
 * with the template atom by atom, and the tags lead back to the atoms to be drawn. This needs
 * keys_ sorted by KeyLess, templates_ parallel to it, and template atoms stored in that same
 * SMILES order.
 */
#include "chem/depict/qzringdictionary.h"

#include <algorithm>  // for std::lower_bound, std::min
#include <cstring>    // for std::memcmp

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"  // for QZChem::QZClearBondStereoMarks
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"       // for QZChem::QZNewMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZStereo
#include "chem/model/qzsddata.h"           // for QZChem::QZDeleteSDData
#include "chem/perception/qzhydrogenfold.h"  // for QZChem::QZFoldHydrogensIntoCounts
#include "chem/smiles/qzsmilestraversal.h"   // for QZChem::QZReorderAtomsSmilesOrder
#include "chem/smiles/qzsmileswriter.h"      // for QZChem::QZCreateSmilesKey
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle
#include "foundation/qztags.h"               // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kOtherElement = 26;  // takes the place of atoms with more than four bonds

unsigned SelfTag() {
  // Being static, the tag is resolved once, at the first call.
  static const unsigned tag = QZSystem::QZGetTag("__assigne_ring_coords_atom_tag");
  return tag;
}

// Keys compare by their bytes over the shorter length, then by length.
bool KeyLess(const std::string& a, const std::string& b) {
  const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return order != 0 ? order < 0 : a.size() < b.size();
}

// Removes the self pointers from the ring system's atoms however the lookup ends.
class SelfTagScope {
 public:
  SelfTagScope(QZMolBase& mol, unsigned tag) : mol_(mol), tag_(tag) { QZTagAtomsWithSelf(mol, tag); }
  ~SelfTagScope() {
    for (QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) atom->DeleteData(tag_);
  }
  SelfTagScope(const SelfTagScope&) = delete;
  SelfTagScope& operator=(const SelfTagScope&) = delete;

 private:
  QZMolBase& mol_;
  unsigned tag_;
};

// A snapshot of the neighbours, so that the caller may change the molecule while going through
// them.
std::vector<QZAtomBase*> NeighboursOf(const QZAtomBase& atom) {
  std::vector<QZAtomBase*> nbrs;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) nbrs.push_back(*nbr);
  return nbrs;
}

QZAtomBase* FirstNeighbourOtherThan(const QZAtomBase& atom, const QZAtomBase* other) {
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (*nbr != other) return *nbr;
  }
  return nullptr;
}

}  // namespace

QZ2DRingDictionary::QZ2DRingDictionary() = default;
QZ2DRingDictionary::~QZ2DRingDictionary() = default;

// lower_bound yields the first key that is not less, which may be a different one, hence the
// comparison. -1 stands for not found.
int QZ2DRingDictionary::FindKey(const std::string& key) const {
  const auto found = std::lower_bound(keys_.begin(), keys_.end(), key, KeyLess);
  if (found == keys_.end() || *found != key) return -1;
  return static_cast<int>(found - keys_.begin());
}

bool QZ2DRingDictionary::Lookup(QZMolBase& ringSystem) const {
  const unsigned tag = SelfTag();
  // Must come before the copy is made, since the copied atoms carry the pointers along. They point
  // into ringSystem, not into the copy.
  const SelfTagScope tagged(ringSystem, tag);
  const std::unique_ptr<QZMolBase> copy(QZNewMolBase(ringSystem, QZMolType::Graph));
  std::string key;
  // The first try keeps double bonds with cis/trans stereo in rings, so a template drawn for that
  // stereo is preferred. Only when it finds nothing is the same copy stripped further and looked
  // up again.
  QZGenericRingSkeleton(*copy, true);
  int index = QZCreateSmilesKey(key, *copy) ? FindKey(key) : -1;
  if (index < 0) {
    QZGenericRingSkeleton(*copy, false);
    index = QZCreateSmilesKey(key, *copy) ? FindKey(key) : -1;
  }
  if (index < 0 || static_cast<size_t>(index) >= templates_.size()) return false;
  const QZMolBase& drawing = *templates_[index];
  if (drawing.NumAtoms() != ringSystem.NumAtoms()) return false;
  // The key says only that the skeletons agree; the order of the atoms decides which one gets
  // which position. A single atom needs no ordering.
  if (copy->NumAtoms() >= 2 && !QZReorderAtomsSmilesOrder(*copy)) return false;
  // Every atom is matched before any coordinate is written, so that a ring system is either drawn
  // whole or left as it was.
  std::vector<std::pair<QZAtomBase*, const QZAtomBase*>> pairs;
  QZIterHandle<QZAtomBase> source(drawing.GetAtoms());
  for (QZIterHandle<QZAtomBase> atom(copy->GetAtoms()); atom && source; ++atom, ++source) {
    QZAtomBase* original = atom->GetTypedData<QZAtomBase*>(tag);
    if (original == nullptr) return false;
    pairs.emplace_back(original, *source);
  }
  // The skeleton loses its explicit hydrogens, so a ring system that has some yields fewer pairs
  // than atoms and is turned down here.
  if (pairs.size() != ringSystem.NumAtoms()) return false;
  for (const auto& [original, templateAtom] : pairs) {
    double xyz[3];
    drawing.GetCoords(templateAtom, xyz);
    ringSystem.SetCoords(original, xyz);
  }
  return true;
}

// One dictionary shared by all callers, built at the first call.
QZ2DRingDictionary& QZGet2DRingDictionary() {
  static QZ2DRingDictionary dictionary;
  return dictionary;
}

void QZTagAtomsWithSelf(QZMolBase& mol, unsigned tag) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetTypedData<QZAtomBase*>(tag, *atom);
  }
}

// Strips a molecule in place to what the key should tell apart: its connections and, if asked, the
// cis/trans double bonds in rings. Bond orders are settled before the atoms, whose element and
// hydrogen count depend on them, and stereo is cleared after that.
void QZGenericRingSkeleton(QZMolBase& mol, bool keepRingStereo) {
  QZFoldHydrogensIntoCounts(mol, false, false, false);
  // Hydrogens are gathered first and deleted afterwards, so that no atom is removed under the
  // running iterator.
  std::vector<QZAtomBase*> hydrogens;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == 1) hydrogens.push_back(*atom);
  }
  for (QZAtomBase* hydrogen : hydrogens) {
    for (QZAtomBase* nbr : NeighboursOf(*hydrogen)) {
      nbr->SetImplicitHCount(nbr->GetImplicitHCount() + 1);
    }
    mol.DeleteAtom(hydrogen);
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->SetAromatic(false);
    // A bond that is kept retains its order; every other one becomes single, whatever it was
    // before.
    const bool keep = keepRingStereo && bond->IsInRing() &&
                      bond->HasStereoSpecified(QZStereo::CisTrans);
    if (!keep) bond->SetOrder(1);
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetFormalCharge(0);
    atom->SetAromatic(false);
    atom->SetIsotope(0);
    atom->SetMapIdx(0);
    uint32_t doubles = 0;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (bond->GetOrder() == 2) ++doubles;
    }
    // Counts each double bond twice, once as a neighbour and once here. Three neighbours with one
    // double bond use 4 and give carbon without hydrogens, two single bonds give carbon with 2,
    // and five neighbours give kOtherElement with none.
    const uint32_t used = doubles + atom->GetExplicitDegree();
    atom->SetAtomicNum(used <= 4 ? 6 : kOtherElement);
    atom->SetImplicitHCount(used <= 4 ? 4 - used : 0);
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral)) {
      atom->SetStereo(NeighboursOf(**atom), QZStereo::Tetrahedral, QZStereo::None);
    }
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    // When ring stereo is kept, ring bonds are passed over, as are bonds whose stereo is
    // specified. Otherwise each bond is cleared.
    if (keepRingStereo && (bond->IsInRing() || bond->HasStereoSpecified(QZStereo::CisTrans))) {
      continue;
    }
    QZAtomBase* begin = bond->GetBgn();
    QZAtomBase* end = bond->GetEnd();
    QZAtomBase* r = FirstNeighbourOtherThan(*begin, end);
    QZAtomBase* s = FirstNeighbourOtherThan(*end, begin);
    // Cis/trans stereo is stated relative to one further neighbour at each end, so a bond to a
    // terminal atom has none to clear.
    if (r != nullptr && s != nullptr) bond->SetStereo({r, s}, QZStereo::CisTrans, QZStereo::None);
  }
  QZClearBondStereoMarks(mol);
  QZDeleteSDData(mol);
}

}  // namespace QZChem
