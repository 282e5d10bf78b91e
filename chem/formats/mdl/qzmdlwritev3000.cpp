/*
 * Builds the V3000 table by appending to one string: counts, atom block, bond block, stereo
 * collections. The atom pass numbers the atoms and fills the positions vector, which the bond and
 * collection passes use to name atoms, so it has to run first. Charge, radical, isotope and
 * valence stand as keywords on the atom's own line, so no property lines follow as in V2000.
 * Collection lines can grow long and go through QZWriteMDLV3000Line, which folds them.
 */
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlwritev3000.h"

#include <unordered_set>  // for std::unordered_set

#include "chem/formats/mdl/qzmdlfinish.h"       // for QZChem::QZGetMDLStereoCollectionBasis
#include "chem/formats/mdl/qzmdlparity.h"       // for QZChem::QZGetAtomMDLParity, QZMDLBondMark
#include "chem/formats/mdl/qzmdlwritefields.h"  // for QZChem::QZAppendMDLDecimal, ...
#include "chem/formats/mdl/qztypicalvalence.h"  // for QZChem::QZGetTypicalImplicitHCount, ...
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"                 // for QZChem::QZGroupBase, QZIsMDLStereoGroup
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr std::string_view kPrefix = "M  V30 ";
constexpr size_t kLineWidth = 80;

// One CFG value covers both the wavy single bond and the either double bond; the bond type on the
// same line tells them apart.
const char* BondConfiguration(const QZBondBase& bond) {
  switch (QZMDLBondMarkOf(bond)) {
    case QZMDLBondMark::Hash: return " CFG=3";
    case QZMDLBondMark::Wedge: return " CFG=1";
    case QZMDLBondMark::Wavy: case QZMDLBondMark::DoubleEither: return " CFG=2";
    default: return QZMDLIsUnspecifiedStereoDouble(bond) ? " CFG=2" : "";
  }
}

// The list starts with its own length: atoms at positions 3 and 7 in an absolute group give
// "MDLV30/STEABS ATOMS=(2 3 7)".
std::string CollectionLine(const std::string& kind, const std::vector<QZAtomBase*>& atoms,
                           const std::vector<uint32_t>& positions) {
  std::string line = "MDLV30/" + kind + " ATOMS=(" + std::to_string(atoms.size());
  for (const QZAtomBase* atom : atoms) {
    line += ' ';
    line += std::to_string(atom->GetIdx() < positions.size() ? positions[atom->GetIdx()] : 0);
  }
  return line + ")";
}

}  // namespace

// Folds a line at blanks and repeats the prefix before each piece, a trailing "-" marking that
// more follows. Empty input writes nothing and returns false.
bool QZWriteMDLV3000Line(std::string& text, std::string_view prefix, std::string_view line) {
  if (line.empty()) return false;
  size_t start = 0;
  // A line that needs no split may fill all 80 columns, but what remains after a split gets only
  // 79.
  while (prefix.size() + line.size() - start > (start == 0 ? kLineWidth : kLineWidth - 1)) {
    // The blank stays at the end of the piece and "-" follows it, in column 80 at the latest.
    const size_t limit = start + (kLineWidth - 2) - prefix.size();
    // With the 7-character prefix the blank may lie up to 71 characters after start: 7 plus 72
    // characters plus the "-" make 80.
    const size_t blank = line.rfind(' ', limit);
    // The search also runs back over pieces already written, so a blank before start counts as
    // none. Without a usable blank the rest goes out whole, even if too wide, because a cut inside
    // a word would change it.
    if (blank == std::string_view::npos || blank < start) break;
    text.append(prefix);
    text.append(line.substr(start, blank + 1 - start));
    text += "-\n";
    start = blank + 1;
  }
  text.append(prefix);
  text.append(line.substr(start));
  text += '\n';
  return true;
}

void QZWriteMDLV3000Atoms(std::string& text, const QZMolBase& mol, std::vector<uint32_t>& positions) {
  // Discards whatever the caller had in the vector; entries of indexes without an atom stay 0.
  positions.assign(mol.GetMaxAtomIdx(), 0);
  text += "M  V30 BEGIN ATOM\n";
  uint32_t position = 0;
  bool capped = false;
  for (QZIterHandle<QZAtomBase> it(mol.GetAtoms()); it; ++it) {
    const QZAtomBase& atom = **it;
    ++position;
    if (atom.GetIdx() < positions.size()) positions[atom.GetIdx()] = position;
    std::string line(kPrefix);
    line += std::to_string(position) + ' ' + QZMDLAtomSymbol(atom) + ' ';
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(&atom, xyz);
    for (const double v : xyz) {
      // The append comes first so that it runs for each coordinate, even after one has failed.
      capped = !QZAppendMDLDecimal(line, v) || capped;
      line += ' ';
    }
    line += std::to_string(atom.GetMapIdx());
    if (atom.GetFormalCharge() != 0) line += " CHG=" + std::to_string(atom.GetFormalCharge());
    const uint32_t implied = QZGetTypicalImplicitHCount(atom);
    const uint32_t hydrogens = atom.GetImplicitHCount();
    // One hydrogen short of the implied count is a doublet, two short a divalent radical. The
    // valence is stated as well: a carbon with one single bond, 2 hydrogens and 3 implied gets
    // RAD=2 and VAL=3.
    if (hydrogens + 1 == implied) line += " RAD=2";
    if (hydrogens + 2 == implied) line += " RAD=1";
    if (const uint32_t parity = QZGetAtomMDLParity(atom)) line += " CFG=" + std::to_string(parity);
    if (atom.GetIsotope() != 0) line += " MASS=" + std::to_string(atom.GetIsotope());
    if (hydrogens != implied || QZIsTypicalValenceInDoubt(atom)) {
      const uint32_t valence = atom.GetExplicitValence() + hydrogens;
      // VAL=0 would read as no valence stated, so a true zero is written as -1.
      line += valence == 0 ? std::string(" VAL=-1") : " VAL=" + std::to_string(valence);
    }
    text += line;
    text += '\n';
  }
  text += "M  V30 END ATOM\n";
  if (capped) {
    QZSystem::QZErrorHandler::Warning(
        "QZWriteMDL() : coordinates that are not finite were written as 0 in %s", mol.GetTitle());
  }
}

