// Atom text of SMILES output: R-group labels and names for atomic number 0, the organic subset
// when the reader would restore the same hydrogens, and the bracket form otherwise.
#include <cctype>   // for std::tolower
#include <cstdint>  // for uint32_t, int32_t
#include <string>   // for std::string

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"     // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzelements.h"          // for QZChem::QZGetElementSymbol
#include "chem/smiles/qzsmilesflavor.h"     // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestextparts.h"  // for QZChem::QZSmilesAtomText
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Whether an unbracketed atom would be read back with other hydrogens than h by some reader. v
// is the valence (bond orders plus implicit hydrogens). Readers differ beyond the first valences
// of nitrogen, phosphorus and iodine: some take nitrogen at 3 only, phosphorus at 3, 5 and 7 and
// iodine at 1, 3 and 5, so a nitrogen holding hydrogens at valence 5 and a phosphorus or iodine
// of an even valence above those are bracketed.
bool NeedsBrackets(uint32_t atomicNum, uint32_t v, uint32_t h, bool aromatic) {
  switch (atomicNum) {
    case 0:
      return h > 0;
    case QZAtomicNum::Boron:
      return v < 3 || (v > 3 && h > 0);
    case QZAtomicNum::Carbon:
      return v < 4 || (v > 4 && h > 0);
    case QZAtomicNum::Oxygen:
      return v < 2 || (v > 2 && h > 0);
    case QZAtomicNum::Fluorine:
    case QZAtomicNum::Chlorine:
    case QZAtomicNum::Bromine:
      return v < 1 || (v > 1 && h > 0);
    case QZAtomicNum::Iodine:
      return v != 1 && (h > 0 || v % 2 == 0);
    case QZAtomicNum::Nitrogen:
    case QZAtomicNum::Phosphorus:
      if (v == 3) return aromatic && h > 0;
      if (v == 5) return h >= (atomicNum == QZAtomicNum::Nitrogen ? 1 : 2);
      if (v >= 6) return h > 0 || (atomicNum == QZAtomicNum::Phosphorus && v % 2 == 0);
      return true;
    case QZAtomicNum::Sulfur:
      if (v == 2) return false;
      if (v == 4 || v == 6) return h >= 2;
      if (v > 6) return h > 0;
      return true;
    default:
      return true;
  }
}

// The symbol with its first letter in lower case for an aromatic atom, the rest unchanged ("se");
// '*' for atomic number 0 and "#<n>" for an element without a symbol.
void AppendElement(std::string& out, uint32_t atomicNum, const char* symbol, bool aromatic) {
  if (!symbol || symbol[0] == '\0') {
    if (atomicNum == 0) {
      out += '*';
    } else {
      out += '#';
      out += std::to_string(atomicNum);
    }
  } else if (aromatic) {
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(symbol[0])));
    out += symbol + 1;
  } else {
    out += symbol;
  }
}

// The valence a reader finds: a bond of order 0 has no symbol of its own and reads back single.
uint32_t WrittenValence(const QZAtomBase& atom) {
  uint32_t valence = atom.GetValence();
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 0) ++valence;
  }
  return valence;
}

}  // namespace

void QZSmilesAtomText(std::string& out, const QZAtomBase& atom, uint32_t hCount, int32_t chirality,
                      uint32_t flavor) {
  const uint32_t atomicNum = atom.GetAtomicNum();
  const uint32_t isotope = (flavor & QZOFlavor::SMILES::WriteIsotopes) ? atom.GetIsotope() : 0;
  const int charge = atom.GetFormalCharge();
  // An R-group label or a name holds nothing but itself: an atom with hydrogens, a charge, an
  // isotope or a chirality to say is written in brackets, its R-group number as the atom map.
  const bool bare = hCount == 0 && charge == 0 && isotope == 0 && chirality == 0;
  const bool rGroupLabel =
      atomicNum == 0 && (flavor & QZOFlavor::SMILES::WriteRGroupLabels) && atom.GetMapIdx() != 0;
  if (atomicNum == 0 && bare) {
    if (rGroupLabel) {
      out += "[R";
      out += std::to_string(atom.GetMapIdx());
      out += ']';
      return;
    }
    const char* name = atom.GetName();
    if ((flavor & QZOFlavor::SMILES::WriteAtomNames) && name && name[0] != '\0') {
      out += '[';
      out += name;
      out += ']';
      return;
    }
  }

  const char* symbol = QZGetElementSymbol(atomicNum);
  const bool hasSymbol = symbol && symbol[0] != '\0';
  const bool aromatic = hasSymbol && !(flavor & QZOFlavor::SMILES::KekuleForm) && atom.IsAromatic();
  const uint32_t mapIdx =
      (flavor & QZOFlavor::SMILES::WriteAtomMaps) || rGroupLabel ? atom.GetMapIdx() : 0;
  if (hCount >= 2) chirality = 0;

  bool brackets = isotope != 0 || charge != 0 || chirality != 0 || mapIdx != 0;
  if (!brackets) {
    brackets = NeedsBrackets(atomicNum, WrittenValence(atom), hCount, aromatic) ||
               ((flavor & QZOFlavor::SMILES::BracketHydrogens) && hCount > 0);
  }

  if (!brackets) {
    AppendElement(out, atomicNum, symbol, aromatic);
    return;
  }

  out += '[';
  if (isotope != 0) out += std::to_string(isotope);
  AppendElement(out, atomicNum, symbol, aromatic);
  if (chirality != 0) out += chirality == 2 ? "@@" : "@";
  if (hCount > 0) {
    out += 'H';
    if (hCount >= 2) out += std::to_string(hCount);
  }
  if (charge != 0) {
    out += charge > 0 ? '+' : '-';
    const long long magnitude = charge > 0 ? charge : -static_cast<long long>(charge);
    if (magnitude != 1) out += std::to_string(magnitude);
  }
  if (mapIdx != 0) {
    out += ':';
    out += std::to_string(mapIdx);
  }
  out += ']';
}

}  // namespace QZChem
