// The degree caps and prunes after the distance bonds. Each pass first takes a snapshot of the
// bonds it walks and deletes while walking the snapshot, never while walking the molecule's own
// bond lists, so every decision still sees the deletions made before it.
#include "chem/perception/qzbondpruning.h"

#include <algorithm>      // for std::swap
#include <set>            // for std::set
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"       // for QZChem::QZGetDistance2
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzbondflags.h"        // for QZChem::QZLinkBondFlag
#include "chem/perception/qzcovalentradius.h"   // for QZChem::QZGetCovalentRadius
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZGetAtomResidue, ...
#include "foundation/qzcharclass.h"             // for QZSystem::QZIsWhiteSpace
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZIsWhiteSpace;

using QZAtomicNum::Bromine;
using QZAtomicNum::Chlorine;
using QZAtomicNum::Fluorine;
using QZAtomicNum::Hydrogen;
using QZAtomicNum::Iodine;
using QZAtomicNum::Iron;
using QZAtomicNum::Sulfur;
// Squared-length ratio above which a halogen's longer bonds go (a length ratio of about 1.18).
constexpr double HalogenRatio2 = 1.4;
// (3.78 A)^2: an S-Fe bond of an over-bonded sulphur longer than this goes.
constexpr double LongIronSulfur2 = 14.2884;

template <class T>
std::vector<T*> Snapshot(QZSystem::QZIterBase<T>* iter) {
  std::vector<T*> items;
  for (QZIterHandle<T> item(iter); item; ++item) items.push_back(*item);
  return items;
}

// Consecutive in one chain: numbers one apart, or insertion codes one apart in one number, or the
// step between a number and its first insertion code.
bool AreAdjacent(const QZResidue& r, const QZResidue& n) {
  if (!QZSameChain(r, n)) return false;
  const char i = r.InsertCode, j = n.InsertCode;
  // Residue numbers come from files: 64-bit differences cannot overflow.
  const int64_t m = r.ResidueNumber, k = n.ResidueNumber;
  if (QZIsWhiteSpace(i) && QZIsWhiteSpace(j)) return m - k == 1 || k - m == 1;
  if (!QZIsWhiteSpace(i) && !QZIsWhiteSpace(j)) return m == k && (i - j == 1 || j - i == 1);
  if (!QZIsWhiteSpace(i) && k - m == 1) return true;
  if (!QZIsWhiteSpace(j) && m - k == 1) return true;
  return m == k && (QZIsWhiteSpace(i) ? j : i) == 'A';
}

bool Contains(const std::vector<QZResidue>& list, const QZResidue& residue) {
  for (const QZResidue& entry : list) {
    if (QZResiduesEqual(entry, residue)) return true;
  }
  return false;
}

bool IsLinkBond(const QZBondBase& bond) {
  static const uint32_t tag = QZSystem::QZGetTag(QZLinkBondFlag);
  return bond.GetBgn()->GetBoolData(tag) && bond.GetEnd()->GetBoolData(tag);
}

bool IsSpared(const QZAtomBase& atom, const std::vector<bool>& spared) {
  return atom.GetIdx() < spared.size() && spared[atom.GetIdx()];
}

// LINK bonds, and bonds both of whose atoms are spared, are never broken.
bool IsKept(const QZBondBase& bond, const std::vector<bool>& spared) {
  return IsLinkBond(bond) ||
         (IsSpared(*bond.GetBgn(), spared) && IsSpared(*bond.GetEnd(), spared));
}

// Coordinate differences in single precision, squared and summed in double.
double BondLength2(const QZMolBase& mol, const QZBondBase& bond) {
  float a[3] = {0.0f, 0.0f, 0.0f}, b[3] = {0.0f, 0.0f, 0.0f};
  mol.GetCoords(bond.GetBgn(), a);
  mol.GetCoords(bond.GetEnd(), b);
  double sum = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const float delta = a[axis] - b[axis];
    sum += double(delta) * double(delta);
  }
  return sum;
}

// Keeps the bond to the nearest non-hydrogen (else the nearest hydrogen); the first bond wins ties.
void KeepOneBond(QZMolBase& mol, QZAtomBase& atom) {
  const std::vector<QZBondBase*> bonds = Snapshot(atom.GetBonds());
  QZBondBase* kept = bonds.front();
  for (size_t i = 1; i < bonds.size(); ++i) {
    QZBondBase* other = bonds[i];
    const bool keptToHydrogen = kept->GetNbr(&atom)->IsHydrogen();
    const bool otherToHydrogen = other->GetNbr(&atom)->IsHydrogen();
    const bool otherWins = keptToHydrogen != otherToHydrogen
                               ? keptToHydrogen
                               : BondLength2(mol, *other) < BondLength2(mol, *kept);
    mol.DeleteBond(otherWins ? kept : other);
    if (otherWins) kept = other;
  }
}

