// PDB atom names: hydrogens named after their heavy atom, element-and-number names, and names for
// atoms that still have none.
#include "chem/perception/residue/qzpdbatomnames.h"

#include <algorithm>  // for std::fill_n
#include <charconv>   // for std::to_chars
#include <cstddef>    // for size_t
#include <cstring>    // for std::strlen, std::strcmp, std::memcpy

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                    // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidue, QZGetAtomResidue
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "foundation/qzcharclass.h"                   // for QZSystem::QZToUpper
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"                     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZToUpper;

// Names are the four characters of PDB columns 13-16 plus a terminator.
constexpr size_t kPDBNameLength = 4;
using NameBuffer = char[kPDBNameLength + 1];

char HydrogenLetter(const QZAtomBase& hydrogen) {
  switch (hydrogen.GetIsotope()) {
    case 2:
      return 'D';
    case 3:
      return 'T';
    default:
      return 'H';
  }
}

// The heavy atom's record for one of its hydrogens, keeping what belongs to the hydrogen itself:
// its serial number, and occupancy and B-factor where they were set away from their neutral values.
QZResidue HydrogenResidue(const QZResidue& heavy, const QZResidue& own) {
  QZResidue residue = heavy;
  residue.SerialNumber = own.SerialNumber;
  if (own.Occupancy != 1.0f) residue.Occupancy = own.Occupancy;
  if (own.BFactor != 0.0f) residue.BFactor = own.BFactor;
  return residue;
}

// How the hydrogens of one heavy atom are named: a pattern with the letter still to place at
// letterAt and, when they are numbered, the number at digitAt.
struct HydrogenNamePlan {
  NameBuffer pattern;
  size_t letterAt;
  bool numbered;
  size_t digitAt;
  uint32_t offset;  // methylene pairs are numbered 2 and 3
};

HydrogenNamePlan PlanHydrogenNames(const QZAtomBase& heavy, uint32_t residueIndex, uint32_t count) {
  const char* heavyName = heavy.GetName();
  const size_t length = std::strlen(heavyName);
  HydrogenNamePlan plan{{' ', ' ', ' ', ' ', '\0'}, 1, false, 3, 0};
  // The suffix after the letter: the heavy atom's remoteness and branch columns. A carbonyl carbon
  // has neither; its hydrogen is H' except on a formyl group, where it is H1.
  if (length >= kPDBNameLength) {
    if (std::strcmp(heavyName, " C  ") == 0) {
      plan.pattern[2] = residueIndex == QZResidueIndex::For ? '1' : '\'';
    } else {
      plan.pattern[2] = heavyName[2];
      plan.pattern[3] = heavyName[3];
    }
  }
  if (count < 2) return plan;

  plan.numbered = true;
  const bool methylene = count == 2 && residueIndex != QZResidueIndex::Water &&
                         (!heavy.IsNitrogen() || residueIndex == QZResidueIndex::Pro);
  plan.offset = methylene ? 1 : 0;
  if (length >= kPDBNameLength && heavyName[3] != ' ') {
    // A branched heavy atom (" CG1") fills all four columns: the letter moves to the first one.
    plan.letterAt = 0;
    plan.pattern[1] = heavyName[2];
    plan.pattern[2] = heavyName[3];
  } else {
    const bool backboneLikeNitrogen = length >= 3 && heavyName[1] == 'N' && heavyName[2] == ' ';
    if (residueIndex == QZResidueIndex::Water || backboneLikeNitrogen) plan.digitAt = 2;
  }
  return plan;
}

// A hydrogen of an unnamed ligand keeps a name it has; otherwise it gets an element name.
void UnlHydrogenName(const QZAtomBase& hydrogen, NameBuffer name) {
  const char* own = hydrogen.GetName();
  const size_t length = std::strlen(own);
  if (length == 0) {
    QZMakeElementAtomName(hydrogen, name, 0);
    return;
  }
  const size_t kept = length < kPDBNameLength ? length : kPDBNameLength;
  std::memcpy(name, own, kept);
  name[kept] = '\0';
}

// The two characters that number an unnamed atom within its residue: "1 " to "9 ", "10" to "99",
// then a digit and a letter ("1A" for 100, "9Z" for 333), then a letter and a digit or letter ("A1"
// for 334, "ZZ" for 1243), "??" beyond.
void WriteSerialCharacters(uint32_t serial, char* out) {
  constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr char DigitsThenLetters[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr uint32_t LetterCount = sizeof Letters - 1;
  constexpr uint32_t DigitOrLetterCount = sizeof DigitsThenLetters - 1;
  constexpr uint32_t FirstDigitLetter = 100;
  constexpr uint32_t FirstLetterPair = FirstDigitLetter + 9 * LetterCount;
  constexpr uint32_t PastLetterPairs = FirstLetterPair + LetterCount * DigitOrLetterCount;
  if (serial < 10) {
    out[0] = static_cast<char>('0' + serial);
    out[1] = ' ';
  } else if (serial < FirstDigitLetter) {
    out[0] = static_cast<char>('0' + serial / 10);
    out[1] = static_cast<char>('0' + serial % 10);
  } else if (serial < FirstLetterPair) {
    out[0] = static_cast<char>('1' + (serial - FirstDigitLetter) / LetterCount);
    out[1] = Letters[(serial - FirstDigitLetter) % LetterCount];
  } else if (serial < PastLetterPairs) {
    out[0] = Letters[(serial - FirstLetterPair) / DigitOrLetterCount];
    out[1] = DigitsThenLetters[(serial - FirstLetterPair) % DigitOrLetterCount];
  } else {
    out[0] = '?';
    out[1] = '?';
  }
}

bool HasHeavyNeighbour(const QZAtomBase& atom) {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 0) continue;
    const QZAtomBase* neighbour = bond->GetNbr(&atom);
    if (neighbour && !neighbour->IsHydrogen()) return true;
  }
  return false;
}

