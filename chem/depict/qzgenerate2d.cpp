#include "chem/depict/qzgenerate2d.h"

#include <algorithm>  // for std::min, std::max
#include <memory>     // for std::unique_ptr
#include <optional>   // for std::optional
#include <vector>     // for std::vector

#include "chem/depict/qzlayoutangles.h"      // for QZChem::QZAssignLayoutAngles, ...
#include "chem/depict/qzlayoutbonds.h"       // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutbuild.h"       // for QZChem::QZStoreLayoutCoordinates
#include "chem/depict/qzlayoutclashes.h"     // for QZChem::QZFlipBondsToRemoveClashes, ...
#include "chem/depict/qzlayoutrelax.h"       // for QZChem::QZRelaxStretchedLayoutBonds
#include "chem/depict/qzlayoutrings.h"       // for QZChem::QZPlaceLayoutRings
#include "chem/depict/qzlayoutsteer.h"       // for QZChem::QZSteerLayoutFromClashes
#include "chem/depict/qzlayoutwork.h"        // for QZChem::QZLayoutWork
#include "chem/depict/qzmapindexscope.h"     // for QZChem::QZMapIndexScope
#include "chem/depict/qzringsystemlayout.h"  // for QZChem::QZLayoutRingSystems
#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineComponents
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"         // for QZChem::QZNewMolBase
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/model/qzsubsetmol.h"          // for QZChem::QZPartCopier
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr float kComponentGap = 2.0f;
// Components from this many atoms on warn when more than one pair per kAtomsPerOverlap atoms
// overlaps.
constexpr size_t kLargeComponent = 1000;
constexpr size_t kAtomsPerOverlap = 1000;
// Pairs looked at before the count gives up on a drawing folded over itself.
constexpr uint64_t kOverlapPairLimit = 20000000;

// Reaction roles would make the skeleton keys reaction SMILES; they are taken off for the layout
// and put back, with the reaction mark, when the scope ends.
class ReactionRoleScope {
 public:
  explicit ReactionRoleScope(QZMolBase& mol) : mol_(mol), roles_(mol.GetMaxAtomIdx(), 0) {
    reaction_ = mol.IsRxn();
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      roles_[atom->GetIdx()] = atom->GetRxnRole();
      reaction_ = reaction_ || roles_[atom->GetIdx()] != 0;
    }
    if (!reaction_) return;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atom->SetRxnRole(0);
    mol.SetRxn(false);
  }
  ~ReactionRoleScope() {
    if (!reaction_) return;
    for (QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      atom->SetRxnRole(roles_[atom->GetIdx()]);
    }
    mol_.SetRxn(true);
  }
  ReactionRoleScope(const ReactionRoleScope&) = delete;
  ReactionRoleScope& operator=(const ReactionRoleScope&) = delete;

  bool IsReaction() const { return reaction_; }
  uint32_t RoleOf(const QZAtomBase& atom) const { return roles_[atom.GetIdx()]; }

 private:
  QZMolBase& mol_;
  std::vector<uint32_t> roles_;  // by atom index
  bool reaction_ = false;
};

