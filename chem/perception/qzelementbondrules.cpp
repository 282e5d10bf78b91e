// Element rules of the 3D bond-order perception. Each sets orders directly where the neighbour
// pattern leaves no doubt; lengths only break ties between equivalent neighbours, except for the
// C#C and N=N limits, where the pattern alone cannot tell a multiple bond from a single one.
#include "chem/perception/qzelementbondrules.h"

#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"           // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"         // for QZChem::QZGetDistance2
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/perception/qzatombondqueries.h"    // for QZChem::QZAtomHasMultipleBond, ...
#include "chem/perception/qzgeometryclass.h"      // for QZChem::QZGeometryClass
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

using namespace QZAtomicNum;

// Squared limits in square angstroms.
constexpr double CarbonTripleSquared = 1.5625;  // 1.25: C#C between two terminal carbons
constexpr double AzoSquared = 1.7;              // about 1.30: N=N

// Counts explicit neighbours only, so a hydroxyl oxygen whose hydrogen is still implicit is
// terminal too, while one with its hydrogen as an atom is not.
bool IsTerminal(const QZAtomBase& atom) {
  return atom.GetExplicitDegree() == 1;
}

bool IsTerminalOf(const QZAtomBase& atom, uint32_t element) {
  return atom.GetAtomicNum() == element && IsTerminal(atom);
}

bool IsCarbonOxygenOrSulfur(uint32_t element) {
  return element == Carbon || element == Oxygen || element == Sulfur;
}

// Leaves the distance squared, which is enough for QZCloserBond because it only compares two of
// them.
double SquaredDistanceInDouble(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b) {
  double pa[3] = {0.0, 0.0, 0.0};
  double pb[3] = {0.0, 0.0, 0.0};
  mol.GetCoords(&a, pa);
  mol.GetCoords(&b, pb);
  double sum = 0.0;
  for (int axis = 0; axis < 3; ++axis) sum += (pa[axis] - pb[axis]) * (pa[axis] - pb[axis]);
  return sum;
}

// The first two bonds of an atom, with their far atoms.
struct TwoBonds {
  QZBondBase* first = nullptr;
  QZBondBase* second = nullptr;
  QZAtomBase* firstAtom = nullptr;
  QZAtomBase* secondAtom = nullptr;

  explicit TwoBonds(const QZAtomBase& atom) {
    for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond && !second; ++bond) {
      (first ? second : first) = *bond;
    }
    // Far atoms are looked up only once both bonds exist. An atom with fewer than two bonds leaves
    // them null, so callers must test Complete() before they dereference. Third and later bonds
    // are ignored.
    if (second) {
      firstAtom = first->GetNbr(&atom);
      secondAtom = second->GetNbr(&atom);
    }
  }
  bool Complete() const { return firstAtom && secondAtom; }
};

// C=O to the first terminal oxygen (the nearest of several) when a hetero neighbour makes it an
// acid, ester, amide or thioester rather than a ketone, whose C=O the distance passes decide.
bool Carbonyl(const QZMolBase& mol, const QZAtomBase& carbon, bool nitrogenAndOxygenCount) {
  QZBondBase* chosen = nullptr;
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond && !chosen; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&carbon);
    if (far && IsTerminalOf(*far, Oxygen)) chosen = *bond;
  }
  if (!chosen) return false;
  bool qualified = false;
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&carbon);
    if (!far) continue;
    const uint32_t element = far->GetAtomicNum();
    if (element == Sulfur) {
      // Sulfur qualifies the carbon even when nitrogenAndOxygenCount is false, which is what lets
      // a ring thioester through.
      qualified = true;
    } else if (nitrogenAndOxygenCount &&
               (element == Nitrogen || (element == Oxygen && *bond != chosen))) {
      qualified = true;
      if (IsTerminal(*far)) chosen = QZCloserBond(mol, carbon, chosen, *bond);
    }
  }
  // With only carbon or hydrogen beside the oxygen nothing is set, and the bond keeps its order
  // for the later decision by distance.
  if (!qualified) return false;
  chosen->SetOrder(2);
  return true;
}

