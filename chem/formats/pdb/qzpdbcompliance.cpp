/*
 * Checks that residue names and chain IDs fit the PDB columns, and on request shortens those that
 * do not. A first pass over the atoms either refuses the molecule or, when renaming, reserves the
 * names that already fit; a second pass replaces the long ones, sharing one Renaming so that equal
 * names get equal replacements. The stored metadata is then updated from the new records and the
 * mappings are reported.
 */
#include "chem/formats/pdb/qzpdbcompliance.h"

#include <algorithm>  // for std::find
#include <cstring>    // for std::strlen
#include <map>        // for std::map
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/cif/qzcifoptions.h"      // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifupdate.h"       // for QZChem::QZUpdateStoredCIFMetadata
#include "chem/formats/pdb/qzpdbflavors.h"      // for QZChem::QZOFlavor::PDB
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using NameMap = std::map<std::string, std::string>;

constexpr size_t kResidueNameColumns = 3;
// The number has two digits, so 99 is the last one NumberedName can write.
constexpr size_t kNumberedNames = 99;

// The length up to the first NUL, as the fixed-width residue name columns count it.
size_t NameLength(const std::string& name) { return std::strlen(name.c_str()); }

// A blank and two digits fill the three columns: index 0 gives " 01" and index 98 gives " 99".
std::string NumberedName(size_t index) {
  const size_t number = index + 1;
  return std::string(" ") + static_cast<char>('0' + number / 10) +
         static_cast<char>('0' + number % 10);
}

// The index must be below kChainNames, as no bound is checked here.
std::string ChainName(size_t index) {
  static const char kChains[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  return std::string(1, kChains[index]);
}
// The number of characters in kChains without its terminating zero; the two must change together.
constexpr size_t kChainNames = 62;

// The maps lead from old to new text; names that fit map to themselves and so block their own
// reuse. The list assigned holds the residue replacements given out, and the two counters move
// forward only, so the searches never restart.
struct Renaming {
  NameMap names;
  NameMap chains;
  std::vector<std::string> assigned;
  size_t nextName = 0;
  size_t nextChain = 0;
};

// The map's keys cover the short names found in the molecule, the list those given to long names;
// a replacement must avoid both.
bool Taken(const Renaming& renaming, const std::string& name) {
  return renaming.names.count(name) != 0 ||
         std::find(renaming.assigned.begin(), renaming.assigned.end(), name) !=
             renaming.assigned.end();
}

// Replaces name in place and leaves it untouched on failure. A long name keeps its first three
// characters if they are free: with "ABC" absent, "ABCD" becomes "ABC", and a later "ABCE" then
// becomes " 01".
bool RenameResidue(Renaming& renaming, std::string& name) {
  const auto known = renaming.names.find(name);
  // All atoms of a residue name must end up with the same text, so an earlier decision is reused.
  if (known != renaming.names.end()) {
    name = known->second;
    return true;
  }
  std::string replacement = name.substr(0, kResidueNameColumns);
  if (Taken(renaming, replacement)) {
    // A numbered name already given as some long name's first three characters is taken too, so
    // that two long names never share one replacement.
    while (renaming.nextName < kNumberedNames && Taken(renaming, NumberedName(renaming.nextName))) {
      ++renaming.nextName;
    }
    if (renaming.nextName == kNumberedNames) {
      QZErrorHandler::Warning("Could not write PDB file for molecule. Residue naming failure.");
      return false;
    }
    replacement = NumberedName(renaming.nextName++);
  }
  renaming.names[name] = replacement;
  renaming.assigned.push_back(replacement);
  name = replacement;
  return true;
}

// Takes the first free character instead of shortening the ID: with chain "A" present, "AA"
// becomes "B" and a following "BB" becomes "C". No list of replacements is needed, since the
// counter passes each character once and the map's keys hold the short IDs in use.
bool RenameChain(Renaming& renaming, std::string& chain) {
  const auto known = renaming.chains.find(chain);
  if (known != renaming.chains.end()) {
    chain = known->second;
    return true;
  }
  while (renaming.nextChain < kChainNames &&
         renaming.chains.count(ChainName(renaming.nextChain)) != 0) {
    ++renaming.nextChain;
  }
  // All 62 characters are used or already given out.
  if (renaming.nextChain == kChainNames) {
    QZErrorHandler::Warning("Could not write PDB file for molecule. Chain ID naming failure.");
    return false;
  }
  const std::string replacement = ChainName(renaming.nextChain++);
  renaming.chains[chain] = replacement;
  chain = replacement;
  return true;
}

// The stored mmCIF metadata names residues and chains too: its entities and components are made
// again from the renamed records. A failed update leaves the stored text as it was and does not
// stop the write.
void UpdateStoredMetadata(QZMolBase& mol) {
  QZCIFOptions options;
  options.Switch(QZCIFOptionSlot::PerceiveEntity, true);
  options.Switch(QZCIFOptionSlot::PerceiveChemComp, true);
  QZUpdateStoredCIFMetadata(mol, options);
}

void ReportMappings(const Renaming& renaming) {
  for (const auto& [from, to] : renaming.names) {
    // Names that fit were entered as mapping to themselves, so they are passed over here.
    if (from.size() > kResidueNameColumns) {
      QZErrorHandler::Debug("Mapped residue name %s to %s to be PDB format compliant", from.c_str(),
                            to.c_str());
    }
  }
  for (const auto& [from, to] : renaming.chains) {
    if (from.size() > 1) {
      QZErrorHandler::Debug("Mapped chain ID %s to %s to be PDB format compliant", from.c_str(),
                            to.c_str());
    }
  }
}

}  // namespace

