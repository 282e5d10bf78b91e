#include "chem/formats/cif/qzmmcifresidueatoms.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                    // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                    // for QZChem::QZFixedTag::Residue
#include "chem/perception/residue/qzresidueentry.h"  // for QZChem::QZFindResidueEntry
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Whether the residue ordering is a strict weak one over the records met so far: fragment numbers
// decide only when both are positive, so it is while every number is positive or all are equal.
class WeakOrderWatch {
 public:
  bool Holds(int32_t fragmentNumber) {
    if (count_++ == 0) first_ = fragmentNumber;
    positive_ = positive_ && fragmentNumber > 0;
    equal_ = equal_ && fragmentNumber == first_;
    return positive_ || equal_;
  }

 private:
  size_t count_ = 0;
  int32_t first_ = 0;
  bool positive_ = true;
  bool equal_ = true;
};

template <class ByResidue, class Mol>
ByResidue CollectAtomsByResidue(Mol& mol) {
  ByResidue residues;
  WeakOrderWatch order;
  // Atoms come residue by residue: the entry of the atom before is mostly the one, and under a
  // strict weak order the only entry an equivalent record can have, so the map's search is spared.
  // An atom whose record shares its residue fields with the atom before's (QZResidueEntry) has an
  // equivalent record, known without a copy of it or a comparison. A new residue mostly orders
  // after every one before: the map's end as the hint then takes one comparison.
  auto last = residues.end();
  const QZResidueEntry* lastEntry = nullptr;
  // The atoms of the run of one entry so far: an entry's list is made at once from a run rather
  // than by the doublings of atom after atom.
  std::vector<typename ByResidue::mapped_type::value_type> run;
  auto runOf = residues.end();
  const auto endRun = [&] {
    if (runOf != residues.end()) runOf->second.insert(runOf->second.end(), run.begin(), run.end());
    run.clear();
  };
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // Null for an entry of another type, whose record is the default one (QZGetAtomResidue); the
    // store is searched a second time only then.
    const QZResidueEntry* entry = QZFindResidueEntry(**atom, QZFixedTag::Residue);
    if (!entry && !QZAtomHasResidueData(**atom)) continue;
    const bool weak =
        order.Holds(entry ? entry->ResidueFields().FragmentNumber : QZResidue().FragmentNumber);
    const bool shared = weak && last != residues.end() && entry && lastEntry &&
                        entry->SharesResidueWith(*lastEntry);
    if (!shared) {
      const QZResidue record = entry ? entry->Get() : QZResidue();
      if (!weak || last == residues.end() || QZCompareResidues(last->first, record) != 0) {
        last = residues.try_emplace(residues.end(), record);
      }
    }
    lastEntry = entry;
    if (last != runOf) {
      endRun();
      runOf = last;
    }
    run.push_back(*atom);
  }
  endRun();
  return residues;
}

}  // namespace

QZAtomsByResidue QZCollectAtomsByResidue(const QZMolBase& mol) {
  return CollectAtomsByResidue<QZAtomsByResidue>(mol);
}

QZEditableAtomsByResidue QZCollectEditableAtomsByResidue(QZMolBase& mol) {
  return CollectAtomsByResidue<QZEditableAtomsByResidue>(mol);
}

}  // namespace QZChem
