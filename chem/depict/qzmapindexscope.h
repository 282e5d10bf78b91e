// A scope in which every atom of a molecule carries its own atom index as map index, so that the
// atoms of a partial copy (QZSubsetMol) name the atoms they came from; the map indices the
// molecule had are put back when the scope ends, on every path out.
#ifndef QZ_CHEM_DEPICT_QZMAPINDEXSCOPE_H
#define QZ_CHEM_DEPICT_QZMAPINDEXSCOPE_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

class QZMapIndexScope {
 public:
  explicit QZMapIndexScope(QZMolBase& mol);
  ~QZMapIndexScope();
  QZMapIndexScope(const QZMapIndexScope&) = delete;
  QZMapIndexScope& operator=(const QZMapIndexScope&) = delete;

  // The atom of the molecule whose index a copied atom carries as map index; null if none.
  QZAtomBase* Original(const QZAtomBase* copied) const;

 private:
  std::vector<QZAtomBase*> atoms_;  // by atom index
  std::vector<uint32_t> saved_;     // map indices by atom index
};

}  // namespace QZChem

#endif