bool QZMakePDBCompliant(QZMolBase& mol, uint32_t flavor) {
  const bool rename = (flavor & QZOFlavor::PDB::RenameNonCompliant) != 0;
  Renaming renaming;
  bool needed = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidue& residue = QZGetAtomResidue(**atom);
    if (NameLength(residue.Name) > kResidueNameColumns) {
      if (!rename) {
        QZErrorHandler::Warning("Could not write PDB file for molecule with residue name %s",
                                residue.Name.c_str());
        return false;
      }
      needed = true;
    } else if (rename) {
      // Reserving has to finish for the whole molecule before the first replacement is chosen;
      // otherwise a long name could take a short one that a later atom already bears.
      renaming.names.emplace(residue.Name, residue.Name);
    }
    if (residue.ChainId.size() > 1) {
      if (!rename) {
        QZErrorHandler::Warning("Could not write PDB file for molecule with chain ID %s",
                                residue.ChainId.c_str());
        return false;
      }
      needed = true;
    } else if (rename) {
      renaming.chains.emplace(residue.ChainId, residue.ChainId);
    }
  }
  // Without anything to rename, the atoms and the stored metadata stay as they are.
  if (!needed) return true;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // A copy, which reaches the atom through QZSetAtomResidue below.
    QZResidue residue = QZGetAtomResidue(**atom);
    const bool longName = NameLength(residue.Name) > kResidueNameColumns;
    const bool longChain = residue.ChainId.size() > 1;
    if (!longName && !longChain) continue;
    // Both texts are worked out before the residue is stored, so a failed chain renaming does not
    // leave this atom with just its new residue name.
    std::string name = residue.Name, chain = residue.ChainId;
    if (longName && !RenameResidue(renaming, name)) return false;
    if (longChain && !RenameChain(renaming, chain)) return false;
    residue.Name = name;
    residue.ChainId = chain;
    QZSetAtomResidue(**atom, residue);
  }
  // Has to follow the loop, because the metadata is made from the renamed residues.
  UpdateStoredMetadata(mol);
  ReportMappings(renaming);
  return true;
}

}  // namespace QZChem