// Lays each component out in a copy and writes its coordinates back, shifted into place.
bool LayOutComponents(QZMolBase& mol, const std::vector<uint32_t>& components, uint32_t count,
                      const ReactionRoleScope& roles, bool useMacrocycleLayout) {
  const QZMapIndexScope map(mol);
  QZPartCopier componentCopier(mol, components.data(), count);
  float offset = 0.0f;
  const QZAtomBase* previousFirst = nullptr;
  for (uint32_t component = 1; component <= count; ++component) {
    std::unique_ptr<QZMolBase> copy(QZNewMolBase(QZMolType::Graph));
    componentCopier.Copy(*copy, component);
    if (!QZLayoutComponent(*copy, useMacrocycleLayout)) return false;
    const QZAtomBase* first = map.Original(*QZIterHandle<QZAtomBase>(copy->GetAtoms()));
    if (roles.IsReaction() && previousFirst && roles.RoleOf(*first) != roles.RoleOf(*previousFirst)) {
      offset += kComponentGap;
    }
    previousFirst = first;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    bool seen = false;
    for (QZIterHandle<QZAtomBase> atom(copy->GetAtoms()); atom; ++atom) {
      float xyz[3];
      copy->GetCoords(atom.operator->(), xyz);
      minX = seen ? std::min(minX, xyz[0]) : xyz[0];
      maxX = seen ? std::max(maxX, xyz[0]) : xyz[0];
      minY = seen ? std::min(minY, xyz[1]) : xyz[1];
      maxY = seen ? std::max(maxY, xyz[1]) : xyz[1];
      seen = true;
    }
    for (QZIterHandle<QZAtomBase> atom(copy->GetAtoms()); atom; ++atom) {
      float xyz[3];
      copy->GetCoords(atom.operator->(), xyz);
      const float placed[3] = {xyz[0] - minX + offset, xyz[1] - (minY + maxY) / 2.0f, 0.0f};
      mol.SetCoords(map.Original(*atom), placed);
    }
    offset += (maxX - minX) + kComponentGap;
  }
  return true;
}

// A large drawing is expected as clean per atom as a small molecule's, where about one pair in
// 5000 atoms overlaps; one that is not says so rather than pass for a good drawing.
void WarnOfOverlaps(const QZLayoutWork& work) {
  const size_t atoms = work.AtomOrder().size();
  if (atoms < kLargeComponent) return;
  const std::optional<uint32_t> overlaps = QZCountLayoutOverlaps(work, kOverlapPairLimit);
  if (!overlaps) {
    QZErrorHandler::Warning("2D layout of a component of %zu atoms is folded over itself: more "
                            "than %llu pairs of atoms lie within a bond of each other",
                            atoms, static_cast<unsigned long long>(kOverlapPairLimit));
    return;
  }
  if (*overlaps <= atoms / kAtomsPerOverlap) return;
  QZErrorHandler::Warning("2D layout of a component of %zu atoms leaves %u pairs of atoms closer "
                          "than half a bond",
                          atoms, *overlaps);
}

}  // namespace

bool QZLayoutComponent(QZMolBase& mol, bool useMacrocycleLayout) {
  // Partial copies come without the perceived ring flag.
  QZPerceiveRings(mol);
  QZLayoutWork work(mol);
  QZInitLayoutBonds(work);
  QZAssignLayoutGroups(work);
  if (!QZLayoutRingSystems(work, useMacrocycleLayout)) return false;
  QZPlaceLayoutRings(work);
  QZAssignLayoutAngles(work, nullptr);
  QZMarkStereoBondFlips(work);
  if (!work.AtomOrder().empty()) {
    work.atoms[work.root].x = 0.0f;
    work.atoms[work.root].y = 0.0f;
  }
  std::vector<float> designed(work.bonds.size());
  for (size_t bond = 0; bond < designed.size(); ++bond) designed[bond] = work.bonds[bond].lengthFactor;
  if (!QZFlipBondsToRemoveClashes(work)) QZSteerLayoutFromClashes(work);
  QZRelaxStretchedLayoutBonds(work, designed);
  WarnOfOverlaps(work);
  QZStoreLayoutCoordinates(work);
  return true;
}

bool QZGenerate2DCoordinates(QZMolBase& mol, bool useMacrocycleLayout) {
  if (mol.NumAtoms() == 0) return true;
  QZPerceiveRings(mol);
  {
    const ReactionRoleScope roles(mol);
    std::vector<uint32_t> components(mol.GetMaxAtomIdx(), 0);
    const uint32_t count = QZDetermineComponents(mol, components.data());
    const bool laidOut = count == 1 ? QZLayoutComponent(mol, useMacrocycleLayout)
                                    : LayOutComponents(mol, components, count, roles,
                                                       useMacrocycleLayout);
    if (!laidOut) return false;
  }
  mol.SetDimension(2);
  return true;
}

}  // namespace QZChem
