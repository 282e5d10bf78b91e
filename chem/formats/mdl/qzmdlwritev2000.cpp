/*
 * Builds the V2000 table by appending to one string: counts, atoms, bonds, aliases, then property
 * lines. The atom pass decides what the fixed columns can say of each atom and leaves its
 * position, charge, radical, isotope and R group in a record stored under the atom's index. The
 * bond block, the aliases and most property lines read those records, so they can only run after
 * it. Bonds are numbered by their order in GetBonds, which the bond block and the zero-order lines
 * both walk.
 */
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlwritev2000.h"

#include <algorithm>  // for std::min
#include <utility>    // for std::pair

#include "chem/formats/mdl/qzmdlparity.h"        // for QZChem::QZGetAtomMDLParity, QZMDLBondMark
#include "chem/formats/mdl/qzmdlwritefields.h"   // for QZChem::QZAppendMDLInt, ...
#include "chem/formats/mdl/qztypicalvalence.h"   // for QZChem::QZGetTypicalImplicitHCount, ...
#include "chem/formats/qzoutputline.h"             // for QZChem::QZOneLine
#include "chem/formats/qzmolannotations.h"       // for QZChem::QZGetAtomComment
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"          // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzelements.h"               // for QZChem::QZGetDefaultIsotopeMass
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// The count on a property line is written as a single digit, so this has to stay below ten.
constexpr size_t kEntriesPerLine = 8;

// Within three charges the code is 4 minus the charge: +1 gives 3 and -3 gives 7. A result of 0
// means either no charge or one out of range, so the caller has to compare it with the charge
// itself. Code 4 is the doublet radical, which the atom block sets on its own.
int ChargeCode(int charge) {
  switch (charge) {
    case -3: return 7;
    case -2: return 6;
    case -1: return 5;
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
  }
}

uint32_t BondStereoCode(const QZBondBase& bond) {
  switch (QZMDLBondMarkOf(bond)) {
    case QZMDLBondMark::Hash: return 6;
    case QZMDLBondMark::Wedge: return 1;
    case QZMDLBondMark::Wavy: return 4;
    case QZMDLBondMark::DoubleEither: return 3;
    default: return QZMDLIsUnspecifiedStereoDouble(bond) ? 3 : 0;
  }
}

// Property lines of one kind holding the (position, value) entries, eight to a line.
void WriteEntryLines(std::string& text, const char* kind,
                     const std::vector<std::pair<uint32_t, int64_t>>& entries) {
  // Ten entries give one line of eight and one of two; an empty list writes nothing.
  for (size_t start = 0; start < entries.size(); start += kEntriesPerLine) {
    const size_t count = std::min(kEntriesPerLine, entries.size() - start);
    text += kind;
    text += "  ";
    text += static_cast<char>('0' + count);
    for (size_t i = start; i < start + count; ++i) {
      text += ' ';
      QZAppendMDLInt(text, entries[i].first, 3);
      text += ' ';
      QZAppendMDLInt(text, entries[i].second, 3);
    }
    text += '\n';
  }
}

// One kind of atom property line: the (position, value) of every record whose value is non-zero.
template <class Value>
void WritePropertyLines(std::string& text, const char* kind,
                        const std::vector<QZMDLV2000AtomRecord>& records, Value value) {
  std::vector<std::pair<uint32_t, int64_t>> entries;
  for (const QZMDLV2000AtomRecord& record : records) {
    const int64_t v = value(record);
    // Position 0 marks an index that has no atom. The entries come out in order of atom index,
    // which need not be the order of the positions.
    if (record.position != 0 && v != 0) entries.emplace_back(record.position, v);
  }
  WriteEntryLines(text, kind, entries);
}

}  // namespace

