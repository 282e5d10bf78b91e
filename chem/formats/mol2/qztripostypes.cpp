/*
 * Translates between Tripos atom-type texts, their table indices and atoms. Typing an atom first
 * tries a table keyed by atomic number, then branches by element: carbon, nitrogen, oxygen and
 * sulfur have their own rules over charge, degree, aromaticity or neighbours, and an element that
 * matches nothing becomes the dummy type, index 0. The hydrogen count works from the type text the
 * atom already carries and its explicit valence; it does not perceive a type itself.
 */
#include "chem/formats/mol2/qztripostypes.h"

#include <cctype>  // for std::tolower

#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"        // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZAtomHasDoubleBond, ...
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
namespace T = QZTriposType;

// A name's position is its QZTriposType constant, so this order and the header's must change
// together: "C.ar" is entry 6, as CAr is. One name too few would leave a null pointer at the end
// for SameText to read.
constexpr const char* kTypeNames[QZTriposTypeCount] = {
    "Du",   "Al",   "Br",    "C.1",   "C.2",   "C.3",  "C.ar", "C.cat", "Ca",    "Cl",    "F",
    "H",    "I",    "K",     "Li",    "Lp",    "N.1",  "N.2",  "N.3",   "N.4",   "N.am",  "N.ar",
    "N.pl3", "Na",  "O.2",   "O.3",   "O.co2", "P.3",  "S.2",  "S.3",   "S.o",   "S.o2",  "Si",
    "Cu",   "Co.oh", "Cr.oh", "Cr.th", "Fe",   "Mg",   "Mn",   "Mo",    "Se",    "Sn",    "Zn"};

// Elements whose type does not depend on their environment.
struct FixedType {
  uint32_t atomicNumber;
  uint32_t index;
};
// Searched before the element switch, so an element listed here never reaches a case there.
constexpr FixedType kFixedTypes[] = {
    {1, T::H},   {3, T::Li},  {9, T::F},   {11, T::Na}, {12, T::Mg}, {13, T::Al}, {14, T::Si},
    {15, T::P3}, {17, T::Cl}, {19, T::K},  {20, T::Ca}, {25, T::Mn}, {26, T::Fe}, {29, T::Cu},
    {30, T::Zn}, {34, T::Se}, {35, T::Br}, {42, T::Mo}, {50, T::Sn}, {53, T::I}};

constexpr uint32_t kChromium = 24;
constexpr uint32_t kCobalt = 27;

// Walks to the end of name. A shorter text fails at its terminating zero, so nothing past it is
// read; a longer one such as "C.ar1" passes the loop and fails the final test.
bool SameText(const char* text, const char* name) {
  for (; *name; ++text, ++name) {
    // The casts are needed because std::tolower is undefined for negative char values other than
    // EOF.
    if (std::tolower(static_cast<unsigned char>(*text)) !=
        std::tolower(static_cast<unsigned char>(*name))) {
      return false;
    }
  }
  return *text == '\0';
}

// The order of the tests decides: a positive charge wins over aromaticity, and aromaticity over
// the amidinium pattern, so an aromatic carbon between nitrogens stays C.ar unless it is charged
// itself. Degree 0 falls through to C.3.
uint32_t CarbonType(const QZAtomBase& atom) {
  if (atom.GetFormalCharge() > 0) return T::CCat;
  if (atom.IsAromatic()) return T::CAr;
  if (QZIsTriposCationicCarbon(atom)) return T::CCat;
  const uint32_t degree = atom.GetDegree();
  if (degree == 1 || degree == 2) return T::C1;
  return degree == 3 ? T::C2 : T::C3;
}

// A neighbour that makes a three-connected nitrogen planar: aromatic, doubly bonded, or a charged
// carbon of degree 3.
bool ConjugatingNeighbour(const QZAtomBase& nbr) {
  if (nbr.IsAromatic() || QZAtomHasDoubleBond(nbr)) return true;
  const int charge = nbr.GetFormalCharge();
  return nbr.IsCarbon() && nbr.GetDegree() == 3 && (charge == 1 || charge == -1);
}

uint32_t NitrogenType(const QZAtomBase& atom) {
  switch (atom.GetDegree()) {
    case 1:
      return T::N1;
    case 2:
      if (atom.IsAromatic()) return T::NAr;
      // Two neighbours with valence 4, as in the middle nitrogen of an azide, mean a linear atom;
      // an imine nitrogen has valence 3 and becomes N.2.
      return atom.GetValence() >= 4 ? T::N1 : T::N2;
    case 3: {
      // A neutral aromatic nitrogen with three neighbours, as in pyrrole, goes on to the neighbour
      // tests, where its aromatic ring neighbours make it N.pl3.
      if (atom.IsAromatic() && atom.GetFormalCharge() == 1) return T::NAr;
      bool amide = false;
      bool conjugated = false;
      for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
        if (nbr->IsCarbon() && QZAtomHasDoubleBondToOxygen(**nbr)) amide = true;
        if (ConjugatingNeighbour(**nbr)) conjugated = true;
      }
      // Tested before conjugation because the carbonyl carbon of an amide has a double bond and so
      // sets both flags.
      if (amide) return T::NAm;
      if (QZAtomHasDoubleBond(atom) || conjugated) return T::NPl3;
      return T::N3;
    }
    default:
      return T::N4;
  }
}

