#include "chem/formats/cif/qzsmallciflattice.h"

#include <algorithm>  // for std::max, std::sort, std::unique
#include <memory>     // for std::unique_ptr
#include <set>        // for std::set
#include <utility>    // for std::pair

#include "chem/formats/cif/qzsmallcifalternatesites.h"  // for QZChem::QZSetCifAlternateSites
#include "chem/formats/cif/qzsmallcifconnectivity.h"  // for QZChem::GetCifFileAtomSiteConnectivity
#include "chem/formats/cif/qzsmallcifmodel.h"         // for QZChem::CifFileModel
#include "chem/formats/cif/qzsmallcifsitedata.h"      // for QZChem::QZSetCifSiteData
#include "chem/formats/cif/qzsmallcifsiteindex.h"     // for QZChem::CifFileSiteIndex
#include "chem/formats/cif/qzsmallcifsites.h"         // for QZChem::CifFileAtomSite
#include "chem/formats/cif/qzsmallcifsymmetrycompletion.h"  // for QZChem::CompleteFragmentsBySymmetry
#include "chem/formats/cif/qzsmallciftranslates.h"    // for QZChem::QZCifLatticeTranslate, ...
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"                  // for QZChem::QZDetermineComponents
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/qzcovalentradius.h"         // for QZChem::QZGetCovalentRadius
#include "chem/perception/qznearestnbrs.h"            // for QZChem::QZNearestNbrs
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using FragmentMol = std::unique_ptr<QZMolBase>;
// (atom index in the central molecule, atom index in the other).
using BondedPairs = std::vector<std::pair<uint32_t, uint32_t>>;

constexpr QZCifPoint kNoShift{0.0, 0.0, 0.0};

// A copy of atom (element, name, the site's data, coordinates moved by shift) in target.
QZAtomBase* CopyAtom(QZMolBase& target, const QZMolBase& source, const QZAtomBase& atom,
                     const QZCifPoint& shift) {
  QZAtomBase* copy = target.NewAtom(atom.GetAtomicNum());
  copy->SetName(atom.GetName());
  copy->AddDataFrom(atom);
  double xyz[3];
  source.GetCoords(&atom, xyz);
  for (size_t axis = 0; axis < 3; ++axis) xyz[axis] += shift[axis];
  target.SetCoords(copy, xyz);
  return copy;
}

// Appends source's atoms moved by shift and its bonds, as single bonds, to target; the new atoms
// by source atom index.
std::vector<QZAtomBase*> AppendCopy(QZMolBase& target, const QZMolBase& source,
                                    const QZCifPoint& shift) {
  std::vector<QZAtomBase*> copies(source.GetMaxAtomIdx(), nullptr);
  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    copies[atom->GetIdx()] = CopyAtom(target, source, **atom, shift);
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    QZNewCifSiteBond(target, copies[bond->GetBgnIdx()], copies[bond->GetEndIdx()]);
  }
  return copies;
}

FragmentMol NewFragment() {
  FragmentMol fragment(new QZGraphMolecule);
  fragment->SetDimension(3);
  return fragment;
}

// One fragment per connected component, in component order, atoms in atom order.
std::vector<FragmentMol> SplitIntoComponents(const QZMolBase& mol) {
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 0);
  const uint32_t count = QZDetermineComponents(mol, labels.data());
  std::vector<FragmentMol> fragments;
  for (uint32_t part = 0; part < count; ++part) fragments.push_back(NewFragment());
  std::vector<QZAtomBase*> copies(mol.GetMaxAtomIdx(), nullptr);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZMolBase& fragment = *fragments[labels[atom->GetIdx()] - 1];
    copies[atom->GetIdx()] = CopyAtom(fragment, mol, **atom, kNoShift);
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    QZMolBase& fragment = *fragments[labels[bond->GetBgnIdx()] - 1];
    QZNewCifSiteBond(fragment, copies[bond->GetBgnIdx()], copies[bond->GetEndIdx()]);
  }
  return fragments;
}

double AtomRadius(const QZAtomBase& atom) { return QZGetCovalentRadius(atom.GetAtomicNum()); }

double GetMaxCovalentRadiusOfMol(const QZMolBase& mol) {
  double largest = 0.0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    largest = std::max(largest, AtomRadius(**atom));
  }
  return largest;
}

// The pairs within R + R + 0.45 of each other (bounds included), in the other molecule's atom
// order, then the central's.
BondedPairs GetBondedAtomPairsBetweenMols(const QZNearestNbrs& search, const QZMolBase& central,
                                          const QZMolBase& other) {
  BondedPairs pairs;
  for (QZIterHandle<QZNbrs> hit(search.GetNbrs(other)); hit; ++hit) {
    const QZAtomBase& h = *hit->atom1;
    const QZAtomBase& u = *hit->atom2;
    double p[3], q[3];
    central.GetCoords(&h, p);
    other.GetCoords(&u, q);
    const double limit = AtomRadius(h) + AtomRadius(u) + QZCifBondTolerance;
    const double d2 = (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                      (p[2] - q[2]) * (p[2] - q[2]);
    if (d2 <= limit * limit) pairs.emplace_back(h.GetIdx(), u.GetIdx());
  }
  std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
    return x.second != y.second ? x.second < y.second : x.first < y.first;
  });
  return pairs;
}