uint32_t QZWriteMDLV2000Atom(std::string& text, const QZMolBase& mol,
                             std::vector<QZMDLV2000AtomRecord>& records) {
  uint32_t need = 0;
  uint32_t position = 0;
  bool capped = false;
  for (QZIterHandle<QZAtomBase> it(mol.GetAtoms()); it; ++it) {
    const QZAtomBase& atom = **it;
    ++position;
    QZMDLV2000AtomRecord record;
    record.position = position;
    record.charge = atom.GetFormalCharge();
    record.isotope = atom.GetIsotope();
    const uint32_t z = atom.GetAtomicNum();
    if (z == QZAtomicNum::Dummy && atom.GetMapIdx() != 0) record.rgroup = atom.GetMapIdx();

    int massDifference = 0;
    if (record.isotope != 0) {
      // Signed 64-bit arithmetic, since an isotope lighter than the default has to give a negative
      // difference.
      const int64_t d = static_cast<int64_t>(record.isotope) - QZGetDefaultIsotopeMass(z);
      // The column holds -3 to 4, and a 0 there reads as no isotope at all. With a default mass of
      // 12, isotope 13 is written as 1, while 12 itself and 17 (difference 5) need an isotope
      // line.
      if (d == 0 || d < -3 || d > 4) {
        need |= QZMDLV2000Need::Isotopes;
      } else {
        massDifference = static_cast<int>(d);
      }
    }
    int chargeCode = ChargeCode(record.charge);
    if (chargeCode == 0 && record.charge != 0) need |= QZMDLV2000Need::Charges;
    const uint32_t implied = QZGetTypicalImplicitHCount(atom);
    const uint32_t hydrogens = atom.GetImplicitHCount();
    bool statesValence = QZIsTypicalValenceInDoubt(atom);
    if (hydrogens != implied) {
      // One hydrogen short of the implied count on a neutral atom reads as a doublet radical: 3
      // hydrogens where 4 are implied give code 4. Any other mismatch, or the same one on a
      // charged atom, is stated through the valence field instead. Adding to hydrogens rather than
      // subtracting from implied avoids unsigned wrap at 0.
      if (record.charge == 0 && hydrogens + 1 == implied) {
        chargeCode = 4;
        record.radical = 2;
      } else {
        statesValence = true;
      }
    }
    uint32_t valenceField = 0;
    // A valence in doubt beyond the field's reach is left to the typical valence, which gives
    // this atom its hydrogens (a write whose hydrogens only the field could give was refused).
    if (statesValence && atom.GetValence() <= QZMDLMaxValenceField) {
      // A 0 in this field means that no valence is stated, hence 15 for a true valence of zero.
      valenceField = atom.GetValence() == 0 ? 15 : atom.GetValence();
    }

    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(&atom, xyz);
    // The append has to stand before "|| capped": the other way round, the first capped value
    // would short-circuit the rest, and the missing columns would shift the whole line.
    for (const double v : xyz) capped = !QZAppendMDLCoordinate(text, v) || capped;
    text += ' ';
    const std::string symbol = QZMDLAtomSymbol(atom);
    text += symbol;
    // Needs a symbol of at most three characters, as the subtraction is unsigned.
    text.append(3 - symbol.size(), ' ');
    QZAppendMDLInt(text, massDifference, 2);
    text += "  ";
    text += static_cast<char>('0' + chargeCode);
    text += "  ";
    const uint32_t parity = QZGetAtomMDLParity(atom);
    text += static_cast<char>('0' + (parity <= QZMDLAtomParity::Either ? parity : 0));
    text += "  0  0";
    QZAppendMDLInt(text, valenceField, 3);
    text += "  0  0  0";
    // The map index of a dummy atom is its R group number and goes to the record, so the mapping
    // column stays 0.
    QZAppendMDLInt(text, z != QZAtomicNum::Dummy ? atom.GetMapIdx() : 0, 3);
    text += "  0  0\n";
    if (atom.GetIdx() < records.size()) records[atom.GetIdx()] = record;
  }
  if (capped) {
    QZSystem::QZErrorHandler::Warning(
        "QZWriteMDL() : coordinates that do not fit the V2000 columns were capped in %s",
        mol.GetTitle());
  }
  return need;
}

