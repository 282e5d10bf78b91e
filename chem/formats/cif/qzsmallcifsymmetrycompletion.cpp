#include "chem/formats/cif/qzsmallcifsymmetrycompletion.h"

#include <algorithm>  // for std::max, std::min
#include <array>      // for std::array
#include <cmath>      // for std::llround
#include <map>        // for std::map
#include <set>        // for std::set
#include <utility>    // for std::pair

#include <gemmi/symmetry.hpp>  // for gemmi::Op

#include "chem/formats/cif/qzsmallcifconnectivity.h"  // for QZChem::QZCifBondTolerance
#include "chem/formats/cif/qzsmallcifgeometry.h"      // for QZChem::QZCifCartesianLength, ...
#include "chem/formats/cif/qzsmallcifsitedata.h"      // for QZChem::QZMarkCifSymmetryImage
#include "chem/formats/cif/qzsmallcifsiteindex.h"     // for QZChem::CifFileSiteIndex
#include "chem/formats/cif/qzsmallcifsiteset.h"       // for QZChem::QZCifSiteMatchDistance
#include "chem/formats/cif/qzsmallcifspacegroup.h"    // for QZChem::QZParseCifOperation
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"                  // for QZChem::QZDetermineComponents
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/qzcovalentradius.h"         // for QZChem::QZGetCovalentRadius
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using Translation = std::array<long long, 3>;
using AtomPair = std::pair<uint32_t, uint32_t>;  // member indices, smaller first

// An atom of a fragment as it grows: where it stands, and the atom of the molecule it is a copy of.
struct Member {
  QZCifPoint fractional;
  QZAtomBase* source;
  uint32_t element;
  double radius;
};

struct Fragment {
  std::vector<Member> members;
  std::set<AtomPair> bonds;
};

// No point of a crystal has more than 48 symmetries (m-3m), so no molecule more copies of a site.
constexpr size_t kMostSiteSymmetries = 48;

// The nearest lattice translation and its 26 neighbours, as steps from it.
const std::vector<Translation> kNeighbourSteps = [] {
  std::vector<Translation> steps;
  for (long long a = -1; a <= 1; ++a) {
    for (long long b = -1; b <= 1; ++b) {
      for (long long c = -1; c <= 1; ++c) steps.push_back({a, b, c});
    }
  }
  return steps;
}();

AtomPair SortedPair(uint32_t a, uint32_t b) { return a < b ? AtomPair(a, b) : AtomPair(b, a); }

QZCifPoint Apply(const gemmi::Op& op, const QZCifPoint& f) {
  QZCifPoint image;
  for (size_t row = 0; row < 3; ++row) {
    image[row] = (op.rot[row][0] * f[0] + op.rot[row][1] * f[1] + op.rot[row][2] * f[2] +
                  op.tran[row]) /
                 static_cast<double>(gemmi::Op::DEN);
  }
  return image;
}

