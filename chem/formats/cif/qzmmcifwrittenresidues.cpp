#include "chem/formats/cif/qzmmcifwrittenresidues.h"

#include <string>         // for std::string, std::to_string
#include <unordered_map>  // for std::unordered_map

#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZCollectEditableAtomsByResidue
#include "chem/formats/cif/qzmmcifresiduename.h"   // for QZChem::QZMMCIFResidueName, ...
#include "chem/formats/cif/qzmmcifstructure.h"     // for QZChem::QZMMCIFChainName
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZResidue, QZResiduesEqual, ...
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// What an atom-site row shows of the residue of record.
std::string ShownResidue(const QZResidue& record) {
  std::string shown = std::to_string(record.ModelNumber);
  shown += '\0';
  shown += QZMMCIFChainName(record);
  shown += '\0';
  shown += std::to_string(record.ResidueNumber);
  shown += QZMMCIFBareCode(record.InsertCode);
  shown += '\0';
  shown += QZMMCIFResidueName(record.Name);
  return shown;
}

// The residue fields of residue with the site fields of the atom's own record.
QZResidue InResidue(const QZResidue& residue, const QZResidue& own) {
  QZResidue merged = residue;
  merged.Occupancy = own.Occupancy;
  merged.BFactor = own.BFactor;
  merged.SerialNumber = own.SerialNumber;
  merged.AlternateLocation = own.AlternateLocation;
  return merged;
}

}  // namespace

void QZMergeResiduesWrittenAlike(QZMolBase& mol) {
  const QZEditableAtomsByResidue residues = QZCollectEditableAtomsByResidue(mol);
  std::unordered_map<std::string, const QZResidue*> firstShowing;
  bool warned = false;
  for (const auto& entry : residues) {
    const auto found = firstShowing.emplace(ShownResidue(entry.first), &entry.first);
    if (found.second) continue;
    const QZResidue& first = *found.first->second;
    // Records the residue ordering leaves apart only by fragments of which one is unnumbered.
    if (!warned && !QZResiduesEqual(first, entry.first)) {
      warned = true;
      QZSystem::QZErrorHandler::Warning(
          "Residues of %s that mmCIF shows alike are written as one residue (\"%s\" with "
          "\"%s\")",
          mol.GetTitle(), QZResidueToText(first, " ").c_str(),
          QZResidueToText(entry.first, " ").c_str());
    }
    for (QZAtomBase* atom : entry.second) {
      QZSetAtomResidue(*atom, InResidue(first, QZGetAtomResidue(*atom)));
    }
  }
}

}  // namespace QZChem
