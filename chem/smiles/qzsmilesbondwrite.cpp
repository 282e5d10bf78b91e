// Bond text of SMILES output: direction marks, aromatic bonds, bond symbols by order, and the
// numbers that ring closures and attachments share.
#include <cstdint>  // for uint32_t, int32_t
#include <string>   // for std::string

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/smiles/qzsmilesflavor.h"     // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestextparts.h"  // for QZChem::QZSmilesBondText, ...

namespace QZChem {

namespace {

// A reader joins two aromatic atoms with an aromatic bond unless told otherwise; a single bond
// between them needs its '-' where the reader would take it as aromatic.
bool SingleBondNeedsSymbol(const QZBondBase& bond) {
  const QZAtomBase* bgn = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!bgn || !end || !bgn->IsAromatic() || !end->IsAromatic()) return false;
  return bond.IsInRing() || (!bgn->IsInRing() && !end->IsInRing());
}

}  // namespace

void QZSmilesBondText(std::string& out, const QZBondBase& bond, int32_t direction,
                      uint32_t flavor) {
  if (direction == QZSmilesDirection::Backslash) {
    out += '\\';
    return;
  }
  if (direction == QZSmilesDirection::Slash) {
    out += '/';
    return;
  }
  if (bond.IsAromatic() && !(flavor & QZOFlavor::SMILES::KekuleForm)) {
    if (flavor & QZOFlavor::SMILES::ExplicitBondSymbols) out += ':';
    return;
  }
  switch (bond.GetOrder()) {
    case 1:
      if ((flavor & QZOFlavor::SMILES::ExplicitBondSymbols) ||
          (!(flavor & QZOFlavor::SMILES::KekuleForm) && SingleBondNeedsSymbol(bond))) {
        out += '-';
      }
      break;
    case 2:
      out += '=';
      break;
    case 3:
      out += '#';
      break;
    case 4:
      out += '$';
      break;
    default:
      break;
  }
}

void QZSmilesNumberText(std::string& out, uint32_t number) {
  if (number >= 10) {
    out += '%';
    out += static_cast<char>('0' + number / 10 % 10);
  }
  out += static_cast<char>('0' + number % 10);
}

}  // namespace QZChem
