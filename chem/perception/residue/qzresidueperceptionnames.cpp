// Template naming of side chains and bases and the floods of unrecognised parts. A matched name
// goes to the atoms of the residue that are bonded to the start through atoms of that residue, so
// two chains that share a letter after the 26th never rename each other's residues.
#include "chem/perception/residue/qzresidueperceptionnames.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzelementpredicates.h"                      // for QZChem::QZIsCarbon
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidueperceptionnucleic.h"  // for QZChem::QZNucleicRole
#include "chem/perception/residue/qzresidueperceptionprotein.h"  // for QZChem::QZProteinRole
#include "chem/perception/residue/qzresiduetemplatematch.h"      // for QZChem::QZMatchResidueTemplate
#include "chem/perception/residue/qzresiduework.h"               // for QZChem::QZResidueAtomWork
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Visits the atoms of one work residue (same number and chain letter as the start) that are bonded
// to the start through atoms of that residue. One walker serves a whole perception call: its visit
// stamps make each walk cost only the residue's own atoms.
class ResidueWalker {
 public:
  ResidueWalker(const QZMolBase& mol, QZResidueAtomWork* work)
      : work_(work), stamps_(mol.GetMaxAtomIdx(), 0) {}

  template <class Visit>
  void ForEach(const QZAtomBase& start, Visit visit) {
    ++stamp_;
    const QZResidueAtomWork& key = work_[start.GetIdx()];
    const int32_t number = key.residueNumber;
    const char chain = key.chain;
    pending_.assign(1, &start);
    stamps_[start.GetIdx()] = stamp_;
    while (!pending_.empty()) {
      const QZAtomBase* atom = pending_.back();
      pending_.pop_back();
      visit(work_[atom->GetIdx()]);
      for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
        const uint32_t index = neighbour->GetIdx();
        const QZResidueAtomWork& record = work_[index];
        if (stamps_[index] == stamp_ || record.residueNumber != number || record.chain != chain)
          continue;
        stamps_[index] = stamp_;
        pending_.push_back(*neighbour);
      }
    }
  }

  void Rename(const QZAtomBase& start, const std::string& name) {
    ForEach(start, [&name](QZResidueAtomWork& record) {
      QZSetWorkResidue(record, name.c_str(), record.residueNumber, record.chain);
    });
  }

 private:
  QZResidueAtomWork* work_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 0;
  std::vector<const QZAtomBase*> pending_;
};

// The final name of a matched standard base X ("  X") from the sugar of its residue.
std::string NucleotideName(char base, bool ribose, bool twoOMethyl) {
  if (base == 'T') return ribose ? "5MU" : "  T";
  if (twoOMethyl && base == 'C') return "OMC";
  if (twoOMethyl && base == 'G') return "OMG";
  return std::string(ribose ? "  " : " D") + base;
}

bool IsStandardBase(const std::string& name) {
  return name.size() == 3 && name[0] == ' ' && name[1] == ' ' &&
         std::string("ACGTU").find(name[2]) != std::string::npos;
}

}  // namespace

void QZNameSideChains(const QZMolBase& mol, QZResidueAtomWork* work) {
  ResidueWalker walker(mol, work);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZIsCarbon())); atom; ++atom) {
    const QZResidueAtomWork& record = work[atom->GetIdx()];
    if (!(record.roles & QZProteinRole::AnyCA) || record.chain == 0) continue;
    const uint32_t packed = QZMatchResidueTemplate(**atom, work, QZProteinSideChainProgram());
    if (packed != 0) walker.Rename(**atom, QZUnpackResidueName(packed));
  }
}

void QZNameNucleicBases(const QZMolBase& mol, QZResidueAtomWork* work) {
  using namespace QZNucleicRole;
  ResidueWalker walker(mol, work);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidueAtomWork& record = work[atom->GetIdx()];
    // An untraced C1' has no residue whose atoms the name could go to.
    if (!(record.roles & AnyC1) || record.chain == 0) continue;
    const uint32_t packed = QZMatchResidueTemplate(**atom, work, QZNucleicBaseProgram());
    if (packed == 0) continue;
    std::string name = QZUnpackResidueName(packed);
    if (IsStandardBase(name)) {
      bool ribose = false;
      bool twoOMethyl = false;
      walker.ForEach(**atom, [&](const QZResidueAtomWork& member) {
        ribose = ribose || (member.roles & RiboseOnly);
        twoOMethyl = twoOMethyl || (member.roles & TwoOMethyl);
      });
      name = NucleotideName(name[2], ribose, twoOMethyl);
    }
    walker.Rename(**atom, name);
  }
}

void QZFloodUnassignedResidues(const QZMolBase& mol, QZResidueAtomWork* work, uint32_t mask) {
  // "UNK" first, so that the side-chain remainders take it before the wider "UNL" fill.
  for (const bool sideChainsOnly : {true, false}) {
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      const QZResidueAtomWork record = work[atom->GetIdx()];
      if (record.chain == 0 || (sideChainsOnly && !(record.roles & mask))) continue;
      for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour)
        QZFloodResidue(**neighbour, work, sideChainsOnly ? "UNK" : "UNL", record.residueNumber,
                       record.chain);
    }
  }
}

}  // namespace QZChem