void DropLongHalogenBonds(QZMolBase& mol, const QZAtomBase& atom) {
  const std::vector<QZBondBase*> bonds = Snapshot(atom.GetBonds());
  std::vector<double> lengths2;
  double shortest2 = 0.0;
  for (const QZBondBase* bond : bonds) {
    lengths2.push_back(BondLength2(mol, *bond));
    if (lengths2.size() == 1 || lengths2.back() < shortest2) shortest2 = lengths2.back();
  }
  for (size_t i = 0; i < bonds.size(); ++i) {
    if (lengths2[i] > HalogenRatio2 * shortest2) mol.DeleteBond(bonds[i]);
  }
}

// The bonds of a molecule by the residues they join, so that breaking the bonds between two
// residues looks only at the bonds between residues like them: every pair of residues an
// over-bonded atom reaches would otherwise walk every bond. Residues that QZResiduesEqual calls
// equal share a key (fragment numbers, which it compares only when both are given, stay out of
// it), and each bond of a key pair is checked against the residues themselves.
class ResidueBonds {
 public:
  explicit ResidueBonds(const QZMolBase& mol) {
    for (QZBondBase* bond : Snapshot(mol.GetBonds())) {
      const std::string begin = Key(QZGetAtomResidue(*bond->GetBgn()));
      bonds_[PairKey(begin, Key(QZGetAtomResidue(*bond->GetEnd())))].push_back(bond);
    }
  }

  // Deletes the bonds between x and y, either way round, except the kept ones, in bond order.
  void Break(QZMolBase& mol, const QZResidue& x, const QZResidue& y,
             const std::vector<bool>& spared) const {
    const auto found = bonds_.find(PairKey(Key(x), Key(y)));
    if (found == bonds_.end()) return;
    for (QZBondBase* bond : found->second) {
      if (bond->IsDeleted() || IsKept(*bond, spared)) continue;
      const QZResidue& rb = QZGetAtomResidue(*bond->GetBgn());
      const QZResidue& re = QZGetAtomResidue(*bond->GetEnd());
      if ((QZResiduesEqual(rb, x) && QZResiduesEqual(re, y)) ||
          (QZResiduesEqual(rb, y) && QZResiduesEqual(re, x))) {
        mol.DeleteBond(bond);
      }
    }
  }

 private:
  static std::string Key(const QZResidue& residue) {
    std::string key = std::to_string(residue.ModelNumber);
    for (std::string_view part : {residue.ChainId.View(), residue.EntityId.View(),
                                  residue.Name.View()}) {
      key += '\x1F';
      key += part;
    }
    key += '\x1F';
    key += std::to_string(residue.ResidueNumber);
    key += residue.InsertCode;
    return key;
  }

  static std::string PairKey(std::string first, std::string second) {
    if (second < first) std::swap(first, second);
    first += '\x1E';
    first += second;
    return first;
  }

  std::unordered_map<std::string, std::vector<QZBondBase*>> bonds_;
};

// The atom's bond, other than a kept one, to an atom of a residue adjacent to its own that is
// longest for the radii of its two elements; the first of equal ones; null when there is none.
QZBondBase* MostStretchedBondToAdjacentResidue(const QZMolBase& mol, const QZAtomBase& atom,
                                               const QZResidue& residue,
                                               const std::vector<bool>& spared) {
  QZBondBase* worst = nullptr;
  double worstStretch2 = 0.0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase& nbr = *bond->GetNbr(&atom);
    const QZResidue& theirs = QZGetAtomResidue(nbr);
    if (IsKept(**bond, spared) || QZResiduesEqual(residue, theirs) ||
        !AreAdjacent(residue, theirs)) {
      continue;
    }
    const double expected =
        QZGetCovalentRadius(atom.GetAtomicNum()) + QZGetCovalentRadius(nbr.GetAtomicNum());
    const double stretch2 = BondLength2(mol, **bond) / (expected * expected);
    if (!worst || stretch2 > worstStretch2) {
      worst = *bond;
      worstStretch2 = stretch2;
    }
  }
  return worst;
}

// The first break is told in full. An over-bonded lattice of atoms would tell thousands, so the
// others are counted and told once, at the end.
class BreakReport {
 public:
  // True for the first break, which the caller tells.
  bool Count() { return ++count_ == 1; }
  void Finish() const {
    if (count_ < 2) return;
    QZSystem::QZErrorHandler::Debug(
        "Breaking the bond(s) between residues: maximum explicit degree exceeded, %u times in all",
        count_);
  }

