#include "chem/formats/cif/qzmmcifwrittenresidues.h"

#include <string>         // for std::string, std::to_string
#include <unordered_map>  // for std::unordered_map

#include "chem/formats/cif/qzmmcifresiduename.h"   // for QZChem::QZMMCIFResidueName, ...
#include "chem/formats/cif/qzmmcifstructure.h"     // for QZChem::QZMMCIFChainName
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZResidue, QZResiduesEqual, ...
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// What atom-site rows show of residues, one record after another: residues come chain by chain,
// so the model and chain part of the record before mostly serves again.
class ShownResidues {
 public:
  std::string Of(const QZResidue& record) {
    if (!chainOf_ || chainOf_->ModelNumber != record.ModelNumber ||
        !(chainOf_->ChainId == record.ChainId)) {
      chain_ = std::to_string(record.ModelNumber);
      chain_ += '\0';
      chain_ += QZMMCIFChainName(record);
      chain_ += '\0';
      chainOf_ = &record;
    }
    std::string shown = chain_;
    shown += std::to_string(record.ResidueNumber);
    shown += QZMMCIFBareCode(record.InsertCode);
    shown += '\0';
    shown += QZMMCIFResidueName(record.Name);
    return shown;
  }

 private:
  const QZResidue* chainOf_ = nullptr;  // the record the chain part was made of; it outlives this
  std::string chain_;
};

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

bool QZMergeResiduesWrittenAlike(QZMolBase& mol, const QZEditableAtomsByResidue& residues) {
  std::unordered_map<std::string, const QZResidue*> firstShowing;
  ShownResidues shown;
  bool warned = false;
  bool merged = false;
  for (const auto& entry : residues) {
    const auto found = firstShowing.emplace(shown.Of(entry.first), &entry.first);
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
    merged = true;
  }
  return merged;
}

}  // namespace QZChem