// C=S to a terminal sulfur next to another sulfur or a nitrogen (thioacids, thioamides).
bool Thiocarbonyl(const QZMolBase& mol, const QZAtomBase& carbon) {
  QZBondBase* chosen = nullptr;
  bool qualified = false;
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&carbon);
    if (!far) continue;
    if (IsTerminalOf(*far, Sulfur)) {
      if (chosen) {
        // A second terminal sulfur does two jobs: it competes for the double bond and, being a
        // sulfur neighbour, qualifies the carbon. A lone terminal sulfur between carbons does
        // neither, so a thioketone is left alone.
        chosen = QZCloserBond(mol, carbon, chosen, *bond);
        qualified = true;
      } else {
        chosen = *bond;
      }
    } else if (far->GetAtomicNum() == Nitrogen || far->GetAtomicNum() == Sulfur) {
      qualified = true;
    }
  }
  if (!chosen || !qualified) return false;
  chosen->SetOrder(2);
  return true;
}

// C=N of an amidine or guanidine: to a terminal nitrogen rather than a substituted one, else to
// the nearer.
bool Amidine(const QZMolBase& mol, const QZAtomBase& carbon) {
  QZBondBase* candidate = nullptr;
  bool several = false;
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&carbon);
    if (!far || far->GetAtomicNum() != Nitrogen) continue;
    if (!candidate) {
      candidate = *bond;
      continue;
    }
    several = true;
    const bool terminal = IsTerminal(*far);
    const bool candidateTerminal = IsTerminal(*candidate->GetNbr(&carbon));
    // Terminal beats substituted before length counts. For a guanidine with a substituted N at
    // 1.31, then terminal ones at 1.34 and 1.32, the second replaces the first although it is
    // longer, and the third then wins by length. A substituted nitrogen met after a terminal
    // candidate matches neither branch and changes nothing.
    if (terminal && !candidateTerminal) {
      candidate = *bond;
    } else if (terminal == candidateTerminal) {
      candidate = QZCloserBond(mol, carbon, candidate, *bond);
    }
  }
  // One nitrogen alone is no amidine; returning false here lets Oxime look at the same carbon.
  if (!several) return false;
  candidate->SetOrder(2);
  return true;
}

// C=N-O of an oxime on a carbon whose other neighbours are carbon or hydrogen.
bool Oxime(const QZAtomBase& carbon) {
  QZBondBase* nitrogenBond = nullptr;
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&carbon);
    if (!far) continue;
    const uint32_t element = far->GetAtomicNum();
    if (element == Nitrogen) {
      // The pattern needs exactly one nitrogen, so a second one ends the search before any order
      // is set.
      if (nitrogenBond) return false;
      nitrogenBond = *bond;
    } else if (element != Carbon && element != Hydrogen) {
      return false;
    }
  }
  if (!nitrogenBond) return false;
  const QZAtomBase* nitrogen = nitrogenBond->GetNbr(&carbon);
  if (nitrogen->IsInRing() || nitrogen->GetExplicitDegree() != 2) return false;
  const QZAtomBase* oxygen = QZGetOtherNbrAtom(*nitrogen, &carbon);
  // One or two neighbours on the oxygen admit both the free oxime and its ethers, with the
  // hydroxyl hydrogen present as an atom or not.
  if (!oxygen || oxygen->GetAtomicNum() != Oxygen || oxygen->GetExplicitDegree() > 2) return false;
  nitrogenBond->SetOrder(2);
  return true;
}

// N=N to a divalent nitrogen outside rings that has no double bond yet, when short enough.
bool Azo(const QZMolBase& mol, const QZAtomBase& nitrogen, QZBondBase* bond,
         const QZAtomBase& far) {
  // The ring test is on the bond, not the atoms, so an N=N that links two rings is still accepted.
  // Only the far nitrogen is checked for a double bond here; the caller has already checked the
  // near one.
  if (far.GetAtomicNum() != Nitrogen || bond->IsInRing() || far.GetExplicitDegree() != 2 ||
      QZAtomHasDoubleBond(far) || QZGetDistance2(mol, &nitrogen, &far) >= AzoSquared) {
    return false;
  }
  bond->SetOrder(2);
  return true;
}

}  // namespace

