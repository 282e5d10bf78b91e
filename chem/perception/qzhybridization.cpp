// Hybridization codes from element, formal charge, valence (v: bond orders plus implicit
// hydrogens), degree (D: bonds plus implicit hydrogens) and aromaticity, one rule table per
// element group.
#include "chem/perception/qzhybridization.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"              // for QZChem::QZPerceived
#include "chem/perception/qzaromaticity.h"     // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"        // for QZChem::QZAroModel
#include "chem/perception/qzatompredicates.h"  // for QZChem::QZAtomIsConjugated
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZHybridization::Sp;
using QZHybridization::Sp2;
using QZHybridization::Sp3;
using QZHybridization::Sp3d;
using QZHybridization::Sp3d2;
using QZHybridization::Undetermined;

enum class Group { Other, Boron, Carbon, Nitrogen, Oxygen, Sulfur, HeavyHalogen };

// Main-group elements only (hydrogen to calcium, gallium to strontium, indium to barium, thallium
// to radium); transition metals, lanthanides, actinides and beyond have no rules.
bool HasRules(uint32_t z) {
  return z <= 20 || (z >= 31 && z <= 38) || (z >= 49 && z <= 56) || (z >= 81 && z <= 88);
}

Group GroupOf(uint32_t z) {
  switch (z) {
    case 5:
      return Group::Boron;
    case 6: case 14: case 32: case 50: case 82:
      return Group::Carbon;
    case 7: case 15: case 33: case 51: case 83:
      return Group::Nitrogen;
    case 8:
      return Group::Oxygen;
    case 16: case 34: case 52: case 84:
      return Group::Sulfur;
    case 17: case 35: case 53: case 85:
      return Group::HeavyHalogen;
    default:
      return Group::Other;
  }
}

// Code by degree 1, 2 and 3; any other degree is undetermined.
uint32_t ByDegree(uint32_t degree, uint32_t d1, uint32_t d2, uint32_t d3) {
  switch (degree) {
    case 1:
      return d1;
    case 2:
      return d2;
    case 3:
      return d3;
    default:
      return Undetermined;
  }
}

uint32_t BoronCode(int q, uint32_t v) {
  if (v == 4) return Sp3;
  if (q == 1 && v == 2) return Sp;
  if (q == 0 && v == 3) return Sp2;
  return Undetermined;
}

uint32_t CarbonCode(int q, uint32_t v, uint32_t degree) {
  if (q == -1 && v == 3) return ByDegree(degree, Sp, Sp2, Sp3);
  if (q == 0 && (v == 3 || v == 4)) return ByDegree(degree, Undetermined, Sp, Sp2);
  if (q == 0 && v == 5) return ByDegree(degree, Undetermined, Undetermined, Sp2);
  if (q == 1 && v == 3) return ByDegree(degree, Undetermined, Sp, Sp2);
  return Undetermined;
}

// A trivalent nitrogen-group atom next to a pi system is planar (amides, anilines, enamines).
uint32_t NitrogenCode(const QZAtomBase& atom, int q, uint32_t v, uint32_t degree) {
  if (q == -1 && v == 2) {
    if (degree == 1) return Sp2;
    if (degree == 2) return QZAtomIsConjugated(atom) ? Sp2 : Sp3;
    return Undetermined;
  }
  if (q == 0 && v == 3) {
    if (degree == 3) return QZAtomIsConjugated(atom) ? Sp2 : Sp3;
    return ByDegree(degree, Sp, Sp2, Undetermined);
  }
  if ((q == 0 && (v == 4 || v == 5)) || (q == 1 && v == 4)) {
    return ByDegree(degree, Undetermined, Sp, Sp2);
  }
  return Undetermined;
}

uint32_t OxygenCode(int q, uint32_t v, uint32_t degree) {
  if (q == 0 && v == 2) return ByDegree(degree, Sp2, Sp3, Undetermined);
  if ((q == 0 || q == 1) && v == 3) return ByDegree(degree, Sp, Sp2, Sp3);
  if (q == 0 && v == 4) return ByDegree(degree, Undetermined, Sp, Sp2);
  return Undetermined;
}

uint32_t SulfurCode(int q, uint32_t v, uint32_t degree) {
  if (q == 0) return ByDegree(degree, v == 2 ? Sp2 : Undetermined, Sp3, Sp3);
  if (q == 1 && v == 3) return ByDegree(degree, Sp, Sp2, Sp3);
  if (q == 1 && v == 5) return Sp3;
  if (q == 2 && v == 3) return Sp2;
  if (q == 2 && (v == 4 || v == 5)) return Sp3;
  return Undetermined;
}

// Hypervalent halogens: trigonal bipyramidal with three or five bonds (ClF3, BrF5), octahedral
// with seven (IF7, perchlorate written without charges).
uint32_t HalogenCode(int q, uint32_t v) {
  if (q == -1 && v == 2) return Sp3d;
  if (q == 0 && (v == 3 || v == 5)) return Sp3d;
  if (q == 0 && v == 7) return Sp3d2;
  if (q == 1 && v == 2) return Sp3;
  return Undetermined;
}

}  // namespace

uint32_t QZGetHybridization(const QZAtomBase& atom) {
  const uint32_t v = atom.GetValence();
  if (v < 2) return Undetermined;
  if (atom.IsAromatic()) return Sp2;
  const uint32_t z = atom.GetAtomicNum();
  if (!HasRules(z)) return Undetermined;
  const Group group = GroupOf(z);
  const uint32_t degree = atom.GetDegree();
  // Four or more bonds are tetrahedral except on the heavier halogens, which are hypervalent there
  // (perchlorate, IF7).
  if (degree >= 4 && group != Group::HeavyHalogen) return Sp3;
  const int q = atom.GetFormalCharge();
  switch (group) {
    case Group::Boron:
      return BoronCode(q, v);
    case Group::Carbon:
      return CarbonCode(q, v, degree);
    case Group::Nitrogen:
      return NitrogenCode(atom, q, v, degree);
    case Group::Oxygen:
      return OxygenCode(q, v, degree);
    case Group::Sulfur:
      return SulfurCode(q, v, degree);
    case Group::HeavyHalogen:
      return HalogenCode(q, v);
    case Group::Other:
      break;
  }
  return Undetermined;
}

bool QZAssignHybridization(QZMolBase& mol) {
  if (mol.IsPerceivedWithPrerequisites(QZPerceived::Hybridization)) return true;
  if (!mol.IsPerceivedWithPrerequisites(QZPerceived::Aromaticity)) {
    QZAssignAromaticFlags(mol, QZAroModel::Quorvane);
  }
  mol.SetPerceived(QZPerceived::Hybridization, true);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetHyb(QZGetHybridization(**atom));
  }
  return true;
}

}  // namespace QZChem
