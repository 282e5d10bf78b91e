/*
 * Perceives the MacroModel type of an atom from its element, charge, hydrogens and bonds, and
 * turns a type number back into element, hydrogens and charge. Typing branches on the element
 * first, and metals and other leftover elements are looked up as ions in the same table that
 * reading uses. The type is stored as the atom's integer type, which QZMacroModelHolds and the
 * writer use without perceiving it, so it must be set before a molecule is written. A perceived
 * type that reads back as a different atom makes QZMacroModelHolds refuse the molecule.
 */
#include "chem/formats/macromodel/qzmacromodeltypes.h"

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZAtomHasDoubleBond, ...
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

struct TypeRow {
  int type;
  QZMacroModelTypeMeaning meaning;
};

constexpr uint32_t kSilicon = 14, kLithium = 3, kSodium = 11, kPotassium = 19, kRubidium = 37,
                   kCaesium = 55, kCalcium = 20, kBarium = 56, kMagnesium = 12, kManganese = 25,
                   kCobalt = 27, kNickel = 28, kCopper = 29, kZinc = 30, kMolybdenum = 42;

// Each row gives the type, then atomic number, implicit hydrogens and charge: {33, {7, 1, 1}} is a
// nitrogen with one hydrogen and charge +1. Several types may share a meaning, as 1, 2 and 3 do,
// so reading a type does not recover the geometry it was chosen for.
constexpr TypeRow kTypes[] = {
    {1, {6, 0, 0}},     {2, {6, 0, 0}},      {3, {6, 0, 0}},      {4, {6, 1, 0}},
    {5, {6, 2, 0}},     {6, {6, 3, 0}},      {7, {6, 1, 0}},      {8, {6, 2, 0}},
    {9, {6, 1, 0}},     {10, {6, 0, -1}},    {11, {6, 0, 1}},     {12, {6, 0, 0}},
    {14, {6, 0, 0}},    {15, {8, 0, 0}},     {16, {8, 0, 0}},     {17, {8, 1, 0}},
    {18, {8, 0, -1}},   {19, {8, 2, 0}},     {20, {8, 0, 1}},     {21, {8, 0, 1}},
    {23, {8, 0, 0}},    {24, {7, 0, 0}},     {25, {7, 0, 0}},     {26, {7, 0, 0}},
    {27, {7, 1, 0}},    {28, {7, 2, 0}},     {29, {7, 1, 0}},     {30, {7, 2, 0}},
    {31, {7, 0, 1}},    {32, {7, 0, 1}},     {33, {7, 1, 1}},     {34, {7, 2, 1}},
    {35, {7, 3, 1}},    {36, {7, 1, 1}},     {37, {7, 2, 1}},     {38, {7, 0, -1}},
    {39, {7, 0, -1}},   {40, {7, 0, 0}},     {41, {1, 0, 0}},     {42, {1, 0, 0}},
    {43, {1, 0, 0}},    {44, {1, 0, 0}},     {45, {1, 0, 0}},     {48, {1, 0, 0}},
    {49, {16, 0, 0}},   {50, {16, 1, 0}},    {51, {16, 0, -1}},   {52, {16, 0, 0}},
    {53, {15, 0, 0}},   {54, {5, 0, 0}},     {55, {5, 0, 0}},     {56, {9, 0, 0}},
    {57, {17, 0, 0}},   {58, {35, 0, 0}},    {59, {53, 0, 0}},    {60, {kSilicon, 0, 0}},
    {65, {kLithium, 0, 1}},    {66, {kSodium, 0, 1}},    {67, {kPotassium, 0, 1}},
    {68, {kRubidium, 0, 1}},   {69, {kCaesium, 0, 1}},   {70, {kCalcium, 0, 2}},
    {71, {kBarium, 0, 2}},     {72, {kMagnesium, 0, 2}}, {73, {kManganese, 0, 2}},
    {74, {kManganese, 0, 3}},  {75, {kManganese, 0, 4}}, {76, {kManganese, 0, 5}},
    {77, {kManganese, 0, 6}},  {78, {kManganese, 0, 7}}, {79, {26, 0, 2}},
    {80, {26, 0, 3}},          {81, {kCobalt, 0, 2}},    {82, {kCobalt, 0, 3}},
    {83, {kNickel, 0, 2}},     {84, {kNickel, 0, 3}},    {85, {kCopper, 0, 1}},
    {86, {kCopper, 0, 2}},     {87, {kZinc, 0, 2}},      {88, {kMolybdenum, 0, 3}},
    {89, {kMolybdenum, 0, 4}}, {90, {kMolybdenum, 0, 5}}, {91, {kMolybdenum, 0, 6}},
    {100, {16, 0, 1}},  {101, {16, 0, 0}},   {102, {17, 0, -1}}};

