// Stereocentres and stereogenic double bonds from graph symmetry, the end-atom test of stereogenic
// double bonds, and the atoms that are stereogenic only through their ring or through the stereo of
// other atoms and bonds.
#include "chem/stereo/qzstereoperception.h"

#include <cstdint>   // for uint8_t, uint32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"          // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZPerceived, QZChem::QZStereo
#include "chem/model/qzringofsize.h"          // for QZChem::QZAtomIsInRingSize
#include "chem/model/qzringperception.h"      // for QZChem::QZPerceiveRings
#include "chem/model/qzsmallringsearch.h"     // for QZChem::QZSmallRingSearch
#include "chem/perception/qzaromaticity.h"    // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"       // for QZChem::QZAroModel
#include "chem/perception/qzatomfunctors.h"   // for QZChem::QZIsInvertibleNitrogen
#include "chem/perception/qzhybridization.h"  // for QZChem::QZGetHybridization
#include "chem/smiles/qzsmilestraversal.h"    // for QZChem::QZSmilesTraversal
#include "foundation/qzitercache.h"           // for QZSystem::QZVectorPtrCacheIter
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using AtomHandle = QZSystem::QZIterHandle<QZAtomBase>;
using BondHandle = QZSystem::QZIterHandle<QZBondBase>;

// Double bonds in rings up to this size have one arrangement only.
constexpr uint32_t LargestRigidRing = 7;

// The atoms the symmetry ranking orders, in the order array of the traversal.
void ListRankedAtoms(QZSmilesTraversal& traversal, QZMolBase& mol) {
  // Isotopic hydrogens stay atoms, so that a CHD centre ranks its two hydrogens apart.
  traversal.ReleaseNeighbour(true, false, false);
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    if (traversal.atoms[atom->GetIdx()].state != QZSmilesAtomState::SuppressedHydrogen) {
      traversal.order.push_back(*atom);
    }
  }
}

// The class of every atom, by atom index, as a ranking left them: the 1-based rank position of
// the first member of its class, 0 for the hydrogens that the ranking folds into their neighbour.
std::vector<int> ClassesOf(const QZSmilesTraversal& traversal, const QZMolBase& mol) {
  std::vector<int> classes(mol.GetMaxAtomIdx(), 0);
  int current = 0;
  for (size_t position = 0; position < traversal.order.size(); ++position) {
    QZAtomBase* atom = traversal.order[position];
    if (traversal.atoms[atom->GetIdx()].classSize != 0) current = static_cast<int>(position) + 1;
    classes[atom->GetIdx()] = current;
  }
  return classes;
}

// The symmetry class of every atom (ClassesOf).
std::vector<int> RankSymmetryClasses(QZMolBase& mol) {
  QZSmilesTraversal traversal(mol);
  ListRankedAtoms(traversal, mol);
  traversal.RankAtomsForSymmetry();
  return ClassesOf(traversal, mol);
}

// The symmetry classes (RankSymmetryClasses) refined by the cis/trans stereo the double bonds carry
// and by the tetrahedral stereo of the atoms marked in stereoAtoms (one byte per atom index). The
// refinement starts from the classes instead of ranking afresh: every sort of a stereo refinement
// keys every member of its class, so what it makes of a class does not depend on the order of
// the members within it.
std::vector<int> RefineClassesByStereo(QZMolBase& mol, const std::vector<int>& classes,
                                       const std::vector<uint8_t>& stereoAtoms) {
  QZSmilesTraversal traversal(mol);
  ListRankedAtoms(traversal, mol);
  // Each class at its rank position, its first member carrying the class size.
  std::vector<QZAtomBase*> byClass(traversal.order.size(), nullptr);
  std::vector<uint32_t> placed(traversal.order.size() + 1, 0);
  for (QZAtomBase* atom : traversal.order) {
    const int symmetryClass = classes[atom->GetIdx()];
    byClass[size_t(symmetryClass) - 1 + placed[symmetryClass]++] = atom;
  }
  traversal.order.swap(byClass);
  for (size_t position = 0; position < traversal.order.size(); ++position) {
    const uint32_t index = traversal.order[position]->GetIdx();
    const int symmetryClass = classes[index];
    if (size_t(symmetryClass) == position + 1) {
      traversal.atoms[index].classSize = placed[symmetryClass];
    }
  }
  traversal.scratch.assign(traversal.atomCapacity, 0);
  for (const QZAtomBase* atom : traversal.order) {
    const uint32_t index = atom->GetIdx();
    traversal.scratch[index] =
        stereoAtoms[index] != 0 && atom->HasStereoSpecified(QZStereo::Tetrahedral) ? 1 : 0;
  }
  traversal.RefineSymmetryByStereo();
  return ClassesOf(traversal, mol);
}