// Hydrogens take the serial characters of the atom that carries them; a hydrogen without a name
// yet gets a blank first column.
void RenameHydrogenNeighbours(const QZAtomBase& atom, const char* serial) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (!neighbour->IsHydrogen()) continue;
    const char first = neighbour->GetName()[0];
    const NameBuffer name = {first != '\0' ? first : ' ', 'H', serial[0], serial[1], '\0'};
    neighbour->SetName(name);
  }
}

}  // namespace

bool QZNameHydrogens(QZMolBase& mol) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  QZSystem::QZScratchArray<uint32_t> counts(maxAtomIdx);
  std::fill_n(counts.Data(), maxAtomIdx, 0u);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!atom->IsHydrogen()) continue;
    QZIterHandle<QZAtomBase> first(atom->GetAtoms());
    if (first && !first->IsHydrogen() && first->GetIdx() < maxAtomIdx) ++counts[first->GetIdx()];
  }
  bool allNamed = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t idx = atom->GetIdx();
    if (idx < maxAtomIdx && counts[idx] > 0 && !QZNameHeavyAtomHydrogens(**atom, counts[idx]))
      allNamed = false;
  }
  return allNamed;
}

bool QZNameAtomHydrogens(QZAtomBase& atom) {
  if (atom.IsHydrogen()) return true;
  const uint32_t count = atom.GetTotalHCount();
  return count == 0 || QZNameHeavyAtomHydrogens(atom, count);
}

bool QZNameHeavyAtomHydrogens(QZAtomBase& heavy, uint32_t count) {
  // A copy: the hydrogens receive it while the heavy atom's own record stays in place.
  const QZResidue residue = QZGetAtomResidue(heavy);
  const uint32_t residueIndex = QZResidueNameToIndex(residue.Name);
  const HydrogenNamePlan plan = PlanHydrogenNames(heavy, residueIndex, count);
  uint32_t counter = 1;
  for (QZIterHandle<QZAtomBase> neighbour(heavy.GetAtoms()); neighbour; ++neighbour) {
    if (!neighbour->IsHydrogen()) continue;
    QZAtomBase& hydrogen = **neighbour;
    NameBuffer name;
    if (residueIndex == QZResidueIndex::Unl) {
      UnlHydrogenName(hydrogen, name);
    } else {
      std::memcpy(name, plan.pattern, sizeof name);
      name[plan.letterAt] = HydrogenLetter(hydrogen);
      if (plan.numbered) {
        const uint32_t number = counter + plan.offset;
        // One column holds the number. Decided before anything of this hydrogen changes, so it
        // keeps both its name and its residue.
        if (number > 9) {
          QZSystem::QZErrorHandler::Warning(
              "Can't create PDB name when there are more than 9 hydrogens on an atom.");
          return false;
        }
        name[plan.digitAt] = static_cast<char>('0' + number);
        ++counter;
      }
    }
    QZSetAtomResidue(hydrogen, HydrogenResidue(residue, QZGetAtomResidue(hydrogen)));
    hydrogen.SetName(name);
  }
  return true;
}

void QZMakeElementAtomName(const QZAtomBase& atom, char buffer[5], uint32_t number) {
  const uint64_t value = number != 0 ? number : uint64_t{atom.GetIdx()} + 1;
  char digits[20];
  const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const size_t digitCount = static_cast<size_t>(digitsEnd - digits);
  const auto digitOrBlank = [&](size_t i) { return i < digitCount ? digits[i] : ' '; };

  const char* symbol = QZGetElementSymbol(atom.GetAtomicNum());
  const size_t symbolLength = std::strlen(symbol);
  if (symbolLength == 0) {
    std::memcpy(buffer, " UNK", kPDBNameLength);
  } else if (symbolLength == 1 && digitCount >= 3) {
    buffer[0] = symbol[0];
    std::memcpy(buffer + 1, digits, 3);
  } else if (symbolLength == 1) {
    buffer[0] = ' ';
    buffer[1] = symbol[0];
    buffer[2] = digitOrBlank(0);
    buffer[3] = digitOrBlank(1);
  } else {
    buffer[0] = symbol[0];
    buffer[1] = QZToUpper(symbol[1]);
    buffer[2] = digitOrBlank(0);
    buffer[3] = digitOrBlank(1);
  }
  buffer[kPDBNameLength] = '\0';
}

void QZNameUnnamedAtoms(QZMolBase& mol) {
  QZResidue current;  // the default record until the first atom with another residue
  uint32_t serial = 1;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidue& residue = QZGetAtomResidue(**atom);
    if (!QZResiduesEqual(residue, current)) {
      current = residue;
      serial = 1;
    }
    if (atom->GetName()[0] != '\0') continue;

    const char* symbol = QZGetElementSymbol(atom->GetAtomicNum());
    const size_t symbolLength = std::strlen(symbol);
    NameBuffer name = {' ', 'X', ' ', ' ', '\0'};
    if (symbolLength == 1) {
      name[1] = symbol[0];
    } else if (symbolLength >= 2) {
      name[0] = symbol[0];
      name[1] = QZToUpper(symbol[1]);
    }
    if (HasHeavyNeighbour(**atom)) {
      WriteSerialCharacters(serial, name + 2);
      RenameHydrogenNeighbours(**atom, name + 2);
      ++serial;
    } else if (symbolLength == 0) {
      std::memcpy(name, " UNK", kPDBNameLength);
    }
    atom->SetName(name);
  }
}

}  // namespace QZChem