bool QZDoubleBondToNearestChalcogen(QZMolBase& mol, const QZAtomBase& atom) {
  QZBondBase* nearest = nullptr;
  double nearestSquared = 0.0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&atom);
    if (!far || !IsTerminal(*far)) continue;
    const uint32_t element = far->GetAtomicNum();
    if (element != Oxygen && element != Sulfur && element != Selenium && element != Tellurium) {
      continue;
    }
    const double squared = QZGetDistance2(mol, &atom, far);
    // The strict comparison keeps the earlier bond on a tie: with distances 1.50, 1.48 and 1.48
    // the second bond is chosen and the third does not replace it.
    if (!nearest || squared < nearestSquared) {
      nearest = *bond;
      nearestSquared = squared;
    }
  }
  if (!nearest) return false;
  nearest->SetOrder(2);
  return true;
}

// Both bonds must belong to atom, since their far atoms are dereferenced without a null test.
QZBondBase* QZCloserBond(const QZMolBase& mol, const QZAtomBase& atom, QZBondBase* a,
                         QZBondBase* b) {
  const double toA = SquaredDistanceInDouble(mol, atom, *a->GetNbr(&atom));
  const double toB = SquaredDistanceInDouble(mol, atom, *b->GetNbr(&atom));
  return toB < toA ? b : a;
}

bool QZLinearCarbonRule(QZMolBase& mol, const QZAtomBase& carbon, uint8_t carbonClass) {
  // An existing multiple bond counts as settled, so the carbon is reported as done and its orders
  // stay as they are.
  if (QZAtomHasMultipleBond(carbon)) return true;
  if (carbonClass != QZGeometryClass::Linear || carbon.IsInRing()) return false;
  const TwoBonds bonds(carbon);
  // Both ends must be terminal: acetonitrile without hydrogen atoms passes, but in propionitrile
  // the CH2 carbon has two explicit neighbours and the rule returns false.
  if (!bonds.Complete() || !IsTerminal(*bonds.firstAtom) || !IsTerminal(*bonds.secondAtom)) {
    return false;
  }
  const uint32_t e1 = bonds.firstAtom->GetAtomicNum();
  const uint32_t e2 = bonds.secondAtom->GetAtomicNum();
  if (e1 == Nitrogen && IsCarbonOxygenOrSulfur(e2)) {
    bonds.first->SetOrder(3);
  } else if (IsCarbonOxygenOrSulfur(e1) && e2 == Nitrogen) {
    bonds.second->SetOrder(3);
  } else if (e1 == Nitrogen && e2 == Nitrogen) {
    // Two nitrogens cannot both take a triple bond on one carbon, so the shorter bond gets it and
    // the other keeps its order.
    QZCloserBond(mol, carbon, bonds.first, bonds.second)->SetOrder(3);
  } else if (e1 == Oxygen && e2 == Oxygen) {
    bonds.first->SetOrder(2);
    bonds.second->SetOrder(2);
  } else if (e1 == Carbon && e2 == Carbon) {
    // A bond of 1.20 gives 1.44, below the limit, and becomes triple; two bonds of 1.31 give about
    // 1.72 each and both become double. The first bond is tested first, so at most one triple bond
    // is set even when both are short.
    if (QZGetDistance2(mol, &carbon, bonds.firstAtom) < CarbonTripleSquared) {
      bonds.first->SetOrder(3);
    } else if (QZGetDistance2(mol, &carbon, bonds.secondAtom) < CarbonTripleSquared) {
      bonds.second->SetOrder(3);
    } else {
      bonds.first->SetOrder(2);
      bonds.second->SetOrder(2);
    }
  } else {
    // Other pairs, such as oxygen with sulfur, return false with no order changed.
    return false;
  }
  return true;
}