bool HasIsotopicHydrogenNeighbour(const QZAtomBase& atom) {
  for (AtomHandle nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->IsHydrogen() && nbr->GetIsotope() != 0) return true;
  }
  return false;
}

bool HasDoubleBond(const QZAtomBase& atom) {
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 2) return true;
  }
  return false;
}

bool NeighboursAllDistinct(const QZAtomBase& atom, const std::vector<int>& classes) {
  std::vector<int> seenClasses;
  for (AtomHandle nbr(atom.GetAtoms()); nbr; ++nbr) {
    const int symmetryClass = classes[nbr->GetIdx()];
    for (int seen : seenClasses) {
      if (seen == symmetryClass) return false;
    }
    seenClasses.push_back(symmetryClass);
  }
  return true;
}

// The chiral flag an atom gets when its neighbours all differ; none when its flag stays as it is.
std::optional<bool> StereocentreShape(const QZAtomBase& atom, bool carbonOnly) {
  if (carbonOnly && !atom.IsCarbon()) return false;
  if (atom.IsHydrogen() || atom.IsAromatic() || atom.GetDegree() <= 2) return false;
  const uint32_t hydrogens = atom.GetTotalHCount();
  if (hydrogens >= 2) {
    // Two hydrogens can still differ when one of them is an isotope kept as an atom.
    const bool distinctHydrogens = atom.GetExplicitHCount() > 0 && atom.GetImplicitHCount() < 2 &&
                                   HasIsotopicHydrogenNeighbour(atom);
    if (!distinctHydrogens) return false;
  }
  if (QZGetHybridization(atom) != QZHybridization::Sp3) return false;
  if (atom.IsNitrogen() && atom.GetDegree() == 3 && hydrogens == 1) return std::nullopt;
  if (QZIsFreelyInvertingNitrogen(atom)) return false;
  // Double bonds of sulfur, phosphorus and heavier atoms do not make them flat.
  const bool flatByDoubleBond = atom.GetAtomicNum() <= QZAtomicNum::Oxygen && HasDoubleBond(atom);
  return !flatByDoubleBond;
}

// The chiral flag an atom gets; none when its flag stays as it is.
std::optional<bool> StereocentreFlag(const QZAtomBase& atom, bool carbonOnly,
                                     const std::vector<int>& classes) {
  const std::optional<bool> shape = StereocentreShape(atom, carbonOnly);
  if (!shape || !*shape) return shape;
  return NeighboursAllDistinct(atom, classes);
}

// Whether the neighbours of end other than partner have different classes; fewer than two count
// as different.
bool EndSubstituentsDiffer(const QZAtomBase& end, const QZAtomBase* partner) {
  if (end.GetExplicitDegree() <= 2) return true;
  std::vector<int> classes;
  for (AtomHandle nbr(end.GetAtoms()); nbr && classes.size() < 2; ++nbr) {
    if (*nbr != partner) classes.push_back(nbr->GetIntType());
  }
  return classes.size() < 2 || classes[0] != classes[1];
}

bool IsStereogenicDoubleBond(const QZBondBase& bond, QZSmallRingSearch& rings) {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (bond.GetOrder() != 2 || !begin || !end) return false;
  if (!QZCanBeStereoBondEnd(*begin) || !QZCanBeStereoBondEnd(*end)) return false;
  if (rings.BondRingSizeUpTo(bond, LargestRigidRing) != 0) return false;
  return EndSubstituentsDiffer(*begin, end) && EndSubstituentsDiffer(*end, begin);
}

bool IsPlainHydrogen(const QZAtomBase& atom) {
  return atom.GetAtomicNum() == QZAtomicNum::Hydrogen && atom.GetFormalCharge() == 0 &&
         atom.GetIsotope() == 0 && atom.GetValence() == 1;
}

uint32_t CountRingBonds(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (bond->IsInRing()) ++count;
  }
  return count;
}