// The central molecule's atoms, then the other's; the central's bonds, a bond per pair, then the
// other's bonds.
FragmentMol GetCombinedMolFromMolsAndBondedPairs(const QZMolBase& central, const QZMolBase& other,
                                              const BondedPairs& pairs) {
  FragmentMol combined = NewFragment();
  combined->SetTitle(central.GetTitle());
  const std::vector<QZAtomBase*> centralCopies = AppendCopy(*combined, central, kNoShift);
  std::vector<QZAtomBase*> otherCopies(other.GetMaxAtomIdx(), nullptr);
  for (QZIterHandle<QZAtomBase> atom(other.GetAtoms()); atom; ++atom) {
    otherCopies[atom->GetIdx()] = CopyAtom(*combined, other, **atom, kNoShift);
  }
  for (const auto& pair : pairs) {
    QZNewCifSiteBond(*combined, centralCopies[pair.first], otherCopies[pair.second]);
  }
  for (QZIterHandle<QZBondBase> bond(other.GetBonds()); bond; ++bond) {
    QZNewCifSiteBond(*combined, otherCopies[bond->GetBgnIdx()], otherCopies[bond->GetEndIdx()]);
  }
  return combined;
}

// The central molecule joined with fragment under the first translate that brings them into
// contact; null when none does. search holds the central molecule's atoms, for distances up to the
// largest limit of any pair. False when the translates cannot be listed.
bool GetCombinedMolFromCentralMolAndMolToBeTranslated(const QZMolBase& central,
                                                      const QZNearestNbrs& search,
                                                      const QZMolBase& fragment,
                                                      const QZCifCellMatrix& matrix,
                                                      FragmentMol& combined) {
  combined.reset();
  const double distance =
      GetMaxCovalentRadiusOfMol(central) + GetMaxCovalentRadiusOfMol(fragment) + QZCifBondTolerance;
  std::vector<QZCifLatticeTranslate> translates;
  if (!GetAllLatticeTranslatesOfABoxWithinDistanceAboutCentralBox(
          GetBoxLimitsOfMol(fragment), GetBoxLimitsOfMol(central), distance, matrix,
          translates)) {
    QZErrorHandler::Warning("QZGetAllLatticeTranslatesOfABoxWithinCutoffAboutCentralBox failed!");
    return false;
  }
  for (const QZCifLatticeTranslate& translate : translates) {
    const QZCifPoint shift = GetLatticeShift(translate, matrix);
    FragmentMol shifted = NewFragment();
    AppendCopy(*shifted, fragment, shift);
    const BondedPairs pairs = GetBondedAtomPairsBetweenMols(search, central, *shifted);
    if (!pairs.empty()) {
      combined = GetCombinedMolFromMolsAndBondedPairs(central, *shifted, pairs);
      return true;
    }
  }
  return true;
}

// Per fragment, the fragments that may come into contact with it under some lattice translate:
// those with an atom in a neighbouring bin of a periodic index as wide as the largest contact
// distance (more than are in contact, never fewer). None for a cell matrix that is not upper
// triangular with a positive diagonal: the index needs one, and the join refuses the others.
std::vector<std::vector<uint32_t>> PossibleContacts(const std::vector<FragmentMol>& fragments,
                                                    const QZCifCellMatrix& matrix,
                                                    double distance) {
  std::vector<std::vector<uint32_t>> contacts(fragments.size());
  const bool triangular = matrix[0] > 0.0 && matrix[4] > 0.0 && matrix[8] > 0.0 &&
                          matrix[3] == 0.0 && matrix[6] == 0.0 && matrix[7] == 0.0;
  if (!triangular) return {};
  CifFileSiteIndex index(matrix, distance);
  std::vector<uint32_t> fragmentOf;
  std::vector<QZCifPoint> points;
  for (uint32_t n = 0; n < fragments.size(); ++n) {
    for (QZIterHandle<QZAtomBase> atom(fragments[n]->GetAtoms()); atom; ++atom) {
      double xyz[3];
      fragments[n]->GetCoords(*atom, xyz);
      points.push_back(CartesianToFractional({xyz[0], xyz[1], xyz[2]}, matrix));
      index.Insert(static_cast<uint32_t>(fragmentOf.size()), points.back());
      fragmentOf.push_back(n);
    }
  }
  for (size_t atom = 0; atom < points.size(); ++atom) {
    for (const uint32_t other : index.Near(points[atom])) {
      if (fragmentOf[other] != fragmentOf[atom]) {
        contacts[fragmentOf[atom]].push_back(fragmentOf[other]);
      }
    }
  }
  for (std::vector<uint32_t>& list : contacts) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return contacts;
}

