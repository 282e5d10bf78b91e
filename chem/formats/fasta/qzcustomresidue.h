// Custom residues of the FASTA reader: residue molecules registered under a name, which a sequence
// names in brackets ("A[NAME]G") when the reader allows custom residues. Each entry knows the atom
// that bonds to the residue before it and the atom that bonds to the residue after it.
#ifndef QZ_CHEM_FORMATS_FASTA_QZCUSTOMRESIDUE_H
#define QZ_CHEM_FORMATS_FASTA_QZCUSTOMRESIDUE_H

#include <cstdint>        // for uint32_t
#include <memory>         // for std::unique_ptr
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidue;

class QZCustomResidue {
 public:
  // A copy of residueMol. incoming and outgoing are atoms of residueMol or null (nothing bonds on
  // that side).
  QZCustomResidue(const QZMolBase& residueMol, const QZAtomBase* incoming,
                  const QZAtomBase* outgoing);
  QZCustomResidue(QZCustomResidue&&) noexcept;
  QZCustomResidue& operator=(QZCustomResidue&&) noexcept;
  ~QZCustomResidue();

  // Copies the residue into mol with residue and serial numbers from serial on (QZAddResidueAtoms);
  // previous, when not null, is bonded to the copy of the incoming atom, which gives up one
  // implicit hydrogen for it. Returns the copy of the outgoing atom, the previous atom of the next
  // residue (null when there is none).
  QZAtomBase* AddTo(QZMolBase& mol, QZAtomBase* previous, QZResidue& residue, int& serial) const;

 private:
  static constexpr uint32_t kNoAtom = UINT32_MAX;
  std::unique_ptr<QZMolBase> mol_;
  uint32_t incoming_ = kNoAtom;  // atom indices in mol_
  uint32_t outgoing_ = kNoAtom;
};

// The process-wide registry, created empty on first use; names are compared byte by byte. It takes
// no lock: register residues before molecules are read on several threads.
std::unordered_map<std::string, QZCustomResidue>& QZGetCustomResidueRegistry();

// Enters residueMol under name, replacing an entry of that name. False, with a warning and nothing
// registered, for an empty name, a name with an unbalanced bracket (a sequence could not name it),
// or an attachment atom that is not one of residueMol's.
bool QZRegisterCustomResidue(const std::string& name, const QZMolBase& residueMol,
                             const QZAtomBase* incoming, const QZAtomBase* outgoing);

}  // namespace QZChem

#endif
