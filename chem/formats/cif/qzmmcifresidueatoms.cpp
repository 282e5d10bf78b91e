#include "chem/formats/cif/qzmmcifresidueatoms.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Whether the residue ordering is a strict weak one over the records met so far: fragment numbers
// decide only when both are positive, so it is while every number is positive or all are equal.
class WeakOrderWatch {
 public:
  bool Holds(const QZResidue& record) {
    if (count_++ == 0) first_ = record.FragmentNumber;
    positive_ = positive_ && record.FragmentNumber > 0;
    equal_ = equal_ && record.FragmentNumber == first_;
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
  // A new residue mostly orders after every one before: the map's end as the hint then takes one
  // comparison.
  auto last = residues.end();
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    const QZResidue& record = QZGetAtomResidue(**atom);
    const bool weak = order.Holds(record);
    if (!weak || last == residues.end() || QZCompareResidues(last->first, record) != 0) {
      last = residues.try_emplace(residues.end(), record);
    }
    last->second.push_back(*atom);
  }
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