// The type of an atom that has no neighbour, or the first neighbour's charge and element.
int HydrogenType(const QZAtomBase& atom) {
  const QZAtomBase* nbr = QZGetFirstNbrAtom(atom);
  if (!nbr) return 48;
  // The neighbour's charge outranks its element: a hydrogen on N+ gets 44, not 43.
  if (nbr->GetFormalCharge() > 0) return 44;
  if (nbr->GetFormalCharge() < 0) return 45;
  if (nbr->IsNitrogen()) return 43;
  return nbr->IsOxygen() ? 42 : 41;
}

// The degree picks the table and the implicit hydrogens the entry, so the degree has to count
// those hydrogens too. A methyl carbon, of degree 4 with three of them, gets kByHydrogens[3] = 6,
// which reads back with three. Methane's four go past the table and give 14, which reads back with
// none, so QZMacroModelHolds refuses it.
int CarbonType(const QZAtomBase& atom) {
  if (atom.GetFormalCharge() > 0) return 11;
  if (atom.GetFormalCharge() < 0) return 10;
  const uint32_t hydrogens = atom.GetImplicitHCount();
  switch (atom.GetDegree()) {
    case 0:
    case 1:
      return 14;
    case 2:
      return hydrogens == 0 ? 1 : hydrogens == 1 ? 9 : 14;
    case 3: {
      constexpr int kByHydrogens[] = {2, 7, 8};
      return hydrogens < 3 ? kByHydrogens[hydrogens] : 14;
    }
    default: {
      constexpr int kByHydrogens[] = {3, 4, 5, 6};
      return hydrogens < 4 ? kByHydrogens[hydrogens] : 14;
    }
  }
}

// A nitrogen with no double bond, not aromatic, and no aromatic or doubly bonded neighbour.
bool IsSaturatedNitrogen(const QZAtomBase& atom) {
  // The atom's own double bonds are not tested here: NitrogenType calls this only after counting
  // none.
  if (atom.IsAromatic()) return false;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->IsAromatic() || QZAtomHasDoubleBond(**nbr)) return false;
  }
  return true;
}

int NitrogenType(const QZAtomBase& atom) {
  // Multiple bonds decide before charge and hydrogens are looked at. 24 and 26 read back as
  // neutral nitrogen without hydrogens, so a charged atom that gets one of them is refused by
  // QZMacroModelHolds.
  if (QZAtomHasTripleBond(atom)) return 24;
  const uint32_t doubles = QZAtomCountDoubleBonds(atom);
  if (doubles == 2) return 26;
  if (doubles >= 3) return 40;
  const int charge = atom.GetFormalCharge();
  const uint32_t hydrogens = atom.GetImplicitHCount();
  // The same hydrogens and charge give different types by surroundings: the neutral NH2 of
  // ethylamine gets 28, that of aniline, next to an aromatic atom, falls through to 30. Both read
  // back with two hydrogens.
  if (doubles == 0 && IsSaturatedNitrogen(atom)) {
    constexpr int kNeutral[] = {26, 27, 28, 29};
    constexpr int kCation[] = {32, 33, 34, 35};
    if (hydrogens > 3 || (charge != 0 && charge != 1)) return 40;
    return charge == 0 ? kNeutral[hydrogens] : kCation[hydrogens];
  }
  if (charge == -1) return 39;
  constexpr int kNeutral[] = {25, 29, 30};
  constexpr int kCation[] = {31, 36, 37};
  // This test also keeps the index inside the three-entry tables. An aromatic N+ with one hydrogen
  // passes it and gets kCation[1] = 36.
  if (hydrogens > 2 || (charge != 0 && charge != 1)) return 40;
  return charge == 0 ? kNeutral[hydrogens] : kCation[hydrogens];
}

