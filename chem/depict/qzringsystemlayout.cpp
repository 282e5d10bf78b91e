#include "chem/depict/qzringsystemlayout.h"

#include <cmath>    // for std::acos, std::sqrt
#include <cstdint>  // for uint8_t
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <tuple>   // for std::tuple
#include <utility>  // for std::pair
#include <vector>  // for std::vector

#include "chem/depict/qzlayoutrings.h"         // for QZChem::QZIsDoublyFusedBond
#include "chem/depict/qzlayoutslots.h"         // for QZChem::QZPointSubstituentAway
#include "chem/depict/qzlayoutwork.h"          // for QZChem::QZLayoutWork
#include "chem/depict/qzmacrocyclelayout.h"    // for QZChem::QZHasLargeRing, QZLayoutMacrocycle
#include "chem/depict/qzmacrocyclerings.h"     // for QZChem::QZSmallestMacrocycleSize, ...
#include "chem/depict/qzmapindexscope.h"       // for QZChem::QZMapIndexScope
#include "chem/depict/qzringdictionary.h"      // for QZChem::QZGet2DRingDictionary
#include "chem/depict/qzringsystemstress.h"    // for QZChem::QZStressLayoutRingSystem, ...
#include "chem/depict/qzringtemplatelookup.h"  // for QZChem::QZLookupBuiltinRingTemplate, ...
#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"           // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"           // for QZChem::QZNewMolBase
#include "chem/model/qzringperception.h"       // for QZChem::QZPerceiveRings
#include "chem/model/qzsubsetmol.h"            // for QZChem::QZPartCopier
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// How strongly a ring system claims the orientation of the drawing: hetero atoms, nitrogen, ring
// count, atom count, compared in this order.
using OrientationRank = std::tuple<bool, bool, uint32_t, uint32_t>;

OrientationRank RankOf(const QZMolBase& ringSystem) {
  bool hetero = false;
  bool nitrogen = false;
  for (QZIterHandle<QZAtomBase> atom(ringSystem.GetAtoms()); atom; ++atom) {
    hetero = hetero || atom->GetAtomicNum() != 6;
    nitrogen = nitrogen || atom->GetAtomicNum() == 7;
  }
  const uint32_t atoms = ringSystem.NumAtoms();
  return {hetero, nitrogen, ringSystem.NumBonds() + 1 - atoms, atoms};
}

struct Direction {
  double x;
  double y;
};

class TemplateAngles {
 public:
  TemplateAngles(QZLayoutWork& work, const QZMapIndexScope& map) : work_(work), map_(map) {}

  // The template coordinates of the copy become the component atoms' slots and bond lengths;
  // with giveReference the copy's first atom becomes the root and its first bond the reference.
  // An atom that aims (by copy atom index; none when aims is empty) prefers the bisector of the
  // smaller angle between its first and last neighbours for its free substituents.
  void Apply(const QZMolBase& copy, bool giveReference, const std::vector<uint8_t>& aims) {
    for (QZIterHandle<QZAtomBase> d(copy.GetAtoms()); d; ++d) {
      const uint32_t h = map_.Original(*d)->GetIdx();
      work_.atoms[h].flag = 1;
      const Direction at = PointOf(copy, **d);
      const bool aim = d->GetIdx() < aims.size() && aims[d->GetIdx()];
      bool first = true;
      Direction reference{1.0, 0.0};
      for (QZIterHandle<QZAtomBase> m(d->GetAtoms()); m; ++m) {
        const uint32_t n = map_.Original(*m)->GetIdx();
        const int32_t slot = work_.NeighbourSlot(h, n);
        if (slot < 0) continue;
        const Direction to = PointOf(copy, **m);
        const double vx = to.x - at.x;
        const double vy = to.y - at.y;
        const double length = std::sqrt(vx * vx + vy * vy);
        work_.bonds[work_.NbrBond(h, slot)].lengthFactor = static_cast<float>(length);
        const Direction u{vx / length, vy / length};
        if (first) {
          first = false;
          reference = u;
          work_.Slot(h, slot) = 0.0f;
          if (giveReference) {
            giveReference = false;
            work_.root = h;
            work_.refX = u.x;
            work_.refY = u.y;
          }
          continue;
        }
        const double angle = ClockwiseAngle(reference, u);
        work_.Slot(h, slot) = static_cast<float>(angle);
        if (aim) {
          work_.atoms[h].preferredAngle =
              static_cast<float>(angle > QZPi ? angle / 2.0 + QZPi : angle / 2.0);
        }
      }
    }
  }

 private:
  static Direction PointOf(const QZMolBase& mol, const QZAtomBase& atom) {
    float xyz[3];
    mol.GetCoords(&atom, xyz);
    return {xyz[0], xyz[1]};
  }

  // The angle from `from` to `to`, both unit vectors, turned clockwise, in [0, 2*pi).
  static double ClockwiseAngle(const Direction& from, const Direction& to) {
    const double dot = from.x * to.x + from.y * to.y;
    double angle = dot <= -1.0 ? QZPi : dot >= 1.0 ? 0.0 : std::acos(dot);
    if (from.x * to.y - from.y * to.x > 0.0) angle = QZTwoPi - angle;
    return angle >= QZTwoPi ? angle - QZTwoPi : angle;
  }

  QZLayoutWork& work_;
  const QZMapIndexScope& map_;
};