 private:
  uint32_t count_ = 0;
};

}  // namespace

uint32_t QZGetMaxExplicitDegree(uint32_t atomicNumber) {
  switch (atomicNumber) {
    case Hydrogen:
    case Fluorine:
    case Bromine:
      return 1;
    case 8:  // oxygen
      return 2;
    case 5:  // boron
    case Iodine:
      return 3;
    default:
      return 4;
  }
}

uint32_t QZCountDistinctNbrNames(const QZAtomBase& atom) {
  std::set<std::string> names;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) names.insert(nbr->GetName());
  return static_cast<uint32_t>(names.size());
}

void QZBreakResidueBonds(QZMolBase& mol, const QZResidue& x, const QZResidue& y) {
  ResidueBonds(mol).Break(mol, x, y, {});
}

void QZEnforceMaxExplicitDegree(QZMolBase& mol, const std::vector<bool>& spared) {
  const ResidueBonds residueBonds(mol);
  BreakReport report;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t maximum = QZGetMaxExplicitDegree(atom->GetAtomicNum());
    if (atom->GetExplicitDegree() <= maximum) continue;
    // A copy: the breaks below must not depend on the record staying where it is.
    const QZResidue residue = QZGetAtomResidue(**atom);
    std::vector<QZResidue> others;
    for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      const QZResidue& theirs = QZGetAtomResidue(**nbr);
      if (QZResiduesEqual(residue, theirs) || AreAdjacent(residue, theirs) ||
          Contains(others, theirs)) {
        continue;
      }
      others.push_back(theirs);
    }
    const std::string own = QZResidueToText(residue, " ");
    for (const QZResidue& other : others) {
      if (report.Count()) {
        QZSystem::QZErrorHandler::Debug(
            "Breaking the bond(s) between %s and %s: maximum explicit degree exceeded for %s",
            own.c_str(), QZResidueToText(other, " ").c_str(), atom->GetName());
      }
      residueBonds.Break(mol, residue, other, spared);
    }
    // Adjacent residues share the bonds of the chain (the peptide bond among them): only the
    // atom's own contacts to them go, the most stretched first, until its neighbours fit.
    while (QZCountDistinctNbrNames(**atom) > maximum) {
      QZBondBase* worst = MostStretchedBondToAdjacentResidue(mol, **atom, residue, spared);
      if (!worst) break;
      if (report.Count()) {
        QZSystem::QZErrorHandler::Debug(
            "Breaking the bond between adjacent residues, %s and %s: maximum explicit degree "
            "exceeded for %s",
            own.c_str(), QZResidueToText(QZGetAtomResidue(*worst->GetNbr(*atom)), " ").c_str(),
            atom->GetName());
      }
      mol.DeleteBond(worst);
    }
  }
  report.Finish();
}

void QZPruneHydrogenHalogenBonds(QZMolBase& mol, const std::vector<bool>& spared) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetExplicitDegree() <= 1) continue;
    if (atom->GetIdx() < spared.size() && spared[atom->GetIdx()]) continue;
    switch (atom->GetAtomicNum()) {
      case Hydrogen:
      case Fluorine:
        KeepOneBond(mol, **atom);
        break;
      case Chlorine:
      case Bromine:
      case Iodine:
        DropLongHalogenBonds(mol, **atom);
        break;
      default:
        break;
    }
  }
}

bool QZHasNbrOfElementBondedTo(const QZAtomBase& a, const QZAtomBase& b, uint32_t z) {
  for (QZIterHandle<QZAtomBase> nbr(a.GetAtoms()); nbr; ++nbr) {
    if (nbr->GetAtomicNum() == z && nbr->IsConnected(&b)) return true;
  }
  return false;
}

void QZPruneIronSulfurBonds(QZMolBase& mol) {
  for (QZBondBase* bond : Snapshot(mol.GetBonds())) {
    const QZAtomBase& a = *bond->GetBgn();
    const QZAtomBase& b = *bond->GetEnd();
    const uint32_t za = a.GetAtomicNum(), zb = b.GetAtomicNum();
    bool drop = false;
    if (za == Sulfur && zb == Sulfur) {
      drop = QZHasNbrOfElementBondedTo(a, b, Iron);
    } else if (za == Iron && zb == Iron) {
      drop = QZHasNbrOfElementBondedTo(a, b, Sulfur);
    } else if ((za == Sulfur && zb == Iron) || (za == Iron && zb == Sulfur)) {
      const QZAtomBase& sulfur = za == Sulfur ? a : b;
      drop = sulfur.GetExplicitDegree() > 3 && QZGetDistance2(mol, &a, &b) > LongIronSulfur2;
    }
    if (drop) mol.DeleteBond(bond);
  }
}

}  // namespace QZChem
