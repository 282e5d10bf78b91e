// The LINK record bond: the skips, the distance check and the flags.
#include "chem/perception/qzlinkbond.h"

#include <cmath>   // for std::isfinite
#include <string>  // for std::string

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"             // for QZChem::QZGetDistance
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/qzbondflags.h"              // for QZChem::QZLinkBondFlag
#include "chem/perception/qzcovalentradius.h"         // for QZChem::QZGetCovalentRadius
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue, QZResidueToText
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, ...
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// The exemption for cysteine pairs below compares against this number, so it must stay the index
// that QZResidueNameToIndex gives CYS.
constexpr uint32_t CysteineIndex = 5;

// The four texts every message names: each atom's name and residue.
struct LinkTexts {
  // The initializers follow the declaration order of the members, which is the order in which they
  // run.
  LinkTexts(const QZAtomBase& a, const QZAtomBase& b)
      : nameA(a.GetName()), residueA(QZResidueToText(QZGetAtomResidue(a), " ")),
        nameB(b.GetName()), residueB(QZResidueToText(QZGetAtomResidue(b), " ")) {}
  std::string nameA, residueA, nameB, residueB;
};

}  // namespace

bool QZFormLinkRecordBond(QZAtomBase* a, QZAtomBase* b, QZMolBase& mol) {
  if (!a || !b) return true;
  // Built only after the null check, because it dereferences both atoms. The named object must
  // live until the last message, since the four pointers below point into its strings.
  const LinkTexts texts(*a, *b);
  const char* na = texts.nameA.c_str();
  const char* ra = texts.residueA.c_str();
  const char* nb = texts.nameB.c_str();
  const char* rb = texts.residueB.c_str();
  const uint32_t ia = QZResidueNameToIndex(QZGetAtomResidue(*a).Name);
  const uint32_t ib = QZResidueNameToIndex(QZGetAtomResidue(*b).Name);
  // Both residues must be standard amino acids for the skip: CYS with HIS stops here, while CYS
  // with CYS, or CYS with a residue outside the standard set, goes on. This comes before the
  // distance check, so such a pair returns true however far apart it is, with nothing marked.
  if (QZIsAminoAcidResidueIndex(ia) && QZIsAminoAcidResidueIndex(ib) &&
      !(ia == CysteineIndex && ib == CysteineIndex)) {
    QZErrorHandler::Debug("Incorrect LINK record bond between two standard amino acids between "
                          "%s in %s and %s in %s, skipped.",
                          na, ra, nb, rb);
    return true;
  }
  const double d = QZGetDistance(mol, a, b);
  // For example, radii of 0.8 and 0.7 sum to 1.5, so a distance passes strictly between 0.75 and
  // 2.25.
  const double s = QZGetCovalentRadius(a->GetAtomicNum()) + QZGetCovalentRadius(b->GetAtomicNum());
  // Written so that a NaN distance fails the check too.
  if (!(d < 1.5 * s && d > 0.5 * s && std::isfinite(d))) {
    QZErrorHandler::Debug("Incorrect LINK record bond skipped between %s in %s and %s in %s. The "
                          "distance is %f, should be between %f and %f",
                          na, ra, nb, rb, d, 0.5 * s, 1.5 * s);
    // Nothing has been marked or formed yet, so a rejected record leaves the molecule as it was.
    return false;
  }
  // Marked before the bond lookup, so the atoms carry the flag even when their bond was already
  // there.
  a->SetBoolDataByName(QZLinkBondFlag, true);
  b->SetBoolDataByName(QZLinkBondFlag, true);
  // A record that repeats a pair ends here and adds no second bond.
  if (mol.GetBond(a, b)) {
    QZErrorHandler::Debug("Link record bond between %s in %s and %s in %s already exists, skipping",
                          na, ra, nb, rb);
    return true;
  }
  QZBondBase* bond = mol.NewBond(a, b, 1);
  // Without a new bond only the atom marks remain, and the result is still true.
  if (bond) bond->SetBoolDataByName(QZLinkBondFlag, true);
  QZErrorHandler::Debug("Forming LINK record bond between %s in %s and %s in %s with a distance "
                        "of %f",
                        na, ra, nb, rb, d);
  return true;
}

}  // namespace QZChem
