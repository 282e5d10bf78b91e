// QZReceptorProteinConstraint: one protein atom, named by its atom name and residue record, that a
// placed ligand is required to interact with.
#ifndef QZ_BIO_QZRECEPTORCONSTRAINT_H
#define QZ_BIO_QZRECEPTORCONSTRAINT_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue

namespace QZChem {
class QZAtomBase;
}

namespace QZBio {

// Held by value in a receptor. Two constraints are the same when their atom names are equal and
// their residues equal under QZResiduesEqual.
class QZReceptorProteinConstraint {
 public:
  QZReceptorProteinConstraint() = default;
  QZReceptorProteinConstraint(const QZReceptorProteinConstraint&) = default;
  QZReceptorProteinConstraint& operator=(const QZReceptorProteinConstraint&) = default;
  virtual ~QZReceptorProteinConstraint() = default;

  // Takes the atom's name and residue record; an atom without a residue record is refused with
  // the warning "Protein constraint atom must be a protein atom" and nothing changes.
  virtual void SetAtom(const QZChem::QZAtomBase& atom);

  void SetAtomName(const std::string& atomName) { atomName_ = atomName; }
  void SetResidue(const QZChem::QZResidue& residue) { residue_ = residue; }
  // Only the type codes 1 to 5 are stored.
  bool SetType(uint32_t type);
  bool SetEnabled(bool enabled) {
    enabled_ = enabled;
    return true;
  }
  bool SetName(const std::string& name) {
    name_ = name;
    return true;
  }

  const std::string& GetAtomName() const { return atomName_; }
  const QZChem::QZResidue& GetResidue() const { return residue_; }
  // 0: not set.
  uint32_t GetType() const { return type_; }
  bool IsEnabled() const { return enabled_; }
  std::string GetName() const { return name_; }

 private:
  std::string atomName_;
  QZChem::QZResidue residue_;
  uint32_t type_ = 0;
  bool enabled_ = false;
  std::string name_;
};

// Same atom name, byte for byte, and the same residue.
bool QZSameConstraintAtom(const QZReceptorProteinConstraint& a,
                          const QZReceptorProteinConstraint& b);

}  // namespace QZBio

#endif