QZCifPoint Difference(const QZCifPoint& p, const QZCifPoint& q) {
  return {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
}

double BondLimit(const Member& a, const Member& b) {
  return a.radius + b.radius + QZCifBondTolerance;
}

bool IsIdentity(const gemmi::Op& op) {
  return op.rot == gemmi::Op::identity().rot && op.tran == gemmi::Op::identity().tran;
}

// The operations other than the identity; false, with a warning, when one does not parse.
bool ParseOperations(const std::vector<std::string>& texts, std::vector<gemmi::Op>& ops) {
  for (const std::string& text : texts) {
    gemmi::Op op;
    if (!QZParseCifOperation(text, op)) {
      QZErrorHandler::Warning(
          "symmetry operation '%s' does not parse: molecules are not completed by symmetry",
          text.c_str());
      return false;
    }
    if (!IsIdentity(op)) ops.push_back(op);
  }
  return true;
}

class FragmentGrowth {
 public:
  FragmentGrowth(Fragment& fragment, const QZCifCellMatrix& matrix, double reach)
      : fragment_(fragment), matrix_(matrix), index_(matrix, reach) {
    for (uint32_t n = 0; n < fragment_.members.size(); ++n) {
      index_.Insert(n, fragment_.members[n].fractional);
    }
  }

  // The lattice translations that bring some atom's image under op onto a site of the fragment
  // or into bonding contact with it. In a cell less than two bonds wide more than the nearest
  // image of a pair may be in contact, so the neighbours of the nearest are measured too.
  // Only the images of the members from first on are measured.
  std::set<Translation> Contacts(const gemmi::Op& op, size_t first, size_t end) const {
    std::set<Translation> translations;
    for (size_t n = first; n < end; ++n) {
      const Member& member = fragment_.members[n];
      const QZCifPoint image = Apply(op, member.fractional);
      for (const uint32_t k : index_.Near(image)) {
        const Member& other = fragment_.members[k];
        const QZCifPoint d = GetMinimumImageFractionalDifference(other.fractional, image);
        Translation nearest;
        for (size_t axis = 0; axis < 3; ++axis) {
          nearest[axis] = std::llround(other.fractional[axis] - image[axis] - d[axis]);
        }
        for (const Translation& step : kNeighbourSteps) {
          const QZCifPoint moved = {d[0] - step[0], d[1] - step[1], d[2] - step[2]};
          if (!(QZCifCartesianLength(moved, matrix_) <= BondLimit(member, other))) continue;
          translations.insert({nearest[0] + step[0], nearest[1] + step[1], nearest[2] + step[2]});
        }
      }
    }
    return translations;
  }

  // Takes in the image under op moved by t; the number of atoms it added (0 for an image on the
  // fragment's own sites, out of contact, or colliding with it).
  size_t Take(const gemmi::Op& op, const Translation& t) {
    const size_t count = fragment_.members.size();
    std::vector<Member> images;
    std::vector<uint32_t> placeOf(count);  // member index of each image atom
    std::vector<Member> added;
    for (uint32_t n = 0; n < count; ++n) {
      Member image = fragment_.members[n];
      image.fractional = Apply(op, image.fractional);
      for (size_t axis = 0; axis < 3; ++axis) image.fractional[axis] += t[axis];
      int match = -1;
      for (const uint32_t k : index_.Near(image.fractional)) {
        if (k >= count) continue;
        const Member& other = fragment_.members[k];
        const double distance =
            QZCifCartesianLength(Difference(other.fractional, image.fractional), matrix_);
        if (distance >= QZCifSiteCollisionDistance) continue;
        if (distance >= QZCifSiteMatchDistance || other.element != image.element) return 0;
        match = static_cast<int>(k);
      }
      if (match >= 0) {
        placeOf[n] = static_cast<uint32_t>(match);
      } else {
        placeOf[n] = static_cast<uint32_t>(count + added.size());
        added.push_back(image);
      }
    }
    if (added.empty()) return 0;
    std::set<AtomPair> bonds;
    for (const AtomPair& bond : fragment_.bonds) {
      const AtomPair image = SortedPair(placeOf[bond.first], placeOf[bond.second]);
      if (image.first != image.second) bonds.insert(image);
    }
    // The image shares a site with the fragment, or bonds to it: by distance, as across cell
    // faces.
    bool contact = added.size() < count;
    for (size_t a = 0; a < added.size(); ++a) {
      for (const uint32_t k : index_.Near(added[a].fractional)) {
        if (k >= count) continue;
        const Member& other = fragment_.members[k];
        const QZCifPoint d = Difference(other.fractional, added[a].fractional);
        if (QZCifCartesianLength(d, matrix_) <= BondLimit(added[a], other)) {
          bonds.insert(SortedPair(k, static_cast<uint32_t>(count + a)));
          contact = true;
        }
      }
    }
    if (!contact) return 0;
    for (const Member& member : added) {
      index_.Insert(static_cast<uint32_t>(fragment_.members.size()), member.fractional);
      fragment_.members.push_back(member);
    }
    fragment_.bonds.insert(bonds.begin(), bonds.end());
    return added.size();
  }

 private:
  Fragment& fragment_;
  const QZCifCellMatrix& matrix_;
  CifFileSiteIndex index_;
};

// Grows the fragment until no image adds an atom; false when it outgrows the copies a finite
// molecule can have. Each pass measures only the images of the atoms the pass before added: the
// image of an older atom touching a newer one is, under the inverse operation, the image of the
// newer one touching the older, and the operations form a group.
bool Grow(Fragment& fragment, const std::vector<gemmi::Op>& ops, const QZCifCellMatrix& matrix,
          double reach) {
  const size_t limit = fragment.members.size() * std::min(ops.size() + 1, kMostSiteSymmetries);
  FragmentGrowth growth(fragment, matrix, reach);
  for (size_t first = 0, end = fragment.members.size(); first < end;
       first = end, end = fragment.members.size()) {
    for (const gemmi::Op& op : ops) {
      for (const Translation& t : growth.Contacts(op, first, end)) {
        growth.Take(op, t);
        if (fragment.members.size() > limit) return false;
      }
    }
  }
  return true;
}

// The fragments of mol by connected component, in component order, atoms in atom order.
std::vector<Fragment> Fragments(const QZMolBase& mol, const QZCifCellMatrix& matrix) {
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 0);
  const uint32_t count = QZDetermineComponents(mol, labels.data());
  std::vector<Fragment> fragments(count);
  std::vector<uint32_t> memberOf(mol.GetMaxAtomIdx(), 0);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3];
    mol.GetCoords(*atom, xyz);
    Fragment& fragment = fragments[labels[atom->GetIdx()] - 1];
    memberOf[atom->GetIdx()] = static_cast<uint32_t>(fragment.members.size());
    fragment.members.push_back({CartesianToFractional({xyz[0], xyz[1], xyz[2]}, matrix), *atom,
                                atom->GetAtomicNum(), QZGetCovalentRadius(atom->GetAtomicNum())});
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    fragments[labels[bond->GetBgnIdx()] - 1].bonds.insert(
        SortedPair(memberOf[bond->GetBgnIdx()], memberOf[bond->GetEndIdx()]));
  }
  return fragments;
}