// Joins the fragments (in component order) into groups. Each group starts from the first fragment
// not yet used and takes in, one at a time, the first unused fragment that some translate brings
// into contact with it; a fragment can only come into contact through a fragment it may touch, so
// only those are tried, each again after the group took in a fragment it may touch.
bool JoinFragments(std::vector<FragmentMol> fragments, const QZCifCellMatrix& matrix,
                   std::vector<FragmentMol>& groups) {
  double largest = 0.0;
  for (const FragmentMol& fragment : fragments) {
    largest = std::max(largest, GetMaxCovalentRadiusOfMol(*fragment));
  }
  const double distance = 2.0 * largest + QZCifBondTolerance + QZCifSearchSlack;
  const std::vector<std::vector<uint32_t>> contacts = PossibleContacts(fragments, matrix, distance);
  std::set<uint32_t> unused;
  for (uint32_t n = 0; n < fragments.size(); ++n) unused.insert(n);
  while (!unused.empty()) {
    const uint32_t first = *unused.begin();
    unused.erase(unused.begin());
    FragmentMol group = std::move(fragments[first]);
    std::set<uint32_t> candidates;
    // Without contacts every unused fragment is tried, to be refused.
    const auto mayTouch = [&](uint32_t fragment) {
      if (contacts.empty()) {
        candidates = unused;
        return;
      }
      for (const uint32_t other : contacts[fragment]) {
        if (unused.count(other)) candidates.insert(other);
      }
    };
    mayTouch(first);
    std::unique_ptr<QZNearestNbrs> search;
    while (!candidates.empty()) {
      const uint32_t next = *candidates.begin();
      candidates.erase(candidates.begin());
      if (!search) search.reset(new QZNearestNbrs(*group, distance, QZNbrsStrategy::ByAtomCount));
      FragmentMol combined;
      if (!GetCombinedMolFromCentralMolAndMolToBeTranslated(*group, *search, *fragments[next],
                                                            matrix, combined)) {
        QZErrorHandler::Warning("GetCombinedMolFromCentralMolAndMolToBeTranslated failed!");
        QZErrorHandler::Warning(
            "GetCombinedMolFromCentralMolAndOneFragmentFromVecOfFragmentMols failed!");
        return false;
      }
      if (!combined) continue;
      search.reset();
      group = std::move(combined);
      unused.erase(next);
      mayTouch(next);
    }
    groups.push_back(std::move(group));
  }
  return true;
}

}  // namespace

void AddCifFileAtomSitesToMol(const std::vector<CifFileAtomSite>& sites, QZMolBase& mol,
                              bool bonds, const std::string& title,
                              const QZCifCellMatrix& matrix) {
  mol.SetDimension(3);
  mol.SetTitle(title);
  std::vector<QZAtomBase*> atoms;
  atoms.reserve(sites.size());
  for (const CifFileAtomSite& site : sites) {
    QZAtomBase* atom = mol.NewAtom(0u);
    atom->SetAtomicNum(static_cast<uint32_t>(site.element));
    atom->SetName(site.label);
    QZSetCifSiteData(*atom, site);
    const QZCifPoint xyz = FractionalToCartesian(site.fractional, matrix);
    mol.SetCoords(atom, xyz.data());
    atoms.push_back(atom);
  }
  if (!bonds) return;
  const CifFileAtomSiteConnectivity bonded =
      GetCifFileAtomSiteConnectivity(sites, true, false, matrix);
  for (uint32_t i = 0; i < bonded.size(); ++i) {
    for (const uint32_t k : bonded[i]) {
      if (k > i) QZNewCifSiteBond(mol, atoms[i], atoms[k]);
    }
  }
}

bool CombineFragmentsByLatticeTranslates(QZMolBase& mol, const QZCifCellMatrix& matrix) {
  std::vector<FragmentMol> fragments = SplitIntoComponents(mol);
  if (fragments.empty()) return false;
  if (fragments.size() == 1) return true;
  std::vector<FragmentMol> groups;
  if (!JoinFragments(std::move(fragments), matrix, groups)) return false;
  mol.Clear();
  mol.SetDimension(3);
  for (const FragmentMol& group : groups) AppendCopy(mol, *group, kNoShift);
  return true;
}

bool BuildMolFromCifFileAtomSites(const CifFileModel& model, QZMolBase& mol) {
  QZCifCellMatrix matrix;
  if (!model.valid || !model.entry.GetCellMatrix(matrix) || !model.sites.ok) return false;
  AddCifFileAtomSitesToMol(model.sites.keptSites, mol, true, model.entry.GetName(), matrix);
  if (!CombineFragmentsByLatticeTranslates(mol, matrix)) return false;
  CompleteFragmentsBySymmetry(mol, model.entry.GetSymmetryOperations(), matrix);
  return model.entry.AttachToMol(mol) && QZSetCifAlternateSites(mol, model.sites.removedSites);
}

}  // namespace QZChem