bool QZCarbonHeteroRule(QZMolBase& mol, const QZAtomBase& carbon, uint8_t carbonClass) {
  if (QZAtomHasMultipleBond(carbon)) return true;
  const bool inRing = carbon.IsInRing();
  // A ring carbon that does not look trigonal takes a C=O only next to a sulfur.
  const bool nitrogenAndOxygenCount = !inRing || carbonClass == QZGeometryClass::Trigonal;
  // The rules run in this order and stop at the first that assigns, so one call gives the carbon
  // at most one double bond. A C=O therefore wins over a C=S or C=N on the same carbon.
  if (Carbonyl(mol, carbon, nitrogenAndOxygenCount) || Thiocarbonyl(mol, carbon)) return true;
  if (inRing) return false;
  return Amidine(mol, carbon) || Oxime(carbon);
}

bool QZDivalentNitrogenRule(QZMolBase& mol, QZAtomBase& nitrogen) {
  const TwoBonds bonds(nitrogen);
  if (!bonds.Complete()) return false;
  // The azide test comes before the check for an existing multiple bond, so a middle nitrogen that
  // already has one still gets its full pattern.
  if (bonds.firstAtom->GetAtomicNum() == Nitrogen && bonds.secondAtom->GetAtomicNum() == Nitrogen) {
    QZAtomBase* terminal = IsTerminal(*bonds.firstAtom)    ? bonds.firstAtom
                           : IsTerminal(*bonds.secondAtom) ? bonds.secondAtom
                                                           : nullptr;
    // Three nitrogens in a chain with neither end terminal are no azide, and the azo test is not
    // tried on them either.
    if (!terminal) return false;
    nitrogen.SetFormalCharge(1);
    terminal->SetFormalCharge(-1);
    // Two double bonds give the middle nitrogen four bonds, which its +1 charge accounts for; the
    // terminal one has two and carries -1, so the charges set here cancel.
    bonds.first->SetOrder(2);
    bonds.second->SetOrder(2);
    return true;
  }
  // Unlike the carbon rules, an existing multiple bond returns false here, because true means that
  // this call assigned something.
  if (QZAtomHasMultipleBond(nitrogen)) return false;
  // The second bond is tried only when the first fails, so the nitrogen never gets two N=N bonds
  // from this step.
  return Azo(mol, nitrogen, bonds.first, *bonds.firstAtom) ||
         Azo(mol, nitrogen, bonds.second, *bonds.secondAtom);
}

void QZSulfurDioxideRule(const QZAtomBase& sulfur) {
  if (sulfur.IsInRing()) return;
  const TwoBonds bonds(sulfur);
  // Only the first two bonds are examined and the degree is not checked, so the caller must pass a
  // sulfur with exactly two neighbours.
  if (!bonds.Complete() || !IsTerminalOf(*bonds.firstAtom, Oxygen) ||
      !IsTerminalOf(*bonds.secondAtom, Oxygen)) {
    return;
  }
  bonds.first->SetOrder(2);
  bonds.second->SetOrder(2);
}

void QZTetravalentSulfurRule(const QZAtomBase& sulfur) {
  uint32_t oxygens = 0;
  QZBondBase* nitrogenBonds[2] = {nullptr, nullptr};
  uint32_t nitrogens = 0;
  for (QZIterHandle<QZBondBase> bond(sulfur.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&sulfur);
    if (!far) continue;
    if (IsTerminalOf(*far, Oxygen)) {
      // Just the first two terminal oxygens in bond order become double. In a sulfonate the third
      // keeps its order, but it is still counted.
      if (oxygens < 2) bond->SetOrder(2);
      ++oxygens;
    } else if (IsTerminalOf(*far, Nitrogen) && nitrogens < 2) {
      nitrogenBonds[nitrogens++] = *bond;
    }
  }
  // Nitrogen orders wait until the whole walk is done, because an oxygen may come after the
  // nitrogens. A sulfonamide has terminal oxygens, so its S-N bond is left unchanged, and a single
  // terminal nitrogen is not enough.
  if (oxygens > 0 || nitrogens < 2) return;
  nitrogenBonds[0]->SetOrder(2);
  nitrogenBonds[1]->SetOrder(2);
}

}  // namespace QZChem
