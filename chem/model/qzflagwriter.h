// QZFlagWriter: writes the ring and aromatic flags of a whole molecule's atoms and bonds at a test
// per object where most flags already hold their value, as perception passes over freshly read
// molecules do.
#ifndef QZ_CHEM_MODEL_QZFLAGWRITER_H
#define QZ_CHEM_MODEL_QZFLAGWRITER_H

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase

namespace QZChem {

// Calls an object's setter only where its flag differs from the value, except that the first
// write of a writer always calls it. With every atom and bond class of the model, a setter given
// the value a flag has changes nothing but the molecule's change stamp (QZMolBase::NoteChange),
// and after the first call has moved the stamp, further notes do nothing until it is read: the
// molecule ends as if every setter had been called. One writer per pass over one molecule.
class QZFlagWriter {
 public:
  void SetInRing(QZAtomBase& atom, bool value) {
    Write(atom, value, &QZAtomBase::IsInRing, &QZAtomBase::SetInRing);
  }
  void SetInRing(QZBondBase& bond, bool value) {
    Write(bond, value, &QZBondBase::IsInRing, &QZBondBase::SetInRing);
  }
  void SetAromatic(QZAtomBase& atom, bool value) {
    Write(atom, value, &QZAtomBase::IsAromatic, &QZAtomBase::SetAromatic);
  }
  void SetAromatic(QZBondBase& bond, bool value) {
    Write(bond, value, &QZBondBase::IsAromatic, &QZBondBase::SetAromatic);
  }

 private:
  template <class T>
  void Write(T& object, bool value, bool (T::*get)() const, bool (T::*set)(bool)) {
    if (called_ && (object.*get)() == value) return;
    (object.*set)(value);
    called_ = true;
  }

  bool called_ = false;
};

}  // namespace QZChem

#endif