void QZWriteMDLV3000Bonds(std::string& text, const QZMolBase& mol,
                          const std::vector<uint32_t>& positions) {
  text += "M  V30 BEGIN BOND\n";
  uint32_t number = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    uint32_t first = 0;
    uint32_t second = 0;
    QZMDLBondAtoms(**bond, positions, first, second);
    const uint32_t order = bond->GetOrder();
    text += kPrefix;
    text += std::to_string(++number);
    // Type 0 for a zero-order bond, as other writers give it (the V2000 table uses "M  ZBO").
    text += order == 0 ? " 0 " : order == 2 ? " 2 " : order == 3 ? " 3 " : " 1 ";
    text += std::to_string(first) + ' ' + std::to_string(second) + BondConfiguration(**bond) + '\n';
  }
  text += "M  V30 END BOND\n";
}

void QZWriteMDLV3000Collections(std::string& text, const QZMolBase& mol,
                                const std::vector<uint32_t>& positions, bool writeRest) {
  std::unordered_set<QZAtomBase*> grouped;
  std::vector<QZAtomBase*> rest;
  // Only rest is used below: the stereo atoms that are to get a collection line of their own after
  // the groups.
  QZGetMDLStereoCollectionBasis(mol, grouped, rest, false);
  const bool anyGroup =
      static_cast<bool>(QZIterHandle<QZGroupBase>(mol.GetGroups(QZIsMDLStereoGroup())));
  if (!anyGroup && writeRest && rest.empty()) return;
  text += "M  V30 BEGIN COLLECTION\n";
  uint32_t ors = 0;
  uint32_t ands = 0;
  for (QZIterHandle<QZGroupBase> group(mol.GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    std::vector<QZAtomBase*> atoms;
    for (QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) atoms.push_back(*atom);
    // A group without atoms says nothing, and readers refuse a collection line of no atoms.
    if (atoms.empty()) continue;
    std::string kind;
    switch (group->GetGroupType()) {
      // Absolute groups carry no number. The other two kinds count separately from 1, and a group
      // skipped above for having no atoms uses up no number.
      case QZGroupType::Abs: kind = "STEABS"; break;
      case QZGroupType::Or: kind = "STEREL" + std::to_string(++ors); break;
      // Every type other than Abs and Or ends up here as a racemic group.
      default: kind = "STERAC" + std::to_string(++ands); break;
    }
    QZWriteMDLV3000Line(text, kPrefix, CollectionLine(kind, atoms, positions));
  }
  if (writeRest && !rest.empty()) {
    // The chiral flag decides how the remaining centres read: absolute when set, otherwise one
    // more racemic group. It takes the next free number, so after two such groups it becomes
    // STERAC3 and does not merge with either.
    const std::string kind =
        QZGetMDLChiralFlag(mol) ? std::string("STEABS") : "STERAC" + std::to_string(++ands);
    QZWriteMDLV3000Line(text, kPrefix, CollectionLine(kind, rest, positions));
  }
  text += "M  V30 END COLLECTION\n";
}

void QZWriteMDLV3000(std::string& text, const QZMolBase& mol, uint32_t flags) {
  // A molecule without atoms gets no table at all, not even the begin and end lines.
  if (mol.NumAtoms() == 0) return;
  text += "M  V30 BEGIN CTAB\nM  V30 COUNTS ";
  text += std::to_string(mol.NumAtoms()) + ' ' + std::to_string(mol.NumBonds()) + " 0 0 " +
          (QZGetMDLChiralFlag(mol) ? '1' : '0') + '\n';
  std::vector<uint32_t> positions;
  QZWriteMDLV3000Atoms(text, mol, positions);
  // The bond block is left out when there are no bonds, whereas the counts line above still states
  // 0.
  if (mol.NumBonds() > 0) QZWriteMDLV3000Bonds(text, mol, positions);
  QZWriteMDLV3000Collections(text, mol, positions, !(flags & QZOFlavor::MDL::NoRestCollection));
  text += "M  V30 END CTAB\n";
}

}  // namespace QZChem