void QZWriteMDLV2000Bond(std::string& text, const QZMolBase& mol,
                         const std::vector<QZMDLV2000AtomRecord>& records) {
  std::vector<uint32_t> positions(records.size(), 0);
  for (size_t i = 0; i < records.size(); ++i) positions[i] = records[i].position;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    uint32_t first = 0;
    uint32_t second = 0;
    QZMDLBondAtoms(**bond, positions, first, second);
    const uint32_t order = bond->GetOrder();
    QZAppendMDLInt(text, first, 3);
    QZAppendMDLInt(text, second, 3);
    text += "  ";
    // Only orders 2 and 3 keep their number here; all others are written as single.
    text += order == 2 ? '2' : order == 3 ? '3' : '1';
    text += "  ";
    text += static_cast<char>('0' + BondStereoCode(**bond));
    text += "  0  0  0\n";
  }
}

void QZWriteMDLChargeAndRadicalLines(std::string& text,
                                     const std::vector<QZMDLV2000AtomRecord>& records) {
  // Readers that find a charge or radical line drop the charge codes of the whole atom block, so
  // these lines list every charged or radical atom, also those whose code was already exact.
  WritePropertyLines(text, "M  CHG", records, [](const QZMDLV2000AtomRecord& r) { return r.charge; });
  WritePropertyLines(text, "M  RAD", records, [](const QZMDLV2000AtomRecord& r) { return r.radical; });
}

void QZWriteMDLIsotopeLines(std::string& text, const std::vector<QZMDLV2000AtomRecord>& records) {
  WritePropertyLines(text, "M  ISO", records, [](const QZMDLV2000AtomRecord& r) { return r.isotope; });
}

void QZWriteMDLZeroOrderLines(std::string& text, const QZMolBase& mol) {
  std::vector<std::pair<uint32_t, int64_t>> entries;
  uint32_t position = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    ++position;
    // The value here is 0, which WritePropertyLines would drop, so the entries go straight to
    // WriteEntryLines.
    if (bond->GetOrder() == 0) entries.emplace_back(position, 0);
  }
  WriteEntryLines(text, "M  ZBO", entries);
}

void QZWriteMDLRGroupLines(std::string& text, const std::vector<QZMDLV2000AtomRecord>& records) {
  WritePropertyLines(text, "M  RGP", records, [](const QZMDLV2000AtomRecord& r) { return r.rgroup; });
}

void QZWriteMDLV2000(std::string& text, const QZMolBase& mol, uint32_t flags) {
  std::vector<QZMDLV2000AtomRecord> records(mol.GetMaxAtomIdx());
  // The count columns are three wide and QZAppendMDLInt widens rather than cuts, so 1000 atoms
  // would push all later columns out of place. Molecules of that size belong in the V3000 table.
  QZAppendMDLInt(text, mol.NumAtoms(), 3);
  QZAppendMDLInt(text, mol.NumBonds(), 3);
  text += "  0   ";
  QZAppendMDLInt(text, QZGetMDLChiralFlag(mol) ? 1 : 0, 3);
  text += "  0  0  0  0  0999 V2000\n";
  // Has to come before everything below, which looks up positions and values in the records it
  // fills.
  const uint32_t need = flags | QZWriteMDLV2000Atom(text, mol, records);
  QZWriteMDLV2000Bond(text, mol, records);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const char* comment = QZGetAtomComment(*atom);
    if (comment[0] == '\0' || atom->GetIdx() >= records.size()) continue;
    text += "A  ";
    QZAppendMDLInt(text, records[atom->GetIdx()].position, 3);
    text += '\n';
    // The alias text owns exactly one line; a line break inside it would make readers take the
    // remainder for a property line.
    text += QZOneLine(comment);
    text += '\n';
  }
  if (need & QZOFlavor::MDL::ChargeLines) QZWriteMDLChargeAndRadicalLines(text, records);
  if (need & QZOFlavor::MDL::IsotopeLines) QZWriteMDLIsotopeLines(text, records);
  if (need & QZOFlavor::MDL::RGroupLines) QZWriteMDLRGroupLines(text, records);
  QZWriteMDLZeroOrderLines(text, mol);
}

}  // namespace QZChem
