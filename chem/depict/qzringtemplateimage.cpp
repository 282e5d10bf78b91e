#include "chem/depict/qzringtemplateimage.h"

#include <cstdint>     // for int64_t
#include <functional>  // for std::function

#include "chem/depict/qzbuiltinringtemplates.h"  // for QZChem::QZRingTemplateMarkWeight
#include "chem/depict/qzringautomorphisms.h"     // for QZChem::QZFindRingAutomorphisms
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                // for QZChem::QZStereo, QZChem::QZBondOrder
#include "chem/query/qzexprbuilder.h"            // for QZChem::QZBondExprOption
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Hands each automorphism of the ring system to visit as an image, in the order the search finds
// them (at most the search's default limit), until visit answers false.
void VisitImages(const QZMolBase& ringSystem, uint32_t bondOptions,
                 const std::function<bool(const QZRingTemplateImage&)>& visit) {
  const QZRingTemplateImage position = QZAtomOrderPositions(ringSystem);
  QZRingTemplateImage image(ringSystem.GetMaxAtomIdx(), 0);
  for (const QZRingAutomorphism& automorphism : QZFindRingAutomorphisms(ringSystem, bondOptions)) {
    for (QZIterHandle<QZAtomBase> atom(ringSystem.GetAtoms()); atom; ++atom) {
      image[atom->GetIdx()] = automorphism[position[atom->GetIdx()]];
    }
    if (!visit(image)) return;
  }
}

// Which side of the line from b to e the point p lies on: 1 left, -1 right, 0 on it.
int SideOf(const float* b, const float* e, const float* p) {
  const double cross = (static_cast<double>(e[0]) - b[0]) * (static_cast<double>(p[1]) - b[1]) -
                       (static_cast<double>(e[1]) - b[1]) * (static_cast<double>(p[0]) - b[0]);
  return cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
}

QZAtomBase* OtherNeighbour(const QZAtomBase& atom, const QZAtomBase* besides) {
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr.operator->() != besides) return nbr.operator->();
  }
  return nullptr;
}

bool DrawsStereo(const QZMolBase& ringSystem, const float* points,
                 const QZRingTemplateImage& image) {
  for (QZIterHandle<QZBondBase> bond(ringSystem.GetBonds()); bond; ++bond) {
    // The key kept only the double bonds whose stereo it shows; the rest are single now.
    if (bond->GetOrder() != QZBondOrder::Double || !bond->HasStereoSpecified(QZStereo::CisTrans)) {
      continue;
    }
    QZAtomBase* b = bond->GetBgn();
    QZAtomBase* e = bond->GetEnd();
    QZAtomBase* r = OtherNeighbour(*b, e);
    QZAtomBase* s = OtherNeighbour(*e, b);
    if (!r || !s) continue;
    const uint32_t value = bond->GetStereo({r, s}, QZStereo::CisTrans);
    if (value != QZStereo::Cis && value != QZStereo::Trans) continue;
    const float* pb = points + 2 * image[b->GetIdx()];
    const float* pe = points + 2 * image[e->GetIdx()];
    const int sides = SideOf(pb, pe, points + 2 * image[r->GetIdx()]) *
                      SideOf(pb, pe, points + 2 * image[s->GetIdx()]);
    if (sides != (value == QZStereo::Cis ? 1 : -1)) return false;
  }
  return true;
}

}  // namespace

QZRingTemplateImage QZAtomOrderPositions(const QZMolBase& mol) {
  QZRingTemplateImage position(mol.GetMaxAtomIdx(), 0);
  uint32_t k = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) position[atom->GetIdx()] = k++;
  return position;
}

QZRingTemplateImage QZChooseRingTemplateImage(const QZMolBase& ringSystem, const int8_t* marks,
                                              const std::vector<uint32_t>& substituents) {
  QZRingTemplateImage chosen = QZAtomOrderPositions(ringSystem);
  bool first = true;
  int64_t best = 0;
  // Bond orders stay out of the test: the marked templates are all single bonds.
  VisitImages(ringSystem, 0, [&](const QZRingTemplateImage& image) {
    int64_t score = 0;
    for (size_t idx = 0; idx < image.size() && idx < substituents.size(); ++idx) {
      score += int64_t{QZRingTemplateMarkWeight(marks[image[idx]])} * substituents[idx];
    }
    if (first || score > best) {
      first = false;
      best = score;
      chosen = image;
    }
    return true;
  });
  return chosen;
}

QZRingTemplateImage QZFindStereoRingTemplateImage(const QZMolBase& ringSystem,
                                                  const float* points) {
  QZRingTemplateImage found = QZAtomOrderPositions(ringSystem);
  if (DrawsStereo(ringSystem, points, found)) return found;
  found.clear();
  VisitImages(ringSystem, QZBondExprOption::BondOrder, [&](const QZRingTemplateImage& image) {
    if (!DrawsStereo(ringSystem, points, image)) return true;
    found = image;
    return false;
  });
  return found;
}

}  // namespace QZChem
