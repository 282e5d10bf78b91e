// The target check: warnings, given before matching, about targets that lack what the query's
// stereo, hybridisation or hydrogen primitives need. It never stops a search.
#include "chem/match/qzsubsearchcheck.h"  // for QZChem::QZIsAmbiguousStereoBond

#include <cmath>  // for M_PI

#include "chem/match/qzsubsearchimpl.h"       // for QZChem::QZSubSearchImpl
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"     // for QZChem::QZGetAbsTorsion
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZPerceived, QZChem::QZStereo
#include "chem/model/qzsmallringsearch.h"     // for QZChem::QZSmallRingSearch
#include "chem/perception/qzhybridization.h"  // for QZChem::QZGetHybridization
#include "chem/perception/qzhydrogenfold.h"   // for QZChem::QZHasExplicitHydrogens
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

// Double bonds in rings up to this size have one arrangement only.
constexpr uint32_t LargestRigidRing = 7;

// Returns at the first atom that has tetrahedral stereo. LacksAtomStereo reads a true result as
// proof that stereo was set by hand or by a reader, even though the perceived flag is off, and
// then gives no warning.
bool AnyAtomHasStereo(const QZMolBase& target) {
  for (QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom) {
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral)) return true;
  }
  return false;
}

// The bond counterpart of AnyAtomHasStereo. It asks for Any, so a bond counts whichever kind of
// stereo it holds.
bool AnyBondHasStereo(const QZMolBase& target) {
  for (QZIterHandle<QZBondBase> bond(target.GetBonds()); bond; ++bond) {
    if (bond->HasStereoSpecified(QZStereo::Any)) return true;
  }
  return false;
}

// An sp3 centre without stereo, in a target whose atom stereo was never perceived.
bool LacksAtomStereo(const QZMolBase& target) {
  if (target.HasPerceived(QZPerceived::AtomStereo) || AnyAtomHasStereo(target)) return false;
  for (QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom) {
    // Hydrogens cannot be centres and aromatic atoms are planar, so both are passed over before
    // the costlier hybridisation call.
    if (atom->GetAtomicNum() == QZAtomicNum::Hydrogen || atom->IsAromatic()) continue;
    // The hybridisation is worked out here from the atom instead of being read from its stored
    // value, so the test also works on a target whose hybridisation was never perceived. The
    // neighbours are not compared with each other.
    if (QZGetHybridization(**atom) == 3 && !atom->HasStereoSpecified(QZStereo::Tetrahedral)) {
      return true;
    }
  }
  return false;
}

// Runs the cheap target-wide tests first and walks the bonds afterwards. One ambiguous double bond
// is enough for true, since the caller gives one warning per target and not one per bond.
bool LacksBondStereo(const QZMolBase& target) {
  if (target.HasPerceived(QZPerceived::BondStereo) || target.GetDimension() >= 2 ||
      AnyBondHasStereo(target)) {
    return false;
  }
  // Built once, after the early return, and shared by the bonds of the loop below.
  QZSmallRingSearch rings(target);
  for (QZIterHandle<QZBondBase> bond(target.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 2 || bond->IsAromatic() || bond->HasStereoSpecified(QZStereo::Any)) {
      continue;
    }
    // Zero means that no ring of up to seven members holds the bond. The double bond of
    // cyclohexene is skipped here, while that of cyclooctene goes on to the ambiguity test.
    if (rings.BondRingSizeUpTo(**bond, LargestRigidRing) != 0) continue;
    if (QZIsAmbiguousStereoBond(target, **bond)) return true;
  }
  return false;
}

}  // namespace

// Which neighbour comes first depends on the atom's own neighbour order, so a caller must not rely
// on getting a particular one when there are two.
const QZAtomBase* QZFirstOtherHeavyNeighbour(const QZAtomBase& atom, const QZAtomBase* other) {
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (*nbr != other && nbr->GetAtomicNum() != QZAtomicNum::Hydrogen) return *nbr;
  }
  return nullptr;
}

bool QZIsAmbiguousStereoBond(const QZMolBase& mol, const QZBondBase& bond) {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!begin || !end) return false;
  const QZAtomBase* first = QZFirstOtherHeavyNeighbour(*begin, end);
  const QZAtomBase* second = QZFirstOtherHeavyNeighbour(*end, begin);
  // An end that carries nothing but hydrogens has no cis or trans side: propene stops here because
  // its CH2 end yields null, while 2-butene goes on.
  if (!first || !second) return false;
  // Without coordinates there is no torsion to measure, so having a heavy neighbour at both ends
  // already makes the bond ambiguous.
  if (mol.GetDimension() == 0) return true;
  const double torsion = QZGetAbsTorsion(mol, first, begin, end, second);
  // The bounds are in radians and inclusive: 90 degrees gives true, 10 and 175 give false. The
  // range is symmetric about 90 degrees, so at a planar end it hardly matters which of two
  // neighbours was picked: 20 degrees for one is about 160 for the other, and both lie outside.
  return torsion >= M_PI / 6 && torsion <= 5 * M_PI / 6;
}

void QZSubSearchImpl::CheckTarget(const QZMolBase& target, const char* caller) const {
  // The title goes to a %s in each message, so a null one is replaced by empty text.
  const char* title = target.GetTitle() ? target.GetTitle() : "";
  // The query side is tested first, so a query without stereo atoms never pays for the walk over
  // the target.
  if (!stereoAtoms_.empty() && LacksAtomStereo(target)) {
    QZErrorHandler::Warning(
        "%s is unable to match atom stereo in the target (%s) for patterns with atom stereo, call "
        "QZPrepareSearch on the target first",
        caller, title);
  }
  if (!stereoBonds_.empty() && LacksBondStereo(target)) {
    QZErrorHandler::Warning(
        "%s is unable to match bond stereo in the target (%s) for patterns with bond stereo, call "
        "QZPrepareSearch on the target first",
        caller, title);
  }
  if (usesHybridization_ && !target.HasPerceived(QZPerceived::Hybridization)) {
    QZErrorHandler::Warning(
        "%s is unable to match unset hybridization in the target (%s) for patterns with set "
        "hybridization, call QZPrepareSearch on the target first",
        caller, title);
  }
  // Equal flags mean that the query needs neither hydrogen form or both of them, and no single
  // conversion of the target or query would then help. Past this line exactly one flag is set, so
  // at most one of the two hydrogen warnings is given.
  if (!hydrogenCheck || requiresExplicitH_ == requiresHCount_) return;
  const bool explicitH = QZHasExplicitHydrogens(target);
  const bool implicitH = QZHasImplicitHydrogens(target);
  // A target with no hydrogens in either form has nothing to convert, so neither piece of advice
  // would apply.
  if (!explicitH && !implicitH) return;
  if (requiresExplicitH_ && !explicitH) {
    QZErrorHandler::Warning(
        "%s is unable to match implicit hydrogen(s) in the target (%s) for patterns with explicit "
        "hydrogen(s), suppress the hydrogens of the query or call QZAddExplicitHydrogens on the "
        "target first",
        caller, title);
  }
  if (requiresHCount_ && !implicitH) {
    QZErrorHandler::Warning(
        "%s is unable to match explicit hydrogen(s) in the target (%s) for patterns with implicit "
        "hydrogen(s), add explicit hydrogens to the query or call QZSuppressHydrogens on the "
        "target first",
        caller, title);
  }
}

}  // namespace QZChem
