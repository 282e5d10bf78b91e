// The connectivity pair test and the residue classes it keeps apart.
#include "chem/perception/qzbondcandidate.h"

#include <algorithm>  // for std::find
#include <array>      // for std::array
#include <cstring>    // for std::strncmp

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"                     // for QZChem::QZFixedTag::Residue
#include "chem/perception/qzbondflags.h"              // for QZChem::QZMMCIFSpecialBondFlag
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidue, QZResiduesEqual, ...
#include "chem/perception/residue/qzresidueentry.h"   // for QZChem::QZFindResidueEntry
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, ...
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                        // for QZSystem::QZGetTag

namespace QZChem {

namespace {

// 4.43 A = twice the largest radius plus 0.45, squared and rounded up a little.
constexpr double FarthestBond2 = 19.63;
// 0.4 A: closer atoms are overlapping copies, not bonded.
constexpr double ClosestBond2 = 0.16;
constexpr double RadiusMargin = 0.45;
constexpr uint32_t CysteineIndex = 5;
constexpr uint32_t SulfurGammaCode = 8;  // " SG "
// The record of an atom without one.
const QZResidue kNoResidue;

bool IsCysteineSulfur(const QZAtomBase& atom, const QZResidue& residue) {
  return QZResidueNameToIndex(residue.Name) == CysteineIndex &&
         QZGetAtomNameCode(atom) == SulfurGammaCode;
}

}  // namespace

bool QZIsIonOrSolventResidue(const QZResidue& residue) {
  // Looked up by name once, so the table decides the indices (all water names share one).
  static const std::array<uint32_t, 10> indices = {
      QZResidueNameToIndex(" BR"), QZResidueNameToIndex(" CL"), QZResidueNameToIndex("EOH"),
      QZResidueNameToIndex("HOH"), QZResidueNameToIndex("IOD"), QZResidueNameToIndex("MOH"),
      QZResidueNameToIndex("PER"), QZResidueNameToIndex("PO4"), QZResidueNameToIndex("SO4"),
      QZResidueNameToIndex("SUL")};
  const uint32_t index = QZResidueNameToIndex(residue.Name);
  return index != QZResidueIndex::Unknown &&
         std::find(indices.begin(), indices.end(), index) != indices.end();
}

bool QZIsSolventLikeResidueName(const QZResidue& residue) {
  static constexpr const char* Names[] = {" OH", "ACY", "AZI", "HEX", "OCT", "PER", "TRD", "UND"};
  if (residue.Name.size() < 3) return false;
  for (const char* name : Names) {
    if (std::strncmp(residue.Name.c_str(), name, 3) == 0) return true;
  }
  return false;
}

bool QZAtomHasMMCIFSpecialBond(const QZAtomBase& atom) {
  static const uint32_t tag = QZSystem::QZGetTag(QZMMCIFSpecialBondFlag);
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->HasData(tag)) return true;
  }
  return false;
}

bool QZIsBondCandidate(const QZBondCandidate& p, const QZBondCandidate& q, bool altLocAware) {
  const QZAtomBase& a = *p.atom;
  const QZAtomBase& b = *q.atom;
  const double dx = double(p.x) - double(q.x);
  double d2 = dx * dx;
  if (d2 > FarthestBond2) return false;
  const double dy = double(p.y) - double(q.y);
  d2 += dy * dy;
  if (d2 > FarthestBond2) return false;
  const double dz = double(p.z) - double(q.z);
  d2 += dz * dz;
  if (d2 > FarthestBond2) return false;
  if (d2 < ClosestBond2) return false;
  const double reach = double(p.radius + q.radius) + RadiusMargin;
  if (d2 > reach * reach) return false;
  if (a.IsConnected(&b)) return false;
  if (a.IsHydrogen() && QZAtomHasMMCIFSpecialBond(a)) return false;
  if (b.IsHydrogen() && QZAtomHasMMCIFSpecialBond(b)) return false;

  // Read in place, as many pairs get this far: the tests below but the alternate locations' read
  // only fields that an atom's residue gives it.
  const QZResidueEntry* ea = QZFindResidueEntry(a, QZFixedTag::Residue);
  const QZResidueEntry* eb = QZFindResidueEntry(b, QZFixedTag::Residue);
  const QZResidue& ra = ea ? ea->ResidueFields() : kNoResidue;
  const QZResidue& rb = eb ? eb->ResidueFields() : kNoResidue;
  const char altA = ea ? ea->AlternateLocation() : ra.AlternateLocation;
  const char altB = eb ? eb->AlternateLocation() : rb.AlternateLocation;
  if (ra.ModelNumber != rb.ModelNumber) return false;
  if (ra.FragmentNumber != rb.FragmentNumber &&
      !(IsCysteineSulfur(a, ra) && IsCysteineSulfur(b, rb))) {
    return false;
  }
  if ((ea && eb && ea->SharesResidueWith(*eb)) || QZResiduesEqual(ra, rb)) {
    return !(altLocAware && altA != ' ' && altB != ' ' && altA != altB);
  }
  if (a.IsMetal() || b.IsMetal()) return false;
  if (QZIsIonOrSolventResidue(ra) || QZIsIonOrSolventResidue(rb)) return false;
  return !QZIsSolventLikeResidueName(ra) && !QZIsSolventLikeResidueName(rb);
}

}  // namespace QZChem