uint32_t OxygenType(const QZAtomBase& atom) {
  if (atom.GetDegree() != 1) return T::O3;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    // Looks at the carbon, not at this oxygen's charge, so both oxygens of a carboxylate get the
    // same type whichever one carries the charge.
    if (nbr->IsCarbon() && nbr->GetDegree() == 3 && QZAtomCountTerminalOxygens(**nbr) >= 2) {
      return T::OCo2;
    }
  }
  // A charged terminal oxygen, as in a phenolate, counts as singly bonded.
  return atom.GetFormalCharge() == -1 ? T::O3 : T::O2;
}

uint32_t SulfurType(const QZAtomBase& atom) {
  const uint32_t oxo = QZAtomCountDoubleBondsToOxygen(atom);
  if (oxo >= 2) return T::SO2;
  if (oxo == 1) return T::SO;
  // A neutral thione sulfur is S.2; a thiolate (charge -1) and a thioether (degree 2) are S.3.
  return atom.GetDegree() == 1 && atom.GetFormalCharge() != -1 ? T::S2 : T::S3;
}

// Oxygen and sulfur neighbours of the atom.
uint32_t CountChalcogenNbrs(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->IsOxygen() || nbr->IsSulfur()) ++count;
  }
  return count;
}

}  // namespace

const char* QZTriposTypeName(uint32_t index) {
  return index < QZTriposTypeCount ? kTypeNames[index] : kTypeNames[T::Dummy];
}

uint32_t QZTriposTypeIndexFromName(const char* text) {
  if (!text) return T::Dummy;
  // Starts at 1 because "Du" gives 0 through the final return anyway.
  for (uint32_t index = 1; index < QZTriposTypeCount; ++index) {
    if (SameText(text, kTypeNames[index])) return index;
  }
  return T::Dummy;
}

uint32_t QZGetTriposAtomTypeIndex(const QZAtomBase& atom) {
  const uint32_t element = atom.GetAtomicNum();
  for (const FixedType& fixed : kFixedTypes) {
    if (fixed.atomicNumber == element) return fixed.index;
  }
  switch (element) {
    case QZAtomicNum::Dummy: {
      // Case-sensitive, unlike the type texts a reader meets.
      const char* type = atom.GetType();
      // The characters are tested in order, so a null or shorter text ends the test before
      // anything past its zero is read.
      const bool lonePair = type && type[0] == 'L' && type[1] == 'p' && type[2] == '\0';
      return lonePair ? T::LonePair : T::Dummy;
    }
    case kChromium:
      if (atom.GetDegree() == 4) return T::CrTh;
      return atom.GetDegree() == 6 ? T::CrOh : T::Dummy;
    case kCobalt:
      return atom.GetDegree() == 6 ? T::CoOh : T::Dummy;
    case QZAtomicNum::Carbon:
      return CarbonType(atom);
    case QZAtomicNum::Nitrogen:
      return NitrogenType(atom);
    case QZAtomicNum::Oxygen:
      return OxygenType(atom);
    case QZAtomicNum::Sulfur:
      return SulfurType(atom);
    default:
      return T::Dummy;
  }
}

bool QZIsTriposCationicCarbon(const QZAtomBase& atom) {
  if (atom.GetFormalCharge() >= 1) return true;
  bool positiveDouble = false;
  bool neutralSingle = false;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* nbr = bond->GetNbr(&atom);
    const bool nitrogen = nbr && nbr->IsNitrogen();
    if (bond->GetOrder() == 1) {
      if (nitrogen && nbr->GetFormalCharge() == 0) neutralSingle = true;
    } else if (bond->GetOrder() == 2) {
      // A second double bond, or one to anything but a nitrogen of charge +1, rules the carbon out
      // at once, whatever its single bonds are.
      if (positiveDouble || !nitrogen || nbr->GetFormalCharge() != 1) return false;
      positiveDouble = true;
    }
  }
  return positiveDouble && neutralSingle;
}

int QZGetTriposImplicitHCount(const QZAtomBase& atom) {
  // Signed, so that the subtractions below can go under zero.
  const int valence = static_cast<int>(atom.GetExplicitValence());
  switch (QZTriposTypeIndexFromName(atom.GetType())) {
    case T::Br:
    case T::Cl:
    case T::F:
    case T::I:
      return valence == 0 && atom.GetPartialCharge() >= 0.5 ? 1 : 0;
    case T::C1:
    case T::C2:
    case T::C3:
    case T::CAr:
    case T::N4:
    case T::Si:
      return 4 - valence;
    case T::CCat:
    case T::N2:
    case T::NAr:
    // Phosphate phosphorus with explicit valence 5 gives -2 here, one of the negative results the
    // callers must read as none.
    case T::P3:
      return 3 - valence;
    case T::N3:
    case T::NAm:
    case T::NPl3:
      // A double bond raises the target to 4: an N.pl3 nitrogen with just one double bond has
      // valence 2 and gets two hydrogens.
      return (QZAtomHasDoubleBond(atom) ? 4 : 3) - valence;
    case T::O2:
    case T::O3:
    case T::S2:
    case T::S3: {
      if (valence == 0) return 2;
      if (valence >= 2) return 0;
      const QZAtomBase* first = QZGetFirstNbrAtom(atom);
      // The count includes this atom itself, so 1 means its neighbour bears no other oxygen or
      // sulfur: a methanol oxygen gets its hydrogen, while a singly bonded carboxylate oxygen,
      // whose carbon has two, gets none.
      return first && CountChalcogenNbrs(*first) <= 1 ? 1 : 0;
    }
    default:
      return 0;
  }
}

}  // namespace QZChem