// Three ring neighbours, two of them equivalent and the third a fusion atom (three or more ring
// bonds) of another class: a junction of two rings that share the bond to that third neighbour,
// as in decalin, whose junctions are cis or trans only as a pair. A bridgehead's third ring
// neighbour is a bridge atom with two ring bonds; the bridges fix the arrangement of norbornane's
// bridgeheads, so they are not candidates.
bool IsFusedJunction(const std::vector<const QZAtomBase*>& ringNbrs,
                     const std::vector<int>& classes) {
  for (size_t third = 0; third < 3; ++third) {
    const int a = classes[ringNbrs[(third + 1) % 3]->GetIdx()];
    const int b = classes[ringNbrs[(third + 2) % 3]->GetIdx()];
    if (a != b) continue;
    return classes[ringNbrs[third]->GetIdx()] != a && CountRingBonds(*ringNbrs[third]) >= 3;
  }
  return false;
}

// A ring atom with two equivalent ring neighbours that is stereogenic only together with another
// such atom of its ring system: either its other one or two neighbours lie outside the ring and
// differ (the ends of a 1,4-disubstituted cyclohexane), or it is a fused ring junction with one
// substituent (a hydrogen counts) outside the rings.
bool IsRingStereoCandidate(const QZAtomBase& atom, const std::vector<int>& classes) {
  if (!atom.IsInRing() || atom.IsChiral() || atom.GetTotalHCount() >= 2) return false;
  const uint32_t degree = atom.GetDegree();
  const bool shape =
      (atom.IsSulfur() && degree == 3) || ((atom.IsCarbon() || atom.IsPhosphorus()) && degree == 4);
  if (!shape) return false;
  std::vector<const QZAtomBase*> ringNbrs;
  std::vector<int> otherClasses;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* nbr = bond->GetNbr(&atom);
    if (!nbr) continue;
    if (bond->IsInRing()) {
      ringNbrs.push_back(nbr);
    } else {
      otherClasses.push_back(classes[nbr->GetIdx()]);
    }
  }
  if (ringNbrs.size() == 3) return degree == 4 && IsFusedJunction(ringNbrs, classes);
  if (ringNbrs.size() != 2 || otherClasses.empty() || otherClasses.size() > 2) return false;
  if (classes[ringNbrs[0]->GetIdx()] != classes[ringNbrs[1]->GetIdx()]) return false;
  return otherClasses.size() == 1 || otherClasses[0] != otherClasses[1];
}

// The ring-stereo atoms (QZGetRingStereoAtoms) under the given symmetry classes.
std::vector<QZAtomBase*> RingStereoAtoms(QZMolBase& mol, const std::vector<int>& classes) {
  std::vector<QZAtomBase*> candidates;
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    if (IsRingStereoCandidate(**atom, classes)) candidates.push_back(*atom);
  }
  std::vector<QZAtomBase*> kept;
  if (candidates.size() < 2) return kept;
  // A candidate is kept when its ring system holds another one; counting per system keeps this
  // linear for large molecules.
  std::vector<uint32_t> systems(mol.GetMaxAtomIdx(), 0);
  const uint32_t systemCount = QZDetermineRingSystems(mol, systems.data());
  std::vector<uint32_t> perSystem(size_t(systemCount) + 1, 0);
  for (const QZAtomBase* candidate : candidates) ++perSystem[systems[candidate->GetIdx()]];
  for (QZAtomBase* candidate : candidates) {
    const uint32_t system = systems[candidate->GetIdx()];
    if (system != 0 && perSystem[system] >= 2) kept.push_back(candidate);
  }
  return kept;
}