int OxygenType(const QZAtomBase& atom) {
  const uint32_t degree = atom.GetDegree();
  switch (atom.GetFormalCharge()) {
    case -1:
      return 18;
    case 0: {
      // A neutral oxygen with a single neighbour is settled before hydrogens count. With degree 2,
      // an ether gets 16, a hydroxyl 17 and water, both hydrogens implicit, 19.
      if (degree == 1) return 15;
      constexpr int kByHydrogens[] = {16, 17, 19};
      const uint32_t hydrogens = atom.GetImplicitHCount();
      return degree == 2 && hydrogens < 3 ? kByHydrogens[hydrogens] : 23;
    }
    case 1:
      return degree == 2 ? 20 : degree == 3 ? 21 : 23;
    default:
      return 23;
  }
}

int SulfurType(const QZAtomBase& atom) {
  const int charge = atom.GetFormalCharge();
  if (charge == -1) return 51;
  if (charge == 1) return 100;
  if (charge != 0) return 52;
  const uint32_t hydrogens = atom.GetImplicitHCount();
  // A thione sulfur too: 101 reads back as the same sulfur here, but Open Babel's type table
  // knows only 49 and takes 101 for element 101.
  if (hydrogens == 0) return 49;
  return hydrogens == 1 ? 50 : 52;
}

// The ion types (65 and above) name an element and its charge: an atom of that element and
// charge without hydrogens takes the type; 0 for every other atom.
int IonType(const QZAtomBase& atom) {
  // Types 100 to 102 lie above this bound as well, but sulfur and chlorine have their own cases in
  // QZGetMacroModelAtomType and do not get here. Iron with charge +3 and no hydrogens matches the
  // row of type 80.
  constexpr int kFirstIonType = 65;
  if (atom.GetImplicitHCount() != 0) return 0;
  for (const TypeRow& row : kTypes) {
    if (row.type >= kFirstIonType && row.meaning.atomicNumber == atom.GetAtomicNum() &&
        row.meaning.formalCharge == atom.GetFormalCharge() && row.meaning.implicitHydrogens == 0) {
      return row.type;
    }
  }
  return 0;
}

}  // namespace

int QZGetMacroModelAtomType(const QZAtomBase& atom) {
  switch (atom.GetAtomicNum()) {
    case QZAtomicNum::Hydrogen:
      return HydrogenType(atom);
    case QZAtomicNum::Boron:
      return atom.GetDegree() == 4 ? 55 : 54;
    case QZAtomicNum::Carbon:
      return CarbonType(atom);
    case QZAtomicNum::Nitrogen:
      return NitrogenType(atom);
    case QZAtomicNum::Oxygen:
      return OxygenType(atom);
    case QZAtomicNum::Fluorine:
      return 56;
    case kSilicon:
      return 60;
    case QZAtomicNum::Phosphorus:
      return 53;
    case QZAtomicNum::Sulfur:
      return SulfurType(atom);
    case QZAtomicNum::Chlorine: {
      const int charge = atom.GetFormalCharge();
      // Any other charge gives 0, which reads back as uncharged chlorine, so QZMacroModelHolds
      // refuses such an atom.
      return charge == -1 ? 102 : charge == 0 ? 57 : 0;
    }
    case QZAtomicNum::Bromine:
      return 58;
    case QZAtomicNum::Iodine:
      return 59;
    default:
      return IonType(atom);
  }
}

bool QZAssignMacroModelAtomTypes(QZMolBase& mol) {
  bool allTyped = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const int type = QZGetMacroModelAtomType(**atom);
    // The loop goes on after a 0, so the remaining atoms still get their types and no old integer
    // type stays behind.
    if (type == 0) allTyped = false;
    atom->SetIntType(type);
  }
  return allTyped;
}

// On a miss, meaning keeps what the caller put in it. QZMacroModelHolds depends on this: it
// presets the atom's own element without charge or hydrogens and ignores the result.
bool QZFindMacroModelTypeMeaning(int type, QZMacroModelTypeMeaning& meaning) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) {
      meaning = row.meaning;
      return true;
    }
  }
  return false;
}

}  // namespace QZChem
