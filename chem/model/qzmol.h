// QZMol: the value handle that owns one multi-conformer molecule made by the multi-conformer
// factory, copies it deeply with all its conformers and converts to it.
#ifndef QZ_CHEM_MODEL_QZMOL_H
#define QZ_CHEM_MODEL_QZMOL_H

#include "chem/model/qzmcmolbase.h"   // for QZChem::QZMCMolBase
#include "chem/model/qzmolfactory.h"  // for QZChem::QZMCMolType
#include "foundation/qztypeid.h"      // for QZSystem::QZNameText

namespace QZChem {

// A handle always holds exactly one molecule, never null, and destroys it with itself. Its type
// name lets it be kept as generic data, where copying the entry copies the molecule.
class QZMol {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMol");

  // A new molecule of the factory's type code (QZMCMolFactory) with one empty active conformer.
  explicit QZMol(unsigned type = QZMCMolType::Float);
  // A molecule of the type code with one active conformer made from source.
  explicit QZMol(const QZMolBase& source, unsigned type = QZMCMolType::Float);
  // A copy of the same class with every live conformer.
  QZMol(const QZMol& other);
  // Takes other's molecule and leaves other holding a new float molecule with one empty conformer.
  QZMol(QZMol&& other);
  // The copy is made before the held molecule goes, so a failed copy leaves this handle as it
  // was; assignment to itself keeps the molecule.
  QZMol& operator=(const QZMol& other);
  // Exchanges the two molecules: other is left holding the one this handle held.
  QZMol& operator=(QZMol&& other) noexcept;
  ~QZMol();

  operator QZMCMolBase&() { return *mol_; }
  operator const QZMCMolBase&() const { return *mol_; }
  QZMCMolBase* operator->() { return mol_; }
  const QZMCMolBase* operator->() const { return mol_; }

 private:
  QZMCMolBase* mol_;
};

}  // namespace QZChem

#endif