// The atoms of stereocentre shape whose neighbours share a symmetry class but differ in the stereo
// of what they lead to: the cis/trans stereo of double bonds (the middle atom of
// C/C=C\C(C)/C=C/C, between a Z and an E propenyl group) or the tetrahedral stereo of the atoms
// of stereoAtoms (the pseudo-asymmetric middle atom of ribitol, between an R and an S branch). The
// refined ranking is made only when there are such atoms and some stereo to tell them by.
std::vector<QZAtomBase*> StereoDependentAtoms(QZMolBase& mol, const std::vector<int>& classes,
                                              const std::vector<uint8_t>& stereoAtoms) {
  std::vector<QZAtomBase*> found;
  bool stereo = false;
  for (BondHandle bond(mol.GetBonds()); bond && !stereo; ++bond) {
    stereo = bond->IsChiral() && bond->HasStereoSpecified(QZStereo::CisTrans);
  }
  for (AtomHandle atom(mol.GetAtoms()); atom && !stereo; ++atom) {
    stereo = stereoAtoms[atom->GetIdx()] != 0 && atom->HasStereoSpecified(QZStereo::Tetrahedral);
  }
  if (!stereo) return found;
  std::vector<QZAtomBase*> tied;
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    if (stereoAtoms[atom->GetIdx()] != 0) continue;
    const std::optional<bool> shape = StereocentreShape(**atom, false);
    if (shape && *shape && !NeighboursAllDistinct(**atom, classes)) tied.push_back(*atom);
  }
  if (tied.empty()) return found;
  const std::vector<int> refined = RefineClassesByStereo(mol, classes, stereoAtoms);
  for (QZAtomBase* atom : tied) {
    if (NeighboursAllDistinct(*atom, refined)) found.push_back(atom);
  }
  return found;
}

}  // namespace

bool QZPerceiveStereocenters(QZMolBase& mol, bool carbonOnly) {
  if (mol.HasPerceived(QZPerceived::Chirality)) return true;
  if (!mol.HasPerceived(QZPerceived::Aromaticity)) {
    QZAssignAromaticFlags(mol, QZAroModel::Quorvane, true, 0, false);
  }
  // The smallest-ring test of double bonds reads the ring flags.
  QZPerceiveRings(mol);
  const std::vector<int> classes = RankSymmetryClasses(mol);
  // The integer types hold the classes, where the rest of the perception reads them.
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) atom->SetIntType(classes[atom->GetIdx()]);
  mol.SetPerceived(QZPerceived::Chirality, true);
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    const std::optional<bool> chiral = StereocentreFlag(**atom, carbonOnly, classes);
    if (chiral) atom->SetChiral(*chiral);
  }
  QZSmallRingSearch rings(mol);
  for (BondHandle bond(mol.GetBonds()); bond; ++bond) {
    bond->SetChiral(IsStereogenicDoubleBond(**bond, rings));
  }
  return true;
}

bool QZIsFreelyInvertingNitrogen(const QZAtomBase& atom) {
  // A three-membered ring holds the angles at the nitrogen far from the flat transition state of
  // inversion, slowly enough for aziridine invertomers to be told apart.
  return atom.GetFormalCharge() == 0 && QZIsInvertibleNitrogen()(atom) &&
         !QZAtomIsInRingSize(&atom, 3);
}

bool QZCanBeStereoBondEnd(const QZAtomBase& atom) {
  const uint32_t implicit = atom.GetImplicitHCount();
  if (implicit > 1) return false;
  uint32_t connections = implicit;
  uint32_t hydrogens = implicit;
  bool multiple = false;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (connections == 3) return false;
    ++connections;
    if (bond->GetOrder() != 1) {
      if (multiple) return false;
      multiple = true;
      continue;
    }
    const QZAtomBase* nbr = bond->GetNbr(&atom);
    if (nbr && IsPlainHydrogen(*nbr) && ++hydrogens > 1) return false;
  }
  return connections >= 2;
}

QZSystem::QZIterBase<QZAtomBase>* QZGetRingStereoAtoms(QZMolBase& mol) {
  QZPerceiveStereocenters(mol, false);
  // Ranked afresh: the chiral flags may come from a file (a JSON record keeps them with their
  // perceived flag), and then the integer types hold whatever that file gave them.
  return new QZSystem::QZVectorPtrCacheIter<QZAtomBase>(
      RingStereoAtoms(mol, RankSymmetryClasses(mol)));
}

std::vector<uint8_t> QZGetTetrahedralStereoAtoms(QZMolBase& mol) {
  QZPerceiveStereocenters(mol, false);
  std::vector<uint8_t> stereoAtoms(mol.GetMaxAtomIdx(), 0);
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsChiral() && !QZIsFreelyInvertingNitrogen(**atom)) stereoAtoms[atom->GetIdx()] = 1;
  }
  const std::vector<int> classes = RankSymmetryClasses(mol);
  for (const QZAtomBase* atom : RingStereoAtoms(mol, classes)) stereoAtoms[atom->GetIdx()] = 1;
  for (const QZAtomBase* atom : StereoDependentAtoms(mol, classes, stereoAtoms)) {
    stereoAtoms[atom->GetIdx()] = 1;
  }
  return stereoAtoms;
}

}  // namespace QZChem