// The members beyond the first read ones become atoms of mol, with their bonds.
void AddImages(QZMolBase& mol, const Fragment& fragment, size_t read,
               const QZCifCellMatrix& matrix) {
  std::vector<QZAtomBase*> atoms;
  for (size_t n = 0; n < fragment.members.size(); ++n) {
    const Member& member = fragment.members[n];
    if (n < read) {
      atoms.push_back(member.source);
      continue;
    }
    QZAtomBase* atom = mol.NewAtom(member.element);
    atom->SetName(member.source->GetName());
    atom->AddDataFrom(*member.source);
    QZMarkCifSymmetryImage(*atom);
    mol.SetCoords(atom, FractionalToCartesian(member.fractional, matrix).data());
    atoms.push_back(atom);
  }
  for (const AtomPair& bond : fragment.bonds) {
    if (bond.first < read && bond.second < read) continue;
    QZNewCifSiteBond(mol, atoms[bond.first], atoms[bond.second]);
  }
}

// Single bonds, by distance as across cell faces, between atoms of different fragments of which
// one at least is a symmetry image (the others were measured when the sites were bonded); true
// when one was added.
bool BondFragmentsThroughImages(QZMolBase& mol, const QZCifCellMatrix& matrix, double reach) {
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 0);
  QZDetermineComponents(mol, labels.data());
  std::vector<QZAtomBase*> atoms;
  std::vector<Member> members;
  CifFileSiteIndex index(matrix, reach);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3];
    mol.GetCoords(*atom, xyz);
    members.push_back({CartesianToFractional({xyz[0], xyz[1], xyz[2]}, matrix), *atom,
                       atom->GetAtomicNum(), QZGetCovalentRadius(atom->GetAtomicNum())});
    index.Insert(static_cast<uint32_t>(atoms.size()), members.back().fractional);
    atoms.push_back(*atom);
  }
  std::vector<AtomPair> bonds;
  for (uint32_t n = 0; n < atoms.size(); ++n) {
    if (!QZIsCifSymmetryImage(*atoms[n])) continue;
    for (const uint32_t k : index.Near(members[n].fractional)) {
      if (labels[atoms[k]->GetIdx()] == labels[atoms[n]->GetIdx()]) continue;
      if (QZIsCifSymmetryImage(*atoms[k]) && k < n) continue;  // measured from k
      const QZCifPoint d = Difference(members[k].fractional, members[n].fractional);
      if (QZCifCartesianLength(d, matrix) <= BondLimit(members[n], members[k]))
        bonds.push_back({n, k});
    }
  }
  for (const AtomPair& bond : bonds) QZNewCifSiteBond(mol, atoms[bond.first], atoms[bond.second]);
  return !bonds.empty();
}

}  // namespace

void CompleteFragmentsBySymmetry(QZMolBase& mol, const std::vector<std::string>& operations,
                                 const QZCifCellMatrix& matrix) {
  std::vector<gemmi::Op> ops;
  if (!ParseOperations(operations, ops) || ops.empty() || mol.NumAtoms() == 0) return;
  const size_t atomLimit =
      static_cast<size_t>(mol.NumAtoms()) * std::min(ops.size() + 1, kMostSiteSymmetries);
  double largest = 0.0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    largest = std::max(largest, QZGetCovalentRadius(atom->GetAtomicNum()));
  }
  const double reach = 2.0 * largest + QZCifBondTolerance + QZCifSearchSlack;
  // A fragment may bond to another only through an image (the oxygens of an oxalate on an
  // inversion centre, listed apart from its carbon): the fragments joined then grow again. Each
  // round joins two fragments at least, and the atoms stay within one copy per operation.
  size_t polymers = 0;
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 0);
  const size_t rounds = QZDetermineComponents(mol, labels.data());
  for (size_t round = 0; round < rounds; ++round) {
    polymers = 0;
    for (Fragment& fragment : Fragments(mol, matrix)) {
      const size_t read = fragment.members.size();
      if (!Grow(fragment, ops, matrix, reach)) {
        ++polymers;
        continue;
      }
      AddImages(mol, fragment, read, matrix);
    }
    if (mol.NumAtoms() > atomLimit || !BondFragmentsThroughImages(mol, matrix, reach)) break;
  }
  if (polymers != 0) {
    QZErrorHandler::Warning(
        "%zu fragment%s grow%s without end under the symmetry operations (a polymer or network): "
        "left as read",
        polymers, polymers == 1 ? "" : "s", polymers == 1 ? "s" : "");
  }
}

}  // namespace QZChem