// Free substituents at the ends of a bond shared by two fused rings, whose ends are fusion atoms
// of the ring system, point away from the bond.
void PointFusedSubstituentsAway(QZLayoutWork& work, const QZMolBase& copy,
                                const QZMapIndexScope& map) {
  for (QZIterHandle<QZBondBase> bond(copy.GetBonds()); bond; ++bond) {
    const QZAtomBase* b = bond->GetBgn();
    const QZAtomBase* e = bond->GetEnd();
    if (b->GetExplicitDegree() != 3 || e->GetExplicitDegree() != 3) continue;
    const uint32_t hb = map.Original(b)->GetIdx();
    const uint32_t he = map.Original(e)->GetIdx();
    if (work.Degree(hb) <= 3 && work.Degree(he) <= 3) continue;
    if (!QZIsDoublyFusedBond(**bond)) continue;
    QZPointSubstituentAway(work, hb, he);
    QZPointSubstituentAway(work, he, hb);
  }
}

// Two skeletons whose crowded fusion atoms the general rule aims badly: their substituents are
// aimed away from the listed neighbours, given as template positions.
struct SkeletonAim {
  const char* key;
  std::vector<std::pair<uint32_t, uint32_t>> aims;  // (atom, away from) in template positions
};

const std::vector<SkeletonAim>& SpecialSkeletons() {
  static const std::vector<SkeletonAim> skeletons = {
      {"C1CCC2C(C1)CCC3C2CCC4C3CCC4", {{13, 11}, {11, 13}, {16, 10}, {15, 9}, {12, 14}, {14, 12}}},
      {"C1CC2CC3CCCC45C3CCCC4CC(C52)C1", {{15, 6}, {16, 17}}},
  };
  return skeletons;
}

void AimSpecialSkeleton(QZLayoutWork& work, const QZMolBase& copy, const std::string& key,
                        const QZMapIndexScope& map) {
  for (const SkeletonAim& skeleton : SpecialSkeletons()) {
    if (key != skeleton.key) continue;
    std::vector<uint32_t> atoms;  // component atom of each template position
    for (QZIterHandle<QZAtomBase> atom(copy.GetAtoms()); atom; ++atom) {
      atoms.push_back(map.Original(*atom)->GetIdx());
    }
    for (const auto& [atom, away] : skeleton.aims) {
      if (atom < atoms.size() && away < atoms.size()) {
        QZPointSubstituentAway(work, atoms[atom], atoms[away]);
      }
    }
  }
}


// Coordinates for the ring system from the first source that has them: the macrocycle layout
// (when asked for), a loaded ring-template dictionary, the built-in table, and for bridged systems
// the stress layout. key receives the built-in key searched and aims the built-in template's
// aiming atoms; macrocycleFailed is set when the macrocycle layout was tried and failed. A ring
// system whose large rings all have more atoms than the lattice shapes are made for is no
// macrocycle that layout draws: it goes to the other sources at once, and that is no failure.
// False when no source drew it.
bool DrawRingSystem(QZMolBase& copy, bool useMacrocycleLayout, const QZMapIndexScope& map,
                    std::string& key, std::vector<uint8_t>& aims, bool& macrocycleFailed) {
  if (useMacrocycleLayout && QZHasLargeRing(copy, QZSmallestMacrocycle) &&
      QZSmallestMacrocycleSize(copy) != 0) {
    if (QZLayoutMacrocycle(copy)) return true;
    macrocycleFailed = true;
  }
  const QZ2DRingDictionary& dictionary = QZGet2DRingDictionary();
  if (dictionary.IsEnabled() && dictionary.Lookup(copy)) return true;
  const int32_t entry = QZLookupBuiltinRingTemplate(copy, key);
  if (entry >= 0 && QZApplyRingTemplate(copy, entry, &map, &aims)) return true;
  // Bridged and caged systems that no template covers would come out of the polygon placement
  // folded over themselves.
  return !QZPolygonsDrawRingSystem(copy) && QZStressLayoutRingSystem(copy);
}

}  // namespace

bool QZLayoutRingSystems(QZLayoutWork& work, bool useMacrocycleLayout) {
  QZMolBase& mol = work.Mol();
  std::vector<uint32_t> systems(mol.GetMaxAtomIdx(), 0);
  const uint32_t count = QZDetermineRingSystems(mol, systems.data());
  if (count == 0) return true;
  const QZMapIndexScope map(mol);
  TemplateAngles angles(work, map);
  QZPartCopier systemCopier(mol, systems.data(), count);
  bool haveSource = false;
  bool macrocycleFailed = false;
  OrientationRank sourceRank{};
  for (uint32_t system = 1; system <= count; ++system) {
    std::unique_ptr<QZMolBase> copy(QZNewMolBase(QZMolType::Graph));
    systemCopier.Copy(*copy, system);
    QZPerceiveRings(*copy);
    const OrientationRank rank = RankOf(*copy);
    std::string key;
    std::vector<uint8_t> aims;
    if (!DrawRingSystem(*copy, useMacrocycleLayout, map, key, aims, macrocycleFailed)) continue;
    const bool source = !haveSource || sourceRank < rank;
    if (source) {
      haveSource = true;
      sourceRank = rank;
    }
    angles.Apply(*copy, source, aims);
    PointFusedSubstituentsAway(work, *copy, map);
    AimSpecialSkeleton(work, *copy, key, map);
  }
  return !macrocycleFailed;
}

}  // namespace QZChem
